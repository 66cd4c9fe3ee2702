# Packages of the Windows program, made in its build folder with
#   cpack -G ZIP    Settings.exe in a zip, to run from anywhere
#   cpack -G NSIS   an installer into Program Files\<product> with a Start-menu entry and an
#                   uninstaller (makensis, Debian's nsis)
# The maker's and the product's names are the description's (SETTINGS_COMPANY, SETTINGS_PRODUCT). One
# folder level, not <maker>\<product>: the uninstaller removes the folder it ran from, not its parent.
set(CPACK_PACKAGE_NAME Settings)
set(CPACK_PACKAGE_VENDOR "${SETTINGS_COMPANY}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${SETTINGS_PRODUCT}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${SETTINGS_PRODUCT}")
set(CPACK_PACKAGE_EXECUTABLES Settings "${SETTINGS_PRODUCT}")

set(CPACK_NSIS_DISPLAY_NAME "${SETTINGS_PRODUCT}")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME Settings.exe)
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/app/icon/settings.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/app/icon/settings.ico")
# The program has no licence text to agree to.
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)

# Packing builds nothing: build Settings first; the unit tests are not needed for it.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
