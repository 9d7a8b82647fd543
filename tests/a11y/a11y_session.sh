#!/usr/bin/env bash
# Inside run_a11y_test.sh's session bus.
set -uo pipefail
program_dir=$1
here=$2
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
py=/usr/bin/python3

. "$here/../../scripts/lib/private-x.sh"
. "$here/a11y_common.sh"
start_a11y_session 1280x1024x24

app="$work/program"
copy_program "$program_dir" "$app"
# Root D, chord 1 (Major): D, F# and A are lit; the memory window shows too.
{
  printf '%s\r\n' "[General]" "Selected Key=3" "Selected Chord=1" "Selected Inversion=0" "Key Mode=1" \
    "Welcome Message=0" "Flashing LEDs=0" \
    "[Application]" "Left=0" "Top=0" "Width=900" "Height=700" "WindowState=0" \
    "[Positions]" "M_GrTon X=8" "M_GrTon Y=72" "M_Keybd X=264" "M_Keybd Y=72" \
    "M_Liste X=8" "M_Liste Y=264" "M_Memry X=600" "M_Memry Y=264" "M_AtFnd X=264" "M_AtFnd Y=200"
  grep -v '^\[Warning\]' "$program_dir/tonalix.dat" 2>/dev/null | sed -n '/^\[Chords/,$p'
} >"$app/tonalix.dat"

# A real screen reader, where one is installed: Orca writes what it speaks
# into its debug log. Orca gives up at start when another Orca of the same
# user runs anywhere on the machine (it asks `pgrep -u <uid> -x orca`, as if
# a user had one desktop). This one has an X display, a session bus and an
# accessibility bus of its own, so for it alone that question is answered
# "none", and a run beside another one keeps its reader.
orca_pid=""
if command -v orca >/dev/null; then
  mkdir -p "$work/orca" "$work/orca-path"
  printf '%s\n' '#!/bin/sh' \
    'case " $* " in *" -x orca "*) exit 1 ;; esac' \
    'exec /usr/bin/pgrep "$@"' >"$work/orca-path/pgrep"
  chmod +x "$work/orca-path/pgrep"
  PATH="$work/orca-path:$PATH" orca -u "$work/orca" --debug-file "$work/orca.log" >"$work/orca.out" 2>&1 &
  orca_pid=$!
  for _ in $(seq 100); do grep -q "SPEECH OUTPUT" "$work/orca.log" 2>/dev/null && break; sleep 0.1; done
fi
trap 'kill $bus_pid $wm_pid $orca_pid 2>/dev/null; cleanup' EXIT

(cd "$app" && TMPDIR="$work/tmp" exec ./tonalix >"$work/program.log" 2>&1) &
app_pid=$!
wait_windows 5 "$work/program.log"
sleep 1

$py "$here/atspi_dump.py" >"$work/tree.txt" 2>"$work/dump.log" || fail "no accessible tree: $(cat "$work/dump.log")"
$py "$here/check_tree.py" "$work/tree.txt" || { cp "$work/tree.txt" /tmp/tonalix-a11y-tree.txt; fail "accessible names (tree kept in /tmp/tonalix-a11y-tree.txt)"; }

# Light C, E and G by hand instead of D, F# and A: the reader hears "C Major".
$py "$here/atspi_listen.py" 6 >"$work/events.txt" 2>&1 &
listen_pid=$!
for _ in $(seq 30); do grep -q listening "$work/events.txt" && break; sleep 0.1; done
read -r kx ky < <(for id in $(xdotool search --onlyvisible --class tonalix); do
  xwininfo -id "$id" | awk '/Width:/{w=$2} /Height:/{h=$2} /Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{if (w==532 && h==118) print x, y}'
done)
[ -n "${kx:-}" ] || fail "no keyboard window"
# White key k (0-based) is 20 px wide from x = 12 + 20k, y 22..98 in the window; black keys above.
click_white() { xdotool mousemove $((kx + 12 + 20 * $1 + 10)) $((ky + 90)) click 1; sleep 0.15; }
click_black() { xdotool mousemove $((kx + 12 + $1 + 6)) $((ky + 40)) click 1; sleep 0.15; }
click_white 1   # D1 off
click_black 72  # F#1 off
click_white 5   # A1 off
click_white 0   # C1 on
click_white 2   # E1 on
click_white 4   # G1 on
# G off and on again twice: "C Major" is announced again each time, and a
# screen reader's log is written out past the first announcement.
for _ in 1 2; do click_white 4; click_white 4; done
wait "$listen_pid"
grep -P "accessible-name\t.*\tC Major" "$work/events.txt" >/dev/null ||
  fail "the auto-find window did not announce \"C Major\"; events: $(cat "$work/events.txt")"
