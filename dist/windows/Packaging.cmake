# The Windows installer (NSIS) and the portable zip, both of the install folder
# (scripts/package --windows runs `cpack -G "NSIS;ZIP"` in the cross build's tree):
#   VELDO-USB-Link-VERSION-win64-setup.exe   installs into Program Files for every user, with a
#                                            Start-menu shortcut and an Add/Remove programs entry
#   VELDO-USB-Link-VERSION-win64.zip         the same folder, to unpack anywhere
set(VELDO_PACKAGE_FILE_BASE "VELDO-USB-Link-${PROJECT_VERSION}-win64")

set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_PACKAGE_NAME ${VELDO_PRODUCT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Dravolen Racing")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "firmware updater for VELDO ESCs and their program card")
set(CPACK_PACKAGE_FILE_NAME ${VELDO_PACKAGE_FILE_BASE})
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${VELDO_PRODUCT_NAME})
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${VELDO_PRODUCT_NAME})
set(CPACK_RESOURCE_FILE_LICENSE ${VELDO_WINDOWS_LICENSE})
set(CPACK_STRIP_FILES ON)
# Values reach the NSIS script as written here (quotes and backslashes included).
set(CPACK_VERBATIM_VARIABLES ON)
# The installer gets its own file name (the zip keeps the plain one and unpacks into a
# folder of that name).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/CPackProjectConfig.cmake)

