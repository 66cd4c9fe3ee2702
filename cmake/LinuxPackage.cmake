# The Debian package of the program, made in its build folder with
#   cpack -G DEB    the program, its desktop entry, icon and metainfo under /usr, with the libraries it
#                   needs found from the binary (dpkg-shlibdeps)
# The package is named after the description's product (SETTINGS_PRODUCT), lower case.
string(TOLOWER "${SETTINGS_PRODUCT}" SETTINGS_PACKAGE)
string(REGEX REPLACE "[^a-z0-9]+" "-" SETTINGS_PACKAGE "${SETTINGS_PACKAGE}")
set(SETTINGS_MAINTAINER "Settings Program developers <developers@settingsprogram.org>")

set(CPACK_PACKAGE_NAME ${SETTINGS_PACKAGE})
set(CPACK_PACKAGE_VENDOR "${SETTINGS_COMPANY}")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SETTINGS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The first line is the synopsis; cpack indents the others, the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "set up the board with the board in hand
A photograph of the board with coloured circles over its connectors,
jumpers and LEDs; hovering a circle opens a popup that explains that
part, clicking pins it, and the menu lists every circle.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# What Debian asks of every package: its copyright and its changelog.
set(doc_folder ${CMAKE_INSTALL_DATADIR}/doc/${SETTINGS_PACKAGE})
configure_file(app/linux/debian/copyright.in ${PROJECT_BINARY_DIR}/debian/copyright @ONLY)
configure_file(app/linux/debian/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
compress_for_install(debian_changelog ${PROJECT_BINARY_DIR}/debian/changelog)
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
  DESTINATION ${doc_folder})

# Packing builds nothing: build first (the program and the compressed documents; the tests are not needed).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
