#!/usr/bin/env bash
# Rewrites src/export/deflate_histograms.cpp: how often each deflate symbol occurs in the
# metafiles, PDF page streams and font subsets that fidu-calc writes for the default roof and
# every example. Run it after a change that alters what those parts hold (DeflateTest says
# when the fitted codes fall behind), then rebuild.
#   tools/update_deflate_histograms.sh [BUILD_DIR]        (default: build)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/${1:-build}"
calc="$build/src/cli/fidu-calc"
tool="$build/tools/deflate_histograms"
for p in "$calc" "$tool"; do
  [ -x "$p" ] || { echo "update_deflate_histograms.sh: $p is missing; build first" >&2; exit 2; }
done
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/out" "$tmp/emf" "$tmp/page" "$tmp/font"
i=0
for f in default "$here"/examples/*.fdu; do
  i=$((i + 1))
  args=()
  [ "$f" = default ] || args=("$f")
  # a roof the program refuses writes no files; the others give theirs
  "$calc" "${args[@]}" -o "$tmp/out/$i.txt" --word "$tmp/out/$i.docx" --pdf "$tmp/out/$i.pdf" \
    >/dev/null 2>&1 || true
done
/usr/bin/python3 - "$tmp" <<'PY'
import pathlib, re, sys, zipfile, zlib
tmp = pathlib.Path(sys.argv[1])
n = 0
for docx in sorted((tmp / "out").glob("*.docx")):
    with zipfile.ZipFile(docx) as z:
        for name in z.namelist():
            if name.startswith("word/media/") and name.endswith(".emf"):
                n += 1
                (tmp / "emf" / f"{n}.emf").write_bytes(z.read(name))
# the writer's stream objects: "<< /Length L /Filter /FlateDecode ... >>\nstream\n"
stream = re.compile(rb"<< /Length (\d+) /Filter /FlateDecode([^\n]*?) >>\nstream\n")
for pdf in sorted((tmp / "out").glob("*.pdf")):
    data = pdf.read_bytes()
    for m in stream.finditer(data):
        body = zlib.decompress(data[m.end():m.end() + int(m.group(1))])
        n += 1
        if b"/Length1" in m.group(2):
            (tmp / "font" / f"{n}.ttf").write_bytes(body)
        elif b"begincmap" not in body:
            (tmp / "page" / f"{n}.txt").write_bytes(body)
PY
"$tool" "$here/src/export/deflate_histograms.cpp" "$tmp/emf" "$tmp/page" "$tmp/font"
echo "update_deflate_histograms.sh: wrote src/export/deflate_histograms.cpp from" \
  "$(ls "$tmp/emf" | wc -l) metafiles, $(ls "$tmp/page" | wc -l) pages, $(ls "$tmp/font" | wc -l) fonts"
