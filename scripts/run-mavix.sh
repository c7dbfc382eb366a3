#!/usr/bin/env bash
# Builds the whole suite and starts Mavix (any arguments are passed on to it).
# On the first start (no Mavix.ini beside the program yet) Mavix opens an example
# logbook, written then by make_example_logbook into build/bin/Exemple.log.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"$(nproc)"
if [ $# -eq 0 ] && [ ! -e build/bin/Mavix.ini ]; then
  if [ ! -e build/bin/Exemple.log ]; then
    build/bin/make_example_logbook build/bin/Exemple.log
  fi
  exec build/bin/mavix build/bin/Exemple.log
fi
exec build/bin/mavix "$@"
