# add_settings_product(<folder> TARGET <program target> SOURCES <files...> [RESOURCES <files...>] [PACKAGED])
# Builds a `Settings` program for the product in products/<folder>: the main window's code (SOURCES; its
# template.h declares TMainForm, derived from TProductForm in products/productform.h) with its
# description template.desc and its pictures (RESOURCES) compiled in, so that the program reads no file. The library <folder>_product
# holds the product for its tests. Before the program is linked the build checks the description with the
# program's own reader, classes, pictures and handler names (<folder>_check, built for the build machine
# only: a cross build relies on the native build's check of the same files). PACKAGED marks the program
# that the packages install; it is <build>/app/Settings, where the scripts find it, and any other
# product's program is <build>/products/<folder>/Settings. Each product is listed in the build's index
# <build>/products.txt, which the run script and the end-to-end tests read: a line per product with its
# folder, its program's target and the program, separated by tabs. Each product with real windows gets the
# end-to-end test e2e_product_<folder> (tests/e2e/test_product.py), which checks what its description
# promises. The web build makes each product a static page instead (cmake/WebPage.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/WebPage.cmake)

function(add_settings_product folder)
  cmake_parse_arguments(ARG "PACKAGED" "TARGET" "SOURCES;RESOURCES" ${ARGN})
  set(description ${CMAKE_CURRENT_SOURCE_DIR}/template.desc)
  set(library ${folder}_product)
  add_library(${library} STATIC ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/products/template.cpp)
  target_link_libraries(${library} PUBLIC product_form)
  embed_resources(${library} FUNCTION RegisterTemplateResources FILES ${description} ${ARG_RESOURCES})
  set(header_definition SETTINGS_PRODUCT_HEADER="products/${folder}/template.h")

  if(NOT CMAKE_CROSSCOMPILING)
    add_executable(${folder}_check ${PROJECT_SOURCE_DIR}/app/check_description.cpp)
    target_link_libraries(${folder}_check PRIVATE ${library} ui_headless)
    target_compile_definitions(${folder}_check PRIVATE ${header_definition})
    set(checked ${CMAKE_CURRENT_BINARY_DIR}/template.desc.checked)
    add_custom_command(OUTPUT ${checked}
      COMMAND ${folder}_check ${description}
      COMMAND ${CMAKE_COMMAND} -E touch ${checked}
      DEPENDS ${folder}_check ${description}
      COMMENT "Checking products/${folder}/template.desc"
      VERBATIM)
    add_custom_target(${folder}_description ALL DEPENDS ${checked})
  endif()

  set(main ${PROJECT_SOURCE_DIR}/app/main.cpp)
  if(WIN32)
    # Resources: the icon, a version resource with the description's maker and product, and the manifest.
    product_names(${description} SETTINGS_COMPANY SETTINGS_PRODUCT)
    set(SETTINGS_ICON ${PROJECT_SOURCE_DIR}/app/icon/settings.ico)
    set(SETTINGS_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/settings.manifest)
    windows_manifest(${SETTINGS_MANIFEST} "${SETTINGS_COMPANY}" "${SETTINGS_PRODUCT}")
    configure_file(${PROJECT_SOURCE_DIR}/app/windows/settings.rc.in settings.rc @ONLY)
    # The resource compiler reports no dependencies of its own.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/settings.rc PROPERTIES
      OBJECT_DEPENDS "${SETTINGS_ICON};${SETTINGS_MANIFEST};${PROJECT_SOURCE_DIR}/ui/ws/win32/appicon.h")
    add_executable(${ARG_TARGET} WIN32 ${main} ${CMAKE_CURRENT_BINARY_DIR}/settings.rc)
    target_link_libraries(${ARG_TARGET} PRIVATE ${library} ui_win32)
    # The linker's map beside the program, which is stripped: what it took from the libraries and for
    # which symbol, so that a test can tell that the hardening's checks are linked in.
    target_link_options(${ARG_TARGET} PRIVATE "LINKER:-Map=$<TARGET_FILE:${ARG_TARGET}>.map")
    if(ARG_PACKAGED)
      # The install folder holds the program alone, as its packages do.
      install(TARGETS ${ARG_TARGET} RUNTIME DESTINATION .)
    endif()
  elseif(SETTINGS_WITH_QT)
    add_executable(${ARG_TARGET} ${main})
    target_link_libraries(${ARG_TARGET} PRIVATE ${library} ui_qt6)
    target_compile_definitions(${ARG_TARGET} PRIVATE SETTINGS_APP_ID="${SETTINGS_APP_ID}")
    # The icon every window shows, at the two sizes a window manager asks for.
    embed_resources(${ARG_TARGET} FUNCTION RegisterWindowIconResources
      FILES ${PROJECT_SOURCE_DIR}/app/icon/settings-16.png ${PROJECT_SOURCE_DIR}/app/icon/settings-32.png)
    if(ARG_PACKAGED)
      install(TARGETS ${ARG_TARGET} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
    add_test(NAME e2e_product_${folder} COMMAND python3 -m unittest -v test_product
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/e2e)
    # The board simulator stands in for the driver library of a product that lists its cards.
    set_tests_properties(e2e_product_${folder} PROPERTIES LABELS e2e RUN_SERIAL TRUE TIMEOUT 300
      ENVIRONMENT "SETTINGS_PRODUCTS=${PROJECT_BINARY_DIR}/products.txt;PRODUCT=${CMAKE_CURRENT_SOURCE_DIR};ZORNIX_SIMULATOR=$<TARGET_FILE:zornix_simulator>;SCREENSHOT_DIR=${PROJECT_BINARY_DIR}/e2e-screenshots/product-${folder};PYTHONDONTWRITEBYTECODE=1")
  elseif(EMSCRIPTEN)
    # A static page: pages/<folder>/ holds index.html, the program's .js and .wasm, the font and the icon.
    web_page(${folder} ${ARG_TARGET} ${library} ${main} "${header_definition}")
    return()
  else()
    return()
  endif()
  if(NOT TARGET settings_products)
    add_custom_target(settings_products)
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/products.txt
      CONTENT "$<JOIN:$<GENEX_EVAL:$<TARGET_PROPERTY:settings_products,PRODUCTS>>,\n>\n")
  endif()
  set_property(TARGET settings_products APPEND PROPERTY PRODUCTS
    "${CMAKE_CURRENT_SOURCE_DIR}\t${ARG_TARGET}\t$<TARGET_FILE:${ARG_TARGET}>")
  set_target_properties(${ARG_TARGET} PROPERTIES OUTPUT_NAME Settings)
  if(ARG_PACKAGED)
    set_target_properties(${ARG_TARGET} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/app)
  endif()
  target_compile_definitions(${ARG_TARGET} PRIVATE ${header_definition})
  if(TARGET ${folder}_description)
    add_dependencies(${ARG_TARGET} ${folder}_description)
  endif()
endfunction()

# windows_manifest(<file> <company> <product>): writes the program's manifest for the build's processor
# (the themed common controls 6, the user's rights, the systems it supports, aware of each monitor's scale).
function(windows_manifest file company product)
  string(REGEX REPLACE "[^A-Za-z0-9]" "" SETTINGS_COMPANY_ID "${company}")
  set(SETTINGS_PRODUCT "${product}")
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    set(SETTINGS_ARCHITECTURE amd64)
  else()
    set(SETTINGS_ARCHITECTURE x86)
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/app/windows/settings.manifest.in ${file} @ONLY)
endfunction()
