#!/usr/bin/env bash
# Builds the whole suite and makes the installation medium of KOVENWIN and SIRULWIN from
# it: the twelve compressed files and the installer, in build/medium (or the folder given).
# The installer installs from the folder it lies in, so the medium can be copied anywhere:
#   bash scripts/make-medium.sh && build/medium/setup
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"$(nproc)"
exec build/bin/make_medium "$@"
