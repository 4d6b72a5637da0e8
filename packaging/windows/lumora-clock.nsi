; The Windows installer of Lumora Clock: both programs and the shipped skins under Program Files,
; a Start-menu entry, and an uninstaller listed under Add or Remove Programs. 64-bit and Unicode;
; /S installs and uninstalls without a window.
;
; Built by scripts/package-windows.sh, which defines on the command line:
;   VERSION      the project's version (x.y.z)
;   OUT_FILE     the setup program to write
;   ICON         the programs' icon file
;   FILES_NSH    the generated list of the files to install and to remove (macros
;                InstallProgramFiles and RemoveProgramFiles)

!macro RequireDefine name
  !ifndef ${name}
    !error "${name} is not defined: build the installer with scripts/package-windows.sh"
  !endif
!macroend
!insertmacro RequireDefine VERSION
!insertmacro RequireDefine OUT_FILE
!insertmacro RequireDefine ICON
!insertmacro RequireDefine FILES_NSH

Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WinMessages.nsh"

!define PRODUCT "Lumora Clock"
!define PUBLISHER "Quillbeck"
!define PROGRAM "lumora-clock.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\LumoraClock"
; The clock's own autostart value (under the user's Run key) and its settings key, which the
; uninstaller keeps.
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "Quillbeck"
; The running clock's main window, closed before its files are replaced or removed.
!define CLOCK_WINDOW_CLASS "TMainForm"
!define CLOCK_WINDOW_TITLE "Lumora Clock"

Name "${PRODUCT}"
OutFile "${OUT_FILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
Icon "${ICON}"
UninstallIcon "${ICON}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The clock speaks Russian and English; the first language is the one for other users.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

!include "${FILES_NSH}"

; Asks every running clock of this session to close (it saves its place as it does) and waits
; up to five seconds for each, so that its program file can be replaced or removed.
!macro CloseRunningClocks un
Function ${un}CloseRunningClocks
  Push $0
  Push $1
  StrCpy $1 0
  ${Do}
    FindWindow $0 "${CLOCK_WINDOW_CLASS}" "${CLOCK_WINDOW_TITLE}"
    ${IfThen} $0 == 0 ${|} ${ExitDo} ${|}
    ${IfThen} $1 >= 20 ${|} ${ExitDo} ${|}
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
    IntOp $1 $1 + 1
    ; The window goes once its thread has handled the message.
    Sleep 100
  ${Loop}
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro CloseRunningClocks ""
!insertmacro CloseRunningClocks "un."

Section "-Program"
  SetRegView 64
  SetShellVarContext all
  Call CloseRunningClocks

  !insertmacro InstallProgramFiles
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Removes the autostart value of KEY_ROOT when it starts this installation's program (the
; clock writes the path in double quotes); a value that starts another copy of the clock is
; that copy's and stays.
!macro RemoveOwnRunValue root
  ClearErrors
  ReadRegStr $0 ${root} "${RUN_KEY}" "${RUN_VALUE}"
  ${IfNot} ${Errors}
    ${If} $0 == '"$INSTDIR\${PROGRAM}"'
    ${OrIf} $0 == "$INSTDIR\${PROGRAM}"
      DeleteRegValue ${root} "${RUN_KEY}" "${RUN_VALUE}"
    ${EndIf}
  ${EndIf}
!macroend

Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Call un.CloseRunningClocks

  !insertmacro RemoveProgramFiles
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"

  ; The user's settings (HKCU\Software\Quillbeck) stay for a later installation.
  !insertmacro RemoveOwnRunValue HKCU
  !insertmacro RemoveOwnRunValue HKLM
  ; Last, so that the entry stays listed while anything above is left to do.
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd
