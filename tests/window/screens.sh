#!/bin/sh
# The real program on a private X server of a given size and scale factor:
# the preview holds the whole sheet, as wide as fits, and every physical
# pixel of it is the raster canvas's at that width and resolution; the rest
# of the preview is white.
#   screens.sh SLIDE_RULE SHEET_TRACE SCREEN SCALE [WINDOW]
#     SCREEN   the X screen, e.g. 1920x1080
#     SCALE    Qt's scale factor (QT_SCALE_FACTOR), e.g. 1.5
#     WINDOW   the window's size in physical pixels; without it the window
#              keeps the size it opens with, which must show the sheet at
#              half the screen's width at least
# With SLIDE_RULE_SCREENSHOTS set to a folder, the screenshot is kept there.
set -eu
program=$1
trace=$2
screen=$3
scale=$4
window_size=${5:-}

. "$(dirname "$0")/xvfb.sh"
begin_session screens

case_name="$screen-scale$scale${window_size:+-window$window_size}"
fail() {
  echo "screens $case_name: $*" >&2
  [ -f "$work/app.log" ] && sed 's/^/  slide_rule: /' "$work/app.log" >&2
  exit 1
}

start_private_display "${screen}x24"

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM
export QT_SCALE_FACTOR="$scale" QT_SCALE_FACTOR_ROUNDING_POLICY=PassThrough
cd "$work"
"$program" >"$work/app.log" 2>&1 &
app_pid=$!
wait_for 60 window_named 'Vorodi 2000' || fail "the window did not open"
window=$(window_named 'Vorodi 2000')
if [ -n "$window_size" ]; then
  xdotool windowsize --sync "$window" $(echo "$window_size" | tr x ' ')
fi

# Where the preview's physical pixels are: Qt lays the window out in
# logical pixels (the physical size over the scale, rounded), the image
# below the 41-pixel tool strip; the bitmap covers the physical pixels wholly
# inside the image.
eval "$(xdotool getwindowgeometry --shell "$window")"
geometry=$(awk -v w="$WIDTH" -v h="$HEIGHT" -v s="$scale" 'BEGIN {
  lw = int(w / s + 0.5); lh = int(h / s + 0.5)
  top = 41 * s; if (top != int(top)) top = int(top) + 1
  width = int(lw * s + 1e-6); height = int(lh * s + 1e-6) - top
  sheet = int(height * 100 / 67); if (sheet > width) sheet = width
  printf "top=%d width=%d height=%d sheet=%d dpi=%d\n", top, width, height, sheet, int(96 * s + 0.5)
}')
eval "$geometry"
[ "$height" -ge 0 ] || fail "no room for the preview: $geometry"
if [ -z "$window_size" ]; then
  screen_width=${screen%%x*}
  [ $((sheet * 2)) -ge "$screen_width" ] || fail "the window opens with a sheet of $sheet pixels on a screen $screen_width wide"
fi

"$trace" "$sheet" --dpi "$dpi" --png "$work/sheet.png" || fail "sheet-trace failed"
convert -size "${width}x${height}" xc:white "$work/sheet.png" -composite "$work/expected.png"

# The window's pixels, once the preview has settled after the resize.
shot() {
  import -window "$window" "$work/window.png" &&
    convert "$work/window.png" -crop "${width}x${height}+0+${top}" +repage "$work/preview.png" &&
    [ "$(compare -metric AE "$work/preview.png" "$work/expected.png" null: 2>&1)" = 0 ]
}
# A few tries over at most 30 seconds: each one reads the whole window.
deadline=$(($(date +%s) + 30))
until shot; do
  [ "$(date +%s)" -lt "$deadline" ] && sleep 1 && continue
  differing=$(compare -metric AE "$work/preview.png" "$work/expected.png" null: 2>&1 || true)
  [ -n "${SLIDE_RULE_SCREENSHOTS:-}" ] && cp "$work/window.png" "$SLIDE_RULE_SCREENSHOTS/$case_name.png"
  fail "$differing pixels of the preview differ from the sheet at $sheet pixels, $dpi dpi ($geometry)"
done
[ -n "${SLIDE_RULE_SCREENSHOTS:-}" ] && cp "$work/window.png" "$SLIDE_RULE_SCREENSHOTS/$case_name.png"
kill -0 "$app_pid" || fail "the program ended"
echo "screens $case_name: the sheet at $sheet pixels, $dpi dpi, every pixel in place ($geometry)"
