# JSON for the command line's machine-readable output: Debian's header-only nlohmann-json3.
# Defines the target veldo_json.
add_library(veldo_json INTERFACE)
if(CMAKE_CROSSCOMPILING)
  # The cross build looks for headers only under the MinGW root; the library is headers
  # alone, so the host's copy is taken into the build folder and included from there (the
  # rest of /usr/include must stay out of a Windows build).
  find_path(VELDO_NLOHMANN_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
  if(NOT VELDO_NLOHMANN_JSON_INCLUDE)
    message(FATAL_ERROR "nlohmann/json.hpp not found: install Debian's nlohmann-json3-dev")
  endif()
  file(COPY ${VELDO_NLOHMANN_JSON_INCLUDE}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/nlohmann-json/include)
  target_include_directories(veldo_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/nlohmann-json/include)
else()
  find_package(nlohmann_json 3.9 REQUIRED)
  target_link_libraries(veldo_json INTERFACE nlohmann_json::nlohmann_json)
endif()
