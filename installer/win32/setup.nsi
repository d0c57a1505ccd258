; The installer: the three programs and a new installation's starting files under Program Files,
; the settings, the start at logon, the Start menu and the entry in Programs and Features. Over an
; installation it stops the running programs first and keeps the profiles and the saved values.
;
; Built by installer/win32/CMakeLists.txt, which passes:
;   VERSION, PRODUCT, PUBLISHER  the release (cmake/version.cmake)
;   FILES    the staged installation: the programs, guide\ (the user's guide as a page with its
;            pictures), ProfileIndex.dat, defaultprofile\no.vpr (the zip of tools/package.sh holds the same files)
;   HELPER   setup_helper.exe (stops the programs of every session, sets the access lists,
;            starts the programs as the signed-in user)
;   OUTFILE  the installer to write
;   MAX_FOLDER_CHARS  the longest installation folder the programs take (common/install_limits.h)
;
; Silent use: setup.exe /S [/LANG=ID] [/D=FOLDER] (ID a Windows language number of the installer's,
; such as 1031 for German: without it a silent upgrade keeps the installation's language, a new
; installation takes the system's); uninstall.exe /S [/REMOVEPROFILES] (without the switch a
; silent uninstall keeps the installation's shared profile\ and ProfileIndex.dat; no user's own
; folder is ever touched). Exit codes: 0 done, 2 stopped (a program
; could not be closed, or cancelled), 3 the folder is too long (nothing was changed), 4 installed
; but the access lists for Users not set, 5 the folder refused: someone other than the
; administrators made it or can change it or a folder above it, or it holds libraries that are not
; ours, or it could not be made (nothing was installed).
Unicode true
Target amd64-unicode
RequestExecutionLevel admin
; System DPI aware: the pages are laid out at the display's scale and drawn sharp (not stretched);
; not per monitor, since NSIS pages do not lay themselves out again when moved to another scale.
ManifestDPIAware true
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh
!include /CHARSET=UTF8 languages.nsh

!define SETTINGS_KEY "SOFTWARE\${PUBLISHER}\${PRODUCT}\CurrentVersion"
!define PRODUCT_KEY "SOFTWARE\${PUBLISHER}\${PRODUCT}"
!define RUN_KEY "SOFTWARE\Microsoft\Windows\CurrentVersion\Run"
!define UNINSTALL_KEY "SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define RUN_HOST "${PRODUCT} driver host"
!define RUN_AGENT "${PRODUCT} agent"
!define MENU_FOLDER "$SMPROGRAMS\${PRODUCT}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PUBLISHER}\${PRODUCT}"
; An upgrade offers the folder of the installation it replaces.
InstallDirRegKey HKLM "${SETTINGS_KEY}" "Path"
BrandingText "${PRODUCT} ${VERSION}"

Var RemoveProfiles
Var RemoveProfilesBox
Var OldVersion     ; the version an upgrade replaces; empty for a new installation
Var LanguageGiven  ; 1 when /LANG= named one of the installer's languages
Var WelcomeText
Var FinishText

!define MUI_ABORTWARNING
!define MUI_LANGDLL_ALLLANGUAGES
; An upgrade says which version it replaces, on the first page and the last.
!define MUI_PAGE_CUSTOMFUNCTION_PRE WelcomePre
!define MUI_WELCOMEPAGE_TEXT "$WelcomeText"
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_PRE FinishPre
!define MUI_FINISHPAGE_TEXT "$FinishText"
; Both started by the desktop shell, as the signed-in user: this installer runs elevated, and
; what it starts itself would be too (an elevated editor, an elevated browser).
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(FINISH_RUN)"
!define MUI_FINISHPAGE_RUN_FUNCTION FinishStartEditor
!define MUI_FINISHPAGE_SHOWREADME
!define MUI_FINISHPAGE_SHOWREADME_TEXT "$(FINISH_GUIDE)"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION FinishOpenGuide
!insertmacro MUI_PAGE_FINISH
UninstPage custom un.ProfilesPage un.ProfilesPageLeave
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro LANGUAGE_TABLE ADD_LANGUAGE
!insertmacro ALL_TEXTS

; The installer's own version resource, as the programs' (US English, Unicode).
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${PUBLISHER}"

; Reads the saved "Language" into $R0; the error flag is set when there is none.
!macro READ_SAVED_LANGUAGE
  ClearErrors
  ReadRegDWORD $R0 HKLM "${SETTINGS_KEY}" "Language"
!macroend

