#!/usr/bin/env bash
# Start-up benchmark of the desktop program on a private X server: the time
# from the process start until the main window and the four tool windows are
# mapped (the end of the first activation), median of several runs, and the
# resident memory once it has started. Measured from outside the program.
#
# Usage: scripts/bench-startup.sh [build dir] [runs]
set -uo pipefail

build=${1:-build}
runs=${2:-9}
program_dir="$build/program"
[ -x "$program_dir/tonalix" ] || { echo "no program at $program_dir/tonalix (build first)"; exit 1; }
for tool in Xvfb xdotool xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/install-deps.sh)"; exit 1; }
done

. "$(dirname "$0")/lib/private-x.sh"
start_private_x 161 220 1280x1024x24 || { echo "$x_error"; exit 1; }

# A program folder with the shipped data file (or none: all defaults).
app="$work/program"
mkdir -p "$app" "$work/tmp"
cp -r "$program_dir"/. "$app/"
[ -f "$app/tonalix.dat" ] && cp "$app/tonalix.dat" "$work/data.dat"

times=()
rss=()
for run in $(seq "$runs"); do
  rm -f "$app/tona_cop.dat" "$app/tonalix.dat"
  [ -f "$work/data.dat" ] && cp "$work/data.dat" "$app/tonalix.dat"
  # No welcome window in the measurement: it waits for the user.
  printf '[General]\r\nWelcome Message=0\r\n' >>"$app/tonalix.dat"
  start=$(date +%s%N)
  (cd "$app" && TMPDIR="$work/tmp" exec ./tonalix >/dev/null 2>&1) &
  app_pid=$!
  shown=0
  while :; do
    shown=$(xdotool search --onlyvisible --class tonalix 2>/dev/null | wc -l)
    [ "$shown" -ge 5 ] && break
    kill -0 "$app_pid" 2>/dev/null || { echo "run $run: the program ended"; exit 1; }
    [ $(( ($(date +%s%N) - start) / 1000000 )) -gt 20000 ] && { echo "run $run: windows did not appear"; exit 1; }
  done
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000000 )))
  sleep 1  # the SoundFont has finished loading in the background by now
  rss+=("$(awk '/VmRSS/{print $2}' "/proc/$app_pid/status")")
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=""
done

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END{print (NR%2) ? a[(NR+1)/2] : int((a[NR/2]+a[NR/2+1])/2)}'; }
echo "start-up to all windows shown: median $(median "${times[@]}") ms over $runs runs (each: ${times[*]} ms)"
echo "resident memory after start-up: median $(( $(median "${rss[@]}") / 1024 )) MiB (VmRSS, kB: ${rss[*]})"
