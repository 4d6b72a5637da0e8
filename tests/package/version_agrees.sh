#!/usr/bin/env bash
# The project's version (CMake) is the one debian/changelog and the AppStream metadata name.
# Usage: version_agrees.sh VERSION SOURCE-DIR
set -euo pipefail
version=$1
src=$2
status=0
changelog=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
if [ "$changelog" != "$version" ]; then
    echo "FAIL: debian/changelog has $changelog, CMakeLists.txt has $version" >&2
    status=1
fi
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' \
    "$src/src/resources/app/org.example.LumoraClock.metainfo.xml" | head -n1)
if [ "$release" != "$version" ]; then
    echo "FAIL: the newest AppStream release is '$release', CMakeLists.txt has $version" >&2
    status=1
fi
exit "$status"