; Stops the editor, the agent and the driver host of every signed-in user: the helper ends what does
; not end when asked (a save question left open, a stop signal a user made first) in every session.
; Only when one still runs after that, asks to retry, and gives up (silently: at once) with the
; installation unchanged.
!macro STOP_PROGRAMS_FUNCTION PREFIX
  Function ${PREFIX}StopPrograms
    InitPluginsDir
    File "/oname=$PLUGINSDIR\setup_helper.exe" "${HELPER}"
    retry:
    ExecWait '"$PLUGINSDIR\setup_helper.exe" stop "$INSTDIR"' $0
    ${If} $0 != 0
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(STILL_RUNNING)" /SD IDCANCEL IDRETRY retry
      Abort
    ${EndIf}
  FunctionEnd
!macroend
!insertmacro STOP_PROGRAMS_FUNCTION ""
!insertmacro STOP_PROGRAMS_FUNCTION "un."

; $LANGUAGE = the installer's language /LANG= names, and $LanguageGiven = 1, when it names one.
!macro LANGUAGE_OF_SWITCH NAME INDEX
  ${If} $1 == ${LANG_${NAME}}
    StrCpy $LANGUAGE ${LANG_${NAME}}
    StrCpy $LanguageGiven 1
  ${EndIf}
!macroend

Function .onInit
  SetRegView 64
  ClearErrors
  ReadRegStr $OldVersion HKLM "${UNINSTALL_KEY}" "DisplayVersion"
  ; An upgrade starts in the language the installation has, unless /LANG= says otherwise.
  !insertmacro READ_SAVED_LANGUAGE
  ${IfNot} ${Errors}
    !insertmacro LANGUAGE_TABLE LANGUAGE_OF_INDEX
  ${EndIf}
  StrCpy $LanguageGiven 0
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/LANG=" $1
  ${IfNot} ${Errors}
    !insertmacro LANGUAGE_TABLE LANGUAGE_OF_SWITCH
  ${EndIf}
  ${If} $LanguageGiven == 0
    !insertmacro MUI_LANGDLL_DISPLAY
  ${EndIf}
FunctionEnd

Function WelcomePre
  ${If} $OldVersion == ""
    StrCpy $WelcomeText "$(MUI_TEXT_WELCOME_INFO_TEXT)"
  ${Else}
    StrCpy $WelcomeText "$(UPGRADE_WELCOME)"
  ${EndIf}
FunctionEnd

Function FinishPre
  ${If} $OldVersion == ""
    StrCpy $FinishText "$(MUI_TEXT_FINISH_INFO_TEXT)"
  ${Else}
    StrCpy $FinishText "$(UPGRADE_FINISH)"
  ${EndIf}
FunctionEnd

Function FinishStartEditor
  ExecWait '"$PLUGINSDIR\setup_helper.exe" start-editor "$INSTDIR"' $0
  DetailPrint "The editor started as the user: code $0."
FunctionEnd

Function FinishOpenGuide
  ExecWait '"$PLUGINSDIR\setup_helper.exe" open-guide "$INSTDIR"' $0
FunctionEnd

; Any characters will do, but not any length: the programs' longest name inside the folder must
; still fit the system's path functions. Said in the installer's language; a silent install ends
; with exit code 3 and changes nothing.
!macro REFUSE_LONG_FOLDER
  StrLen $0 $INSTDIR
  ${If} $0 > ${MAX_FOLDER_CHARS}
    MessageBox MB_OK|MB_ICONSTOP "$(FOLDER_TOO_LONG)" /SD IDOK
    ${If} ${Silent}
      SetErrorLevel 3
      Quit
    ${EndIf}
    Abort
  ${EndIf}
!macroend

; The programs' folder is where they look first for the libraries they import, and the driver
; host runs from it for every user: only a folder nobody but the administrators shaped will do
; (installer/folder_rule.h). Judged when the folder is chosen and again before anything changes.
!macro REFUSE_UNSAFE_FOLDER VERB
  InitPluginsDir
  File "/oname=$PLUGINSDIR\setup_helper.exe" "${HELPER}"
  StrCpy $0 "not run"  ; a helper that does not run refuses too
  ExecWait '"$PLUGINSDIR\setup_helper.exe" ${VERB} "$INSTDIR"' $0
  ${If} $0 != 0
    DetailPrint "The folder was refused (code $0)."
    ${If} $0 == 30
      MessageBox MB_OK|MB_ICONSTOP "$(FOLDER_NOT_MADE)" /SD IDOK
    ${Else}
      MessageBox MB_OK|MB_ICONSTOP "$(FOLDER_NOT_SAFE)" /SD IDOK
    ${EndIf}
    ${If} ${Silent}
      SetErrorLevel 5
      Quit
    ${EndIf}
    Abort
  ${EndIf}
