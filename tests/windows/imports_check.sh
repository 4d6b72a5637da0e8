#!/usr/bin/env bash
# Fails when a Windows program imports a DLL that is not part of Windows itself, so that the
# program runs from its folder with no DLL beside it.
# Usage: imports_check.sh OBJDUMP PROGRAM.exe...
set -euo pipefail
objdump=$1
shift
# Windows's own libraries a Win32 program may use (msvcrt.dll is the system's C runtime).
allowed=" kernel32.dll user32.dll gdi32.dll shell32.dll advapi32.dll comctl32.dll comdlg32.dll
 ole32.dll oleaut32.dll shlwapi.dll uxtheme.dll version.dll msvcrt.dll imm32.dll winmm.dll "
status=0
for program in "$@"; do
    mapfile -t dlls < <("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p')
    if ((${#dlls[@]} == 0)); then
        echo "FAIL: $program lists no imported DLL (not a Windows program?)"
        status=1
        continue
    fi
    for dll in "${dlls[@]}"; do
        lower=$(printf '%s' "$dll" | tr '[:upper:]' '[:lower:]')
        if [[ "$allowed" != *" $lower "* ]]; then
            echo "FAIL: $program imports $dll, which Windows does not ship"
            status=1
        fi
    done
    echo "$program: ${dlls[*]}"
done
exit "$status"
