#!/bin/sh
# The program end to end on a private X server (Xvfb) and the private CUPS
# scheduler of the test's environment (CUPS_SERVER).
#   end-to-end.sh SLIDE_RULE OUTPUT_DIR print
#     the window opens without an error box; a click on "印刷" produces one
#     landscape page titled "Vorodi 2000" with the sheet on it in OUTPUT_DIR.
#   end-to-end.sh SLIDE_RULE OUTPUT_DIR no-printer
#     with no printer at all the start shows the error box (titled with the
#     program's name) before the window, and the window still opens.
#   end-to-end.sh SLIDE_RULE OUTPUT_DIR password-no-tty|password-tty
#     on a scheduler that asks for a password to take a job, "印刷" opens the
#     password dialog; Cancel ends in the error box and no job. The program
#     runs without a terminal, or on a pseudo-terminal, with a line waiting on
#     its standard input: nothing is asked there, nothing of it is read.
set -eu
program=$1
output=$2
mode=$3

. "$(dirname "$0")/xvfb.sh"
begin_session e2e

fail() {
  echo "end-to-end: $*" >&2
  [ -f "$work/app.log" ] && sed 's/^/  slide_rule: /' "$work/app.log" >&2
  exit 1
}

start_private_display 1280x1024x24

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM  # the real X server, not the tests' offscreen platform
cd "$work"
case $mode in
password-no-tty | password-tty)
  # Standard input is a pipe holding a line that the program must leave.
  mkfifo "$work/stdin"
  exec 4<>"$work/stdin"
  echo "typed-on-the-terminal" >&4
  if [ "$mode" = password-tty ]; then
    # script gives the program a pseudo-terminal as its controlling terminal
    # and standard input, fed from the pipe.
    script -qec "'$program'" "$work/tty.log" <&4 >"$work/app.log" 2>&1 &
  else
    setsid "$program" <&4 >"$work/app.log" 2>&1 &
  fi
  ;;
*)
  "$program" >"$work/app.log" 2>&1 &
  ;;
esac
app_pid=$!

case $mode in
print)
  wait_for 60 window_named 'Vorodi 2000' || fail "the window did not open"
  window=$(window_named 'Vorodi 2000')
  window_named slide_rule && fail "an error box opened at start"
  # The centre of "印刷": left 16, top 8, 75 x 25 at 96 dpi.
  xdotool mousemove --window "$window" 53 20 click 1
  wait_for 120 sh -c "lpstat -W completed -o | grep ." || fail "no print job was completed"
  wait_for 30 sh -c "ls '$output'/*.pdf" || fail "no PDF arrived in $output"
  pdf=$(ls "$output"/*.pdf | head -n 1)
  wait_for 30 sh -c "pdfinfo '$pdf'" || fail "$pdf is not a complete PDF"
  info=$(pdfinfo "$pdf")
  echo "$info" | grep -qx 'Title: *Vorodi 2000' || fail "the job's title is not Vorodi 2000: $info"
  echo "$info" | grep -qx 'Pages: *1' || fail "the job is not one page: $info"
  # Landscape: the spooler may pass the page on turned (a portrait page with
  # the drawing turned), so the sheet's extent is compared with the page's.
  pdftoppm -r 20 -png -singlefile "$pdf" "$work/page" || fail "the PDF cannot be rendered"
  extent=$(convert "$work/page.png" -format '%w %h %@' info:)  # "W H wxh+x+y"
  echo "$extent" | awk '{ split($3, s, /[x+]/); exit !(s[1] > 0 && ($1 > $2) == (s[1] > s[2])) }' ||
    fail "the sheet does not lie along the page's long edge (page and sheet: $extent)"
  # The sheet is on it, its texts as text.
  text=$(pdftotext "$pdf" -)
  for caption in 燃費 距離 給油量・分 'Vorodi 2000 Version 1.0.0'; do
    case $text in
    *"$caption"*) ;;
    *) fail "\"$caption\" is not on the page: $text" ;;
    esac
  done
  window_named slide_rule && fail "an error box opened while printing"
  ;;
no-printer)
  wait_for 60 window_named slide_rule || fail "no error box opened"
  box=$(window_named slide_rule)
  window_named 'Vorodi 2000' && fail "the window opened before the error box was closed"
  xdotool windowfocus --sync "$box" key Return
  wait_for 60 window_named 'Vorodi 2000' || fail "the window did not open after the error box"
  window=$(window_named 'Vorodi 2000')
  kill -0 "$app_pid" || fail "the program ended"
  # With its preview: below the panel (41 pixels) the sheet's black lines on white.
  preview_drawn() {
    import -window "$window" "$work/window.png" &&
      convert "$work/window.png" -crop +0+41 -colorspace gray -format '%[fx:minima] %[fx:maxima]' info: |
      awk '{ exit !($1 < 0.2 && $2 > 0.9) }'
  }
  wait_for 30 preview_drawn || fail "the window shows no preview"
  ;;
password-no-tty | password-tty)
  wait_for 60 window_named 'Vorodi 2000' || fail "the window did not open"
  window=$(window_named 'Vorodi 2000')
  before=$(lpstat -W all -o | wc -l)
  xdotool mousemove --window "$window" 53 20 click 1
  wait_for 30 window_named 'パスワードの入力' || fail "no password dialog opened"
  dialog=$(window_named 'パスワードの入力')
  xdotool windowfocus --sync "$dialog" key Escape
  wait_for 30 window_named slide_rule || fail "no error box after Cancel"
  box=$(window_named slide_rule)
  xdotool windowfocus --sync "$box" key Return
  sleep 1
  [ "$(lpstat -W all -o | wc -l)" -eq "$before" ] || fail "a job was submitted: $(lpstat -W all -o)"
  ls "$output"/*.pdf >/dev/null 2>&1 && fail "something was printed"
  grep -qi password "$work/app.log" "$work/tty.log" 2>/dev/null && fail "a password prompt reached the terminal"
  if [ "$mode" = password-no-tty ]; then
    # The line is still in the pipe: the program read nothing of it.
    line=$(timeout 2 head -n 1 <&4) || fail "the program read its standard input"
    [ "$line" = "typed-on-the-terminal" ] || fail "the program read its standard input: $line"
  fi
  kill -0 "$app_pid" || fail "the program ended"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac
echo "end-to-end: $mode passed"
