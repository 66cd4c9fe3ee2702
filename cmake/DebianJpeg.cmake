# libjpeg-turbo for the cross builds (Windows, WebAssembly): the same library the Linux build links,
# cross-built static with the build's toolchain from the source package of the Debian release this
# machine runs, so every platform decodes alike. The source is fetched once, at the first configure,
# through an apt configuration of the build folder's own; the machine's apt configuration is left as it
# is. debian_libjpeg_turbo() gives JPEG::JPEG, as find_package(JPEG) does on Linux; the build's toolchain
# file, handed on to the library's own configure, is all that tells the platforms apart.
include(ExternalProject)

function(debian_libjpeg_turbo)
  set(jpeg_root "${CMAKE_BINARY_DIR}/libjpeg-turbo")
  set(jpeg_source "${jpeg_root}/source")
  set(jpeg_prefix "${jpeg_root}/install")

  if(NOT EXISTS "${jpeg_source}/CMakeLists.txt")
    file(STRINGS /etc/os-release codename REGEX "^VERSION_CODENAME=")
    string(REPLACE "VERSION_CODENAME=" "" codename "${codename}")
    if(NOT codename)
      message(FATAL_ERROR "No VERSION_CODENAME in /etc/os-release: cannot tell which Debian release to fetch libjpeg-turbo from")
    endif()
    set(apt_dir "${jpeg_root}/apt")
    file(MAKE_DIRECTORY "${apt_dir}/state/lists/partial" "${apt_dir}/cache/archives/partial" "${jpeg_root}/fetch")
    file(WRITE "${apt_dir}/sources.list"
      "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian ${codename} main\n")
    set(apt_options
      -o "Dir::Etc::sourcelist=${apt_dir}/sources.list" -o "Dir::Etc::sourceparts=-"
      -o "Dir::State=${apt_dir}/state" -o "Dir::Cache=${apt_dir}/cache"
      -o "APT::Sandbox::User=root" -o "Acquire::Languages=none" -q)
    message(STATUS "Fetching libjpeg-turbo's source package from Debian ${codename}")
    execute_process(COMMAND apt-get ${apt_options} update
      RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE apt_error)
    if(NOT failed)
      execute_process(COMMAND apt-get ${apt_options} source libjpeg-turbo
        WORKING_DIRECTORY "${jpeg_root}/fetch" RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE apt_error)
    endif()
    file(GLOB unpacked LIST_DIRECTORIES true "${jpeg_root}/fetch/libjpeg-turbo-*")
    if(failed OR NOT unpacked)
      message(FATAL_ERROR "Could not fetch libjpeg-turbo's source package with apt-get source:\n${apt_error}")
    endif()
    file(RENAME "${unpacked}" "${jpeg_source}")
    file(REMOVE_RECURSE "${jpeg_root}/fetch" "${apt_dir}")
  endif()

  # Without SIMD, so no assembler is needed; the C code decodes to the same bytes. Hardened as the program
  # is, since it is linked into it (its build raises the -O2 to -O3, as it does by default).
  list(JOIN SETTINGS_HARDENING_FLAGS " " jpeg_hardening)
  ExternalProject_Add(libjpeg_turbo
    SOURCE_DIR "${jpeg_source}"
    BINARY_DIR "${jpeg_root}/build"
    INSTALL_DIR "${jpeg_prefix}"
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
               "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG ${jpeg_hardening}"
               -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR> -DENABLE_SHARED=OFF -DENABLE_STATIC=ON
               -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
    BUILD_BYPRODUCTS "${jpeg_prefix}/lib/libjpeg.a"
    UPDATE_DISCONNECTED ON)

  file(MAKE_DIRECTORY "${jpeg_prefix}/include")
  add_library(jpeg_turbo_static INTERFACE)
  target_include_directories(jpeg_turbo_static SYSTEM INTERFACE "${jpeg_prefix}/include")
  target_link_libraries(jpeg_turbo_static INTERFACE "${jpeg_prefix}/lib/libjpeg.a")
  add_dependencies(jpeg_turbo_static libjpeg_turbo)
  add_library(JPEG::JPEG ALIAS jpeg_turbo_static)
endfunction()
