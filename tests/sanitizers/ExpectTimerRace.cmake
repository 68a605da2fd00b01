# Runs the race canary (cmake -DCANARY=PATH -P ExpectTimerRace.cmake, with TSAN_OPTIONS naming
# the project's suppression file) and passes only when ThreadSanitizer reported each of its
# three races, each with the Qt library that called into our code on its stack:
#   canaryTimerCount through a QTimer handler (QtCore), canaryEventCount through the
#   window's event handler (QtWidgets), canaryImageCount through a QImage cleanup (QtGui).
if(NOT CANARY)
  message(FATAL_ERROR "CANARY (the canary executable) is not set")
endif()
execute_process(COMMAND "${CANARY}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result TIMEOUT 240)
set(all "${out}${err}")

set(missing "")
if(NOT all MATCHES "WARNING: ThreadSanitizer: data race")
  list(APPEND missing "no \"WARNING: ThreadSanitizer: data race\" at all")
endif()
foreach(race "canaryTimerCount:libQt6Core" "canaryEventCount:libQt6Widgets" "canaryImageCount:libQt6Gui")
  string(REPLACE ":" ";" parts "${race}")
  list(GET parts 0 variable)
  list(GET parts 1 library)
  # One report: from its first line to the location of the int (no '=' between them in
  # these stacks; the next report's separator and its "pid=" stop the match).
  string(REGEX MATCH "WARNING: ThreadSanitizer: data race \\(pid=[0-9]+\\)\n[^=]*Location is global '${variable}'" report "${all}")
  if(NOT report)
    list(APPEND missing "no report of the race on ${variable}")
  elseif(NOT report MATCHES "${library}\\.so" OR NOT report MATCHES "CanaryWorkerWrite")
    list(APPEND missing "the report on ${variable} does not show the worker and ${library} calling our code")
  endif()
endforeach()

if(missing)
  list(JOIN missing "; " why)
  message(FATAL_ERROR "ThreadSanitizer did not report the canary's races (${why}); exit status ${result}. "
                      "A suppression hides too much, or the build is not instrumented.\n${all}")
endif()
message(STATUS "ThreadSanitizer reported the timer, event and image races (canary exit status ${result})")
