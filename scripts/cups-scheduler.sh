# A CUPS scheduler of one's own: a folder holding its configuration, spool,
# logs and (usually) its Unix socket, and queues that print PDF files.
# Sourced by scripts/print-session (the printer of `make run`) and by
# tests/printing/cups-fixture.sh (the tests' schedulers); the sourcing script
# defines die().
#
# The folder, once made by make_scheduler_folder:
#   etc/           cupsd.conf, cups-files.conf, the queues' PPDs (etc/ppd)
#   log/           access_log (every request), error_log, cupsd.out
#   cupsd.pid      the scheduler's process id
#   watchdog.pid   the process that ends the scheduler once its owner is gone
# A client finds the scheduler through CUPS_SERVER=<socket>.

# lpadmin and cupsreject live in sbin, which a user's PATH may lack.
PATH=/usr/sbin:/usr/bin:/sbin:/bin:$PATH

# CUPS's generic PDF printer (cups-filters): the job's PDF, as a PDF.
PDF_DRIVER=lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd

# A scheduler answers at the server the environment names (CUPS_SERVER,
# client.conf, the default socket or localhost), within 5 seconds.
scheduler_answers() {
  LC_ALL=C timeout 5 lpstat -r 2>/dev/null | grep -q "scheduler is running"
}

require_cupsd() {
  command -v cupsd >/dev/null 2>&1 || [ -x /usr/sbin/cupsd ] || die "cupsd is missing; run scripts/install-deps"
}

# The process `pid` is the scheduler of `folder` (and not some process that
# reused the number).
is_our_scheduler() {
  [ -r "/proc/$1/cmdline" ] && tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null | grep -q "cupsd .*$2/etc/"
}

stop_scheduler() {
  folder=$1
  if [ -f "$folder/watchdog.pid" ]; then
    # The watchdog leads its own process group (setsid): end it with its wait.
    kill -- "-$(cat "$folder/watchdog.pid")" 2>/dev/null || true
  fi
  [ -f "$folder/cupsd.pid" ] || return 0
  pid=$(cat "$folder/cupsd.pid")
  is_our_scheduler "$pid" "$folder" || return 0
  # A test may have left it stopped (SIGSTOP), which would hold the signal.
  kill -CONT "$pid" 2>/dev/null || true
  kill "$pid" 2>/dev/null || true
  i=0
  while is_our_scheduler "$pid" "$folder" && [ $i -lt 100 ]; do
    sleep 0.1
    i=$((i + 1))
  done
  if is_our_scheduler "$pid" "$folder"; then
    kill -9 "$pid" 2>/dev/null || true
  fi
}

# The scheduler runs its filters as the user lp, who must be able to reach the
# folder through every folder above it. Only missing search permission for
# others is added, and said; nothing else of those folders changes.
open_path_for_lp() {
  [ "$(id -u)" -eq 0 ] || return 0
  dir=$(dirname "$1")
  while [ "$dir" != "/" ]; do
    mode=$(stat -c %a "$dir")
    if [ $((0$mode & 1)) -eq 0 ]; then
      chmod o+x "$dir"
      echo "$dir: search permission added for others, so that the print filters (user lp) reach $1" >&2
    fi
    dir=$(dirname "$dir")
  done
}

# make_scheduler_folder <folder>: the folder afresh, its scheduler (if one
# runs) stopped first.
make_scheduler_folder() {
  stop_scheduler "$1"
  rm -rf "$1"
  mkdir -p "$1"
  chmod 755 "$1"
  open_path_for_lp "$1"
  mkdir -p "$1/etc/ppd" "$1/etc/ssl" "$1/spool/tmp" "$1/cache" "$1/state" "$1/log"
}

# write_configuration <folder> <socket> [<directives> [<limits>]]: a
# scheduler on that socket alone, without browsing or web interface, where
# everyone on the socket may do everything (the scheduler is the caller's
# own); <directives> are added to cupsd.conf, <limits> to its one policy.
write_configuration() {
  folder=$1
  cat >"$folder/etc/cups-files.conf" <<EOF
ServerRoot $folder/etc
RequestRoot $folder/spool
TempDir $folder/spool/tmp
CacheDir $folder/cache
StateDir $folder/state
AccessLog $folder/log/access_log
ErrorLog $folder/log/error_log
PageLog $folder/log/page_log
Printcap $folder/printcap
FileDevice Yes
PeerCred Off
EOF
  cat >"$folder/etc/cupsd.conf" <<EOF
LogLevel warn
AccessLogLevel all
Listen $2
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultPaperSize None
DefaultAuthType None
EOF
  [ -z "${3:-}" ] || echo "$3" >>"$folder/etc/cupsd.conf"
  cat >>"$folder/etc/cupsd.conf" <<EOF
DefaultPolicy open
<Policy open>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
EOF
  [ -z "${4:-}" ] || echo "$4" >>"$folder/etc/cupsd.conf"
  cat >>"$folder/etc/cupsd.conf" <<EOF
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
}

# start_scheduler <folder> <watch>: the scheduler, in a session of its own,
# and a watchdog that ends it once the shell command <watch> returns (should
# its owner never stop it); returns once it answers at CUPS_SERVER.
start_scheduler() {
  folder=$1
  setsid /usr/sbin/cupsd -f -c "$folder/etc/cupsd.conf" -s "$folder/etc/cups-files.conf" \
    </dev/null >"$folder/log/cupsd.out" 2>&1 &
  pid=$!
  echo "$pid" >"$folder/cupsd.pid"
  setsid sh -c "$2; grep -q '$folder/etc/' /proc/$pid/cmdline 2>/dev/null && kill $pid" \
    </dev/null >/dev/null 2>&1 &
  echo $! >"$folder/watchdog.pid"

  i=0
  until scheduler_answers; do
    if ! kill -0 "$pid" 2>/dev/null || [ $i -ge 200 ]; then
      cat "$folder/log/cupsd.out" "$folder/log/error_log" >&2 2>/dev/null || true
      stop_scheduler "$folder"
      die "the scheduler did not start"
    fi
    sleep 0.05
    i=$((i + 1))
  done
}

# add_queue <name> <driver> [lpadmin options...]: an accepting queue on the
# scheduler of FOLDER, printing into DEVICE (by default the file
# FOLDER/output/<name>.pdf, each job replacing the last).
add_queue() {
  queue=$1
  driver=$2
  shift 2
  # lpadmin warns that drivers are deprecated; show its output only on failure.
  lpadmin -p "$queue" -E -v "${DEVICE:-file://$FOLDER/output/$queue.pdf}" ${driver:+-m "$driver"} "$@" \
    >"$FOLDER/log/lpadmin.out" 2>&1 || { cat "$FOLDER/log/lpadmin.out" >&2; die "lpadmin could not add $queue"; }
}