if [ -n "$orca_pid" ]; then
  # Orca works through its queue of events at its own pace and writes its
  # log in blocks: it is asked to end, which writes out the rest.
  for _ in $(seq 100); do grep -q "SPEECH OUTPUT: '.*C Major" "$work/orca.log" && break; sleep 0.1; done
  kill -TERM "$orca_pid" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$orca_pid" 2>/dev/null || break; sleep 0.1; done
  orca_pid=""
  grep -q "SPEECH OUTPUT: '.*C Major" "$work/orca.log" ||
    { cp "$work/orca.log" /tmp/tonalix-orca.log; fail "Orca did not speak \"C Major\" (its log kept in /tmp/tonalix-orca.log); it spoke: $(grep 'SPEECH OUTPUT' "$work/orca.log" | tail -n 5)"; }
  echo "Orca spoke: $(grep -o "SPEECH OUTPUT: '[^']*C Major[^']*'" "$work/orca.log" | head -n 1)"
fi
$py "$here/atspi_dump.py" >"$work/tree2.txt" 2>/dev/null
grep -qP "^push button\tC1, lit\t|\tC1, lit\t" "$work/tree2.txt" || fail "key C1 does not say it is lit"
# Every dialog a shortcut opens: each control a reader lands on has a name.
main_id=$(xdotool search --onlyvisible --name '^Tonalix 4.0$' | head -n 1)
for pair in "o:TDlgSolve:Cancel" "e:TDlgEdit:Cancel" "t:TDlgOptions:Cancel" "i:TDlgAbout:... OK"; do
  IFS=: read -r key dialog button <<<"$pair"
  xdotool windowfocus --sync "$main_id" 2>/dev/null
  xdotool key "$key"
  sleep 1
  dump_until "\Q$button\E" "$work/dlg.txt" || true
  $py "$here/check_tree.py" "$work/dlg.txt" --unnamed-only ||
    { cp "$work/dlg.txt" /tmp/tonalix-a11y-$dialog.txt; fail "$dialog: a control without a name (tree in /tmp/tonalix-a11y-$dialog.txt)"; }
  $py "$here/atspi_press.py" "$button" || fail "$dialog did not open with the key $key (no \"$button\")"
  sleep 0.5
done
# The dialogs opened by buttons: pressed over the accessibility bus, as a
# screen-reader user would (the press returns once the dialog closes, so it
# runs beside the checks).
for pair in "S / P:TDlgMemSave:OK" "Fifth/Fourth Circle:TDlgCircle:Cancel"; do
  IFS=: read -r opener dialog button <<<"$pair"
  $py "$here/atspi_press.py" "$opener" >/dev/null 2>&1 &
  press_pid=$!
  sleep 1.5
  dump_until "\Q$button\E" "$work/dlg.txt" || fail "$dialog did not open from \"$opener\""
  $py "$here/check_tree.py" "$work/dlg.txt" --unnamed-only ||
    { cp "$work/dlg.txt" /tmp/tonalix-a11y-$dialog.txt; fail "$dialog: a control without a name (tree in /tmp/tonalix-a11y-$dialog.txt)"; }
  $py "$here/atspi_press.py" "$button" || fail "$dialog has no \"$button\" button for a reader"
  wait "$press_pid" 2>/dev/null
  sleep 0.5
done
echo "PASS: accessibility"
