# The committed vocabulary is what the description checker prints today, so it never falls behind the
# registered classes.
#   cmake -DCHECKER=<program> -DEXPECTED=<docs/vocabulary.txt> -P vocabulary_current.cmake
execute_process(COMMAND ${CHECKER} --vocabulary RESULT_VARIABLE status OUTPUT_VARIABLE printed ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CHECKER} --vocabulary failed (status ${status}): ${err}")
endif()
file(READ ${EXPECTED} committed)
if(NOT printed STREQUAL committed)
  message(FATAL_ERROR "${EXPECTED} differs from what the checker prints; write it again with\n"
    "  ${CHECKER} --vocabulary > ${EXPECTED}")
endif()
