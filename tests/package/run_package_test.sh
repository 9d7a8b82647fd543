#!/usr/bin/env bash
# The Debian package as a user gets it: built by CPack from the build tree,
# its control fields and file list as Debian wants them, lintian without an
# error, installed with dpkg into a scratch root and started from there on a
# private X server as a fresh user (data seeded in ~/.config/tonalix, the
# welcome window once, Exit saves, nothing written beside the program), and
# removed again by dpkg, which leaves the user's data alone.
#
# The installed program's command line (--version, --help, a bad option,
# --data with a missing and with an existing file) is checked once the start
# calls the command-line parser; until then those checks say they are left out.
#
# Usage: run_package_test.sh <source folder> <build folder>
# Exit code 77 (skipped) only when a tool is missing or no X server starts.
set -uo pipefail
src=${1:?source folder}
build=${2:?build folder}
skip() { echo "SKIP: $*"; exit 77; }
fail() {
  echo "FAIL: $*"
  [ -f "$work/program.log" ] && { echo "--- program output"; cat "$work/program.log"; }
  exit 1
}

for tool in cpack dpkg dpkg-deb lintian man Xvfb xdotool xwininfo xdpyinfo; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh)"
done
. "$src/scripts/lib/private-x.sh"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"

# --- build ------------------------------------------------------------------
(cd "$build" && cpack -G DEB -B "$work/pkg") >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
deb="$work/pkg/tonalix_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/pkg")"

# --- control fields -----------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tonalix ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ "$(field Section)" = sound ] || fail "Section: $(field Section)"
depends=$(field Depends)
echo "Depends: $depends"
# From shlibdeps (the libraries the program links) and our own additions.
for dep in 'libc6 (>=' 'libstdc++6 (>=' 'libqt6core6 (>=' 'libqt6gui6 (>=' 'libqt6widgets6 (>=' \
           'libqt6printsupport6 (>=' 'libjack' 'libasound2 (>=' \
           'libfluidsynth3' 'timgm6mb-soundfont | fluid-soundfont-gm' 'lilypond-fonts' 'fonts-liberation'; do
  case "$depends" in *"$dep"*) ;; *) fail "Depends lacks $dep" ;; esac
done
# Nothing the program does not load (the guard's local socket needs no Qt Network).
case "$depends" in *libqt6network6*) fail "Depends names libqt6network6" ;; esac
# No maintainer scripts: installing and removing touch only the package's files.
dpkg-deb -e "$deb" "$work/control"
scripts=$(ls "$work/control" | grep -v -x -e control -e md5sums)
[ -z "$scripts" ] || fail "unexpected control files: $scripts"

