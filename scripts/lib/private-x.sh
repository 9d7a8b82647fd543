# Sourced by scripts that run the real program on a private X server.
# Provides: $work (a scratch folder), $xvfb_pid, $app_pid, a cleanup on exit
# that ends both processes and removes $work, start_private_x, and the
# window helpers window_size, window_origin, place_of and exit_by_button.

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# start_private_x GEOMETRY: starts Xvfb with a screen of GEOMETRY (e.g.
# 1024x768x24) on a display number it finds free itself (-displayfd: the
# server takes the first number whose socket it can bind, which no other
# server can take at the same time, and writes it once it accepts
# connections), exports DISPLAY and checks that it answers. Returns 1 with
# a reason in $x_error when it could not be started. (The FIRST LAST range
# that callers once gave before GEOMETRY is ignored.)
start_private_x() {
  local geometry=${!#} n
  x_error=""
  : >"$work/xvfb.display"
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp 3>"$work/xvfb.display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    n=$(head -n 1 "$work/xvfb.display")
    [ -n "$n" ] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
      x_error="Xvfb did not start: $(cat "$work/xvfb.log")"
      return 1
    fi
    sleep 0.05
  done
  [ -n "$n" ] || { x_error="Xvfb did not say its display number"; return 1; }
  export DISPLAY=":$n"
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  x_error="Xvfb did not answer on $DISPLAY"
  return 1
}

# window_size ID: the client size of window ID, "w h".
window_size() {
  xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}'
}

# window_origin ID: where window ID's client area is on the screen, "x y".
window_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'
}

# place_of W H: where the program's visible window of client size W x H is,
# "x y"; returns 1 when there is none.
place_of() {
  local w h id
  for id in $(xdotool search --onlyvisible --class tonalix); do
    read -r w h < <(window_size "$id")
    if [ "$w" = "$1" ] && [ "$h" = "$2" ]; then
      window_origin "$id"
      return 0
    fi
  done
  return 1
}

# wait_windows COUNT LOG [WHAT]: waits up to 15 s until COUNT windows of the
# program started as $app_pid are visible and leaves their number in
# $windows; calls fail (WHAT before its text) with the program's LOG when the
# program ended, and returns 1 when fewer windows came.
wait_windows() {
  local prefix=${3:+$3: }
  windows=0
  for _ in $(seq 150); do
    windows=$(xdotool search --onlyvisible --class tonalix 2>/dev/null | wc -l)
    [ "$windows" -ge "$1" ] && return 0
    kill -0 "$app_pid" 2>/dev/null || fail "${prefix}the program ended at start: $(cat "$2")"
    sleep 0.1
  done
  return 1
}

# wait_main_window TITLE: waits up to 15 s for the main window titled TITLE
# and at least four more visible windows of the program started as
# $app_pid, then half a second for the rest; leaves the main window's id in
# $main, or calls fail when the program ended or no main window came.
wait_main_window() {
  main=""
  for _ in $(seq 150); do
    main=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$main" ] && [ "$(xdotool search --onlyvisible --class tonalix 2>/dev/null | wc -l)" -ge 5 ] && break
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start"
    sleep 0.1
  done
  [ -n "$main" ] || fail "no main window"
  sleep 0.5
}

# exit_by_button X Y: clicks the Exit button of the main window whose client
# area stands at X,Y and waits up to 10 s for $app_pid to end, then reaps it
# and clears $app_pid. Returns 1 when the program is still running.
exit_by_button() {
  xdotool mousemove $(($1 + 235)) $(($2 + 22)) click 1
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && return 1
  wait "$app_pid"
  app_pid=""
}

# exit_program: answers a welcome window (394 x 369) with its OK button if
# one is up, then clicks Exit in the main window $main and waits for the end
# of $app_pid; calls fail when the program did not end.
exit_program() {
  local x y wx wy
  read -r x y < <(window_origin "$main")
  if read -r wx wy < <(place_of 394 369); then
    xdotool mousemove $((wx + 260)) $((wy + 347)) click 1
    sleep 0.5
  fi
  exit_by_button "$x" "$y" || fail "the program did not end after Exit"
}

# copy_program PROGRAM_DIR APP: a program folder of its own in APP (made):
# the program and its shipped files, without the build's data file and copy,
# and a private temporary folder $work/tmp.
copy_program() {
  local f
  mkdir -p "$2" "$work/tmp"
  cp "$1/tonalix" "$2/"
  for f in "$1"/*; do
    case "$(basename "$f")" in tonalix|tonalix.dat|tona_cop.dat) ;; *) cp -r "$f" "$2/" ;; esac
  done
}
