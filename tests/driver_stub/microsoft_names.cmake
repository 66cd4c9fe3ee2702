# Turns the exports GNU's linker wrote (GNU=, "Name@N @ordinal" lines) into a .def file (OUT=) that exports
# each as Microsoft's compiler names it, "_Name@N". Undecorated names stay as they are.
file(STRINGS "${GNU}" lines)
set(def "EXPORTS\n")
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]+([A-Za-z_][A-Za-z0-9_]*)(@[0-9]+)?")
    if(CMAKE_MATCH_2)
      string(APPEND def "    _${CMAKE_MATCH_1}${CMAKE_MATCH_2} = ${CMAKE_MATCH_1}${CMAKE_MATCH_2}\n")
    else()
      string(APPEND def "    ${CMAKE_MATCH_1}\n")
    endif()
  endif()
endforeach()
file(WRITE "${OUT}" "${def}")
