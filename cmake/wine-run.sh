#!/bin/sh
# Runs a Windows program under Wine in the prefix of the current test run. Refuses to run
# without WINEPREFIX, so that a test never boots or changes the user's own prefix.
if [ -z "${WINEPREFIX:-}" ]; then
  echo "wine-run.sh: WINEPREFIX is not set; run the Windows tests through scripts/test-windows.sh" >&2
  exit 1
fi
export WINEDEBUG="${WINEDEBUG:--all}"
for candidate in wine wine-stable /usr/lib/wine/wine64; do
  if command -v "$candidate" >/dev/null 2>&1; then
    exec "$candidate" "$@"
  fi
done
echo "wine-run.sh: no wine found (scripts/deps.sh installs it)" >&2
exit 1