# --- file list ----------------------------------------------------------------
dpkg-deb -c "$deb" >"$work/contents"
awk '$2 != "root/root" {print}' "$work/contents" | grep -q . && fail "files not owned by root: $(awk '$2 != "root/root"' "$work/contents")"
# The paths alone ("./usr/bin/tonalix -> ../lib/tonalix/tonalix" keeps its link).
sed -E 's/^([^ ]+ +){5}//' "$work/contents" >"$work/paths"
while IFS= read -r path; do
  case "$path" in
    ./ | ./usr/ | ./usr/bin/ | ./usr/lib/ | ./usr/share/ | ./usr/share/applications/ | ./usr/share/metainfo/ | \
    ./usr/share/man/ | ./usr/share/man/man1/ | ./usr/share/doc/ | ./usr/share/icons/ | ./usr/share/icons/hicolor/*) ;;
    "./usr/bin/tonalix -> ../lib/tonalix/tonalix") ;;
    ./usr/lib/tonalix/ | ./usr/lib/tonalix/*) ;;
    ./usr/share/applications/tonalix.desktop | ./usr/share/metainfo/io.github.tonalix.Tonalix.metainfo.xml) ;;
    ./usr/share/man/man1/tonalix.1.gz | ./usr/share/doc/tonalix/ | ./usr/share/doc/tonalix/copyright | \
    ./usr/share/doc/tonalix/changelog.gz) ;;
    *) fail "a path outside the package's places: $path" ;;
  esac
done <"$work/paths"
other_icons=$(grep '^./usr/share/icons/hicolor/.*[^/]$' "$work/paths" |
  grep -v -E '^./usr/share/icons/hicolor/(scalable|[0-9]+x[0-9]+)/apps/tonalix\.(png|svg)$')
[ -z "$other_icons" ] || fail "icons other than the program's: $other_icons"
for f in usr/lib/tonalix/tonalix usr/lib/tonalix/tonalix.installed usr/lib/tonalix/tonalix.dat \
         usr/lib/tonalix/instr_e.dat usr/lib/tonalix/instr_d.dat usr/lib/tonalix/TONALIXE.HLP \
         usr/lib/tonalix/TONALIXD.HLP usr/share/applications/tonalix.desktop \
         usr/share/metainfo/io.github.tonalix.Tonalix.metainfo.xml usr/share/icons/hicolor/scalable/apps/tonalix.svg \
         usr/share/icons/hicolor/48x48/apps/tonalix.png usr/share/man/man1/tonalix.1.gz \
         usr/share/doc/tonalix/copyright usr/share/doc/tonalix/changelog.gz; do
  grep -q -x "./$f" "$work/paths" || fail "not in the package: /$f"
done
grep -q -x './usr/bin/tonalix -> ../lib/tonalix/tonalix' "$work/paths" || fail "/usr/bin/tonalix is not the link"

# --- lintian ------------------------------------------------------------------
lintian --info --display-level '>=warning' --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
cat "$work/lintian.log"
grep -q '^E: ' "$work/lintian.log" && fail "lintian reports errors"

# --- installed into a scratch root with dpkg ----------------------------------
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# The dependencies are this machine's (the program runs with its libraries),
# not the scratch root's.
dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "$deb" >"$work/dpkg.log" 2>&1 ||
  fail "dpkg -i: $(cat "$work/dpkg.log")"
program_dir="$root/usr/lib/tonalix"
[ -x "$root/usr/bin/tonalix" ] || fail "no /usr/bin/tonalix after dpkg -i"
missing_libs=$(ldd "$program_dir/tonalix" | grep 'not found')
[ -z "$missing_libs" ] && echo "linked libraries found" || fail "libraries not found: $missing_libs"
man_warnings=$(man --warnings -l "$root/usr/share/man/man1/tonalix.1.gz" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "the installed manual page: $man_warnings"
head -n 1 "$root/usr/share/doc/tonalix/copyright" |
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  fail "the copyright file is not machine-readable"
ls -A "$program_dir" | sort >"$work/program-files"

# A user of their own: an empty home, a runtime folder, the desktop's PATH.
home="$work/home"
mkdir -p "$home" "$work/run"
chmod 700 "$work/run"
data="$home/.config/tonalix"
run_env=(env -i HOME="$home" PATH="$root/usr/bin:/usr/bin:/bin" XDG_RUNTIME_DIR="$work/run" LANG=C.UTF-8)

# --- the command line ---------------------------------------------------------
# Wired when the start calls the parser (anything but the parser's own files).
if grep -rlq 'ParseCommandLine' "$src/src" --include='*.cpp' --exclude='CommandLine.cpp'; then
  wired=1
else
  wired=0
  echo "NOTE: the start does not call the command-line parser yet: the installed program's" \
       "--version, --help, bad-option and --data checks are left out"
fi
if [ "$wired" = 1 ]; then
  # Without any display.
  out=$(cd / && "${run_env[@]}" timeout 20 tonalix --version 2>"$work/err")
  rc=$?
  [ "$rc" = 0 ] || fail "--version ended with $rc: $(cat "$work/err")"
  [ "$(printf '%s\n' "$out" | head -n 1)" = "Tonalix $version" ] || fail "--version printed: $out"
  out=$(cd / && "${run_env[@]}" LANG=de_DE.UTF-8 timeout 20 tonalix --help 2>"$work/err") ||
    fail "--help: $(cat "$work/err")"
  case "$out" in *Aufruf*"  $data/tonalix.dat"*) ;; *) fail "German --help: $out" ;; esac
  out=$(cd / && "${run_env[@]}" timeout 20 tonalix --bogus 2>"$work/err")
  rc=$?
  [ "$rc" = 2 ] && [ -z "$out" ] && grep -q "unknown option '--bogus'" "$work/err" ||
    fail "a bad option: status $rc, output '$out', error '$(cat "$work/err")'"
  [ -e "$home/.config" ] && fail "the command line alone made $home/.config"
fi

start_private_x 1024x768x24 || skip "$x_error"
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/tonalix.desktop")

# Starts the installed program as the menu would, with extra arguments;
# waits for its windows and leaves the main window's id in $main.
start_installed() {
  (cd / && "${run_env[@]}" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb $exec_line "$@" >"$work/program.log" 2>&1) &
  app_pid=$!
  wait_main_window "Tonalix $version"
}

# Whether the welcome window (394 x 369) comes on the screen within 3 s.
welcome_shown() {
  for _ in $(seq 30); do
    place_of 394 369 >/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# --- first start: an installed program ----------------------------------------
start_installed
[ -f "$data/tonalix.dat" ] || fail "no data file seeded in $data"
grep -q '^\[Chords - English\]' "$data/tonalix.dat" || fail "the seeded data file holds no chords"
welcome_shown || fail "no welcome window on the first start"
exit_program
[ "$(head -n 1 "$data/tonalix.dat" | tr -d '\r')" = "[Warning]" ] || fail "the data file was not saved at the close"
[ -f "$data/tona_cop.dat" ] || fail "no copy beside the data file"
grep -q $'^Welcome Message=0\r$' "$data/tonalix.dat" || fail "the welcome window would show again"
sed -i 's/^Selected Key=.*\r$/Selected Key=5\r/' "$data/tonalix.dat"
start_installed
welcome_shown && fail "the welcome window showed on the second start"
exit_program
grep -q $'^Selected Key=5\r$' "$data/tonalix.dat" || fail "the setting did not survive a restart"
[ -e "$work/run/tonalix.tmp" ] && fail "the temporary file was left behind"
ls -A "$program_dir" | sort | cmp -s - "$work/program-files" ||
  fail "files written beside the installed program: $(ls -A "$program_dir" | sort | comm -13 "$work/program-files" -)"

# --- another data file: --data FILE -------------------------------------------
if [ "$wired" = 1 ]; then
  before=$(md5sum "$data/tonalix.dat")
  mine="$work/mine.dat"
  start_installed --data "$mine"
  welcome_shown && fail "the welcome window showed for a new data file"
  [ -e "$mine" ] && fail "the new data file was made before the close"
  exit_program
  [ "$(head -n 1 "$mine" | tr -d '\r')" = "[Warning]" ] || fail "--data: the new data file was not made at the close"
  sed -i 's/^Selected Key=.*\r$/Selected Key=7\r/' "$mine"
  start_installed "$mine"
  # A second start with the same file finds the first one and ends.
  (cd / && "${run_env[@]}" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb timeout 20 $exec_line --data "$mine" \
     >"$work/second.log" 2>&1)
  rc=$?
  [ "$rc" = 0 ] || fail "a second start with the same data file ended with $rc: $(cat "$work/second.log")"
  exit_program
  grep -q $'^Selected Key=7\r$' "$mine" || fail "--data: the setting of the file was not read and saved"
  [ -f "$work/mine_cop.dat" ] || fail "--data: no copy mine_cop.dat beside the data file"
  [ "$(md5sum "$data/tonalix.dat")" = "$before" ] || fail "--data changed the usual data file"
fi

# --- removed with dpkg ----------------------------------------------------------
dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -r tonalix >"$work/dpkg.log" 2>&1 ||
  fail "dpkg -r: $(cat "$work/dpkg.log")"
left=$(cd "$root" && find . -path ./var -prune -o \( -type f -o -type l \) -print)
[ -z "$left" ] || fail "left behind by dpkg -r: $left"
[ -f "$data/tonalix.dat" ] && [ -f "$data/tona_cop.dat" ] || fail "the user's data went with the package"
echo "PASS: package $(basename "$deb")"
