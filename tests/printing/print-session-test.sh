#!/bin/sh
# scripts/print-session with a stand-in for the program (this script again,
# run as `stand-in MODE`): where no scheduler answers, the session's own
# prints into the file the terminal names, on the system's paper; where one
# answers, the command runs as it is. Whatever way the command or the session
# ends, no scheduler, watchdog, socket or folder of it is left, and the
# command's exit status is the session's.
#
#   print-session-test.sh SESSION CASE
#
# Cases:
#   paper-none     no system paper set: A4
#   paper-size     PAPERSIZE=a5: A5
#   paper-file     PAPERCONF names a file whose first word is letter: Letter
#   paper-unknown  PAPERSIZE=a3, which the PDF queue lacks: A4, and said
#   long-folder    a folder too deep for a socket's path: the socket elsewhere
#   unprivileged   the session run by a user without privileges
#   answering      a scheduler answers: the command keeps CUPS_SERVER, and no
#                  folder, scheduler or message of the session's own appears
#   crash          the command dies of SIGSEGV: the session exits 139
#   ctrl-c         SIGINT to the session's process group, as Ctrl-C sends it
#   interrupt      SIGINT to the session alone, passed on to the command
#   terminate      SIGTERM to the session alone, passed on to the command
#   killed         the session killed outright (SIGKILL): the watchdog ends
#                  its scheduler, and the next session removes its folder
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../window/xvfb.sh"

fail() {
  echo "print-session-test: $*" >&2
  for log in "$work"/terminal "$work"/errors; do
    [ -f "$log" ] && sed "s|^|  $(basename "$log"): |" "$log" >&2
  done
  # A session that does not end is killed (its watchdog then ends its
  # scheduler), and so is a stand-in that waits.
  [ -z "$app_pid" ] || kill -KILL "$app_pid" 2>/dev/null || true
  [ ! -f "$work/child.pid" ] || kill "$(cat "$work/child.pid")" 2>/dev/null || true
  exit 1
}

# The stand-in for the program, run by the session.
#   stand-in print   prints marker.pdf, waits until the job is done, exits 3
#   stand-in wait    tells its process id (file child.pid), waits for a signal
#   stand-in crash   dies of SIGSEGV
#   stand-in nested  runs a session of its own, in folder "inner", whose
#                    command tells its CUPS_SERVER and exits 5
if [ "$1" = stand-in ]; then
  work=$(pwd)
  echo "${CUPS_SERVER:-}" >"$work/server"
  case $2 in
  print)
    lp "$work/marker.pdf" >/dev/null
    wait_for 60 sh -c 'lpstat -W completed -o | grep -q .' || exit 1
    exit 3
    ;;
  wait)
    echo $$ >"$work/child.pid.new" && mv "$work/child.pid.new" "$work/child.pid"
    exec sleep infinity
    ;;
  crash) kill -SEGV $$ ;;
  nested)
    exec sh "$3" "$work/inner" sh -c 'echo "$CUPS_SERVER" >inner-server; exit 5' >"$work/inner-terminal" 2>&1
    ;;
  esac
  exit 1
fi

session=$1
case=$2
begin_session print-session
cd "$work"
folder=$work/print
unset PAPERSIZE
export PAPERCONF="$work/no-papersize"
# Where no scheduler answers.
export CUPS_SERVER="$work/nothing-listens.sock"
gs -q -sDEVICE=pdfwrite -o marker.pdf -c '/Helvetica findfont 30 scalefont setfont 100 100 moveto (marker) show showpage' ||
  fail "ghostscript could not make the page to print"

# run_session MODE [WRAPPER...]: the session in the background (app_pid),
# with its command the stand-in in MODE.
run_session() {
  mode=$1
  shift
  "$@" sh "$session" "$folder" sh "$here/print-session-test.sh" stand-in "$mode" "$session" \
    >"$work/terminal" 2>"$work/errors" &
  app_pid=$!
}

# The session has ended: it waits to be reaped, or this shell has reaped it
# already (while waiting for another command) and keeps its status for `wait`.
session_ended() { [ ! -e "/proc/$app_pid" ] || [ "$(cut -d ' ' -f 3 "/proc/$app_pid/stat")" = Z ]; }

# Waits for the session to end; its exit status in `status`.
end_of_session() {
  wait_for 60 session_ended || fail "the session did not end"
  status=0
  wait "$app_pid" || status=$?
  app_pid=""
}

no_scheduler_runs() { ! pgrep -f -- "$folder/" >/dev/null; }

# Nothing of the session runs or remains: no process names its folder (the
# scheduler, the watchdog), no socket, no scheduler folder, no folder of a
# socket kept elsewhere.
nothing_left() {
  no_scheduler_runs &&
    [ -z "$(find "$work" -type s)" ] &&
    ! ls -d "$folder"/server.* >/dev/null 2>&1 &&
    ! [ -e "$(dirname "$(cat "$work/server")")" ]
}

expect_nothing_left() {
  nothing_left || fail "left behind: $(pgrep -af -- "$folder") $(find "$work" -type s) $(ls -d "$folder"/server.* 2>/dev/null)"
}

