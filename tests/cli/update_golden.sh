#!/usr/bin/env bash
# Rewrites tests/cli/golden/*.txt and then the export goldens (tests/export/update_golden.sh)
# from the current program; read `git diff` before committing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
cmake -S . -B build-golden -DFIDU_GUI=OFF -DFIDU_BENCH=OFF >/dev/null
cmake --build build-golden --target test_cli -j "$(nproc)" >/dev/null
FIDU_UPDATE_GOLDEN=1 ./build-golden/tests/cli/test_cli --gtest_filter='GoldenReports.*'
git status --short tests/cli/golden
# The exported files have their own goldens.
tests/export/update_golden.sh