!macroend

Function DirectoryLeave
  !insertmacro REFUSE_LONG_FOLDER
  !insertmacro REFUSE_UNSAFE_FOLDER check-folder
FunctionEnd

Section "-Programs" SectionPrograms
  SetRegView 64
  SetShellVarContext all
  !insertmacro REFUSE_LONG_FOLDER
  !insertmacro REFUSE_UNSAFE_FOLDER check-folder
  ${If} $OldVersion != ""
    DetailPrint "Updating version $OldVersion to ${VERSION}."
  ${EndIf}
  Call StopPrograms
  ; Made, or given the installation's list, before a file is written into it.
  !insertmacro REFUSE_UNSAFE_FOLDER make-folder

  SetOutPath "$INSTDIR"
  File "${FILES}\t63joy.exe"
  File "${FILES}\pindle.exe"
  File "${FILES}\kelmar.exe"
  Delete "$INSTDIR\user-guide.md"  ; the guide before it became a page
  SetOutPath "$INSTDIR\guide"
  File "${FILES}\guide\*.*"
  SetOutPath "$INSTDIR\defaultprofile"
  File "${FILES}\defaultprofile\no.vpr"
  CreateDirectory "$INSTDIR\profile"
  ; The games and players of an earlier installation stay: each user's first start copies them
  ; into that user's own folder (and a new installation's starting index likewise).
  ${IfNot} ${FileExists} "$INSTDIR\ProfileIndex.dat"
    SetOutPath "$INSTDIR"
    File "${FILES}\ProfileIndex.dat"
  ${EndIf}
  SetOutPath "$INSTDIR"

  WriteRegStr HKLM "${SETTINGS_KEY}" "Path" "$INSTDIR"
  ; The language chosen here or given by /LANG=; a silent upgrade keeps the one the installation has.
  !insertmacro READ_SAVED_LANGUAGE
  ${If} ${Errors}
  ${OrIfNot} ${Silent}
  ${OrIf} $LanguageGiven == 1
    StrCpy $R0 0
    !insertmacro LANGUAGE_TABLE INDEX_OF_LANGUAGE
    WriteRegDWORD HKLM "${SETTINGS_KEY}" "Language" $R0
  ${EndIf}
  ; Users may only read and run what the folder holds, set anew over the whole folder on every
  ; install, so that an earlier version's grants on profile\ and ProfileIndex.dat go: each user's
  ; own games and players live in that user's application data.
  ExecWait '"$PLUGINSDIR\setup_helper.exe" grant "$INSTDIR"' $0
  ${If} $0 != 0
    ; Installed, but the folder's access lists not as meant: said in the log and by the exit code.
    DetailPrint "The access lists for standard users could not be set (code $0)."
    SetErrorLevel 4
  ${EndIf}

  WriteRegStr HKLM "${RUN_KEY}" "${RUN_HOST}" '"$INSTDIR\t63joy.exe"'
  WriteRegStr HKLM "${RUN_KEY}" "${RUN_AGENT}" '"$INSTDIR\pindle.exe"'

  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; In the installation's language: the folder is the installation's alone (only administrators
  ; may change the Start menu of all users), so the entries of an earlier language go with it.
  RMDir /r "${MENU_FOLDER}"
  CreateDirectory "${MENU_FOLDER}"
  CreateShortcut "${MENU_FOLDER}\$(MENU_EDITOR).lnk" "$INSTDIR\kelmar.exe"
  ; The page opens in the user's browser, with its pictures.
  CreateShortcut "${MENU_FOLDER}\$(MENU_GUIDE).lnk" "$INSTDIR\guide\user-guide.html"
  CreateShortcut "${MENU_FOLDER}\$(MENU_UNINSTALL).lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kelmar.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${SectionPrograms} $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; Started once now, as at every logon, with the signed-in user's ordinary rights: the desktop
  ; shell starts them, not this elevated installer. Where no user's desktop is (a silent install
  ; as the system account), nothing starts: the Run entries do at the next sign-in.
  ExecWait '"$PLUGINSDIR\setup_helper.exe" start-as-user "$INSTDIR"' $0
  DetailPrint "Programs started as the user: code $0."
SectionEnd

Function un.onInit
  SetRegView 64
  !insertmacro READ_SAVED_LANGUAGE
  ${IfNot} ${Errors}
    !insertmacro LANGUAGE_TABLE LANGUAGE_OF_INDEX
  ${EndIf}
  StrCpy $RemoveProfiles 0
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVEPROFILES" $1
  ${IfNot} ${Errors}
    StrCpy $RemoveProfiles 1
  ${EndIf}
