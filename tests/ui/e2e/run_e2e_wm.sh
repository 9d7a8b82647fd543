#!/usr/bin/env bash
# End-to-end under a real window manager (openbox) on a private X server: the
# program is started and closed several times in a row, each run from the
# data file the run before saved. In every run the tool windows must come up
# at their stored places; then some of them are moved (by their own title bar
# and by the window manager), and after the close every position in the
# data file's [Positions] must be the one the X server showed just before the
# close. The close alternates between the Exit button and the window
# manager's Alt+F4.
#
# Usage: run_e2e_wm.sh <program folder of the build> [cycles]
# Exit code 77 (skipped) only when no X server or window manager can be
# started here.
set -uo pipefail

program_dir=${1:?program folder}
cycles=${2:-10}
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL (run $cycle of $cycles): $*"; exit 1; }
cycle=0

for tool in Xvfb openbox xdotool xwininfo xprop xdpyinfo; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh)"
done
[ -x "$program_dir/tonalix" ] || fail "no program at $program_dir/tonalix"

. "$(dirname "$0")/../../../scripts/lib/private-x.sh"
start_private_x 1024x768x24 || skip "$x_error"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
trap '[ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null; kill "$wm_pid" 2>/dev/null; cleanup' EXIT
for _ in $(seq 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || skip "openbox did not start: $(cat "$work/openbox.log")"

# The program folder: the program, its shipped files and a data file with
# every tool window shown at a place of its own inside the main window.
app="$work/program"
copy_program "$program_dir" "$app"
{
  printf '%s\r\n' "[General]" "Welcome Message=0" "Flashing LEDs=0" \
    "[Application]" "Left=0" "Top=0" "Width=900" "Height=700" "WindowState=0" \
    "[Positions]" "M_GrTon X=8" "M_GrTon Y=72" "M_Keybd X=264" "M_Keybd Y=72" \
    "M_Liste X=8" "M_Liste Y=264" "M_Memry X=300" "M_Memry Y=264" "M_AtFnd X=264" "M_AtFnd Y=200" \
    "[Window States]" "M_GrTon=1" "M_Keybd=1" "M_Liste=1" "M_Memry=1" "M_AtFnd=1"
  sed -n '/^\[Chords/,$p' "$program_dir/tonalix.dat" 2>/dev/null
} >"$app/tonalix.dat"

# The tool windows: data-file name and client size (unique per window).
names=(M_GrTon M_Keybd M_Liste M_Memry M_AtFnd)
declare -A size=([M_GrTon]="246 180" [M_Keybd]="532 118" [M_Liste]="276 180" [M_Memry]="140 180" [M_AtFnd]="532 50")
declare -A id

stored() {  # NAME AXIS [SECTION]: the value in [Positions] (or SECTION) of the data file
  awk -v key="$1${2:+ $2}" -v section="[${3:-Positions}]" -F= '
    { sub(/\r$/, "") }
    /^\[/ { inpos = ($0 == section); next }
    inpos && $1 == key { print $2; exit }' "$app/tonalix.dat"
}

# Every visible window of the program by its size; sets id[...] and main_id.
find_windows() {
  local w h wid n=0 nm
  id=() main_id=""
  for wid in $(xdotool search --onlyvisible --class tonalix 2>/dev/null); do
    read -r w h < <(xwininfo -id "$wid" 2>/dev/null | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
    [ "$w $h" = "900 700" ] && main_id=$wid
    for nm in "${names[@]}"; do
      [ "${size[$nm]}" = "$w $h" ] && { id[$nm]=$wid; n=$((n + 1)); }
    done
  done
  [ -n "$main_id" ] && [ "$n" = 5 ]
}

place() {  # WINDOW ID: "x y", where the X server shows the window on the screen
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'
}

# Drags a tool window by its title bar (the program's own drag) by DX, DY.
drag_title() {  # NAME DX DY
  local x y
  read -r x y < <(place "${id[$1]}")
  xdotool mousemove $((x + 30)) $((y + 8)) mousedown 1
  for step in 1 2 3 4 5 6; do
    xdotool mousemove $((x + 30 + $2 * step / 6)) $((y + 8 + $3 * step / 6))
    sleep 0.03
  done
  xdotool mouseup 1
}

failures=0
for cycle in $(seq "$cycles"); do
  (cd "$app" && TMPDIR="$work/tmp" exec ./tonalix >>"$work/program.log" 2>&1) &
  app_pid=$!
  for _ in $(seq 200); do
    find_windows && break
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start: $(cat "$work/program.log")"
    sleep 0.05
  done
  find_windows || fail "the main window and the five tool windows did not appear"
  sleep 0.3  # the window manager has placed everything
  for _ in $(seq 20); do
    find_windows && break
    sleep 0.05
  done
  find_windows || fail "the windows went away after the start"

  # Every tool window comes up where the data file says.
  for name in "${names[@]}"; do
    want="$(stored "$name" X) $(stored "$name" Y)"
    got=$(place "${id[$name]}")
    [ "$got" = "$want" ] || fail "$name came up at $got, the data file says $want"
  done

  # Two windows hidden and shown again by their check boxes in the main
  # window's tool bar; each comes back where it was.
  read -r mx my < <(place "$main_id")
  for k in $((cycle % 5)) $(((cycle + 3) % 5)); do
    name=${names[$k]}
    was=$(place "${id[$name]}")
    xdotool mousemove $((mx + 276 + 56 * k + 8)) $((my + 22)) click 1
    sleep 0.15
    xdotool click 1
    for _ in $(seq 40); do
      find_windows && break
      sleep 0.05
    done
    find_windows || fail "$name did not come back after its check box"
    sleep 0.2
    got=$(place "${id[$name]}")
    [ "$got" = "$was" ] || fail "$name came back at $got after its check box, it was at $was"
  done

  # Moves: one window by its title bar, one by the window manager, different
  # ones each run, all staying inside the main window.
  drag_name=${names[$((cycle % 5))]}
  wm_name=${names[$(((cycle + 2) % 5))]}
  dx=$(( (cycle % 3 - 1) * 24 + 7 ))
  dy=$(( (cycle % 2) * 30 - 13 ))
  drag_title "$drag_name" "$dx" "$dy"
  read -r x y < <(place "${id[$wm_name]}")
  nx=$(( (x + 37 * cycle) % 300 + 20 )) ny=$(( (y + 23 * cycle) % 250 + 80 ))
  xdotool windowmove "${id[$wm_name]}" "$nx" "$ny"
  sleep 0.4

  # What the X server shows just before the close.
  declare -A before=()
  for name in "${names[@]}"; do
    before[$name]=$(place "${id[$name]}")
    [ -n "${before[$name]}" ] || fail "$name went away before the close"
  done
  # The main window's placement is its frame's (the window manager's window).
  frame=$(xwininfo -tree -id "$main_id" | awk '/Parent window id/{print $4}')
  main_frame=$(place "$frame")

  if [ $((cycle % 2)) = 1 ]; then
    read -r mx my < <(place "$main_id")
    xdotool mousemove $((mx + 235)) $((my + 22)) click 1  # Exit
  else
    xdotool windowactivate --sync "$main_id" 2>/dev/null
    xdotool key --clearmodifiers alt+F4
  fi
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after the close"
  wait "$app_pid"
  app_pid=""

  saved="$(stored Left "" Application) $(stored Top "" Application)"
  if [ "$saved" != "$main_frame" ]; then
    echo "run $cycle: the main window saved at $saved, its frame was at $main_frame before the close"
    failures=$((failures + 1))
  fi
  for name in "${names[@]}"; do
    saved="$(stored "$name" X) $(stored "$name" Y)"
    if [ "$saved" != "${before[$name]}" ]; then
      echo "run $cycle: $name saved at $saved, shown at ${before[$name]} before the close"
      failures=$((failures + 1))
    fi
  done
done
cycle=$cycles
[ "$failures" = 0 ] || fail "$failures saved positions differ from the windows' places on the screen"
echo "PASS: $cycles runs, every saved position is the window's place on the screen"
