# Runs the icon generator into an empty folder and checks that it writes exactly the committed files,
# byte for byte, so the committed icon can always be drawn again.
# -DGENERATOR=<appicon> -DEXPECTED=<committed folder> -DOUT=<scratch folder>
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${GENERATOR}" "${OUT}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${GENERATOR} failed: ${failed}")
endif()
file(GLOB written RELATIVE "${OUT}" "${OUT}/*")
file(GLOB committed RELATIVE "${EXPECTED}" "${EXPECTED}/*")
if(NOT written STREQUAL committed)
  message(FATAL_ERROR "The generator writes [${written}] but [${committed}] are committed in ${EXPECTED}")
endif()
foreach(name IN LISTS written)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${name}" "${EXPECTED}/${name}"
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${name} differs from the committed ${EXPECTED}/${name}")
  endif()
endforeach()