# expect_printed PAGE_SIZE: the page the terminal says, printed with the
# stand-in's marker on that paper, one page.
expect_printed() {
  output=$(sed -n 's/^print-session: printed pages go to \(.*\) (each print replaces the last)\.$/\1/p' "$work/terminal")
  [ "$output" = "$folder/SlideRulePDF.pdf" ] || fail "the terminal names no file in $folder for the printed pages"
  info=$(pdfinfo "$output") || fail "$output is no PDF"
  echo "$info" | grep -q "^Page size: *$1 pts" || fail "not on $1: $info"
  echo "$info" | grep -q '^Pages: *1$' || fail "not one page: $info"
  pdftotext "$output" - | grep -q marker || fail "$output does not hold the printed page"
  grep -q "^print-session: no print server answers at $CUPS_SERVER;.* the PDF printer SlideRulePDF" "$work/terminal" ||
    fail "the terminal is not told of the session's printer"
}

# expect_prints PAGE_SIZE [WRAPPER...]: a session whose command prints and
# exits 3.
expect_prints() {
  size=$1
  shift
  run_session print "$@"
  end_of_session
  [ "$status" -eq 3 ] || fail "the session exited $status, the command 3"
  case $(cat "$work/server") in
  "$folder"/server.*/cups.sock) ;;
  *) fail "the command was not pointed at the session's scheduler: $(cat "$work/server")" ;;
  esac
  expect_printed "$size"
  expect_nothing_left
}

# expect_signalled SIGNAL STATUS WHOM: the stand-in waits; SIGNAL to WHOM
# (the session alone, or its whole process group) ends both with STATUS.
expect_signalled() {
  # A session of its own (setsid), as a terminal's foreground job, which
  # takes SIGINT (an asynchronous job of this shell would ignore it).
  run_session wait setsid env --default-signal=INT
  wait_for 60 test -f "$work/child.pid" || fail "the command did not start"
  child=$(cat "$work/child.pid")
  scheduler=$(cat "$folder"/server.*/cupsd.pid)
  kill -0 "$scheduler" || fail "no scheduler runs"
  case $3 in
  group) kill -s "$1" -- "-$app_pid" ;;
  session) kill -s "$1" "$app_pid" ;;
  esac
  end_of_session
  [ "$status" -eq "$2" ] || fail "the session exited $status after SIG$1, not $2"
  ! kill -0 "$child" 2>/dev/null || fail "the command still runs after SIG$1"
  ! kill -0 "$scheduler" 2>/dev/null || fail "the scheduler still runs after SIG$1"
  expect_nothing_left
}

case $case in
paper-none) expect_prints "595 x 842" ;;
paper-size)
  export PAPERSIZE=a5
  expect_prints "420 x 595"
  ;;
paper-file)
  printf '# the system paper\n\n  letter  # US\n' >"$PAPERCONF"
  expect_prints "612 x 792"
  ;;
paper-unknown)
  export PAPERSIZE=a3
  expect_prints "595 x 842"
  grep -q "the system's paper 'a3' is not one of SlideRulePDF's; A4 instead" "$work/errors" ||
    fail "the unknown paper is not told"
  ;;
long-folder)
  folder=$work/$(printf 'a-folder-name-of-forty-characters-long-%s/' 1 2 3)print
  run_session print
  end_of_session
  [ "$status" -eq 3 ] || fail "the session exited $status, the command 3"
  expect_printed "595 x 842"
  expect_nothing_left
  ;;
unprivileged)
  if [ "$(id -u)" -eq 0 ]; then
    # The user may not reach this checkout (a clone in a private folder):
    # the session and the stand-in run from copies in the folder it owns.
    tree=$work/tree
    mkdir -p "$tree/scripts" "$tree/tests/printing" "$tree/tests/window"
    cp "$session" "$(dirname "$session")/cups-scheduler.sh" "$tree/scripts/"
    cp "$here/print-session-test.sh" "$tree/tests/printing/"
    cp "$here/../window/xvfb.sh" "$tree/tests/window/"
    session=$tree/scripts/$(basename "$session")
    here=$tree/tests/printing
    chmod -R a+rX "$tree"
    chmod 755 "$work"
    chown nobody "$work"
    expect_prints "595 x 842" setpriv --reuid=nobody --regid=nogroup --clear-groups
  else
    expect_prints "595 x 842"
  fi
  ;;
answering)
  run_session nested
  end_of_session
  [ "$status" -eq 5 ] || fail "the session exited $status, the inner command 5"
  [ "$(cat "$work/inner-server")" = "$(cat "$work/server")" ] ||
    fail "the command did not keep the answering server: $(cat "$work/inner-server")"
  [ ! -e "$work/inner" ] || fail "the session made a folder though a scheduler answers"
  [ ! -s "$work/inner-terminal" ] || fail "the session said something: $(cat "$work/inner-terminal")"
  expect_nothing_left
  ;;
crash)
  run_session crash
  end_of_session
  [ "$status" -eq 139 ] || fail "the session exited $status after the command's SIGSEGV, not 139"
  expect_nothing_left
  ;;
ctrl-c) expect_signalled INT 130 group ;;
interrupt) expect_signalled INT 130 session ;;
terminate) expect_signalled TERM 143 session ;;
killed)
  run_session wait
  wait_for 60 test -f "$work/child.pid" || fail "the command did not start"
  kill -KILL "$app_pid"
  end_of_session
  kill "$(cat "$work/child.pid")"
  wait_for 30 no_scheduler_runs || fail "the scheduler outlived its session: $(pgrep -af -- "$folder/")"
  ls -d "$folder"/server.* >/dev/null || fail "the killed session's folder went with it"
  expect_prints "595 x 842"
  ;;
*) fail "unknown case $case" ;;
esac
echo "print-session-test: $case passed"
