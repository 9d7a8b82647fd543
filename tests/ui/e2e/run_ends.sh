#!/usr/bin/env bash
# End-to-end: the ends that do not come through the program's windows keep
# the session's changes. For each of SIGTERM, SIGHUP, SIGINT and a lost X
# server, the real program starts on a private X server from a prepared
# program folder, gets a click on the root button "D", and is then ended by
# the signal (or by its X server going away): its data file must hold the
# new root, the old file must be the copy, and a signal must end it with
# status 0.
#
# Usage: run_ends.sh <program folder of the build>
# Exit code 77 (skipped) only when no X server can be started here.
set -uo pipefail

program_dir=${1:?program folder}
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

for tool in Xvfb xdotool xwininfo xdpyinfo; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh)"
done
[ -x "$program_dir/tonalix" ] || fail "no program at $program_dir/tonalix"

. "$(dirname "$0")/../../../scripts/lib/private-x.sh"

run_one() {  # how: TERM, HUP, INT or X
  local how=$1 app="$work/$1" windows status grton_x grton_y
  start_private_x 1024x768x24 || skip "$x_error"
  copy_program "$program_dir" "$app"
  mkdir -p "$work/tmp-$how"
  printf '%s\r\n' \
    "[General]" "Selected Key=1" "Selected Chord=1" "Selected Inversion=0" "Key Mode=1" \
    "Welcome Message=0" "Flashing LEDs=0" \
    "[Application]" "Left=0" "Top=0" "Width=800" "Height=600" "WindowState=0" \
    "[Positions]" "M_GrTon X=8" "M_GrTon Y=72" "M_Keybd X=264" "M_Keybd Y=72" \
    "M_Liste X=8" "M_Liste Y=264" "M_Memry X=300" "M_Memry Y=264" "M_AtFnd X=264" "M_AtFnd Y=200" \
    "[Chords - English]" "Name01=Major" "Keys01=100010010000000000000000" \
    "[Scales - English]" "Name01=Major scale" "Keys01=101011010101000000000000" \
    >"$app/tonalix.dat"
  cp "$app/tonalix.dat" "$work/prepared.dat"

  (cd "$app" && TMPDIR="$work/tmp-$how" exec ./tonalix >"$work/$how.log" 2>&1) &
  app_pid=$!
  wait_windows 6 "$work/$how.log" "$how" || fail "$how: only $windows windows appeared"
  read -r grton_x grton_y < <(place_of 246 180) || fail "$how: no root window"
  # Root "D" (the second natural button, 25 x 20 at 41,136).
  xdotool mousemove $((grton_x + 53)) $((grton_y + 146)) click 1
  sleep 0.5

  if [ "$how" = X ]; then
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
  else
    kill -s "$how" "$app_pid"
  fi
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "$how: the program did not end"
  wait "$app_pid"
  status=$?
  app_pid=""
  [ "$how" = X ] || [ "$status" = 0 ] || fail "$how: ended with status $status: $(cat "$work/$how.log")"
  grep -q $'^Selected Key=3\r$' "$app/tonalix.dat" || fail "$how: the new root was not saved: $(cat "$work/$how.log")"
  cmp -s "$app/tona_cop.dat" "$work/prepared.dat" || fail "$how: tona_cop.dat is not the prepared file"
  [ -n "$xvfb_pid" ] && { kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=""; }
  echo "ok: $how"
}

for how in TERM HUP INT X; do run_one "$how"; done
echo "PASS: every end saved"
