#!/usr/bin/env bash
# Builds the Debian binary package build/package/lumora-clock_<version>_<arch>.deb the way Debian
# builds packages: dpkg-buildpackage, with debhelper driving the CMake build (debian/).
# dpkg-buildpackage writes its results beside the source tree, so the build runs in a copy of the
# checkout under build/package/ (tracked and new unignored files, as they are in the work tree).
# Prints the package's path as its last line.
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(sed -n 's/^project(LumoraClock VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)
changelog_version=$(dpkg-parsechangelog -S Version)
if [ -z "$version" ] || [ "$version" != "$changelog_version" ]; then
    echo "package.sh: CMakeLists.txt has version '$version' but debian/changelog has" \
        "'$changelog_version'; add a debian/changelog entry for the new version" >&2
    exit 1
fi
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
out=build/package
deb="lumora-clock_${version}_${arch}.deb"
# A fixed folder: the compiler sees the same paths on every run, so ccache hits on rebuilds.
work="$out/tree"
src="$work/lumora-clock-$version"

rm -rf "$work"
mkdir -p "$src"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do
            [ -e "$f" ] && printf '%s\0' "$f"
        done |
        tar --null -T - -cf - | tar -xf - -C "$src"
else
    tar --exclude=./build -cf - . | tar -xf - -C "$src"
fi

# debhelper gives the build a private HOME, so the compiler cache is named explicitly.
if command -v ccache >/dev/null 2>&1 && [ -z "${CCACHE_DIR:-}" ]; then
    CCACHE_DIR=$(ccache -k cache_dir)
    export CCACHE_DIR
fi
echo "package.sh: building $deb" >&2
(
    cd "$src"
    DEB_BUILD_OPTIONS="nocheck noautodbgsym parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" \
        dpkg-buildpackage -us -uc -b
) >"$out/build.log" 2>&1 || {
    tail -n 40 "$out/build.log" >&2
    echo "package.sh: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
    exit 1
}
mv -f "$work/$deb" "$out/$deb"
rm -rf "$work"
echo "$PWD/$out/$deb"
