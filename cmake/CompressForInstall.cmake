# compress_for_install(<target> <file>...): makes <file>.gz of each file, compressed as Debian asks for
# documentation (gzip -9 without the name and time stamp, so every build gives the same bytes), through
# <target>, which is part of the default build.
function(compress_for_install target)
  set(compressed "")
  foreach(file IN LISTS ARGN)
    add_custom_command(OUTPUT ${file}.gz COMMAND gzip -n -9 -f -k ${file} DEPENDS ${file} VERBATIM)
    list(APPEND compressed ${file}.gz)
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${compressed})
endfunction()
