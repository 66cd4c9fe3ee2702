#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, skipping what is already there.
# Usage: bash scripts/deps.sh [--web]
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config python3 bc libx11-dev libxtst-dev libxdamage-dev
  libjpeg62-turbo-dev liblcms2-dev libpng-dev qt6-base-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openbox icewm xdotool wmctrl x11-utils x11-xserver-utils imagemagick poppler-utils
  xserver-xorg-core xserver-xorg-video-dummy
  dbus-daemon at-spi2-core python3-pyatspi
  fonts-wine fonts-dejavu-core
  mingw-w64 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64 wine32:i386 dpkg-dev nsis
  desktop-file-utils appstream lintian devscripts
)

# With --web: what the web page needs besides, to build it (emscripten) and to show and test it in
# headless Chromium.
if [ "${1:-}" = --web ]; then
  packages+=(emscripten chromium chromium-driver python3-selenium)
  # npm, for the accessibility checker below, where the machine has no node of its own
  command -v npm >/dev/null || packages+=(npm)
fi

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# The 32-bit Windows programs run under Debian's 32-bit Wine, a package of the i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The accessibility checker the web tests put into the page, at a version of our choosing, from the npm
# registry (Debian has none); the page itself never fetches it.
if [ "${1:-}" = --web ]; then
  axe_core=4.10.2
  installed=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["version"])' \
    "$(npm root -g)/axe-core/package.json" 2>/dev/null || true)
  if [ "$installed" != "$axe_core" ]; then
    echo "Installing: axe-core $axe_core (npm)"
    "${sudo_cmd[@]}" npm install -g --no-audit --no-fund "axe-core@$axe_core"
  fi
fi
