#!/bin/sh
# The program on a private X server with its own session bus and
# accessibility bus: a screen reader's client (atspi-readout.py) finds the
# assembled view, moves the slide with the keyboard, and hears the read-out
# follow it.
#   accessibility.sh SLIDE_RULE
set -eu
program=$1
here=$(dirname "$0")

. "$here/xvfb.sh"
begin_session accessibility
bus_pid=""
trap 'if [ -n "$bus_pid" ]; then kill "$bus_pid" 2>/dev/null; wait "$bus_pid" 2>/dev/null; fi; end_session' EXIT

fail() {
  echo "accessibility: $*" >&2
  [ -f "$work/app.log" ] && sed 's/^/  slide_rule: /' "$work/app.log" >&2
  exit 1
}

start_private_display "1280x1024x24"

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
# A session bus of our own; it starts the accessibility bus when asked.
dbus-daemon --session --nofork --address="unix:path=$work/bus" >"$work/bus.log" 2>&1 &
bus_pid=$!
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
wait_for 10 dbus-send --session --dest=org.freedesktop.DBus --print-reply / org.freedesktop.DBus.GetId \
  || fail "the session bus did not start"
# What a desktop does when a screen reader runs: the toolkit then joins the
# accessibility bus.
dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null || fail "no accessibility bus"
unset QT_QPA_PLATFORM
cd "$work"
"$program" >"$work/app.log" 2>&1 &
app_pid=$!
wait_for 60 window_named 'Vorodi 2000' || fail "the window did not open"
window=$(window_named 'Vorodi 2000')
/usr/bin/python3 "$here/atspi-readout.py" "$window" || fail "the read-out is not heard"
