#!/usr/bin/env bash
# Installs the Debian packages that are missing.
#   scripts/deps.sh run    what building and running the clock needs (./run): the compiler and
#                          Qt, the clock's fonts and runtime, and the virtual X session ./run
#                          starts when there is no display
#   scripts/deps.sh test   all of that and the test toolchain (./test); also the default
# One entry per line. "a|b" names alternatives: the first one this Debian release offers is
# installed (one already installed satisfies the entry). A trailing "?" marks an entry some
# releases lack: without it the tests that need it skip, and the script says so.
set -euo pipefail

run_packages=(
  cmake
  ninja-build
  ccache
  g++
  pkg-config
  qt6-base-dev
  qt6-base-dev-tools
  qt6-wayland
  libgl-dev
  libxcb1-dev
  librsvg2-bin
  fonts-dejavu-core
  tzdata
  xvfb
  openbox
  trayer
  xdotool
  x11-utils
  imagemagick
  qt6-translations-l10n
)

test_packages=(
  clang
  clang-format
  libclang-rt-dev
  shellcheck
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libpng-dev
  libx11-dev
  libxtst-dev
  x11-apps
  x11-xserver-utils
  wmctrl
  procps
  python3
  python3-dbus
  faketime
  libfaketime
  'fonts-liberation2|fonts-liberation'
  'dbus-bin|dbus'
  'dbus-daemon|dbus'
  libglib2.0-bin
  'haskell-status-notifier-item-utils?'
  'haskell-gtk-sni-tray-utils?'
  debhelper
  dpkg-dev
  fakeroot
  lintian
  desktop-file-utils
  appstream
  weston
  xwayland
  tesseract-ocr
  tesseract-ocr-eng
  tesseract-ocr-rus
  g++-mingw-w64-x86-64-posix
  mingw-w64-tools
  wine
  wine64
  nsis
)

case "${1:-test}" in
run) entries=("${run_packages[@]}") ;;
test) entries=("${run_packages[@]}" "${test_packages[@]}") ;;
*)
  echo "usage: scripts/deps.sh [run|test]" >&2
  exit 2
  ;;
esac

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
# A package this release offers (known to apt with a version to install).
offered() { apt-cache policy "$1" 2>/dev/null | grep -q 'Candidate: [^(]'; }

# The entries none of whose alternatives is installed.
missing=()
for entry in "${entries[@]}"; do
  satisfied=0
  IFS='|' read -r -a alternatives <<<"${entry%\?}"
  for p in "${alternatives[@]}"; do
    if installed "$p"; then
      satisfied=1
      break
    fi
  done
  ((satisfied)) || missing+=("$entry")
done
((${#missing[@]})) || exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq

chosen=()
for entry in "${missing[@]}"; do
  pick=""
  IFS='|' read -r -a alternatives <<<"${entry%\?}"
  for p in "${alternatives[@]}"; do
    if offered "$p"; then
      pick=$p
      break
    fi
  done
  if [ -n "$pick" ]; then
    chosen+=("$pick")
  elif [[ "$entry" == *\? ]]; then
    echo "Not offered on this release: ${entry%\?} (the tests that need it skip)" >&2
  else
    echo "Not offered on this release: $entry" >&2
    exit 1
  fi
done
if ((${#chosen[@]})); then
  echo "Installing: ${chosen[*]}"
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${chosen[@]}"
fi
