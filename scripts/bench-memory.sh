#!/usr/bin/env bash
# Memory benchmark: the resident memory (VmRSS) of Tonalix and of the desktop
# keyboard program VMPK (Debian's vmpk, installed for this measurement only)
# 2 s after each was started on a private X server, with each Debian General
# MIDI SoundFont in turn as the system's default. The programs run one after
# the other, alternating; the medians and Tonalix's ratio to VMPK are printed.
#
# Each run sees one SoundFont only: it runs in a mount namespace of its own in
# which /usr/share/sounds/sf2 holds just that font, under its own name and as
# default-GM.sf2. Nothing of the system is changed. This needs root (unshare).
#
# Usage: scripts/bench-memory.sh [build dir] [runs] [more build dirs...]
#   more build dirs: other builds of Tonalix measured in the same runs (to
#   compare a change with the build before it).
set -uo pipefail

build=${1:-build}
runs=${2:-5}
shift 2 2>/dev/null || shift $#
builds=("$build" "$@")
for b in "${builds[@]}"; do
  [ -x "$b/program/tonalix" ] || { echo "no program at $b/program/tonalix (build first)"; exit 1; }
done
for tool in Xvfb xdpyinfo unshare mount vmpk; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (vmpk: apt-get install vmpk)"; exit 1; }
done
[ "$(id -u)" = 0 ] || { echo "needs root for the private mount namespace (unshare -m)"; exit 1; }

. "$(dirname "$0")/lib/private-x.sh"
start_private_x 1280x1024x24 || { echo "$x_error"; exit 1; }

sf2=/usr/share/sounds/sf2
fonts=()
for f in TimGM6mb.sf2 FluidR3_GM.sf2; do
  [ -f "$sf2/$f" ] && fonts+=("$f")
done
[ ${#fonts[@]} -gt 0 ] || { echo "no Debian General MIDI SoundFont in $sf2"; exit 1; }
# The real folder stays reachable for the namespaces under another name.
mkdir -p "$work/sf2-real"

# run_one FONT NAME COMMAND...: starts COMMAND with FONT as the only
# SoundFont, waits 2 s, prints its VmRSS in kB and ends it.
run_one() {
  local font=$1 name=$2
  shift 2
  local view="$work/view-$font"
  mkdir -p "$view"
  ln -sfn "$work/sf2-real/$font" "$view/$font"
  ln -sfn "$work/sf2-real/$font" "$view/default-GM.sf2"
  unshare -m --propagation private bash -c '
    mount --bind "$1" "$2" && mount --bind "$3" "$1" || exit 97
    shift 3
    exec "$@"' _ "$sf2" "$work/sf2-real" "$view" "$@" >"$work/$name.log" 2>&1 &
  app_pid=$!
  sleep 2
  local rss
  rss=$(awk '/VmRSS/{print $2}' "/proc/$app_pid/status" 2>/dev/null)
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=""
  [ -n "$rss" ] || { echo "$name ended before 2 s: $(tail -3 "$work/$name.log")" >&2; rss=0; }
  echo "$rss"
}

# A program folder for each Tonalix build, with its data file and no welcome
# window; a home folder for VMPK, so that it starts with its defaults.
for i in "${!builds[@]}"; do
  app="$work/program$i"
  mkdir -p "$app" "$work/tmp$i"
  cp -r "${builds[$i]}/program"/. "$app/"
  printf '[General]\r\nWelcome Message=0\r\n' >>"$app/tonalix.dat"
done
mkdir -p "$work/vmpk-home"

# The median of the runs that measured something (a run whose program ended
# early reads 0 and is left out).
median() { printf '%s\n' "$@" | awk '$1 > 0' | sort -n | awk '{a[NR]=$1} END{if (!NR) print 0; else print (NR%2) ? a[(NR+1)/2] : int((a[NR/2]+a[NR/2+1])/2)}'; }
mib() { awk -v k="$1" 'BEGIN{printf "%.1f", k/1024}'; }

for font in "${fonts[@]}"; do
  vm=()
  declare -A tx=()
  for run in $(seq "$runs"); do
    for i in "${!builds[@]}"; do
      rm -f "$work/program$i/tona_cop.dat"
      tx[$i]+=" $(cd "$work/program$i" && TMPDIR="$work/tmp$i" run_one "$font" "tonalix$i" ./tonalix)"
    done
    vm+=("$(HOME="$work/vmpk-home" XDG_CONFIG_HOME="$work/vmpk-home/.config" run_one "$font" vmpk vmpk)")
  done
  v=$(median "${vm[@]}")
  echo "SoundFont $font: VMPK median $(mib "$v") MiB (kB: ${vm[*]})"
  for i in "${!builds[@]}"; do
    # shellcheck disable=SC2086
    t=$(median ${tx[$i]})
    echo "  Tonalix ${builds[$i]}: median $(mib "$t") MiB, ratio to VMPK $(awk -v t="$t" -v v="$v" 'BEGIN{printf "%.2f", v ? t/v : 0}') (kB:${tx[$i]})"
  done
  unset tx
done
