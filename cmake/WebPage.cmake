# web_page(<folder> <target> <product library> <main.cpp> <header definition>)
# The web build's program of a product, as a static folder any web server can serve: <build>/pages/<folder>/,
# apart from the build's own files (a server of it shows nothing else), with index.html (app/web/index.html),
# Settings.js and Settings.wasm, the program's icon and the font the page carries (Tahoma's free
# metric-compatible face from Debian's fonts-wine), so that nothing is fetched from anywhere else.
set(SETTINGS_WEB_FONTS /usr/share/wine/fonts/tahoma.ttf)

function(web_page folder target library main header_definition)
  set(page ${PROJECT_BINARY_DIR}/pages/${folder})
  add_executable(${target} ${main})
  target_link_libraries(${target} PRIVATE ${library} ui_web)
  target_compile_definitions(${target} PRIVATE ${header_definition})
  # The page starts the program once its fonts are in (index.html); memory grows with the windows.
  target_link_options(${target} PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME Settings SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${page})
  foreach(font ${SETTINGS_WEB_FONTS})
    if(NOT EXISTS ${font})
      message(FATAL_ERROR "${font} is missing: the web page needs Debian's fonts-wine (apt-get install fonts-wine)")
    endif()
  endforeach()
  set(icon ${PROJECT_SOURCE_DIR}/app/icon/settings-32.png)
  add_custom_command(OUTPUT ${page}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/app/web/index.html ${SETTINGS_WEB_FONTS} ${page}/
    COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${page}/icon.png
    DEPENDS ${PROJECT_SOURCE_DIR}/app/web/index.html ${SETTINGS_WEB_FONTS} ${icon}
    COMMENT "The page of products/${folder}"
    VERBATIM)
  add_custom_target(${folder}_page ALL DEPENDS ${page}/index.html)
  add_dependencies(${target} ${folder}_page)
endfunction()
