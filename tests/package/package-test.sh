#!/bin/sh
# Inspects the Debian package that packaging/build-package.sh made in
# PACKAGE_DIR, as a Debian user and the archive's tools would see it.
# Usage: package-test.sh CHECK PACKAGE_DIR
#   control   the control fields: name, version, maintainer, summary; Depends
#             with the face and the libraries, a printing system recommended;
#             the changelog and the AppStream release name the same version
#   contents  every file at its standard place, owned by root, with the
#             usual modes; nothing else
#   desktop   the menu entry and the AppStream metadata pass their validators
#             and point at a command and icons that the package holds
#   lintian   no errors and no warnings but the ones listed below
#   manpages  every command has a manual page
#   runs      unpacked into a private root, slide-rule-bitmaps writes the
#             four files and slide-rule-sheet a PDF; commands whose manual
#             page documents --version print the package's version
# The expected values come from the build, in the environment:
# PACKAGE_NAME, PACKAGE_VERSION, UPSTREAM_VERSION, PACKAGE_MAINTAINER,
# PACKAGE_SUMMARY.
set -eu
check=$1
package_dir=$2

fail() { echo "package-test $check: $*" >&2; exit 1; }

set -- "$package_dir"/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one package in $package_dir, found: $*"
deb=$1

work=$(mktemp -d "${TMPDIR:-/tmp}/slide-rule-package-XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
root=$work/root
dpkg-deb -x "$deb" "$root"
doc=$root/usr/share/doc/$PACKAGE_NAME

# The package names in a relation field, one a line, without versions.
relation_names() {
  dpkg-deb -f "$deb" "$1" | tr ',|' '\n\n' | sed 's/(.*)//; s/\[.*\]//; s/:.*//; s/[[:space:]]//g' | sed '/^$/d'
}

check_control() {
  for field in Package:"$PACKAGE_NAME" Version:"$PACKAGE_VERSION" \
               Architecture:"$(dpkg --print-architecture)" Maintainer:"$PACKAGE_MAINTAINER"; do
    name=${field%%:*}
    want=${field#*:}
    got=$(dpkg-deb -f "$deb" "$name")
    [ "$got" = "$want" ] || fail "$name is '$got', not '$want'"
  done
  synopsis=$(dpkg-deb -f "$deb" Description | head -n 1)
  [ "$synopsis" = "$PACKAGE_SUMMARY" ] || fail "the synopsis is '$synopsis', not '$PACKAGE_SUMMARY'"
  [ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 1 ] || fail "the description has no extended part"

  depends=$(relation_names Depends)
  # The face by name; the libraries as dpkg-shlibdeps found them in the binaries.
  for want in fonts-ipafont-gothic libc6 libstdc++6 libcups2 libfontconfig1 libfreetype6 \
              libqt6core6 libqt6gui6 libqt6widgets6; do
    echo "$depends" | grep -qx -- "$want" || fail "Depends lacks $want: $(dpkg-deb -f "$deb" Depends)"
  done
  echo "$depends" | grep -qx cups && fail "a printing system is required, not recommended"
  relation_names Recommends | grep -qx cups || fail "Recommends lacks cups"

  # The records of the version agree with the package.
  zcat "$doc/changelog.Debian.gz" >"$work/changelog"
  for field in Source:"$PACKAGE_NAME" Version:"$PACKAGE_VERSION"; do
    name=${field%%:*}
    got=$(dpkg-parsechangelog -l "$work/changelog" -S "$name")
    [ "$got" = "${field#*:}" ] || fail "the changelog's newest entry has $name '$got', not '${field#*:}'"
  done
  release=$(appstreamcli metainfo-to-news --format=text "$root"/usr/share/metainfo/*.metainfo.xml - |
    sed -n 's/^Version \([^ ]*\).*/\1/p' | head -n 1)
  [ "$release" = "$UPSTREAM_VERSION" ] || fail "the AppStream metadata's newest release is '$release', not $UPSTREAM_VERSION"
}

check_contents() {
  dpkg-deb -c "$deb" >"$work/contents"
  [ -s "$work/contents" ] || fail "the package is empty"
  while read -r mode owner _size _date _time path rest; do
    [ -z "$rest" ] || fail "a name with a space or a link: $path $rest"
    [ "$owner" = root/root ] || fail "$path belongs to $owner"
    case $path in
      */) [ "$mode" = drwxr-xr-x ] || fail "folder $path has mode $mode"
          continue ;;
      ./usr/bin/*) want=-rwxr-xr-x ;;
      ./usr/share/applications/*.desktop | \
      ./usr/share/icons/hicolor/[0-9]*x[0-9]*/apps/*.png | \
      ./usr/share/icons/hicolor/scalable/apps/*.svg | \
      ./usr/share/metainfo/*.metainfo.xml | \
      ./usr/share/man/man1/*.1.gz | \
      ./usr/share/doc/"$PACKAGE_NAME"/copyright | \
      ./usr/share/doc/"$PACKAGE_NAME"/changelog.Debian.gz | \
      ./usr/share/doc/"$PACKAGE_NAME"/guide/*.html | \
      ./usr/share/doc/"$PACKAGE_NAME"/guide/*.png) want=-rw-r--r-- ;;
      *) fail "$path is not at a standard place for what this package installs" ;;
    esac
    [ "$mode" = "$want" ] || fail "$path has mode $mode, not $want"
  done <"$work/contents"

  for path in usr/bin/slide_rule usr/bin/slide-rule-bitmaps usr/bin/slide-rule-sheet \
              usr/share/applications/slide_rule.desktop \
              usr/share/doc/"$PACKAGE_NAME"/copyright usr/share/doc/"$PACKAGE_NAME"/changelog.Debian.gz \
              usr/share/doc/"$PACKAGE_NAME"/guide/index.html usr/share/doc/"$PACKAGE_NAME"/guide/sheet.png; do
    grep -q " \./$path\$" "$work/contents" || fail "$path is missing"
  done
  grep -q ' \./usr/share/metainfo/io\.github\.[^/]*\.metainfo\.xml$' "$work/contents" ||
    fail "no AppStream metadata with an io.github id"
  for size in 48 64 128 256; do
    grep -q " \./usr/share/icons/hicolor/${size}x${size}/apps/slide_rule\.png\$" "$work/contents" ||
      fail "the ${size}x${size} icon is missing"
  done
}

check_desktop() {
  set -- "$root"/usr/share/applications/*.desktop
  [ -f "$1" ] || fail "no menu entry"
  for entry in "$@"; do
    short=${entry#"$root"}
    desktop-file-validate "$entry" || fail "$short is not a valid menu entry"
    # The command and the icon a menu would use, found in the package.
    command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [ -n "$command" ] && [ -f "$root/usr/bin/$command" ] && [ -x "$root/usr/bin/$command" ] || fail "$short starts '$command', which is not in /usr/bin"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    for png in "$root"/usr/share/icons/hicolor/*/apps/"$icon".png; do
      [ -f "$png" ] || fail "$short names the icon '$icon', which is not in the hicolor theme"
      size=$(basename "$(dirname "$(dirname "$png")")")
      [ "$(identify -format '%wx%h' "$png")" = "$size" ] || fail "${png#"$root"} is not $size"
    done
  done

  set -- "$root"/usr/share/metainfo/*.metainfo.xml
  [ -f "$1" ] || fail "no AppStream metadata"
  for metainfo in "$@"; do
    short=${metainfo#"$root"}
    appstreamcli validate --no-net "$metainfo" || fail "$short is not valid"
    launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
    [ -f "$root/usr/share/applications/$launchable" ] || fail "$short launches '$launchable', which is not in the package"
    for lang in '' ' xml:lang="ja"'; do
      for tag in name summary; do
        grep -q "<$tag$lang>" "$metainfo" || fail "$short has no <$tag$lang>"
      done
    done
  done
  # The metadata, the menu entry and the icons together, as a software centre reads them.
  appstreamcli validate-tree --no-net "$root" || fail "the installed tree is not valid AppStream"
}

check_lintian() {
  # Left on purpose:
  #   initial-upload-closes-no-bugs  the package is not uploaded to Debian's
  #                                  archive, so there is no bug asking for it
  lintian --fail-on error,warning --tag-display-limit 0 --info \
    --suppress-tags initial-upload-closes-no-bugs "$deb" ||
    fail "lintian found errors or warnings"
}

check_manpages() {
  for program in "$root"/usr/bin/*; do
    name=$(basename "$program")
    [ -f "$root/usr/share/man/man1/$name.1.gz" ] || fail "$name has no manual page"
  done
}

check_runs() {
  mkdir "$work/out"
  # The system's libraries only: nothing of a build tree may be needed.
  (cd "$work/out" && env -u LD_LIBRARY_PATH "$root/usr/bin/slide-rule-bitmaps") ||
    fail "slide-rule-bitmaps failed"
  for entry in 300:1536 360:1843 600:3072 720:3686; do
    file=$work/out/slide_rule${entry%%:*}.bmp
    [ -f "$file" ] || fail "$(basename "$file") was not written"
    [ "$(head -c 2 "$file")" = BM ] || fail "$(basename "$file") is not a BMP file"
    width=$(od -An -t u4 -j 18 -N 4 "$file" | tr -d ' ')
    bits=$(od -An -t u2 -j 28 -N 2 "$file" | tr -d ' ')
    [ "$width" = "${entry#*:}" ] && [ "$bits" = 4 ] ||
      fail "$(basename "$file") is $width pixels wide with $bits bits a pixel, not ${entry#*:} with 4"
  done
  [ "$(ls "$work/out" | wc -l)" -eq 4 ] || fail "more than the four files: $(ls "$work/out")"

  mkdir "$work/sheet"
  (cd "$work/sheet" && env -u LD_LIBRARY_PATH "$root/usr/bin/slide-rule-sheet" --paper A4 --dpi 150 s.pdf 2>/dev/null) ||
    fail "slide-rule-sheet failed"
  [ "$(head -c 5 "$work/sheet/s.pdf")" = %PDF- ] || fail "slide-rule-sheet wrote no PDF"

  for program in "$root"/usr/bin/*; do
    name=$(basename "$program")
    page=$root/usr/share/man/man1/$name.1.gz
    [ -f "$page" ] && zcat "$page" | grep -Eq -- '(\\?-){2}version' || continue
    output=$(cd "$work/out" && QT_QPA_PLATFORM=offscreen timeout 30 "$program" --version) ||
      fail "$name --version failed"
    echo "$output" | grep -Fqw -- "$UPSTREAM_VERSION" ||
      fail "$name --version says '$output', not the package's version $UPSTREAM_VERSION"
  done
}

case $check in
  control | contents | desktop | lintian | manpages | runs) "check_$check" ;;
  *) echo "usage: package-test.sh control|contents|desktop|lintian|manpages|runs PACKAGE_DIR" >&2; exit 2 ;;
esac
echo "package-test $check: passed ($deb)"
