#!/usr/bin/env bash
# Install, start from the menu entry, restart, uninstall: the installed
# program keeps the user's data in ~/.config/tonalix (seeded with the shipped
# database on the first start), its settings survive a restart, and
# `make uninstall` leaves nothing of the program behind but that folder.
#
# Usage: run_install_test.sh <source folder> <build folder>
# Exit code 77 (skipped) only when no X server can be started here.
set -uo pipefail
src=${1:?source folder}
build=${2:?build folder}
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; [ -f "$work/program.log" ] && cat "$work/program.log"; exit 1; }

for tool in Xvfb xdotool xwininfo xdpyinfo desktop-file-validate appstreamcli man; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh)"
done
. "$src/scripts/lib/private-x.sh"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "install: $(cat "$work/install.log")"
for f in bin/tonalix lib/tonalix/tonalix lib/tonalix/tonalix.dat lib/tonalix/instr_e.dat \
         lib/tonalix/instr_d.dat lib/tonalix/tonalix.installed \
         share/applications/tonalix.desktop share/metainfo/io.github.tonalix.Tonalix.metainfo.xml \
         share/icons/hicolor/scalable/apps/tonalix.svg share/icons/hicolor/48x48/apps/tonalix.png \
         share/icons/hicolor/256x256/apps/tonalix.png share/man/man1/tonalix.1.gz; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
desktop-file-validate "$prefix/share/applications/tonalix.desktop" | grep -q 'error' &&
  fail "desktop file: $(desktop-file-validate "$prefix/share/applications/tonalix.desktop")"
man_warnings=$(man --warnings -l "$prefix/share/man/man1/tonalix.1.gz" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "manual page: $man_warnings"
appstreamcli validate --no-net "$prefix/share/metainfo/io.github.tonalix.Tonalix.metainfo.xml" >"$work/as.log" 2>&1 ||
  fail "metainfo: $(cat "$work/as.log")"

start_private_x 1024x768x24 || skip "$x_error"

# A user of their own: home, configuration and runtime folders.
home="$work/home"
mkdir -p "$home" "$work/run"
chmod 700 "$work/run"
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/tonalix.desktop")

# Starts the program as the menu would (its Exec line through PATH), waits
# for its windows and answers a welcome window; leaves the main window's id in $main.
start_from_menu() {
  (cd / && env -i HOME="$home" PATH="$prefix/bin:/usr/bin:/bin" DISPLAY="$DISPLAY" \
      XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb $exec_line >"$work/program.log" 2>&1) &
  app_pid=$!
  wait_main_window "Tonalix 4.0"
}

data="$home/.config/tonalix"
start_from_menu
[ -f "$data/tonalix.dat" ] || fail "no data file seeded in $data"
grep -q '^\[Chords - English\]' "$data/tonalix.dat" || fail "the seeded data file holds no chords"
[ -e "$prefix/lib/tonalix/tona_cop.dat" ] && fail "a copy was made beside the installed program"
exit_program
[ "$(head -n 1 "$data/tonalix.dat" | tr -d '\r')" = "[Warning]" ] || fail "the data file was not saved at the close"
[ -f "$data/tona_cop.dat" ] || fail "no copy beside the data file"
grep -q $'^Welcome Message=0\r$' "$data/tonalix.dat" || fail "the welcome window would show again"

# A changed setting survives a restart from the menu.
sed -i 's/^Selected Key=.*\r$/Selected Key=5\r/' "$data/tonalix.dat"
start_from_menu
exit_program
grep -q $'^Selected Key=5\r$' "$data/tonalix.dat" || fail "the setting did not survive a restart"
[ -n "$(find "$work" -name tonalix.tmp)" ] && fail "a playback file was written"
ls "$prefix/lib/tonalix" | grep -q 'tonalix.dat.new\|tona_cop' && fail "data written beside the installed program"

# Uninstall leaves only the user's data.
bash "$src/scripts/uninstall.sh" "$prefix" >/dev/null || fail "uninstall failed"
left=$(find "$prefix" -type f -o -type l)
[ -z "$left" ] || fail "left behind after uninstall: $left"
[ -f "$data/tonalix.dat" ] || fail "uninstall removed the user's data"
echo "PASS: install"
