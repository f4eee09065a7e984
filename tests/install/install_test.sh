#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks what a desktop gets: the
# programs, the receiver's data where it looks for it, the menu entries, the
# icons, the AppStream data and the man pages, each checked by the tools the
# desktops themselves use.
#
#   install_test.sh BUILD_DIR WITH_CORVO(0|1) WITH_TABULA(0|1)
set -uo pipefail

build=$1
with_corvo=$2
with_tabula=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

expect_file() {
  [ -s "$prefix/$1" ] || fail "$1 is not installed"
}

if ! log=$(cmake --install "$build" --prefix "$prefix" 2>&1); then
  echo "$log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
fi

# "W H D C": width, height, bit depth and colour type of a PNG's header.
png_header() {
  od -An -tu1 -j16 -N10 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8, $9, $10 }'
}

for program in corvo-decode sg-faxgen sg-telexgen sg-navtexgen sg-radiosim; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done
expect_file share/man/man1/corvo-decode.1
# The very folder the receiver seeds each user's program folder from.
for seed in corvo.htb stations.txt freq.txt schedule.txt; do
  expect_file "share/stormglass/nimbusrx/$seed"
done

help=$("$prefix/bin/corvo-decode" --help) || fail "corvo-decode --help exits with $?"
case $help in "Usage: corvo-decode "*) ;; *) fail "corvo-decode --help prints: $help" ;; esac

# A desktop program: binary, menu entry, icons, man page and --version.
check_desktop_program() {
  local program=$1 id=org.stormglass.$1
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
  local entry=$prefix/share/applications/$id.desktop
  expect_file "share/applications/$id.desktop"
  if [ -f "$entry" ]; then
    local report
    # Hints count too: a clean entry gets no word from the validator.
    if ! report=$(desktop-file-validate "$entry" 2>&1) || [ -n "$report" ]; then
      fail "desktop-file-validate $id.desktop: $report"
    fi
    grep -qx "Exec=$program.*" "$entry" || fail "$id.desktop does not start $program"
    grep -qx "Icon=$id" "$entry" || fail "$id.desktop does not name the icon $id"
  fi
  expect_file "share/icons/hicolor/scalable/apps/$id.svg"
  for size in 16 32 48 64 128 256; do
    local png=share/icons/hicolor/${size}x${size}/apps/$id.png
    expect_file "$png"
    # 8-bit red, green, blue and alpha (colour type 6), at its size.
    if [ -f "$prefix/$png" ]; then
      local header
      header=$(png_header "$prefix/$png")
      [ "$header" = "$size $size 8 6" ] || fail "$png: width, height, depth, colour type $header"
    fi
  done
  expect_file "share/man/man1/$program.1"
  local version
  version=$("$prefix/bin/$program" --version) || fail "$program --version exits with $?"
  case $version in "$program "[0-9]*) ;; *) fail "$program --version prints: $version" ;; esac
}

[ "$with_corvo" = 1 ] && check_desktop_program corvo
[ "$with_tabula" = 1 ] && check_desktop_program tabula

if [ "$with_corvo" = 1 ]; then
  metainfo=$prefix/share/metainfo/org.stormglass.corvo.metainfo.xml
  expect_file share/metainfo/org.stormglass.corvo.metainfo.xml
  if command -v appstreamcli > /dev/null && [ -f "$metainfo" ]; then
    report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $report"
  fi
fi

# Every installed man page formats without a single warning, both as man
# shows it and as groff checks it.
for page in "$prefix"/share/man/man1/*.1; do
  [ -f "$page" ] || continue
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null)
  [ -z "$warnings" ] || fail "man --warnings $(basename "$page"): $warnings"
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "groff -ww $(basename "$page"): $warnings"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures installation check(s) failed" >&2
  exit 1
fi
echo "installed and checked in $prefix"
