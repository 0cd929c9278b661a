#!/bin/sh
# A private CUPS scheduler for the printing tests, on a Unix socket in a
# folder of its own, so that no test depends on (or disturbs) the machine's
# printers.
#
#   cups-fixture.sh start <folder> <variant>
#   cups-fixture.sh stop <folder>
#
# Variants:
#   default     one queue SlideRulePDF (Generic PDF driver), accepting, the default
#   no-queues   a scheduler without queues
#   no-default  SlideRulePDF and SlideRuleTrays (a PDF driver with input
#               slots; defaults A5, tray 2, landscape), no default destination
#   rejecting   SlideRulePDF as default, but rejecting jobs
#   password    SlideRulePDF as default; submitting a job needs a password
#               (AuthType Basic, no credentials from the peer)
#   broken-ppds SlideRulePDF as default and four queues whose PPDs describe
#               no usable page: BrokenLowDpi (1 dpi), BrokenHugeDpi
#               (2147483647 dpi), BrokenNoPaper (a 0 x 0 paper),
#               BrokenInverted (an imageable area turned inside out) and
#               BrokenGrid (600 x 601 dpi, whose only common grid is 1 dpi)
#   drivers     queues with Debian's raster drivers, printing into /dev/null, and
#               the jobs' files kept in <folder>/spool (d<id 5 digits>-001):
#               LaserJet300 and LaserJet600 (CUPS's sample "HP LaserJet Series
#               PCL 4/5", 1-bit black), Gutenprint (Gutenprint's "HP LaserJet
#               4" at its defaults) and GutenprintHigh (Print Quality High),
#               CP2025Normal, CP2025Best (hpcups "HP Color LaserJet CP2025" at
#               300 and 600 dpi) and CP2025Gray (its grayscale output mode);
#               and printers of the tests' own PPDs (ppd/), each writing what
#               it receives into <folder>/output: GridTall and GridWide
#               (GridRaster.ppd at 600 x 1200 and 1440 x 720 dpi, into Q.ras),
#               QualityDraft, QualityNormal, QualityFine and QualityWide
#               (QualityLaser.ppd, PostScript, at each Quality, into Q.ps)
#   driverless  three driverless printers (ippeveprinter, not announced), Pwg
#               taking PWG raster and Urf taking URF, and Tall taking PWG
#               raster at 600 x 1200 dpi (ipp/TallPwg.attrs), each keeping
#               what it receives in <folder>/output/<printer>/ and answering
#               ipps:// too (a certificate of its own in <folder>/keys); and queues made for
#               them by "lpadmin -m everywhere" (PPDs from their IPP
#               attributes) at each print quality: PwgDraft, PwgNormal,
#               PwgHigh, UrfDraft, UrfNormal, UrfHigh; and queues without a
#               PPD (raw) on each: RawPwg, RawUrf. A fourth, Announced (PWG
#               raster, ipps:// too), has no queue: it announces itself by
#               DNS-SD, its instance name in <folder>/Announced.name, to a
#               DNS-SD responder of the fixture's own (start_avahi; needs
#               root), which clients reach through the fixture's bus
#   odd-queues  SlideRulePDF as default; ManyPapers (the PDF driver with
#               1,000 more paper sizes), and PPDs that are refused:
#               TwentyThousandPapers (20,000 more, 3 MB),
#               FiftyThousandTabPapers (50,000 more, 8 MB, written with
#               tabs), OversizePpd (over 8 MB of comments), JunkPpd (binary junk after a valid first
#               line); and the PDF driver under the name <b>B<i>x&lt;
#
# Every variant logs each request in <folder>/log/access_log.
# The folder is made afresh; clients find the scheduler with
# CUPS_SERVER=<folder>/cups.sock, and the fixture's bus (where it has one)
# with DBUS_SYSTEM_BUS_ADDRESS=unix:path=<folder>/bus.sock. A queue Q prints into <folder>/output/Q.pdf,
# each job replacing the last; <folder>/tmp is the tests' TMPDIR. stop ends
# the scheduler by its process id and removes the folder.
set -eu
. "$(dirname "$0")/../../scripts/cups-scheduler.sh"

