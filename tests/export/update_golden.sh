#!/usr/bin/env bash
# Rewrites tests/export/golden/* (the exports of the example roofs) from the current program;
# read `git diff` before committing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
cmake -S . -B build-golden -DFIDU_GUI=OFF -DFIDU_BENCH=OFF >/dev/null
cmake --build build-golden --target test_export -j "$(nproc)" >/dev/null
rm -rf tests/export/golden
FIDU_UPDATE_GOLDEN=1 ./build-golden/tests/test_export --gtest_filter='ExportGolden.*'
git status --short tests/export/golden
