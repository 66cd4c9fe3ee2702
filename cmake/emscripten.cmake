# WebAssembly with Debian's emscripten. Two things of this machine's node (not Debian's, and newer than the
# one emscripten's glue expects) are set right here: it does not look for modules where Debian keeps the
# ones em++ runs when it links, so NODE_PATH names them, in this configure's checks and through the
# launchers at build time; and a configure check's program run under node (try_run, as libjpeg-turbo's
# type sizes are found) must load its .wasm from the file, not through node's fetch.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env NODE_PATH=/usr/share/nodejs node --no-experimental-fetch)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(ENV{NODE_PATH} /usr/share/nodejs)
foreach(lang C CXX)
  set(CMAKE_${lang}_COMPILER_LAUNCHER /usr/bin/env NODE_PATH=/usr/share/nodejs)
  set(CMAKE_${lang}_LINKER_LAUNCHER /usr/bin/env NODE_PATH=/usr/share/nodejs)
endforeach()
# The program reports its errors by exceptions, which emscripten leaves uncaught unless told: WebAssembly's
# own, which cost nothing until one is thrown (JavaScript's way sends every call that may throw through a
# JavaScript wrapper, slowing the start several times over).
set(CMAKE_CXX_FLAGS_INIT -fwasm-exceptions)
set(CMAKE_EXE_LINKER_FLAGS_INIT -fwasm-exceptions)
