#!/usr/bin/env bash
# Times whole fidu-calc processes against /bin/true with hyperfine and prints the ratios:
# start-up only (--help), the report of the default roof, the report with every export but the
# PDF, the PDF alone, and everything together. Given a second fidu-calc (another build, e.g.
# of the commit before), both are timed in the same hyperfine run, side by side, because
# ratios taken on a shared machine at different times do not compare.
#   bench/whole_process.sh [BUILD_DIR [OTHER_FIDU_CALC]]     (default BUILD_DIR: build)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
calc="$here/${1:-build}/src/cli/fidu-calc"
other="${2:-}"
[ -x "$calc" ] || { echo "whole_process.sh: $calc is missing; run ./fidu.sh bench first" >&2; exit 2; }
[ -z "$other" ] || [ -x "$other" ] || { echo "whole_process.sh: $other is not a program" >&2; exit 2; }
command -v hyperfine >/dev/null || { echo "whole_process.sh: hyperfine is not installed" >&2; exit 2; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# name and arguments of each command, the output files inside the scratch folder
names=(help report all-exports pdf all+pdf)
args=("--help"
      "-o $out/r.txt"
      "-o $out/r.txt --word $out/r.docx --dxf $out/r.dxf --ifc $out/r.ifc --figure 1200 $out/r.emf"
      "-o $out/r.txt --pdf $out/r.pdf"
      "-o $out/r.txt --word $out/r.docx --dxf $out/r.dxf --ifc $out/r.ifc --figure 1200 $out/r.emf --pdf $out/r.pdf")
commands=(-n true /bin/true)
for i in "${!names[@]}"; do
  [ -z "$other" ] || commands+=(-n "other:${names[$i]}" "$other ${args[$i]}")
  commands+=(-n "${names[$i]}" "$calc ${args[$i]}")
done
hyperfine -N --warmup 5 --min-runs 40 --export-json "$out/times.json" "${commands[@]}" >/dev/null

python3 - "$out/times.json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
base = results["true"]
def cpu(r):
    return r["user"] + r["system"]
print(f"{'command':<18} {'median wall':>12} {'x /bin/true':>12} {'mean CPU':>10} {'x /bin/true':>12}")
for name, r in results.items():
    print(f"{name:<18} {r['median']*1000:9.2f} ms {r['median']/base['median']:11.1f}x "
          f"{cpu(r)*1000:7.2f} ms {cpu(r)/cpu(base):11.1f}x")
PY
