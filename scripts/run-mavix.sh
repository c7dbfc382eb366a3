#!/usr/bin/env bash
# Builds the whole suite and starts Mavix (any arguments are passed on to it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"$(nproc)"
if [ -x build/bin/mavix ]; then
  exec build/bin/mavix "$@"
fi
echo "Mavix has no window yet. Built so far, in build/bin:"
ls build/bin
