#!/usr/bin/env bash
# Runs every benchmark: the Google Benchmark programs built from bench/ and
# the start-up timing of the real program under Xvfb.
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
for b in "$build"/bin/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2
done
if [ -x scripts/bench-startup.sh ]; then
  echo "== start-up"
  bash scripts/bench-startup.sh "$build"
fi
