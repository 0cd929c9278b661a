#!/bin/sh
# Builds the Debian package in BUILD_DIR: a release build of what is
# installed (no tests, no benchmarks) with Debian's compiler flags, packed by
# CPack. Prints the package's path.
# Usage: build-package.sh BUILD_DIR
set -eu
[ $# -eq 1 ] || { echo "usage: build-package.sh BUILD_DIR" >&2; exit 2; }
mkdir -p "$1"
build=$(cd "$1" && pwd)

# Every hardening feature Debian has, immediate binding included.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# dpkg-buildflags maps the current folder to "." in the debugging paths.
cd "$(dirname "$0")/.."

generator=""
command -v ninja >/dev/null 2>&1 && generator="-G Ninja"
# shellcheck disable=SC2086 # the generator is two words or none
cmake -S . -B "$build" $generator \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DSLIDE_RULE_TESTS=OFF -DSLIDE_RULE_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
rm -f "$build"/*.deb
cmake --build "$build" --target package >&2
ls "$build"/*.deb
