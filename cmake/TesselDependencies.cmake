# Imported targets for zlib (mingw-w64 package) and the cross-built libpng and libjpeg.
option(TESSEL_COMPILE_CHECK_ONLY "Compile the library only (the 32-bit check): headers, no libraries" OFF)
if(TESSEL_COMPILE_CHECK_ONLY)
    foreach(name zlib png jpeg)
        add_library(Tessel::${name} INTERFACE IMPORTED)
        set_target_properties(Tessel::${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${TESSEL_DEPS_PREFIX}/include)
    endforeach()
    return()
endif()

find_library(TESSEL_ZLIB NAMES libz.a z REQUIRED)
find_library(TESSEL_PNG NAMES libpng16.a png16 PATHS ${TESSEL_DEPS_PREFIX}/lib NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_library(TESSEL_JPEG NAMES libjpeg.a jpeg PATHS ${TESSEL_DEPS_PREFIX}/lib NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

add_library(Tessel::zlib STATIC IMPORTED)
set_target_properties(Tessel::zlib PROPERTIES IMPORTED_LOCATION ${TESSEL_ZLIB})

add_library(Tessel::png STATIC IMPORTED)
set_target_properties(Tessel::png PROPERTIES
    IMPORTED_LOCATION ${TESSEL_PNG}
    INTERFACE_INCLUDE_DIRECTORIES ${TESSEL_DEPS_PREFIX}/include
    INTERFACE_LINK_LIBRARIES Tessel::zlib)

add_library(Tessel::jpeg STATIC IMPORTED)
set_target_properties(Tessel::jpeg PROPERTIES
    IMPORTED_LOCATION ${TESSEL_JPEG}
    INTERFACE_INCLUDE_DIRECTORIES ${TESSEL_DEPS_PREFIX}/include)
