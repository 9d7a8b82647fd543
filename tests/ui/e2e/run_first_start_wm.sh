#!/usr/bin/env bash
# The first start and an oversized main window, as a user meets them under a
# real window manager (openbox) on a private X server.
#
# 1. A first start from the shipped data file on a screen of 1024 x 768 and
#    one of 1280 x 1024: the five tool windows lie wholly on the screen,
#    below the main window's tool bar and above its status line, and none
#    covers another; Enter then closes the welcome window (its OK button has
#    the focus); the notation window, shown then, covers none of them.
# 2. A stored main window of 2147483647 x 2147483647 at +1+20 (not
#    maximized) on a 1280 x 1024 screen: the whole frame, the window
#    manager's title and border included, is on the screen.
#
# Usage: run_first_start_wm.sh <program folder of the build> [folder for screenshots]
# Exit code 77 (skipped) only when no X server or window manager can be
# started here.
set -uo pipefail

program_dir=${1:?program folder}
shots=${2:-}
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL ($step): $*"; exit 1; }
step="setting up"

for tool in Xvfb openbox xdotool xwininfo xprop xdpyinfo; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh)"
done
[ -x "$program_dir/tonalix" ] || fail "no program at $program_dir/tonalix"
[ -f "$program_dir/tonalix_default.dat" ] || fail "no shipped database at $program_dir/tonalix_default.dat"

. "$(dirname "$0")/../../../scripts/lib/private-x.sh"
wm_pid=""
trap '[ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null; [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null; cleanup' EXIT

# One X server with openbox of GEOMETRY (WxH); stops the one before.
start_screen() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  wm_pid="" xvfb_pid=""
  start_private_x "${1}x24" || skip "$x_error"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  skip "openbox did not start: $(cat "$work/openbox.log")"
}

# A fresh program folder whose data file is FILE.
program_folder() {
  app="$work/program-$RANDOM"
  copy_program "$program_dir" "$app"
  cp "$1" "$app/tonalix.dat"
}

start_program() {
  (cd "$app" && TMPDIR="$work/tmp" exec ./tonalix >>"$work/program.log" 2>&1) &
  app_pid=$!
}

stop_program() {
  [ -n "$app_pid" ] || return 0
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=""
}

# "x y w h" of window ID: its client area on the screen.
client_rect() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

# The window manager's frame around window ID: "x y w h".
frame_rect() {
  local parent
  parent=$(xwininfo -tree -id "$1" | awk '/Parent window id/{print $4}')
  client_rect "$parent"
}

names=(M_GrTon M_Keybd M_Liste M_Memry M_AtFnd)
declare -A size=([M_GrTon]="246 180" [M_Keybd]="532 118" [M_Liste]="276 180" [M_Memry]="140 180" [M_AtFnd]="532 50")
declare -A rect placed

# Every visible window of the program by its client size: rect[NAME] for the
# tool windows, main_id for the main window (the largest), welcome_id.
find_windows() {
  local wid x y w h nm n=0 largest=0
  rect=() main_id="" welcome_id=""
  for wid in $(xdotool search --onlyvisible --class tonalix 2>/dev/null); do
    read -r x y w h < <(client_rect "$wid")
    [ -n "$h" ] || continue
    [ "$w $h" = "394 369" ] && welcome_id=$wid
    for nm in "${names[@]}"; do
      [ "${size[$nm]}" = "$w $h" ] && { rect[$nm]="$x $y $w $h"; n=$((n + 1)); }
    done
    if [ $((w * h)) -gt "$largest" ] && [ "$w" -gt 600 ]; then largest=$((w * h)); main_id=$wid; fi
  done
  [ -n "$main_id" ] && [ "$n" = 5 ]
}

wait_for_windows() {
  for _ in $(seq 200); do
    find_windows && [ -n "$welcome_id$1" ] && break
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start: $(cat "$work/program.log")"
    sleep 0.05
  done
  sleep 0.5  # the window manager has placed and maximized everything
  find_windows || fail "the main window and the five tool windows did not appear"
}

