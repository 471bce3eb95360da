# Cross-compiles for 32-bit Windows: a compile check that the code stays 32/64-bit clean (such programs cannot run here).
if(NOT CMAKE_SYSTEM_PROCESSOR)
    set(CMAKE_SYSTEM_PROCESSOR i686)
endif()
set(TOOLCHAIN_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
