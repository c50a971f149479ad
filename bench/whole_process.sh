#!/usr/bin/env bash
# Times whole fidu-calc processes against /bin/true with hyperfine and prints the ratios:
# start-up only (--help), the report of the default roof, the report with every export but the
# PDF, the PDF alone, and everything together.
#   bench/whole_process.sh [BUILD_DIR]     (default: build, the Release build of fidu.sh)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
calc="$here/${1:-build}/src/cli/fidu-calc"
[ -x "$calc" ] || { echo "whole_process.sh: $calc is missing; run ./fidu.sh bench first" >&2; exit 2; }
command -v hyperfine >/dev/null || { echo "whole_process.sh: hyperfine is not installed" >&2; exit 2; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

hyperfine -N --warmup 5 --min-runs 40 --export-json "$out/times.json" \
  -n true "/bin/true" \
  -n help "$calc --help" \
  -n report "$calc -o $out/r.txt" \
  -n all-exports "$calc -o $out/r.txt --word $out/r.docx --dxf $out/r.dxf --ifc $out/r.ifc --figure 1200 $out/r.emf" \
  -n pdf "$calc -o $out/r.txt --pdf $out/r.pdf" \
  -n all+pdf "$calc -o $out/r.txt --word $out/r.docx --dxf $out/r.dxf --ifc $out/r.ifc --figure 1200 $out/r.emf --pdf $out/r.pdf" \
  >/dev/null

python3 - "$out/times.json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
base = results["true"]
def cpu(r):
    return r["user"] + r["system"]
print(f"{'command':<12} {'median wall':>12} {'x /bin/true':>12} {'mean CPU':>10} {'x /bin/true':>12}")
for name in ("true", "help", "report", "all-exports", "pdf", "all+pdf"):
    r = results[name]
    print(f"{name:<12} {r['median']*1000:9.2f} ms {r['median']/base['median']:11.1f}x "
          f"{cpu(r)*1000:7.2f} ms {cpu(r)/cpu(base):11.1f}x")
PY
