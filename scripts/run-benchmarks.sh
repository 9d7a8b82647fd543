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
# Memory against VMPK: only where vmpk is installed and the mount namespace
# it needs can be made (root).
if [ -x scripts/bench-memory.sh ] && command -v vmpk >/dev/null && [ "$(id -u)" = 0 ]; then
  echo "== memory"
  bash scripts/bench-memory.sh "$build"
fi
