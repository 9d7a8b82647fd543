#!/usr/bin/env bash
# Screen readers: the real program on a private X server with a session
# bus and the accessibility bus (at-spi2-core), switched on the way a screen
# reader switches it on. Every window's controls must have names a reader
# can speak, the keys say their note and whether they are lit, the LEDs what
# they mark, and the auto-find text announces a new chord name.
#
# Usage: run_a11y_test.sh <program folder of the build> [session script]
# The session script (in this folder) runs inside the bus: a11y_session.sh
# (English, with Orca) unless another is named (a11y_german_session.sh).
# Exit code 77 (skipped) only when no X server or bus can be started here.
set -uo pipefail
program_dir=${1:?program folder}
session=${2:-a11y_session.sh}
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "SKIP: $*"; exit 77; }

for tool in Xvfb xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh)"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
[ -x "$program_dir/tonalix" ] || { echo "FAIL: no program at $program_dir/tonalix"; exit 1; }

# The rest runs inside a session bus of its own.
exec dbus-run-session -- bash "$here/$session" "$program_dir" "$here"