TEST_PPDS=$(cd "$(dirname "$0")" && pwd)/ppd
TEST_IPP=$(cd "$(dirname "$0")" && pwd)/ipp

TRAYS_DRIVER=lsb/usr/cupsfilters/Fuji_Xerox-DocuPrint_CM305_df-PDF.ppd
SAMPLE_LASERJET=drv:///sample.drv/laserjet.ppd
GUTENPRINT_LASERJET=gutenprint.5.3://pcl-4/expert
HPCUPS_CP2025=drv:///hpcups.drv/hp-color_laserjet_cp2025-pcl3.ppd
# A scheduler left behind (by a test run that was itself killed) ends by then.
MAX_LIFETIME=1800

die() {
  echo "cups-fixture: $*" >&2
  exit 1
}

# The variant's additions to the configuration: the driver tests read a job's
# file after the queue has printed it; the password variant asks for one to
# submit a job.
variant_directives() {
  [ "$1" != drivers ] || echo "PreserveJobFiles Yes"
}

variant_limits() {
  [ "$1" = password ] || return 0
  cat <<EOF
  <Limit Create-Job Print-Job Send-Document>
    AuthType Basic
    Require valid-user
    Order deny,allow
  </Limit>
EOF
}

# add_broken_queue <name> <sed script>: the PDF queue's PPD, edited.
add_broken_queue() {
  sed "$2" "$FOLDER/etc/ppd/SlideRulePDF.ppd" >"$FOLDER/log/$1.ppd"
  add_queue "$1" "" -P "$FOLDER/log/$1.ppd"
}

# add_papers <count> [<blank>]: the PDF queue's PPD with <count> more paper
# sizes, each with its dimensions and imageable area, after Letter's; between
# keyword and paper name stands <blank> (as awk reads it: '\t' is a tab),
# by default a space.
add_papers() {
  awk -v count="$1" -v blank="${2:- }" '
    function more(keyword, value,   i, w, h) {
      for (i = 1; i <= count; i++) {
        w = 100 + i % 500; h = 200 + i % 700
        printf "*%s%sS%05d/Sheet %05d: %s\n", keyword, blank, i, i, value == "" ? "\"\"" : sprintf(value, w, h, w - 10, h - 10)
      }
    }
    { print }
    /^\*PageSize Letter\//       { more("PageSize", "") }
    /^\*PageRegion Letter\//     { more("PageRegion", "") }
    /^\*ImageableArea Letter\//  { more("ImageableArea", "\"10 10 %.0s%.0s%d %d\"") }
    /^\*PaperDimension Letter\// { more("PaperDimension", "\"%d %d\"") }
  ' "$FOLDER/etc/ppd/SlideRulePDF.ppd"
}

# add_replaced_queue <name>: a PDF queue whose PPD the scheduler serves is
# then replaced by standard input (lpadmin itself reads what it installs, and
# refuses junk; the scheduler serves the file as it is).
add_replaced_queue() {
  add_queue "$1" "$PDF_DRIVER"
  cat >"$FOLDER/etc/ppd/$1.ppd"
}

add_odd_queues() {
  add_papers 1000 | add_replaced_queue ManyPapers
  add_papers 20000 | add_replaced_queue TwentyThousandPapers
  # 8 MB, just under the cap, its paper lines written with tabs (for the
  # start benchmark: under the sanitizers and a loaded machine its transfer
  # alone may take the scheduler's whole deadline).
  add_papers 50000 '\t' | add_replaced_queue FiftyThousandTabPapers
  { cat "$FOLDER/etc/ppd/SlideRulePDF.ppd"
    awk 'BEGIN { for (i = 0; i < 90000; i++) printf "*%% %0100d\n", i }'
  } | add_replaced_queue OversizePpd
  { head -n 1 "$FOLDER/etc/ppd/SlideRulePDF.ppd"
    awk 'BEGIN { srand(7); for (i = 0; i < 65536; i++) printf "%c", 1 + int(rand() * 255) }'
  } | add_replaced_queue JunkPpd
  # A name lpadmin takes, but not a file name for the device.
  lpadmin -p '<b>B<i>x&lt;' -E -v "file://$FOLDER/output/OddName.pdf" -m "$PDF_DRIVER" \
    >"$FOLDER/log/lpadmin.out" 2>&1 || { cat "$FOLDER/log/lpadmin.out" >&2; die "lpadmin could not add the odd name"; }
}

