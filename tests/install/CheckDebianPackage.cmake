# Makes the Debian package of a build tree with CPack (its CPackConfig.cmake, as
# scripts/package does) into a fresh folder and checks what it would put on a machine:
# no update file (.mmc, .xup) anywhere, an empty Firmware folder and the information file
# beside it. Then removes the folder.
#   cmake -DBUILD_DIR=... -DSCRATCH_DIR=... -DCPACK=path/to/cpack -P CheckDebianPackage.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable BUILD_DIR SCRATCH_DIR CPACK)
  if(NOT ${variable})
    message(FATAL_ERROR "${variable} not given")
  endif()
endforeach()
find_program(DPKG_DEB dpkg-deb REQUIRED)

string(RANDOM LENGTH 8 suffix)
set(out ${SCRATCH_DIR}/deb-${suffix})
file(REMOVE_RECURSE ${out})
file(MAKE_DIRECTORY ${out})

# dpkg-shlibdeps (dpkg-dev) is left out: the dependencies are not what is checked here.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR
                        ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${out}
                        -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB debs ${out}/*.deb)
if(NOT result EQUAL 0 OR NOT debs)
  file(REMOVE_RECURSE ${out})
  message(FATAL_ERROR "cpack -G DEB made no package (${result}):\n${output}")
endif()
list(GET debs 0 deb)
execute_process(COMMAND ${DPKG_DEB} --contents ${deb}
                RESULT_VARIABLE result OUTPUT_VARIABLE listing ERROR_VARIABLE error)
file(REMOVE_RECURSE ${out})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --contents failed (${result}): ${error}")
endif()

# One line a member: "drwxr-xr-x root/root 0 DATE TIME ./usr/share/veldo-link/Firmware/".
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(paths "")
foreach(line IN LISTS lines)
  if(line MATCHES " (\\./[^ ].*)$")
    list(APPEND paths "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(problems "")
set(update_files ${paths})
list(FILTER update_files INCLUDE REGEX "\\.([mM][mM][cC]|[xX][uU][pP])$")
if(update_files)
  string(APPEND problems "  update files in the package: ${update_files}\n")
endif()
# The data folder is PREFIX/share/veldo-link: /usr for scripts/package, the build's own
# prefix (/usr/local by default) for a test build.
set(information ${paths})
list(FILTER information INCLUDE REGEX "^\\./(.+/)?share/veldo-link/FirmwareInformation\\.txt$")
if(NOT information)
  string(APPEND problems "  share/veldo-link/FirmwareInformation.txt missing\n")
else()
  string(REGEX REPLACE "/FirmwareInformation\\.txt$" "" data "${information}")
  if(NOT "${data}/Firmware/" IN_LIST paths)
    string(APPEND problems "  ${data}/Firmware/ missing\n")
  endif()
  foreach(language de zh_CN zh_TW ja fr es it)
    if(NOT "${data}/FirmwareInformation_${language}.txt" IN_LIST paths)
      string(APPEND problems "  ${data}/FirmwareInformation_${language}.txt missing\n")
    endif()
  endforeach()
  set(in_firmware ${paths})
  list(FILTER in_firmware INCLUDE REGEX "^${data}/Firmware/.")
  if(in_firmware)
    string(APPEND problems "  the Firmware folder is not empty: ${in_firmware}\n")
  endif()
endif()

if(problems)
  message(FATAL_ERROR "${deb} is not as expected:\n${problems}")
endif()
list(LENGTH paths count)
message(STATUS "The Debian package (${count} members) holds no update file and an empty Firmware folder")
