#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the clock need, when any is missing.
set -euo pipefail
packages=(
  cmake ninja-build ccache g++ clang clang-format libclang-rt-14-dev pkg-config shellcheck
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev libx11-dev libxtst-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
  xvfb openbox trayer xdotool x11-utils x11-apps x11-xserver-utils imagemagick wmctrl dbus-bin
  faketime libfaketime fonts-dejavu-core fonts-liberation2 procps python3 tzdata
  dbus-daemon libglib2.0-bin python3-dbus haskell-status-notifier-item-utils haskell-gtk-sni-tray-utils
  debhelper dpkg-dev fakeroot lintian desktop-file-utils appstream librsvg2-bin weston xwayland qt6-wayland
  g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 nsis
  qt6-translations-l10n tesseract-ocr tesseract-ocr-eng tesseract-ocr-rus
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
