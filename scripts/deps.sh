#!/usr/bin/env bash
# Installs the Debian packages Stormglass needs, when they are missing.
#   scripts/deps.sh build   - to build the programs
#   scripts/deps.sh test    - to build and run every test (adds Xvfb, PulseAudio, ALSA tools)
set -euo pipefail

build_pkgs=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
            libwxgtk3.2-dev portaudio19-dev libsndfile1-dev libsoxr-dev libcli11-dev libpng-dev)
# The receiver ends open GTK message boxes itself when it is told to quit.
build_pkgs+=(libgtk-3-dev)
# Radios beyond the built-in command sets are driven through hamlib.
build_pkgs+=(libhamlib-dev)
test_pkgs=(xvfb xauth xdotool imagemagick socat alsa-utils libasound2-plugins
           pulseaudio pulseaudio-utils libhamlib-utils clang libclang-rt-14-dev llvm-14 zlib1g-dev)
test_pkgs+=(desktop-file-utils appstream dpkg-dev man-db groff-base)

wanted=("${build_pkgs[@]}")
if [ "${1:-build}" = test ]; then wanted+=("${test_pkgs[@]}"); fi

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
for attempt in 1 2 3 4 5; do
  if $sudo apt-get update -q && \
     DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"; then
    exit 0
  fi
  echo "apt-get failed (attempt $attempt); another apt may hold the lock, retrying" >&2
  sleep 15
done
exit 1
