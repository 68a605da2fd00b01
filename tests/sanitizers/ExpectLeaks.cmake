# Runs the leak canary (cmake -DCANARY=PATH -P ExpectLeaks.cmake, with LSAN_OPTIONS naming the
# project's suppression file) and passes only when LeakSanitizer reported each of its three
# leaks, each with the Qt library that called into our code on its stack:
#   1001 bytes through a QTimer handler (QtCore), 1002 through the window's event handler
#   (QtWidgets), 1003 through a QImage cleanup (QtGui).
if(NOT CANARY)
  message(FATAL_ERROR "CANARY (the canary executable) is not set")
endif()
execute_process(COMMAND "${CANARY}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result TIMEOUT 240)
set(all "${out}${err}")

set(missing "")
foreach(leak "1001:CanaryTimerLeak:libQt6Core" "1002:CanaryEventLeak:libQt6Widgets" "1003:CanaryImageLeak:libQt6Gui")
  string(REPLACE ":" ";" parts "${leak}")
  list(GET parts 0 bytes)
  list(GET parts 1 function)
  list(GET parts 2 library)
  # One report: from its first line to the blank line that ends its stack.
  string(FIND "${all}" "Direct leak of ${bytes} byte(s)" start)
  if(start EQUAL -1)
    list(APPEND missing "no report of the ${bytes} bytes of ${function}")
    continue()
  endif()
  string(SUBSTRING "${all}" ${start} -1 report)
  string(FIND "${report}" "\n\n" end)
  if(NOT end EQUAL -1)
    string(SUBSTRING "${report}" 0 ${end} report)
  endif()
  if(NOT report MATCHES "${function}" OR NOT report MATCHES "${library}\\.so")
    list(APPEND missing "the report of ${bytes} bytes does not show ${library} calling ${function}")
  endif()
endforeach()

if(missing)
  list(JOIN missing "; " why)
  message(FATAL_ERROR "LeakSanitizer did not report the canary's leaks (${why}); exit status ${result}. "
                      "A suppression hides too much, or the build is not instrumented.\n${all}")
endif()
message(STATUS "LeakSanitizer reported the timer, event and image leaks (canary exit status ${result})")
