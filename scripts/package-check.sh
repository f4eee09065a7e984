#!/usr/bin/env bash
# Makes the Debian package with CPack and checks it the way a user meets it:
# installed with dpkg -i (and apt-get -f install for what it depends on) on a
# fresh, minimal Debian 12 system, its programs then run there. Too heavy for
# every test run (it fetches a Debian base system and the libraries); run it
# by hand before handing a package out:
#
#   scripts/package-check.sh [BUILD_DIR]
#
# BUILD_DIR (default build-pkg) is configured for the prefix /usr, where the
# receiver then looks for its data, and the installed programs are built in
# it. The fresh system is made with debootstrap in a temporary folder and
# removed afterwards (KEEP_ROOT=1 keeps it). Needs root (or sudo) and the
# network.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-pkg}
suite=bookworm
mirror=http://deb.debian.org/debian

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

scripts/deps.sh build
for tool in debootstrap dpkg-shlibdeps; do
  if ! command -v "$tool" > /dev/null; then
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends debootstrap dpkg-dev
  fi
done

# A new folder gets no tests or benchmarks: the package needs only the programs.
extra=()
[ -f "$build/CMakeCache.txt" ] || extra=(-DSTORMGLASS_BUILD_TESTS=OFF -DSTORMGLASS_BUILD_BENCH=OFF)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr "${extra[@]}"
cmake --build "$build" -j2 --target stormglass_installed
rm -f "$build"/stormglass_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/stormglass_*.deb)
echo "== $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends
dpkg-deb --contents "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }'

root=$(mktemp -d /var/tmp/stormglass-debian12.XXXXXX)
cleanup() {
  $sudo umount "$root/proc" 2> /dev/null || true
  if [ "${KEEP_ROOT:-0}" = 1 ]; then echo "the fresh system stays in $root"; else $sudo rm -rf "$root"; fi
}
trap cleanup EXIT

echo "== a fresh Debian 12 in $root"
$sudo debootstrap --variant=minbase "$suite" "$root" "$mirror" > "$root.log" 2>&1 ||
  { tail -20 "$root.log"; exit 1; }
rm -f "$root.log"
$sudo tee "$root/etc/apt/sources.list" > /dev/null << SOURCES
deb $mirror $suite main
deb $mirror $suite-updates main
deb http://deb.debian.org/debian-security $suite-security main
SOURCES
$sudo cp /etc/resolv.conf "$root/etc/resolv.conf"
$sudo mount -t proc proc "$root/proc"
$sudo cp "$deb" "$root/tmp/"
in_root() { $sudo chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

echo "== dpkg -i $(basename "$deb")"
if ! in_root dpkg -i "/tmp/$(basename "$deb")"; then
  echo "== apt-get -f install (the package's dependencies)"
  in_root apt-get update -q
  in_root env DEBIAN_FRONTEND=noninteractive apt-get -f install -y -q --no-install-recommends
fi
in_root dpkg-query -W -f='${Package} ${Version} ${Status}\n' stormglass | grep -q "install ok installed$"

status=0
run() {
  echo "== $*"
  if ! in_root "$@"; then
    echo "FAIL: $*" >&2
    status=1
  fi
}
run corvo-decode --help
run corvo-decode --version
run corvo --version
run sg-faxgen --help
run sg-radiosim --help
if in_root sh -c 'command -v tabula' > /dev/null; then
  run tabula --version
else
  echo "(no tabula in this package)"
fi
for program in corvo corvo-decode tabula sg-faxgen sg-telexgen sg-navtexgen sg-radiosim; do
  if in_root sh -c "ldd /usr/bin/$program 2> /dev/null | grep 'not found'"; then
    echo "FAIL: $program misses libraries" >&2
    status=1
  fi
done
run ls /usr/share/stormglass/nimbusrx
[ "$status" -eq 0 ] && echo "== the package installs and its programs run"
exit "$status"
