#!/usr/bin/env bash
# Builds Tessaroc and starts it; any argument is passed on (a document to open).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tessaroc
exec build/bin/tessaroc "$@"