# Ends the process whose id is in <pidfile> if it is still the one started
# for <folder> (its command line names the folder).
stop_helper() {
  [ -f "$1" ] || return 0
  helper=$(cat "$1")
  if [ -r "/proc/$helper/cmdline" ] && tr '\0' ' ' <"/proc/$helper/cmdline" | grep -q "$2/"; then
    kill "$helper" 2>/dev/null || true
  fi
}

# The variant's own processes (the bus, the driverless printers) end before
# the scheduler.
stop_helpers() {
  for pidfile in "$1"/helpers/*.pid; do
    [ ! -e "$pidfile" ] || stop_helper "$pidfile" "$1"
  done
}

# A private system bus: ippeveprinter's DNS-SD client needs one to start,
# and the fixture's DNS-SD responder serves its clients on it.
start_bus() {
  cat >"$FOLDER/etc/bus.conf" <<END_OF_BUS
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$FOLDER/bus.sock</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_type="method_return"/>
    <allow send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="signal"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
  </policy>
</busconfig>
END_OF_BUS
  timeout "$MAX_LIFETIME" dbus-daemon --config-file="$FOLDER/etc/bus.conf" --nofork </dev/null \
    >"$FOLDER/log/bus.out" 2>&1 &
  echo $! >"$FOLDER/helpers/bus.pid"
  i=0
  until [ -S "$FOLDER/bus.sock" ]; do
    [ $i -lt 200 ] || die "the private bus did not start"
    sleep 0.05
    i=$((i + 1))
  done
}

# The fixture's own DNS-SD responder: avahi in a network namespace whose
# only link is its loopback (made multicast), so that nothing it announces
# or asks reaches a network or another fixture, and in a mount namespace
# whose /run hides the machine's (its pid file and socket); on the
# fixture's bus. Ready once it has started on the loopback.
start_avahi() {
  cat >"$FOLDER/etc/avahi.conf" <<END_OF_AVAHI
[server]
use-ipv4=yes
use-ipv6=no
allow-interfaces=lo
enable-dbus=yes
[wide-area]
enable-wide-area=no
[publish]
publish-hinfo=no
publish-workstation=no
END_OF_AVAHI
  DBUS_SYSTEM_BUS_ADDRESS="unix:path=$FOLDER/bus.sock" timeout "$MAX_LIFETIME" \
    unshare --net --mount --propagation private sh -c '
      ip link set lo up multicast on && mount -t tmpfs tmpfs /run && mkdir /run/avahi-daemon &&
      exec avahi-daemon --no-chroot --no-drop-root --no-rlimits -f "$1"' sh "$FOLDER/etc/avahi.conf" \
    </dev/null >"$FOLDER/log/avahi.out" 2>&1 &
  echo $! >"$FOLDER/helpers/avahi.pid"
  i=0
  until grep -q "Server startup complete" "$FOLDER/log/avahi.out"; do
    kill -0 "$(cat "$FOLDER/helpers/avahi.pid")" 2>/dev/null || { cat "$FOLDER/log/avahi.out" >&2; die "the DNS-SD responder did not start"; }
    [ $i -lt 200 ] || die "the DNS-SD responder did not start in time"
    sleep 0.05
    i=$((i + 1))
  done
}

# await_announced <name>: until the fixture's responder lists the printer's
# IPP service (ippfind browses for a second each time).
await_announced() {
  i=0
  until DBUS_SYSTEM_BUS_ADDRESS="unix:path=$FOLDER/bus.sock" ippfind -T 1 _ipp._tcp --literal-name "$(cat "$FOLDER/$1.name")" -q; do
    [ $i -lt 20 ] || die "the printer $1 was not announced"
    i=$((i + 1))
  done
}

# start_ipp_printer <name> <option>...: an IPP Everywhere printer on the
# first free port from one of the folder's own, its address in
# <folder>/<name>.uri and its printer name in <folder>/<name>.name; the
# options say what it takes (-f <format>, or -a <attributes file>), and
# "-r _print" (after the -r off here) has it announced by DNS-SD under that
# name.
# A port another process holds is told by the printer that answers there:
# its name is not the one given here.
start_ipp_printer() {
  name=$1
  shift
  mkdir -p "$FOLDER/output/$name" "$FOLDER/keys"
  # This start's own name: a printer left running from an earlier start on
  # the same folder (a run killed before its stop) answers with another.
  unique="$name-$(basename "$FOLDER")-$$"
  port=$((20000 + $(printf '%s' "$FOLDER/$name" | cksum | cut -d' ' -f1) % 20000))
  tries=0
  while :; do
    [ $tries -lt 20 ] || die "no free port for the printer $name"
    DBUS_SYSTEM_BUS_ADDRESS="unix:path=$FOLDER/bus.sock" timeout "$MAX_LIFETIME" \
      ippeveprinter -r off -n localhost -p "$port" -k -c /bin/true -d "$FOLDER/output/$name" -K "$FOLDER/keys" "$@" "$unique" \
      </dev/null >"$FOLDER/log/$name.out" 2>&1 &
    echo $! >"$FOLDER/helpers/$name.pid"
    uri="ipp://localhost:$port/ipp/print"
    i=0
    while kill -0 "$(cat "$FOLDER/helpers/$name.pid")" 2>/dev/null && [ $i -lt 200 ]; do
      if ipptool -tv "$uri" get-printer-attributes.test 2>/dev/null | grep -q "printer-name .* = $unique\$"; then
        echo "$uri" >"$FOLDER/$name.uri"
        echo "$unique" >"$FOLDER/$name.name"
        return 0
      fi
      sleep 0.05
      i=$((i + 1))
    done
    stop_helper "$FOLDER/helpers/$name.pid" "$FOLDER"
    port=$((port + 1))
    tries=$((tries + 1))
  done
}

# add_driverless_queue <queue> <printer> <quality>: the scheduler makes the
# queue's PPD from the printer's attributes in the background; the quality
# is chosen once it is there.
add_driverless_queue() {
  lpadmin -p "$1" -E -v "$(cat "$FOLDER/$2.uri")" -m everywhere >"$FOLDER/log/lpadmin.out" 2>&1 ||
    { cat "$FOLDER/log/lpadmin.out" >&2; die "lpadmin could not add $1"; }
  i=0
  until [ -s "$FOLDER/etc/ppd/$1.ppd" ]; do
    [ $i -lt 400 ] || { cat "$FOLDER/log/error_log" >&2; die "no PPD for $1"; }
    sleep 0.05
    i=$((i + 1))
  done
  lpadmin -p "$1" -o "cupsPrintQuality=$3" >"$FOLDER/log/lpadmin.out" 2>&1 ||
    { cat "$FOLDER/log/lpadmin.out" >&2; die "lpadmin could not set the quality of $1"; }
}

start() {
  FOLDER=$1
  variant=$2
  case $variant in
    default | no-queues | no-default | rejecting | password | broken-ppds | drivers | driverless | odd-queues) ;;
    *) die "unknown variant $variant" ;;
  esac
  require_cupsd

  # What an earlier start left running (a run killed before its stop) ends
  # with its folder.
  [ ! -d "$FOLDER/helpers" ] || stop_helpers "$FOLDER"
  make_scheduler_folder "$FOLDER"
  mkdir -p "$FOLDER/output" "$FOLDER/tmp" "$FOLDER/helpers"
  write_configuration "$FOLDER" "$FOLDER/cups.sock" "$(variant_directives "$variant")" "$(variant_limits "$variant")"

  export CUPS_SERVER="$FOLDER/cups.sock"
  start_scheduler "$FOLDER" "sleep $MAX_LIFETIME"

  case $variant in
    default | password)
      add_queue SlideRulePDF "$PDF_DRIVER"
      lpadmin -d SlideRulePDF
      ;;
    broken-ppds)
      add_queue SlideRulePDF "$PDF_DRIVER"
      lpadmin -d SlideRulePDF
      add_broken_queue BrokenLowDpi 's/^\*Resolution 600dpi\/600 dpi/*Resolution 1dpi\/1 dpi/; s/^\*DefaultResolution: 600dpi/*DefaultResolution: 1dpi/'
      add_broken_queue BrokenHugeDpi 's/^\*Resolution 600dpi\/600 dpi/*Resolution 2147483647dpi\/huge/; s/^\*DefaultResolution: 600dpi/*DefaultResolution: 2147483647dpi/'
      add_broken_queue BrokenNoPaper 's/^\*PaperDimension Letter\/Letter: .*/*PaperDimension Letter\/Letter: "0 0"/; s/^\*ImageableArea Letter\/Letter: .*/*ImageableArea Letter\/Letter: "0 0 0 0"/'
      add_broken_queue BrokenInverted 's/^\*ImageableArea Letter\/Letter: .*/*ImageableArea Letter\/Letter: "594 756 18 36"/'
      add_broken_queue BrokenGrid 's/^\*Resolution 600dpi\/600 dpi/*Resolution 600x601dpi\/odd/; s/^\*DefaultResolution: 600dpi/*DefaultResolution: 600x601dpi/'
      ;;
    odd-queues)
      add_queue SlideRulePDF "$PDF_DRIVER"
      lpadmin -d SlideRulePDF
      add_odd_queues
      ;;
    no-default)
      add_queue SlideRulePDF "$PDF_DRIVER"
      add_queue SlideRuleTrays "$TRAYS_DRIVER" -o PageSize=A5 -o InputSlot=2ndTray \
        -o orientation-requested-default=4
      ;;
    rejecting)
      add_queue SlideRulePDF "$PDF_DRIVER"
      lpadmin -d SlideRulePDF
      cupsreject -r "closed for the test" SlideRulePDF
      ;;
    drivers)
      # Raster drivers' output is of no interest; what they receive is.
      DEVICE=file:///dev/null
      add_queue LaserJet300 "$SAMPLE_LASERJET" -o Resolution=300dpi
      add_queue LaserJet600 "$SAMPLE_LASERJET" -o Resolution=600dpi
      add_queue Gutenprint "$GUTENPRINT_LASERJET"
      add_queue GutenprintHigh "$GUTENPRINT_LASERJET" -o StpQuality=High
      add_queue CP2025Normal "$HPCUPS_CP2025" -o OutputMode=Normal
      add_queue CP2025Best "$HPCUPS_CP2025" -o OutputMode=Best
      add_queue CP2025Gray "$HPCUPS_CP2025" -o OutputMode=Normal -o ColorModel=Gray
      DEVICE=file://$FOLDER/output/GridTall.ras
      add_queue GridTall "" -P "$TEST_PPDS/GridRaster.ppd" -o Resolution=600x1200dpi
      DEVICE=file://$FOLDER/output/GridWide.ras
      add_queue GridWide "" -P "$TEST_PPDS/GridRaster.ppd" -o Resolution=1440x720dpi
      for quality in Draft Normal Fine Wide; do
        DEVICE=file://$FOLDER/output/Quality$quality.ps
        add_queue "Quality$quality" "" -P "$TEST_PPDS/QualityLaser.ppd" -o "Quality=$quality"
      done
      ;;
    driverless)
      start_bus
      start_avahi
      start_ipp_printer Pwg -f image/pwg-raster
      start_ipp_printer Urf -f image/urf
      start_ipp_printer Tall -a "$TEST_IPP/TallPwg.attrs"
      start_ipp_printer Announced -f image/pwg-raster -r _print
      await_announced Announced
      for quality in Draft Normal High; do
        add_driverless_queue "Pwg$quality" Pwg "$quality"
        add_driverless_queue "Urf$quality" Urf "$quality"
      done
      for printer in Pwg Urf; do
        lpadmin -p "Raw$printer" -E -v "$(cat "$FOLDER/$printer.uri")" >"$FOLDER/log/lpadmin.out" 2>&1 ||
          { cat "$FOLDER/log/lpadmin.out" >&2; die "lpadmin could not add Raw$printer"; }
      done
      ;;
  esac
}

case ${1:-} in
  start)
    [ $# -eq 3 ] || die "usage: $0 start <folder> <variant>"
    start "$2" "$3"
    ;;
  stop)
    [ $# -eq 2 ] || die "usage: $0 stop <folder>"
    stop_helpers "$2"
    stop_scheduler "$2"
    rm -rf "$2"
    ;;
  *)
    die "usage: $0 start <folder> <variant> | stop <folder>"
    ;;
esac