FunctionEnd

; $0 = 1 when the files $R1 and $R2 hold the same bytes (small files: byte by byte).
Function un.SameBytes
  StrCpy $0 0
  ClearErrors
  FileOpen $3 $R1 r
  ${If} ${Errors}
    Return
  ${EndIf}
  FileOpen $4 $R2 r
  ${If} ${Errors}
    FileClose $3
    Return
  ${EndIf}
  ${Do}
    ClearErrors
    FileReadByte $3 $5
    ${If} ${Errors}
      ClearErrors
      FileReadByte $4 $6
      ${If} ${Errors}
        StrCpy $0 1  ; both ended together
      ${EndIf}
      ${Break}
    ${EndIf}
    FileReadByte $4 $6
    ${If} ${Errors}
    ${OrIf} $5 != $6
      ${Break}
    ${EndIf}
  ${Loop}
  FileClose $4
  FileClose $3
FunctionEnd

; The index and the empty profile\ a new installation put there, when nobody changed them.
Function un.RemoveStartingFiles
  InitPluginsDir
  File "/oname=$PLUGINSDIR\starting-index.dat" "${FILES}\ProfileIndex.dat"
  StrCpy $R1 "$PLUGINSDIR\starting-index.dat"
  StrCpy $R2 "$INSTDIR\ProfileIndex.dat"
  Call un.SameBytes
  ${If} $0 == 1
    RMDir "$INSTDIR\profile"  ; only when empty
    ${IfNot} ${FileExists} "$INSTDIR\profile\*.*"
      Delete "$INSTDIR\ProfileIndex.dat"
    ${EndIf}
  ${EndIf}
FunctionEnd

Function un.ProfilesPage
  !insertmacro MUI_HEADER_TEXT "$(PROFILES_TITLE)" "$(PROFILES_SUBTITLE)"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 100u "$(PROFILES_INFO)"
  Pop $0
  ${NSD_CreateCheckbox} 0 108u 100% 12u "$(PROFILES_REMOVE)"
  Pop $RemoveProfilesBox
  ${If} $RemoveProfiles == 1
    ${NSD_Check} $RemoveProfilesBox
  ${EndIf}
  GetDlgItem $0 $HWNDPARENT 1
  SendMessage $0 ${WM_SETTEXT} 0 "STR:$(^UninstallBtn)"
  nsDialogs::Show
FunctionEnd

Function un.ProfilesPageLeave
  ${NSD_GetState} $RemoveProfilesBox $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $RemoveProfiles 1
  ${Else}
    StrCpy $RemoveProfiles 0
  ${EndIf}
FunctionEnd

Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Call un.StopPrograms

  Delete "$INSTDIR\t63joy.exe"
  Delete "$INSTDIR\pindle.exe"
  Delete "$INSTDIR\kelmar.exe"
  Delete "$INSTDIR\guide\user-guide.html"
  Delete "$INSTDIR\guide\*.png"
  RMDir "$INSTDIR\guide"
  ; What an installation before the guide became a page had.
  Delete "$INSTDIR\user-guide.md"
  Delete "$INSTDIR\defaultprofile\no.vpr"
  RMDir "$INSTDIR\defaultprofile"
  Delete "$INSTDIR\uninstall.exe"
  ; Only the installation's own shared games and players: each user's folder is that user's, and
  ; this runs as an administrator, whose application data is not the players'.
  ${If} $RemoveProfiles == 1
    RMDir /r "$INSTDIR\profile"
    Delete "$INSTDIR\ProfileIndex.dat"
    Delete "$INSTDIR\ProfileIndex.dat.tmp"
  ${Else}
    ; The starting files as installed (the empty index and profile\) are ours, not a user's:
    ; what an earlier version let users write there differs from them and stays.
    Call un.RemoveStartingFiles
  ${EndIf}
  RMDir "$INSTDIR"
  RMDir "$PROGRAMFILES64\${PUBLISHER}"

  ; Its entries in whichever language the installation had.
  RMDir /r "${MENU_FOLDER}"

  DeleteRegValue HKLM "${RUN_KEY}" "${RUN_HOST}"
  DeleteRegValue HKLM "${RUN_KEY}" "${RUN_AGENT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "${PRODUCT_KEY}"
  DeleteRegKey /ifempty HKLM "SOFTWARE\${PUBLISHER}"
SectionEnd
