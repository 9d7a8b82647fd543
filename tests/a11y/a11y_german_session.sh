#!/usr/bin/env bash
# Inside run_a11y_test.sh's session bus: the program in German, as a screen
# reader sees it. Every window and control is named in German (none of the
# names the program sets stays English), every window stands on the bus
# where the X server has it (the tool windows at start, each dialog when it
# opens), and walking the solve trees while they change, as a reader does,
# makes the toolkit complain of nothing on the standard error stream.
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
# German; root D, chord 1 (Dur): D, F# and A are lit; all five tool windows.
{
  printf '%s\r\n' "[General]" "Language=German" "Selected Key=3" "Selected Chord=1" "Selected Inversion=0" \
    "Key Mode=1" "Welcome Message=0" "Flashing LEDs=0" \
    "[Application]" "Left=0" "Top=0" "Width=900" "Height=700" "WindowState=0" \
    "[Positions]" "M_GrTon X=8" "M_GrTon Y=72" "M_Keybd X=264" "M_Keybd Y=72" \
    "M_Liste X=8" "M_Liste Y=264" "M_Memry X=600" "M_Memry Y=264" "M_AtFnd X=264" "M_AtFnd Y=200"
  grep -v '^\[Warning\]' "$program_dir/tonalix.dat" 2>/dev/null | sed -n '/^\[Chords/,$p'
} >"$app/tonalix.dat"

(cd "$app" && TMPDIR="$work/tmp" exec ./tonalix >"$work/program.log" 2>&1) &
app_pid=$!
wait_windows 6 "$work/program.log"
sleep 1

# The X server's visible windows of the program against the bus's.
places() {
  for id in $(xdotool search --onlyvisible --class tonalix); do
    read -r w h < <(window_size "$id")
    read -r x y < <(window_origin "$id")
    echo "$x $y $w $h"
  done | $py "$here/atspi_places.py"
}
keep() { cp "$1" "/tmp/tonalix-a11y-$2.txt"; }

$py "$here/atspi_dump.py" >"$work/tree.txt" 2>"$work/dump.log" || fail "no accessible tree: $(cat "$work/dump.log")"
$py "$here/check_tree.py" "$work/tree.txt" --german ||
  { keep "$work/tree.txt" de; fail "German names (tree kept in /tmp/tonalix-a11y-de.txt)"; }
places >"$work/places.txt" || fail "a window is elsewhere for a screen reader: $(cat "$work/places.txt")"

main_id=$(xdotool search --onlyvisible --name '^Tonalix 4.0$' | head -n 1)
# Each dialog a key opens: named in German, no control without a name, at
# its place; the solve dialog's trees walked by a reader while they change.
for entry in "o|TDlgSolve|Suchen|Abbruch" "e|TDlgEdit|Datenbank editieren|Abbruch" \
             "t|TDlgOptions|Einstellungen|Abbruch" "i|TDlgAbout|Über Tonalix|... OK"; do
  IFS='|' read -r key dialog name button <<<"$entry"
  reader_pid=""
  if [ "$dialog" = TDlgSolve ]; then
    # A reader follows everything from the opening on.
    $py "$here/atspi_reader.py" 9 >"$work/reader.txt" 2>&1 &
    reader_pid=$!
    for _ in $(seq 30); do grep -q listening "$work/reader.txt" && break; sleep 0.1; done
  fi
  xdotool windowfocus --sync "$main_id" 2>/dev/null
  xdotool key "$key"
  sleep 1
  dump_until "^dialog\t\Q$name\E\t" "$work/dlg.txt" || { keep "$work/dlg.txt" "$dialog"; fail "$dialog is not named \"$name\""; }
  $py "$here/check_tree.py" "$work/dlg.txt" --unnamed-only || { keep "$work/dlg.txt" "$dialog"; fail "$dialog: a control without a name"; }
  places >"$work/places.txt" || fail "$dialog is elsewhere for a screen reader: $(cat "$work/places.txt")"
  if [ -n "$reader_pid" ]; then
    for picture in "Akkordliste verkleinern" "Skalenliste verkleinern" "Akkordliste erweitern" "Skalenliste erweitern"; do
      $py "$here/atspi_press.py" "$picture" || fail "the solve dialog has no \"$picture\" button for a reader"
      sleep 0.4
    done
    # Activated again, the dialog builds both trees anew.
    solve_id=$(xdotool search --onlyvisible --name '^Suchen$' | head -n 1)
    xdotool windowfocus --sync "$main_id" 2>/dev/null
    sleep 0.5
    [ -n "$solve_id" ] && xdotool windowactivate --sync "$solve_id" 2>/dev/null
    wait "$reader_pid"
    grep -q "followed" "$work/reader.txt" || fail "the reader did not run: $(cat "$work/reader.txt")"
  fi
  $py "$here/atspi_press.py" "$button" || fail "$dialog has no \"$button\" button for a reader"
  sleep 0.5
done
# The dialogs opened by buttons, pressed over the bus (the press returns once
# the dialog closes, so it runs beside the checks).
for entry in "S / W|TDlgMemSave|Reihenfolge|OK" "Quinten- und Quartenzirkel|TDlgCircle|Quinten- und Quartenzirkel|Abbruch"; do
  IFS='|' read -r opener dialog name button <<<"$entry"
  $py "$here/atspi_press.py" "$opener" >/dev/null 2>&1 &
  press_pid=$!
  sleep 1.5
  dump_until "^dialog\t\Q$name\E\t" "$work/dlg.txt" || { keep "$work/dlg.txt" "$dialog"; fail "$dialog did not open from \"$opener\" or is not named \"$name\""; }
  $py "$here/check_tree.py" "$work/dlg.txt" --unnamed-only || { keep "$work/dlg.txt" "$dialog"; fail "$dialog: a control without a name"; }
  places >"$work/places.txt" || fail "$dialog is elsewhere for a screen reader: $(cat "$work/places.txt")"
  $py "$here/atspi_press.py" "$button" || fail "$dialog has no \"$button\" button for a reader"
  wait "$press_pid" 2>/dev/null
  sleep 0.5
done
if grep -E "QAccessible|Invalid index|invalid child|indexFromLogical" "$work/program.log"; then
  fail "the toolkit's accessibility complained on the standard error stream"
fi
echo "PASS: accessibility in German"
