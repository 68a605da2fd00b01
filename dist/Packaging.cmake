# The Debian package (scripts/package: configure with -DCMAKE_INSTALL_PREFIX=/usr, build,
# then `cpack -G DEB` in the build tree). It holds everything `cmake --install` installs,
# plus the copyright file and changelog Debian asks of every package.
set(VELDO_PACKAGE_NAME veldo-link)
set(VELDO_MAINTAINER "VELDO USB Link developers <veldo-link@dravolenracing.example>")

# The package's version has no Debian revision: it is built from this source as is (a
# native package), so its changelog is changelog.gz, not changelog.Debian.gz.
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/linux/changelog > ${changelog}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/linux/changelog
  COMMENT "Package changelog")
add_custom_target(veldo_package_changelog ALL DEPENDS ${changelog})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/linux/copyright ${changelog}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${VELDO_PACKAGE_NAME})
# What lintian reports wrongly of this package, each with its reason.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/linux/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${VELDO_PACKAGE_NAME})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VELDO_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Dravolen Racing")
set(CPACK_PACKAGE_CONTACT ${VELDO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "firmware updater for VELDO ESCs and their program card")
set(CPACK_PACKAGE_DESCRIPTION
  "VELDO USB Link finds the VELDO USB Link adapter among the serial ports,\n"
  "identifies the VELDO ESC or program card behind it and rewrites its\n"
  "firmware from .mmc (ESC) or .xup (program card) update files.\n"
  "\n"
  "The package holds the window program Dravolen_Setup, the command line\n"
  "veldo-link, the device simulator veldo-sim and a udev rule that lets the\n"
  "logged-in user open the adapter and keeps ModemManager away from it.\n"
  "It holds no firmware: the user downloads the files for their device from\n"
  "its manufacturer (FirmwareInformation.txt says where they go).")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installs with DESTDIR and the configured prefix (/usr), so the udev rule lands in
# udev's own folder (bookworm: /lib/udev/rules.d) rather than below the prefix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)

# lintian (bookworm) reports no errors and no warnings; what it says at info level:
# - binary-has-unneeded-section .comment: CPack's strip leaves the compiler's .comment
#   note; harmless (a few hundred bytes).
# - package-contains-documentation-outside-usr-share-doc FirmwareInformation.txt (and each
#   translation, FirmwareInformation_de.txt, ...): it is not documentation but data the
#   window reads and shows, so it stays in share/veldo-link.
# - spelling-error-in-binary "Addd" in Dravolen_Setup: bytes inside a compiled-in PNG, not
#   a text.
# - package-contains-empty-directory usr/share/veldo-link/Firmware/: the Firmware folder
#   ships empty on purpose (no update files in any package).

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VELDO_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.dravolenracing.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the window is drawn with, beside what dpkg-shlibdeps finds (appended to these):
# Liberation Sans for its Arial (the same metrics, so the texts fit their boxes), DejaVu Sans
# for "MS Shell Dlg" (fontconfig's default sans-serif face) and Noto Sans CJK for its Chinese
# texts, in Simplified and Traditional Chinese and in Japanese. Without them a clean system
# draws the Chinese menus as empty boxes and cuts "Change Firmware" short.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

include(CPack)
