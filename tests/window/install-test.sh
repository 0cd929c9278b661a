#!/bin/sh
# cmake --install puts the program and the export command under the prefix's
# bin, their manual pages under share/man/man1, the menu entry under share/applications and the icon, drawn from the
# sheet, into the hicolor theme.
# Usage: install-test.sh BUILD_DIR
set -eu
build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/slide-rule-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT INT TERM

fail() { echo "install-test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for program in slide_rule slide-rule-bitmaps; do
  [ -f "$prefix/bin/$program" ] && [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done

# Their manual pages, in section 1, compressed, well-formed groff.
for program in slide_rule slide-rule-bitmaps; do
  page=$prefix/share/man/man1/$program.1.gz
  [ -f "$page" ] || fail "the manual page of $program is not installed"
  warnings=$(gzip -dc "$page" | LC_ALL=C.UTF-8 groff -k -t -man -Tutf8 -ww -z 2>&1) || fail "$page cannot be formatted"
  [ -z "$warnings" ] || fail "$page: $warnings"
done

entry=$prefix/share/applications/slide_rule.desktop
[ -f "$entry" ] || fail "the menu entry is not installed"
desktop-file-validate "$entry" || fail "the menu entry is not valid"
grep -qx 'Name\[ja\]=交通計算尺' "$entry" || fail "the menu entry has no Japanese name"
grep -qx 'Exec=slide_rule' "$entry" || fail "the menu entry does not start slide_rule"
grep -qx 'Icon=slide_rule' "$entry" || fail "the menu entry names no icon"

for size in 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/slide_rule.png
  [ -f "$icon" ] || fail "the ${size}x${size} icon is not installed"
  [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x${size}" ] || fail "$icon is not a ${size}x${size} PNG"
  # The sheet (67 hundredths as high as wide) covers that part of the
  # square; the rest is transparent. Its lines are dark.
  covered=$(convert "$icon" -alpha extract -format '%[fx:mean]' info:)
  awk -v c="$covered" 'BEGIN { exit !(c > 0.6 && c < 0.72) }' || fail "$icon: the sheet covers $covered of the square"
  darkest=$(convert "$icon" -background white -flatten -colorspace gray -format '%[fx:minima]' info:)
  awk -v d="$darkest" 'BEGIN { exit !(d < 0.4) }' || fail "$icon: no line of the sheet is visible"
done
echo "install-test: all installed under $prefix"
