; The Windows installer, made by scripts/windows with Debian's NSIS:
;   makensis -DVERSION=1.0.0 -DPROGRAM=build-windows/contract -DOUTFILE=... scripts/windows.nsi
; It puts the program under Program Files, where only an administrator may write, and makes the start folder, where
; the clerk may write: clocal, the work tables and the scratch files live there, and the shortcut starts there.
; Given /DATA=FOLDER (and /COUNTY=TEXT for a new office) it also installs the start folder with contract-setup.
; Silent: contract-install-1.0.0.exe /S [/START=C:\Velkor] [/DATA=\\server\share\velkor] [/COUNTY="X COUNTY"]

; 64-bit, like the program: Windows 10 and 11 on x64 (and Wine64) run it without a 32-bit layer.
Target amd64-unicode
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"

!define NAME "Velkor Installment Contract System"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VelkorContract"
!define SMB_CLIENT "SYSTEM\CurrentControlSet\Services\LanmanWorkstation\Parameters"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${NAME}"
RequestExecutionLevel admin
ShowInstDetails show

Var StartFolder
Var DataFolder
Var County

Page directory
PageEx directory
    DirText "The start folder holds this workstation's settings and work files; every clerk of this computer may \
write there." "Start folder"
    DirVar $StartFolder
PageExEnd
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "${NAME} needs 64-bit Windows."
        Abort
    ${EndIf}
    SetRegView 64
    StrCpy $StartFolder "C:\Velkor"
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/START=" $1
    ${IfNot} ${Errors}
        StrCpy $StartFolder $1
    ${EndIf}
    ${GetOptions} $0 "/DATA=" $DataFolder
    ${GetOptions} $0 "/COUNTY=" $County
FunctionEnd

Section "Program"
    SetOutPath "$INSTDIR"
    File /r "${PROGRAM}\*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Velkor"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"

    ; The data folder's contract.db is SQLite with a rollback journal on a share. Windows' SMB client caches what
    ; it learnt of files and folders for some seconds; after a crash that cache could hide the journal that must
    ; roll the database back. These make the client ask the server every time (docs/administration.md).
    WriteRegDWORD HKLM "${SMB_CLIENT}" "FileInfoCacheLifetime" 0
    WriteRegDWORD HKLM "${SMB_CLIENT}" "FileNotFoundCacheLifetime" 0
    WriteRegDWORD HKLM "${SMB_CLIENT}" "DirectoryCacheLifetime" 0
SectionEnd

Section "Start folder"
    CreateDirectory "$StartFolder"
    ; Every user of the computer (the built-in Users group) may change what the start folder holds.
    nsExec::ExecToLog 'icacls "$StartFolder" /grant *S-1-5-32-545:(OI)(CI)M'
    Pop $0
    ${If} $DataFolder != ""
        ; A county asks for a new office; without one the start folder joins the office of the data folder.
        ${If} $County == ""
            nsExec::ExecToLog '"$INSTDIR\contract-setup.exe" install "$StartFolder" --data "$DataFolder"'
        ${Else}
            nsExec::ExecToLog '"$INSTDIR\contract-setup.exe" install "$StartFolder" --new --data "$DataFolder" --county "$County"'
        ${EndIf}
        Pop $0
        ${If} $0 != 0
            DetailPrint "contract-setup install ended with $0; the start folder is not installed."
            SetErrorLevel 2
        ${EndIf}
    ${EndIf}

    ; The shortcut starts the program in the start folder. Every user's desktop first, else the installer's own.
    SetOutPath "$StartFolder"
    SetShellVarContext all
    ClearErrors
    CreateShortCut "$DESKTOP\${NAME}.lnk" "$INSTDIR\contract.exe"
    ${If} ${Errors}
        SetShellVarContext current
        CreateShortCut "$DESKTOP\${NAME}.lnk" "$INSTDIR\contract.exe"
    ${EndIf}
    WriteRegStr HKLM "${UNINSTALL_KEY}" "StartFolder" "$StartFolder"
SectionEnd

; The start folder and the office's data stay: they hold what the clerks did.
Section "Uninstall"
    SetRegView 64
    SetShellVarContext all
    Delete "$DESKTOP\${NAME}.lnk"
    SetShellVarContext current
    Delete "$DESKTOP\${NAME}.lnk"
    RMDir /r "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