# A 64-bit, Unicode installer: the program is 64-bit only, and a 64-bit-only Wine can start
# it (the default 32-bit one it cannot). After a successful uninstall the vendor's registry
# key goes too when nothing else of ours is left in it (the uninstaller removes only the
# product's key below it).
#
# setup.exe and Uninstall.exe carry version information (Explorer's Properties > Details) as
# the programs do, each with its own description ("... Setup", "... Uninstaller"). The mutex is the one the window holds while it runs (app/main.cpp): the
# installer and the uninstaller ask for the window to be closed first (NSIS.template.in).
set(version4 ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
string(JOIN "\n" CPACK_NSIS_DEFINES
  "Target amd64-unicode"
  "!include FileFunc.nsh"
  "!define VELDO_RUNNING_MUTEX \"Global\\DravolenRacing.VeldoUsbLink.Running\""
  "VIProductVersion ${version4}"
  "VIFileVersion ${version4}"
  "VIAddVersionKey /LANG=1033 ProductName \"${VELDO_PRODUCT_NAME}\""
  "VIAddVersionKey /LANG=1033 ProductVersion ${PROJECT_VERSION}"
  "VIAddVersionKey /LANG=1033 CompanyName \"Dravolen Racing\""
  "VIAddVersionKey /LANG=1033 FileDescription \"${VELDO_PRODUCT_NAME} ${PROJECT_VERSION} Setup\""
  "VIAddVersionKey /LANG=1033 FileVersion ${PROJECT_VERSION}"
  "VIAddVersionKey /LANG=1033 LegalCopyright \"Copyright ${VELDO_COPYRIGHT_HOLDER}\""
  # makensis gives Uninstall.exe the installer's version resource; its description is
  # rewritten before it goes into the installer (describe-uninstaller.py says how).
  "!uninstfinalize 'python3 \"${CMAKE_CURRENT_SOURCE_DIR}/describe-uninstaller.py\" \"%1\" \"${VELDO_PRODUCT_NAME} Uninstaller\"' = 0"
  "Function un.onUninstSuccess"
  "  DeleteRegKey /ifempty SHCTX \"Software\\Dravolen Racing\""
  "FunctionEnd")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# The version in the wizard's title bar and on its welcome and finish pages ("Welcome to
# VELDO USB Link 2.4.0 Setup"), and in the line under every page instead of NSIS's own.
set(CPACK_NSIS_PACKAGE_NAME "${VELDO_PRODUCT_NAME} ${PROJECT_VERSION}")
# The Start-menu folder keeps the plain name (it would take the wizard's name by default).
string(APPEND CPACK_NSIS_DEFINES "\n!define MUI_STARTMENUPAGE_DEFAULTFOLDER \"${VELDO_PRODUCT_NAME}\"")
set(CPACK_NSIS_DISPLAY_NAME ${VELDO_PRODUCT_NAME})
# BrandingText goes in with the defines: CPack's CPACK_NSIS_BRANDING_TEXT always adds a /TRIM
# option, which makensis refuses when it runs on Linux.
string(APPEND CPACK_NSIS_DEFINES "\nBrandingText \"${VELDO_PRODUCT_NAME} ${PROJECT_VERSION}\"")
# The project's copy of CPack's template (what it changes is said at its top), and the texts
# it adds in each of the wizard's languages ("Run VELDO USB Link" on the Finish page among them).
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR})
set(CPACK_VELDO_INSTALLER_TEXTS ${CMAKE_CURRENT_SOURCE_DIR}/InstallerTexts.nsh)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/res/icon/128.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/res/icon/128.ico)
# The wizard's pictures are the product's own (tools/artwork draws them): the tall one beside
# the welcome and finish pages, the small one in the other pages' header, the uninstaller's
# included.
set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${PROJECT_SOURCE_DIR}/res/installer/wizard.bmp)
set(CPACK_NSIS_MUI_HEADERIMAGE ${PROJECT_SOURCE_DIR}/res/installer/header.bmp)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# A new version replaces an installed one (its uninstaller runs first, silently under /S).
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The Start-menu shortcut opens the window, with its icon (the executable's own, 128.ico);
# Add/Remove programs shows the same icon. The programs sit in the top folder, beside
# their data.
if(TARGET Dravolen_Setup)
  set(shortcut "$SMPROGRAMS\\$STARTMENU_FOLDER\\${VELDO_PRODUCT_NAME}.lnk")
  set(program "$INSTDIR\\Dravolen_Setup.exe")
  set(CPACK_NSIS_CREATE_ICONS_EXTRA "  CreateShortCut \"${shortcut}\" \"${program}\" \"\" \"${program}\" 0")
  set(CPACK_NSIS_DELETE_ICONS_EXTRA "  Delete \"$SMPROGRAMS\\$MUI_TEMP\\${VELDO_PRODUCT_NAME}.lnk\"")
  set(CPACK_NSIS_INSTALLED_ICON_NAME Dravolen_Setup.exe)
  # The Finish page offers to start the window ("Run VELDO USB Link", InstallerTexts.nsh).
  set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
  set(CPACK_NSIS_MUI_FINISHPAGE_RUN Dravolen_Setup.exe)
  string(APPEND CPACK_NSIS_DEFINES "\n!define MUI_FINISHPAGE_RUN_TEXT \"$(VELDO_RUN)\"")
endif()
# Add/Remove programs also shows where the program is and how much room it takes (KiB,
# counted after the install).
set(uninstall_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${VELDO_PRODUCT_NAME}")
string(JOIN "\n" CPACK_NSIS_EXTRA_INSTALL_COMMANDS
  "  CreateDirectory \"$INSTDIR\\Firmware\""
  "  WriteRegStr SHCTX \"${uninstall_key}\" \"InstallLocation\" \"$INSTDIR\""
  "  \${GetSize} \"$INSTDIR\" \"/S=0K\" $0 $1 $2"
  "  IntFmt $0 \"0x%08X\" $0"
  "  WriteRegDWORD SHCTX \"${uninstall_key}\" \"EstimatedSize\" \"$0\"")
# The empty Firmware folder is made by the installer (NSIS leaves empty folders out) and
# removed by the uninstaller only when still empty: files a user put there stay.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "  RMDir \"$INSTDIR\\Firmware\"")
set(CPACK_NSIS_URL_INFO_ABOUT ${VELDO_SOURCE_URL})
set(CPACK_NSIS_HELP_LINK ${VELDO_SOURCE_URL})

include(CPack)
