#!/usr/bin/env bash
# Builds the suite and runs every test: a warnings-as-errors build, then a clang build with
# AddressSanitizer and UndefinedBehaviorSanitizer that also runs each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
fuzz_seconds=${SUITE_FUZZ_SECONDS:-15}
export QT_QPA_PLATFORM=offscreen

echo "== build (g++, warnings as errors)"
cmake -S . -B build -G Ninja -DSUITE_WERROR=ON >/dev/null
cmake --build build -j"$jobs"

echo "== tests"
status=0
(cd build && ctest -j"$jobs" --output-on-failure --timeout 300) || status=1

echo "== build (clang, address and undefined-behaviour sanitizers, fuzz targets)"
cmake -S . -B build-asan -G Ninja \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON -DSUITE_FUZZ=ON -DSUITE_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

if [ -d build-asan/fuzz ]; then
  echo "== fuzz targets, ${fuzz_seconds} s each"
  pids=()
  names=()
  for target in build-asan/fuzz/*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus=build-asan/fuzz-corpus/$name
    mkdir -p "$corpus"
    seeds=tests/fuzz/corpus/$name
    [ -d "$seeds" ] || seeds=
    "$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix=build-asan/fuzz-corpus/"$name"- "$corpus" $seeds \
      >build-asan/fuzz-corpus/"$name".log 2>&1 &
    pids+=($!)
    names+=("$name")
  done
  for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
      echo "fuzz ${names[$i]}: clean"
    else
      echo "fuzz ${names[$i]}: FAILED"
      tail -n 40 build-asan/fuzz-corpus/"${names[$i]}".log
      status=1
    fi
  done
fi

echo "== tests under the sanitizers"
(cd build-asan && ctest -j"$jobs" --output-on-failure --timeout 600) || status=1

exit $status
