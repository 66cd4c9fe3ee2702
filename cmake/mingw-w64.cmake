# Shared part of the Windows cross toolchains; the including file sets MINGW_TRIPLET and MINGW_WINE.
# The posix variants of the MinGW compilers carry std::thread; libstdc++, libgcc and winpthread are
# linked in statically so a program runs on its own, without the compiler's DLLs beside it.
set(CMAKE_SYSTEM_NAME Windows)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR ${MINGW_TRIPLET})
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The linker leaves out the sections nothing refers to (in the runtime's objects, mostly data nothing
# reads); scripts/test.sh checks the release's size. Compiling each function and variable into a section
# of its own (-ffunction-sections -fdata-sections), ours or libjpeg-turbo's, left out nothing more.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--gc-sections")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -Wl,--gc-sections")

# Test programs run under Wine, in a prefix of the build's own so the user's is never touched.
set(CMAKE_CROSSCOMPILING_EMULATOR
    /usr/bin/env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all ${MINGW_WINE})
