#!/usr/bin/env bash
# The splash as a user sees it under a window manager: the real program on a
# private X server with openbox; a watcher grabs the splash window from the
# screen as fast as the server answers, from the moment it is shown until it
# goes away. The picture must be on the screen (not a black window) and its
# LEDs must be seen filling while the windows are made.
#
# Usage: run_splash_wm.sh <program folder of the build>
# Exit code 77 (skipped) only when no X server or window manager can run here.
set -uo pipefail
program_dir=${1:?program folder}
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
for tool in Xvfb openbox gcc xdpyinfo; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh)"
done
[ -x "$program_dir/tonalix" ] || fail "no program at $program_dir/tonalix"
. "$here/../../../scripts/lib/private-x.sh"
gcc -O2 -I "$here/../../../scripts/lib" -o "$work/splashwatch" "$here/splashwatch.c" -lX11 2>"$work/cc.log" || fail "splashwatch: $(cat "$work/cc.log")"
start_private_x 1280x1024x24 || skip "$x_error"
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
trap 'kill $wm_pid 2>/dev/null; cleanup' EXIT
sleep 0.5
kill -0 "$wm_pid" 2>/dev/null || skip "openbox did not start"

app="$work/program"
copy_program "$program_dir" "$app"
printf '%s\r\n' "[General]" "Welcome Message=0" >"$app/tonalix.dat"

# The program inherits the watcher's output, so that goes to a file, not a pipe.
(cd "$app" && TMPDIR="$work/tmp" "$work/splashwatch" tonalix 10000 ./tonalix >"$work/watch.txt" 2>"$work/program.log")
app_pid=$(sed -n 's/^pid=//p' "$work/watch.txt")
line=$(head -n 1 "$work/watch.txt")
echo "$line"
frames=$(sed -n 's/.*frames=\([0-9]*\).*/\1/p' <<<"$line")
painted=$(sed -n 's/.*painted=\([0-9]*\).*/\1/p' <<<"$line")
leds=$(sed -n 's/.*leds=\([0-9,]*\).*/\1/p' <<<"$line")
[ "${frames:-0}" -gt 0 ] || fail "the splash window never showed"
[ "${painted:-0}" -gt 0 ] || fail "the splash was on the screen but never painted ($frames grabs)"
# Different counts of lit LEDs seen one after the other: the column filled
# while the user watched, not all at once at the end.
filling=$(tr ',' '\n' <<<"$leds" | awk '$1 > 0' | wc -l)
[ "$filling" -ge 2 ] || fail "the LEDs were not seen filling (counts seen: $leds)"
echo "PASS: splash painted in $painted of $frames grabs, LEDs seen at $leds"
