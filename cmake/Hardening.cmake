# The builds that ship (every optimised one) guard their stack frames and check the sizes of the string
# and memory functions they call, so that an overrun ends the program instead of taking it over. MinGW
# finds the checks in GCC's libssp, which -fstack-protector-strong at the link brings in, statically as
# the rest of the runtime. The sanitizers' builds go without: their own checks are finer, and fortified
# calls would pass them by. WebAssembly keeps its return addresses outside the memory a program can
# overrun, and emscripten links no stack guard: the web build goes without too.
if(EMSCRIPTEN)
  set(SETTINGS_HARDENING_FLAGS "")
  return()
endif()
set(SETTINGS_HARDENING_FLAGS -fstack-protector-strong -D_FORTIFY_SOURCE=2)
if(NOT SETTINGS_SANITIZE AND NOT SETTINGS_FUZZ)
  set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  add_compile_options("$<${optimised}:${SETTINGS_HARDENING_FLAGS}>")
  add_link_options("$<${optimised}:-fstack-protector-strong>")
endif()
