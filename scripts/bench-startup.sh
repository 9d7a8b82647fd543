#!/usr/bin/env bash
# Start-up benchmark of the desktop program on a private X server with a
# window manager (openbox): the time from the process start until the main
# window and every tool window are mapped, and the resident memory once it has
# started. When VMPK (Debian's `vmpk`, a desktop keyboard program) is
# installed, it is started alternately with Tonalix under the same conditions
# and the ratio of the two medians is printed. Measured from outside the
# program.
#
# Usage: scripts/bench-startup.sh [build dir] [pairs] [--no-wm] [--no-session-bus]
#   pairs   runs of each program (default 20)
#   --no-wm a bare X server, without a window manager
#   --no-session-bus  no D-Bus session bus (see below)
# A desktop session has a D-Bus session bus, which the toolkit's accessibility
# connects to at the first window. The programs run on one of their own
# (dbus-run-session): without a bus every Qt program would start a helper
# (dbus-launch) at each start to look for one, which no desktop user pays.
# A third program runs alternately with the two: a Qt 6 program that shows
# the same six windows and does nothing else (scripts/lib/bare-windows.cpp),
# the floor that the toolkit, the X server and the window manager set.
# TONALIX_COMPARE_BUILD=DIR also starts the program of another build folder
# alternately with the others (a before-and-after comparison in one run).
# TONALIX_WINDOWS=N waits for N windows instead of the main window and its five
# tool windows shown at start (for builds with fewer); 7 also shows the
# notation window at start, and the bare program then shows as many windows.
# "All windows shown" is the same for both programs: the moment the X server
# reports the last of the program's expected windows viewable (scripts/lib/
# startwait.c listens to the map events; nothing is polled).
set -uo pipefail

build=${1:-build}
pairs=${2:-20}
use_wm=1
use_bus=1
for option in "${@:3}"; do
  case "$option" in
    --no-wm) use_wm=0 ;;
    --no-session-bus) use_bus=0 ;;
  esac
done
if [ "$use_bus" = 1 ] && [ -z "${TONALIX_BENCH_BUS:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "dbus-run-session is not installed (scripts/install-deps.sh)"; exit 1; }
  TONALIX_BENCH_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
program_dir="$build/program"
[ -x "$program_dir/tonalix" ] || { echo "no program at $program_dir/tonalix (build first)"; exit 1; }
tools=(Xvfb xdpyinfo xprop gcc g++ pkg-config)
[ "$use_wm" = 1 ] && tools+=(openbox)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/install-deps.sh)"; exit 1; }
done
# VMPK is installed for this benchmark when it is missing (it is not one of
# the project's packages).
if ! command -v vmpk >/dev/null; then
  sudo=""
  [ "$(id -u)" = 0 ] || sudo="sudo"
  echo "installing vmpk for the comparison"
  $sudo apt-get install -y vmpk >/dev/null 2>&1 ||
    { $sudo apt-get update >/dev/null 2>&1 && $sudo apt-get install -y vmpk >/dev/null 2>&1; }
fi
have_vmpk=0
command -v vmpk >/dev/null && have_vmpk=1
[ "$have_vmpk" = 1 ] || echo "vmpk could not be installed: Tonalix alone"