# --- 1. the first start -----------------------------------------------------
for geometry in 1024x768 1280x1024; do
  step="first start at $geometry"
  start_screen "$geometry"
  sw=${geometry%x*} sh=${geometry#*x}
  program_folder "$program_dir/tonalix_default.dat"
  start_program
  wait_for_windows ""
  [ -n "$welcome_id" ] || fail "no welcome window at the first start"
  read -r mx my mw mh < <(client_rect "$main_id")
  top=$((my + 44)) bottom=$((my + mh - 20))
  [ -n "$shots" ] && mkdir -p "$shots" && import -window root "$shots/first-start-$geometry.png" 2>/dev/null
  for nm in "${names[@]}"; do
    read -r x y w h <<<"${rect[$nm]}"
    [ "$x" -ge 0 ] && [ $((x + w)) -le "$sw" ] || fail "$nm at $x,$y is not wholly on the ${sw}-wide screen"
    [ "$y" -ge "$top" ] || fail "$nm at $x,$y covers the main window's tool bar (it ends at $top)"
    [ $((y + h)) -le "$bottom" ] || fail "$nm at $x,$y covers the status line (it starts at $bottom)"
    for other in "${names[@]}"; do
      [ "$other" = "$nm" ] && continue
      read -r ox oy ow oh <<<"${rect[$other]}"
      if [ "$x" -lt $((ox + ow)) ] && [ "$ox" -lt $((x + w)) ] && [ "$y" -lt $((oy + oh)) ] && [ "$oy" -lt $((y + h)) ]; then
        fail "$nm at $x,$y covers $other at $ox,$oy"
      fi
    done
  done
  echo "first start at $geometry: main window at $mx,$my ${mw}x${mh};$(for nm in "${names[@]}"; do printf ' %s %s' "$nm" "${rect[$nm]% * *}"; done)"
  # The places as checked (the searches below may catch a window while the
  # window manager maps it again).
  for nm in "${names[@]}"; do placed[$nm]=${rect[$nm]}; done

  # Enter presses the welcome window's OK button, which has the focus.
  xdotool windowactivate --sync "$welcome_id" 2>/dev/null
  xdotool key --clearmodifiers Return
  for _ in $(seq 40); do
    find_windows && [ -z "$welcome_id" ] && break
    sleep 0.05
  done
  [ -z "$welcome_id" ] || fail "Enter did not close the welcome window"

  # The notation window, hidden at the start, has a place of its own too:
  # shown by its switch (the sixth), it covers none of the others.
  xdotool mousemove $((mx + 276 + 56 * 5 + 8)) $((my + 22)) click 1
  notation=""
  for _ in $(seq 40); do
    notation=$(for wid in $(xdotool search --onlyvisible --class tonalix 2>/dev/null); do
      read -r x y w h < <(client_rect "$wid")
      [ "$w $h" = "360 222" ] && echo "$x $y $w $h"
    done)
    [ -n "$notation" ] && break
    sleep 0.05
  done
  [ -n "$notation" ] || fail "the notation window did not show"
  read -r x y w h <<<"$notation"
  [ $((y + h)) -le "$bottom" ] && [ $((x + w)) -le "$sw" ] || fail "the notation window at $x,$y is not on the screen above the status line"
  for other in "${names[@]}"; do
    read -r ox oy ow oh <<<"${placed[$other]}"
    if [ "$x" -lt $((ox + ow)) ] && [ "$ox" -lt $((x + w)) ] && [ "$y" -lt $((oy + oh)) ] && [ "$oy" -lt $((y + h)) ]; then
      fail "the notation window at $x,$y covers $other at $ox,$oy"
    fi
  done
  [ -n "$shots" ] && import -window root "$shots/first-start-$geometry-notation.png" 2>/dev/null
  stop_program
done

# --- 2. a stored main window larger than the screen -------------------------
step="oversized main window"
start_screen 1280x1024
{
  printf '%s\r\n' "[General]" "Welcome Message=0" "[Application]" "Left=1" "Top=20" \
    "Width=2147483647" "Height=2147483647" "WindowState=0"
  sed -n '/^\[Chords/,$p' "$program_dir/tonalix_default.dat"
} >"$work/oversized.dat"
program_folder "$work/oversized.dat"
start_program
wait_for_windows "-"
read -r fx fy fw fh < <(frame_rect "$main_id")
read -r cx cy cw ch < <(client_rect "$main_id")
[ -n "$shots" ] && import -window root "$shots/oversized-main-window.png" 2>/dev/null
echo "oversized main window: frame at $fx,$fy ${fw}x${fh}, client at $cx,$cy ${cw}x${ch}"
[ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] || fail "the frame starts off the screen at $fx,$fy"
[ $((fx + fw)) -le 1280 ] && [ $((fy + fh)) -le 1024 ] || fail "the frame ${fw}x${fh} at $fx,$fy does not fit 1280x1024"
[ $((cy + ch)) -le 1024 ] || fail "the status line is below the screen (client ends at $((cy + ch)))"
stop_program

echo "PASS: the first layout fits and nothing overlaps at 1024x768 and 1280x1024; Enter closes the welcome window; an oversized main window fits with its frame"
