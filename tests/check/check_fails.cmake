# Runs a description checker over a broken description: it must fail and print exactly the expected
# `file:line:column: message` lines.
#   cmake -DCHECKER=<program> -DDESCRIPTION=<file.desc> -DEXPECTED=<file> -P check_fails.cmake
execute_process(COMMAND ${CHECKER} ${DESCRIPTION} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "${CHECKER} accepted ${DESCRIPTION}")
endif()
get_filename_component(name ${DESCRIPTION} NAME)
string(REPLACE "${DESCRIPTION}:" "${name}:" err "${err}")
file(READ ${EXPECTED} expected)
if(NOT err STREQUAL expected)
  message(FATAL_ERROR "${CHECKER} reported (status ${status}):\n${out}${err}\nexpected:\n${expected}")
endif()
