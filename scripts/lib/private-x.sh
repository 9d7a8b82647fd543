# Sourced by scripts that run the real program on a private X server.
# Provides: $work (a scratch folder), $xvfb_pid, $app_pid, a cleanup on exit
# that ends both processes and removes $work, and start_private_x.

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

# start_private_x FIRST LAST GEOMETRY: starts Xvfb on the first free display
# number in FIRST..LAST (no lock file and no socket) with a screen of
# GEOMETRY (e.g. 1024x768x24), exports DISPLAY and waits until it answers.
# Returns 1 with a reason in $x_error when none could be started.
start_private_x() {
  local first=$1 last=$2 geometry=$3 n display=""
  x_error=""
  for n in $(seq "$first" "$last"); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { x_error="no free X display number"; return 1; }
  Xvfb "$display" -screen 0 "$geometry" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && return 0
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
      x_error="Xvfb did not start: $(cat "$work/xvfb.log")"
      return 1
    fi
    sleep 0.1
  done
  x_error="Xvfb did not answer"
  return 1
}