. "$(dirname "$0")/lib/private-x.sh"
start_private_x 1280x1024x24 || { echo "$x_error"; exit 1; }
wm_pid=""
if [ "$use_wm" = 1 ]; then
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
fi
stop_wm() { [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null; }
trap 'stop_wm; cleanup' EXIT

# A program folder with the shipped data file (or none: all defaults).
app="$work/program"
mkdir -p "$app" "$work/tmp" "$work/home"
cp -r "$program_dir"/. "$app/"
[ -f "$app/tonalix.dat" ] && cp "$app/tonalix.dat" "$work/data.dat"
other="${TONALIX_COMPARE_BUILD:-}"
if [ -n "$other" ]; then
  [ -x "$other/program/tonalix" ] || { echo "no program at $other/program/tonalix"; exit 1; }
  mkdir -p "$work/other"
  cp -r "$other/program"/. "$work/other/"
fi

# The waiter: starts a program and reports when its windows are viewable,
# from the X server's map events instead of polling tools that would compete
# with the program for the processor.
gcc -O2 -o "$work/startwait" "$(dirname "$0")/lib/startwait.c" -lX11 ||
  { echo "cannot build the window waiter (gcc, libx11-dev)"; exit 1; }

# The floor: the bare Qt 6 program with the same six windows.
g++ -O2 -fPIC -std=c++17 -o "$work/barewindows" "$(dirname "$0")/lib/bare-windows.cpp" \
  $(pkg-config --cflags --libs Qt6Widgets) || { echo "cannot build the bare Qt program (qt6-base-dev)"; exit 1; }

# start_and_wait CLASS COUNT PROGRAM...: sets ms and app_pid, or exits.
start_and_wait() {
  local out
  out=$("$work/startwait" "$1" "$2" 20000 "${@:3}") || { echo "the windows of $3 did not appear"; exit 1; }
  read -r ms app_pid <<<"$out"
}

stop_app() {
  kill "$app_pid" 2>/dev/null
  while kill -0 "$app_pid" 2>/dev/null; do sleep 0.05; done
  app_pid=""
}

# start_tonalix FOLDER: starts the program in FOLDER with the shipped data
# file; sets ms and app_pid.
start_tonalix() {
  rm -f "$1/tona_cop.dat" "$1/tonalix.dat"
  [ -f "$work/data.dat" ] && cp "$work/data.dat" "$1/tonalix.dat"
  # No welcome window in the measurement: it waits for the user.
  printf '[General]\r\nWelcome Message=0\r\n' >>"$1/tonalix.dat"
  [ "${TONALIX_WINDOWS:-6}" = 7 ] && printf '[Notation Window]\r\nM_Notat=1\r\n' >>"$1/tonalix.dat"
  # The main window and its five tool windows.
  (cd "$1" && TMPDIR="$work/tmp" start_and_wait tonalix "${TONALIX_WINDOWS:-6}" ./tonalix; echo "$ms $app_pid" >"$work/run")
  read -r ms app_pid <"$work/run"
}

run_tonalix() {
  start_tonalix "$app"
  t_times+=("$ms")
  sleep 1  # the SoundFont has finished loading in the background by now
  t_rss+=("$(awk '/VmRSS/{print $2}' "/proc/$app_pid/status")")
  stop_app
}

run_other() {
  start_tonalix "$work/other"
  o_times+=("$ms")
  stop_app
}

run_vmpk() {
  rm -rf "$work/home/.config"
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" start_and_wait vmpk 1 vmpk
  v_times+=("$ms")
  sleep 1
  v_rss+=("$(awk '/VmRSS/{print $2}' "/proc/$app_pid/status")")
  stop_app
}

run_bare() {
  local count=${TONALIX_WINDOWS:-6}
  start_and_wait barewindows "$count" "$work/barewindows" "$((count - 1))"
  b_times+=("$ms")
  stop_app
}

t_times=() t_rss=() v_times=() v_rss=() b_times=() o_times=()
for _ in $(seq "$pairs"); do
  run_tonalix
  [ -n "$other" ] && run_other
  [ "$have_vmpk" = 1 ] && run_vmpk
  run_bare
done

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END{print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
where=$([ "$use_wm" = 1 ] && echo "under openbox" || echo "without a window manager")
where+=$([ "$use_bus" = 1 ] && echo ", with a session bus" || echo ", without a session bus")
tm=$(median "${t_times[@]}")
echo "Tonalix start-up to all windows shown $where: median $tm ms over $pairs runs (each: ${t_times[*]} ms)"
echo "Tonalix resident memory after start-up: median $(( ${t_rss[0]:+$(median "${t_rss[@]}" | cut -d. -f1)} / 1024 )) MiB"
if [ "$have_vmpk" = 1 ]; then
  vm=$(median "${v_times[@]}")
  echo "VMPK start-up to its window shown $where: median $vm ms over $pairs runs (each: ${v_times[*]} ms)"
  echo "VMPK resident memory after start-up: median $(( $(median "${v_rss[@]}" | cut -d. -f1) / 1024 )) MiB"
  echo "ratio Tonalix / VMPK: $(awk -v a="$tm" -v b="$vm" 'BEGIN{printf "%.2f", a / b}')"
fi
if [ -n "$other" ]; then
  om=$(median "${o_times[@]}")
  echo "Tonalix of $other $where: median $om ms over $pairs runs (each: ${o_times[*]} ms)"
  [ "$have_vmpk" = 1 ] && echo "ratio Tonalix of $other / VMPK: $(awk -v a="$om" -v b="$vm" 'BEGIN{printf "%.2f", a / b}')"
fi
bm=$(median "${b_times[@]}")
echo "Bare Qt 6 program with the same ${TONALIX_WINDOWS:-6} windows $where: median $bm ms over $pairs runs (each: ${b_times[*]} ms)"
[ "$have_vmpk" = 1 ] && echo "ratio bare Qt 6 program / VMPK: $(awk -v a="$bm" -v b="$vm" 'BEGIN{printf "%.2f", a / b}')"
echo "ratio Tonalix / bare Qt 6 program: $(awk -v a="$tm" -v b="$bm" 'BEGIN{printf "%.2f", a / b}')"
