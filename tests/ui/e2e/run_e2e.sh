#!/usr/bin/env bash
# End-to-end: the real program on a private X server. It starts from a
# prepared program folder, gets a click on the root button "D" and the key "1"
# as real X events, must light the first inversion of D major on the LEDs,
# and must save its data file (and keep the old one as the copy) when its
# Exit button is clicked.
#
# Usage: run_e2e.sh <program folder of the build>
# Exit code 77 (skipped) only when no X server can be started here.
set -uo pipefail

program_dir=${1:?program folder}
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

for tool in Xvfb xdotool xwininfo import convert xdpyinfo; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh)"
done
[ -x "$program_dir/tonalix" ] || fail "no program at $program_dir/tonalix"

. "$(dirname "$0")/../../../scripts/lib/private-x.sh"
start_private_x 1024x768x24 || skip "$x_error"

# The program folder: the program, its shipped files and a small data file.
app="$work/program"
copy_program "$program_dir" "$app"
printf '%s\r\n' \
  "[General]" "Selected Key=1" "Selected Chord=1" "Selected Inversion=0" "Key Mode=1" \
  "Welcome Message=0" "Flashing LEDs=0" \
  "[Application]" "Left=0" "Top=0" "Width=800" "Height=600" "WindowState=0" \
  "[Positions]" "M_GrTon X=8" "M_GrTon Y=72" "M_Keybd X=264" "M_Keybd Y=72" \
  "M_Liste X=8" "M_Liste Y=264" "M_Memry X=300" "M_Memry Y=264" "M_AtFnd X=264" "M_AtFnd Y=200" \
  "[Chords - English]" "Name01=Major" "Keys01=100010010000000000000000" \
  "Name02=Minor" "Keys02=100100010000000000000000" \
  "[Scales - English]" "Name01=Major scale" "Keys01=101011010101000000000000" \
  >"$app/tonalix.dat"
cp "$app/tonalix.dat" "$work/prepared.dat"

# TMPDIR keeps the single-instance socket of this run to itself.
(cd "$app" && TMPDIR="$work/tmp" exec ./tonalix >"$work/program.log" 2>&1) &
app_pid=$!

# Wait for the main window and the five tool windows.
wait_windows 6 "$work/program.log" || fail "only $windows windows appeared"

read -r main_x main_y < <(place_of 800 600) || fail "no main window of 800 x 600"
read -r grton_x grton_y < <(place_of 246 180) || fail "no root window"
read -r keybd_x keybd_y < <(place_of 532 118) || fail "no keyboard window"
[ "$grton_x $grton_y" = "8 72" ] || fail "root window at $grton_x,$grton_y, not at its stored 8,72"
[ "$keybd_x $keybd_y" = "264 72" ] || fail "keyboard window at $keybd_x,$keybd_y, not at its stored 264,72"

# Root "D" (the second natural button, 25 x 20 at 41,136), then the key "1".
xdotool mousemove $((grton_x + 53)) $((grton_y + 146)) click 1
sleep 0.3
xdotool type --delay 50 1
sleep 0.5
import -window root "$work/shot.png" || fail "no screenshot"

pixel() { convert "$work/shot.png" -format "%[hex:p{$1,$2}]" info:; }
expect() {  # name x y colour
  local got
  got=$(pixel "$2" "$3")
  [ "$got" = "$4" ] || fail "$1 at $2,$3 is $got, expected $4"
}
on=00FF00
off=008000
# Keyboard LEDs (window coordinates: white keys' LEDs at y 93, black keys'
# at y 63; key x = 12 + 20k for white key k, black keys at 12 + 12, 32, 72,
# 92, 112 per octave). D major, first inversion: F#1, A1, D2.
kled() { expect "keyboard LED $1" $((keybd_x + $2 + 6)) $((keybd_y + $3 + 2)) "$4"; }
kled F#1 87 63 $on
kled A1 117 93 $on
kled D2 177 93 $on
kled D1 37 93 $off
kled C1 17 93 $off
kled F#2 227 63 $off
# Root window LEDs: under each button, 26 px below its top.
gled() { expect "$1" $((grton_x + $2 + 6)) $((grton_y + $3 + 2)) "$4"; }
gled LedKeyD 47 162 $on
gled LedKeyC 14 162 $off
gled LedInv1 47 62 $on
gled LedInv0 14 62 $off

# Close through the Exit button (no window manager here to send a close).
exit_by_button "$main_x" "$main_y" || fail "the program did not end after Exit"

saved="$app/tonalix.dat"
[ "$(head -n 1 "$saved" | tr -d '\r')" = "[Warning]" ] || fail "the saved file does not start with [Warning]"
grep -q $'^Selected Key=3\r$' "$saved" || fail "Selected Key=3 not saved"
grep -q $'^Selected Inversion=1\r$' "$saved" || fail "Selected Inversion=1 not saved"
grep -q $'^M_Keybd X=264\r$' "$saved" || fail "keyboard window position not saved"
cmp -s "$app/tona_cop.dat" "$work/prepared.dat" || fail "tona_cop.dat is not the prepared file"
echo "PASS: end-to-end"
