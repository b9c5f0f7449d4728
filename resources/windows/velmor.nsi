; Velmor's Windows installer, made by scripts/windows-build (makensis -DVERSION -DOUTFILE -DSTAGE).
;
; A per-user installation: no administrator rights, so that Guncelle can later replace the program
; file. The programs, the books (Master.db), Velmor.ini and the backups share one folder of the
; user's, %APPDATA%\Velmor, which the Start-menu entries start the programs in: the windows and
; Guncelle work in their current directory as everywhere else. The uninstaller takes away the
; files the installer put there and leaves the user's books, settings and backups.

; A 64-bit installer for a 64-bit program (Debian's NSIS has the amd64 stubs).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define APP "Velmor"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmor"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$APPDATA\Velmor"
ShowInstDetails show

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1055 "ProductName" "Velmor"
VIAddVersionKey /LANG=1055 "CompanyName" "Kelvano"
VIAddVersionKey /LANG=1055 "FileDescription" "Velmor kurulumu"
VIAddVersionKey /LANG=1055 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1055 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1055 "LegalCopyright" "Kelvano"

!include "MUI2.nsh"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Turkish"
!insertmacro MUI_LANGUAGE "English"

Section "Velmor"
  !include "${STAGE}/install-files.nsh"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Kaldir.exe"

  ; The working folder of a shortcut is the output path when it is made: the install folder.
  CreateDirectory "$SMPROGRAMS\Velmor"
  CreateShortCut "$SMPROGRAMS\Velmor\Velmor.lnk" "$INSTDIR\Velmor.exe"
  CreateShortCut "$SMPROGRAMS\Velmor\Güncelle.lnk" "$INSTDIR\Guncelle.exe"
  CreateShortCut "$SMPROGRAMS\Velmor\Velmor'u kaldır.lnk" "$INSTDIR\Kaldir.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Velmor"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Kelvano"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Velmor.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Kaldir.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Kaldir.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  ; Only the installed files by name: Master.db, Velmor.ini, backups\ and anything else of the
  ; user's stay, and so does the folder that holds them.
  !include "${STAGE}/uninstall-files.nsh"
  Delete "$INSTDIR\Velmor.old"
  Delete "$INSTDIR\Velmor.new"
  Delete "$INSTDIR\Kaldir.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Velmor\Velmor.lnk"
  Delete "$SMPROGRAMS\Velmor\Güncelle.lnk"
  Delete "$SMPROGRAMS\Velmor\Velmor'u kaldır.lnk"
  RMDir "$SMPROGRAMS\Velmor"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
