#!/usr/bin/env bash
# The one entry point: installs what is missing, builds, and runs the program or the tests.
#   ./fidu.sh run [FILE.fdu]   build (Release) and print the report of FILE or of the default roof
#   ./fidu.sh test             build with sanitizers and run every test
#   ./fidu.sh gui              build and start the window
#   ./fidu.sh bench            build (Release) and run the benchmarks, in process and whole processes
#   ./fidu.sh fuzz [SECONDS]   build the libFuzzer target (clang) and fuzz the data file and the run
#                              from the seed corpus (default 120 s); `test` runs it too
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"

packages=(build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev libgl1-mesa-dev fonts-liberation libfreetype-dev libfontconfig-dev
          libzip-dev zlib1g-dev fonts-dejavu-core qt6-translations-l10n nasm curl ca-certificates
          xz-utils)
# Readers the tests check the PDF report with.
test_packages=(poppler-utils qpdf)

install_missing() { # extra packages...
  local missing=()
  for p in "${packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "fidu.sh: installing ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq >&2
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

jobs=$(nproc 2>/dev/null || echo 2)

# ISA-L's deflate (igzip) packs the .docx and the PDF. Debian ships it only as a shared library
# and fidu-calc is linked statically, so its archive is built here once, from Debian's own source
# package, which must match the checksum of Debian's signed source description.
isal_version=2.30.0
isal_sha256=f363f1be3d657d5676cef5253ee2233e60116e2fa9c9de86881185bf81e0e4b8
isal_url="https://deb.debian.org/debian/pool/main/libi/libisal/libisal_${isal_version}.orig.tar.xz"
isal_dir="$here/.deps/isa-l-$isal_version"
build_isal() {
  [ -f "$isal_dir/bin/isa-l.a" ] && [ -f "$isal_dir/include/igzip_lib.h" ] && return 0
  echo "fidu.sh: building ISA-L $isal_version from Debian's source" >&2
  local tmp
  tmp="$(mktemp -d)"
  curl -fsSL --retry 3 -o "$tmp/src.tar.xz" "$isal_url"
  if ! echo "$isal_sha256  $tmp/src.tar.xz" | sha256sum -c --quiet - >&2; then
    echo "fidu.sh: ISA-L's source does not match its checksum; not built" >&2
    rm -rf "$tmp"
    exit 1
  fi
  mkdir "$tmp/src"
  tar -xJf "$tmp/src.tar.xz" -C "$tmp/src" --strip-components=1
  # Its makefile probes the assembler with snippets that print compiler errors: logged, and
  # shown only when the build fails.
  if ! make -C "$tmp/src" -f Makefile.unx -j "$jobs" lib >"$tmp/build.log" 2>&1; then
    cat "$tmp/build.log" >&2
    rm -rf "$tmp"
    exit 1
  fi
  rm -rf "$isal_dir.part"
  mkdir -p "$isal_dir.part/bin" "$isal_dir.part/include"
  cp "$tmp/src/bin/isa-l.a" "$isal_dir.part/bin/"
  cp "$tmp/src/include/"*.h "$isal_dir.part/include/"
  rm -rf "$isal_dir" "$tmp"
  mv "$isal_dir.part" "$isal_dir"
}
fuzz_packages=(clang libclang-rt-14-dev)
fuzz_seconds_in_test=120

build() { # dir, extra cmake args...
  local dir="$1"; shift
  build_isal
  cmake -S . -B "$dir" -DFIDU_ISAL_DIR="$isal_dir" "$@" >&2
  cmake --build "$dir" -j "$jobs" >&2
}

# The fuzz target alone, built by clang with libFuzzer and the sanitizers.
build_fuzzer() {
  build_isal
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DFIDU_ISAL_DIR="$isal_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFIDU_FUZZ=ON \
    -DFIDU_TESTS=OFF -DFIDU_BENCH=OFF -DFIDU_GUI=OFF >&2
  cmake --build build-fuzz -j "$jobs" --target fuzz_data_file >&2
}

# Fuzzes for the given seconds from the checked-in seeds and the examples; new inputs go to a
# scratch corpus, a crash is kept in build-fuzz/ and fails the command.
run_fuzzer() { # seconds
  local scratch
  scratch="$(mktemp -d)"
  local status=0
  ./build-fuzz/fuzz/fuzz_data_file -max_total_time="$1" -timeout=10 -print_final_stats=1 \
    -dict=fuzz/data_file.dict -artifact_prefix=build-fuzz/ "$scratch" fuzz/corpus examples \
    || status=$?
  rm -rf "$scratch"
  return $status
}

cmd="${1:-run}"
[ $# -gt 0 ] && shift
case "$cmd" in
  run)
    install_missing
    build build -DCMAKE_BUILD_TYPE=Release -DFIDU_TESTS=OFF
    exec ./build/src/cli/fidu-calc "$@"
    ;;
  test)
    install_missing "${test_packages[@]}"
    build build-test -DCMAKE_BUILD_TYPE=Debug -DFIDU_SANITIZE=ON -DFIDU_BENCH=OFF
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir build-test --output-on-failure -j "$jobs" "$@"
    install_missing "${fuzz_packages[@]}"
    build_fuzzer
    run_fuzzer "$fuzz_seconds_in_test"
    ;;
  fuzz)
    install_missing "${fuzz_packages[@]}"
    build_fuzzer
    run_fuzzer "${1:-$fuzz_seconds_in_test}"
    ;;
  gui)
    install_missing
    build build -DCMAKE_BUILD_TYPE=Release -DFIDU_TESTS=OFF
    exec ./build/src/ui/fidu "$@"
    ;;
  bench)
    install_missing hyperfine
    build build -DCMAKE_BUILD_TYPE=Release -DFIDU_TESTS=OFF
    ./build/bench/bench_run "$@"
    ./build/bench/bench_optimise
    ./build/bench/bench_report_page
    ./build/bench/bench_sweep --benchmark_format=json --benchmark_repetitions=3 \
      --benchmark_out="build/bench/sweep.json" >/dev/null
    python3 bench/sweep_trend.py build/bench/sweep.json || true
    bench/whole_process.sh build
    ;;
  *)
    echo "usage: ./fidu.sh run [FILE.fdu] | test | gui | bench | fuzz [SECONDS]" >&2
    exit 2
    ;;
esac
