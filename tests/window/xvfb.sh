# Sourced by the tests that run the program on a private X server.
# begin_session NAME makes the private folder $work; at exit the program
# (app_pid, set by the test) and the X server are stopped and the folder
# removed. start_private_display SCREEN (e.g. 1280x1024x24) then starts Xvfb
# on a free display number, sets xvfb_pid and exports DISPLAY; it needs a
# function fail.

begin_session() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/slide-rule-$1-XXXXXX")
  xvfb_pid=""
  app_pid=""
  trap 'end_session' EXIT
  trap 'exit 1' INT TERM HUP
}

end_session() {
  set +e
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -rf "$work"
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  seconds=$1
  shift
  i=0
  while ! "$@" >/dev/null 2>&1; do
    i=$((i + 1))
    [ "$i" -le $((seconds * 10)) ] || return 1
    sleep 0.1
  done
}

# The number is told back through a pipe. Servers that look for a free
# number at the same moment can both settle on one, and the later one's
# probe takes the earlier one's socket away; so the tests start their
# servers one at a time, and a server that cannot be reached once it has
# told its number is replaced. The server must not reset when its last
# client leaves: the probe's leaving would reset it just as the program
# connects, and the program would find no display.
try_xvfb() {
  rm -f "$work/displayfd"
  mkfifo "$work/displayfd"
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$1" 3>"$work/displayfd" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  read -r display <"$work/displayfd" || return 1
  DISPLAY=":$display" wait_for 10 xdpyinfo
}

start_private_display() {
  exec 9>"${TMPDIR:-/tmp}/slide-rule-xvfb-$(id -u).lock"
  flock 9
  attempt=1
  until try_xvfb "$1"; do
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
    [ "$attempt" -lt 3 ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    attempt=$((attempt + 1))
  done
  flock -u 9
  exec 9>&-
  export DISPLAY=":$display"
}

# The id of the shown window with exactly this title; fails when there is none.
window_named() { xdotool search --onlyvisible --name "^$1\$" | head -n 1 | grep .; }
