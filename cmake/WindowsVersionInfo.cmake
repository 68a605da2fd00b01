# veldo_add_version_info(TARGET DESCRIPTION): gives a Windows program the version information
# of res/windows/VersionInfo.rc.in (product, company, version, DESCRIPTION), which Explorer
# shows in the file's properties and installers and support staff read.
function(veldo_add_version_info target description)
  enable_language(RC)
  # The copyright line of the Debian copyright file, as the Windows LICENSE.txt has it.
  set(VELDO_RC_COPYRIGHT "Dravolen Racing")
  file(STRINGS ${PROJECT_SOURCE_DIR}/dist/linux/copyright holder REGEX "^Copyright: " LIMIT_COUNT 1)
  if(holder MATCHES "^Copyright: *(.+)$")
    set(VELDO_RC_COPYRIGHT "${CMAKE_MATCH_1}")
  endif()
  set(VELDO_RC_NAME ${target})
  set(VELDO_RC_DESCRIPTION "${description}")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/res/windows/VersionInfo.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
