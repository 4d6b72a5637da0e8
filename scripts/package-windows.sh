#!/usr/bin/env bash
# Builds the Windows distribution from the windows preset (cross-compiled with mingw-w64):
#   build/package/lumora-clock-<version>-setup.exe    the installer (NSIS, 64-bit, Unicode)
#   build/package/lumora-clock-<version>-windows.zip  the portable copy: unpack and run
# Both hold the two programs, the shipped skins (SKINS) and the licence. The version is the
# project's (CMakeLists.txt), read from the configured build. Prints the two paths last.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-2}

for tool in makensis python3; do
    command -v "$tool" >/dev/null 2>&1 ||
        { echo "package-windows.sh: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done

build=build/windows
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs" --target lumora-clock lumora-clock-render

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
if ! [[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]]; then
    echo "package-windows.sh: no x.y.z project version in $build/CMakeCache.txt (got '$version')" >&2
    exit 1
fi

out=build/package
name="lumora-clock-$version"
work="$out/windows"
stage="$work/$name"
rm -rf "$work"
mkdir -p "$stage"
cp "$build/src/app/lumora-clock.exe" "$build/tools/lumora-clock-render.exe" "$stage/"
cp -R skins/SKINS "$stage/SKINS"
cp LICENSE "$stage/LICENSE.txt"
cp skins/LICENSE "$stage/SKINS.LICENSE.txt"

python3 packaging/windows/stage.py files-nsh "$stage" "$work/files.nsh"
setup="$out/$name-setup.exe"
zip="$out/$name-windows.zip"
rm -f "$setup" "$zip"
makensis -V2 -INPUTCHARSET UTF8 \
    "-DVERSION=$version" \
    "-DOUT_FILE=$PWD/$setup" \
    "-DICON=$PWD/$build/src/resources/windows/lumora-clock.ico" \
    "-DFILES_NSH=$PWD/$work/files.nsh" \
    packaging/windows/lumora-clock.nsi
python3 packaging/windows/stage.py zip "$stage" "$name" "$zip"

echo "$setup"
echo "$zip"
