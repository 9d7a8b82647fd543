# Sourced by the accessibility sessions (inside run_a11y_test.sh's session
# bus), after private-x.sh: start_a11y_session GEOMETRY starts a private X
# server, a window manager (as users have one: a screen reader follows the
# active window, and the window manager is what places windows), the
# accessibility bus, and switches accessibility on as a screen reader does
# when it starts. Sets wm_pid and bus_pid and ends both at exit.
start_a11y_session() {
  start_private_x "$1" || skip "$x_error"
  wm_pid=""
  if command -v openbox >/dev/null; then
    openbox >"$work/openbox.log" 2>&1 &
    wm_pid=$!
  fi
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
  bus_pid=$!
  trap 'kill $bus_pid $wm_pid 2>/dev/null; cleanup' EXIT
  for _ in $(seq 50); do
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
      --method org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
  done
  gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null ||
    skip "the accessibility bus did not answer"
}

# dump_until PATTERN FILE: dumps the accessible tree into FILE, again every
# half second (10 s at most) until a line of it matches the Perl pattern
# PATTERN: a dialog made when first opened may take a moment on a busy
# machine. Returns 1 when no dump matched.
dump_until() {
  for _ in $(seq 20); do
    $py "$here/atspi_dump.py" >"$2" 2>/dev/null
    grep -qP -- "$1" "$2" && return 0
    sleep 0.5
  done
  return 1
}
