#!/usr/bin/env bash
# Installs every build, run and test dependency from Debian packages. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git clang-format clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev fonts-liberation
  libgtest-dev libgmock-dev
  espeak-ng sox
  libspeechd-dev speech-dispatcher speech-dispatcher-audio-plugins
  xvfb xdotool x11-utils imagemagick socat libhamlib-utils libhamlib-dev python3
  dpkg-dev file desktop-file-utils lintian
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  # Debian installed with a root password has no sudo: say what to run as root instead.
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "sudo is not installed. Install them as root, then run this command again:" >&2
  echo "  su -c 'apt-get update && apt-get install -y --no-install-recommends ${missing[*]}'" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
