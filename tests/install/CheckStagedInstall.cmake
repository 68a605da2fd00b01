# Installs a build tree into a fresh folder (`cmake --install BUILD_DIR --prefix STAGE`)
# and checks that every installed piece landed where the layout says, then removes it.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DSCRATCH_DIR=... -DGUI=ON|OFF
#         -DEXTRA_FILES=a|b|... -DMAN_FILES=a|b|... -P CheckStagedInstall.cmake
foreach(variable BUILD_DIR SCRATCH_DIR)
  if(NOT ${variable})
    message(FATAL_ERROR "${variable} not given")
  endif()
endforeach()

string(RANDOM LENGTH 8 suffix)
set(stage ${SCRATCH_DIR}/install-${suffix})
file(REMOVE_RECURSE ${stage})

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${stage}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  file(REMOVE_RECURSE ${stage})
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(expected
  bin/veldo-link
  bin/veldo-sim
  share/veldo-link/FirmwareInformation.txt
  share/veldo-link/FirmwareInformation_de.txt
  share/veldo-link/FirmwareInformation_zh_CN.txt
  share/veldo-link/FirmwareInformation_zh_TW.txt
  share/veldo-link/FirmwareInformation_ja.txt
  share/veldo-link/FirmwareInformation_fr.txt
  share/veldo-link/FirmwareInformation_es.txt
  share/veldo-link/FirmwareInformation_it.txt
  share/veldo-link/config.ini
  lib/udev/rules.d/60-veldo-link.rules)
set(executables bin/veldo-link bin/veldo-sim)
if(GUI)
  list(APPEND expected bin/Dravolen_Setup)
  list(APPEND executables bin/Dravolen_Setup)
endif()
# The launcher, metainfo, icons and completion, and the man pages the build made (none
# from help2man when it is not installed): "|" between them.
string(REPLACE "|" ";" extra_files "${EXTRA_FILES}")
string(REPLACE "|" ";" man_files "${MAN_FILES}")
list(APPEND expected ${extra_files} ${man_files})

set(missing "")
foreach(file ${expected})
  if(NOT EXISTS ${stage}/${file} OR IS_DIRECTORY ${stage}/${file})
    string(APPEND missing "  ${file}\n")
  endif()
endforeach()
foreach(file ${executables})
  if(EXISTS ${stage}/${file})
    file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${stage}/${file} RESOLVED_DEPENDENCIES_VAR ignored
         UNRESOLVED_DEPENDENCIES_VAR unresolved)
    if(unresolved)
      string(APPEND missing "  ${file} needs libraries not found: ${unresolved}\n")
    endif()
  endif()
endforeach()

# No update file anywhere: the Firmware folder is there and empty (the samples in
# res/Firmware are made up and stay in the build tree), and the information file says
# where the user's own files go on each system.
file(GLOB_RECURSE update_files RELATIVE ${stage} ${stage}/*)
list(FILTER update_files INCLUDE REGEX "\\.([mM][mM][cC]|[xX][uU][pP])$")
if(update_files)
  string(APPEND missing "  update files installed: ${update_files}\n")
endif()
set(firmware_folder ${stage}/share/veldo-link/Firmware)
file(GLOB firmware_folder_entries ${firmware_folder}/*)
if(NOT IS_DIRECTORY ${firmware_folder} OR firmware_folder_entries)
  string(APPEND missing "  share/veldo-link/Firmware as an empty folder (holds '${firmware_folder_entries}')\n")
endif()
# Each language's information file says it too.
foreach(name FirmwareInformation.txt FirmwareInformation_de.txt FirmwareInformation_zh_CN.txt
             FirmwareInformation_zh_TW.txt FirmwareInformation_ja.txt FirmwareInformation_fr.txt FirmwareInformation_es.txt FirmwareInformation_it.txt)
  set(information ${stage}/share/veldo-link/${name})
  if(EXISTS ${information})
    file(READ ${information} information_text)
    foreach(folder "~/.local/share/veldo-link/Firmware" "%APPDATA%\\veldo-link\\Firmware")
      string(FIND "${information_text}" "${folder}" position)
      if(position EQUAL -1)
        string(APPEND missing "  ${name} naming the user's firmware folder ${folder}\n")
      endif()
    endforeach()
  endif()
endforeach()

# Nothing lands outside the prefix, and the installed command line runs.
file(READ ${BUILD_DIR}/install_manifest.txt manifest)
string(REPLACE "\n" ";" manifest "${manifest}")
foreach(file ${manifest})
  string(FIND "${file}" "${stage}/" position)
  if(file AND NOT position EQUAL 0)
    string(APPEND missing "  installed outside the prefix: ${file}\n")
  endif()
endforeach()
execute_process(COMMAND ${stage}/bin/veldo-link --help RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL 0)
  string(APPEND missing "  ${stage}/bin/veldo-link --help ended with ${result}\n")
endif()

file(REMOVE_RECURSE ${stage})
if(missing)
  message(FATAL_ERROR "The staged install is not as expected:\n${missing}")
endif()
message(STATUS "The staged install holds every expected file")
