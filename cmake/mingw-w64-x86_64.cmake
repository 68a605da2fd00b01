# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64).
# The core uses std::thread and std::mutex, so the "-posix" thread-model compilers are
# used; their runtime (libgcc, libstdc++, winpthread) is linked in statically, so the
# .exe runs on Windows and under Wine without DLLs beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELDO_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELDO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELDO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VELDO_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VELDO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -static takes winpthread as a static library too (it has no -static-... switch of its own).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Programs built here run under Wine: try_run and tests can use it as the emulator.
find_program(VELDO_WINE NAMES wine wine64)
if(VELDO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELDO_WINE})
endif()
