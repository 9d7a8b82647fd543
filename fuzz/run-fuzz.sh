#!/bin/bash
# Builds the data-file fuzz target with clang, ASan and UBSan and runs it for
# FUZZ_SECONDS (default 300) with the shipped data file as its seed.
#   bash fuzz/run-fuzz.sh [build folder]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${1:-$root/build-fuzz}"
mkdir -p "$build"
# Absolute: the fuzzer runs from inside it.
build="$(cd "$build" && pwd)"
seconds="${FUZZ_SECONDS:-300}"

# clang and its libFuzzer runtime, installed only for this (not for make test).
if ! command -v clang++ >/dev/null || ! compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get install -y clang || { $sudo apt-get update && $sudo apt-get install -y clang; }
  version="$(clang++ --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -1)"
  $sudo apt-get install -y "libclang-rt-${version}-dev" 2>/dev/null || true
fi

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)"

corpus="$build/corpus"
mkdir -p "$corpus"
cp "$root/data/tonalix.dat" "$corpus/seed-default-database.dat"
printf '[General]\r\nMidiOctave=0x7F\r\nSelected Inversion=-1\r\n[Memory]\r\nKeys1=%s\r\n' \
  "$(printf '1%.0s' {1..40})" > "$corpus/seed-settings.dat"
cd "$build"
"$build/datafile_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -print_final_stats=1 "$corpus"
