#!/usr/bin/env bash
# Builds Tessaroc and starts it; any argument is passed on (a document to open, found from the folder the
# script is run in).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target tessaroc
exec "$root/build/bin/tessaroc" "$@"
