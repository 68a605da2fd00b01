# The window's languages besides English: res/translations/veldo_LANG.ts compiled with
# Debian's lrelease (qt6-l10n-tools), and Qt's own translation of its dialogs and buttons
# (qtbase_LANG.qm from Debian's qt6-translations-l10n), both compiled into the program as
# ":/i18n/veldo_LANG.qm" and ":/i18n/qtbase_LANG.qm". The Windows build takes the same
# files: a .qm file is the same on every system.
set(VELDO_WINDOW_LANGUAGES de zh_CN zh_TW ja fr es it)

function(veldo_add_translations target)
  find_program(VELDO_LRELEASE NAMES lrelease lrelease-qt6 PATHS /usr/lib/qt6/bin NO_CMAKE_FIND_ROOT_PATH)
  if(NOT VELDO_LRELEASE)
    message(FATAL_ERROR "lrelease is missing: install qt6-l10n-tools (scripts/run does)")
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/i18n)
  file(MAKE_DIRECTORY ${dir})
  set(files)
  foreach(language IN LISTS VELDO_WINDOW_LANGUAGES)
    set(ts ${PROJECT_SOURCE_DIR}/res/translations/veldo_${language}.ts)
    set(qm ${dir}/veldo_${language}.qm)
    add_custom_command(OUTPUT ${qm}
      COMMAND ${VELDO_LRELEASE} -silent ${ts} -qm ${qm}
      DEPENDS ${ts}
      COMMENT "Translation veldo_${language}.qm"
      VERBATIM)
    find_file(VELDO_QTBASE_QM_${language} qtbase_${language}.qm PATHS /usr/share/qt6/translations
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT VELDO_QTBASE_QM_${language})
      message(FATAL_ERROR "qtbase_${language}.qm is missing: install qt6-translations-l10n (scripts/run does)")
    endif()
    configure_file(${VELDO_QTBASE_QM_${language}} ${dir}/qtbase_${language}.qm COPYONLY)
    list(APPEND files ${qm} ${dir}/qtbase_${language}.qm)
  endforeach()
  qt_add_resources(${target} "veldo_translations" PREFIX "/i18n" BASE ${dir} FILES ${files})
endfunction()
