# Cross-compiling for 64-bit Windows with Debian's mingw-w64, runtime linked
# statically so the programs need no DLLs; CTest runs them under Wine.
# VANTREL_MINGW_THREADS picks the compiler's thread model: win32 (the
# default) for the program, which uses no threads and so takes no
# winpthread into its file; posix for GoogleTest, which needs std::mutex.
if(NOT VANTREL_MINGW_THREADS)
  set(VANTREL_MINGW_THREADS win32)
endif()
set(VANTREL_MINGW_THREADS "${VANTREL_MINGW_THREADS}" CACHE STRING "mingw-w64 thread model: win32 or posix")
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-${VANTREL_MINGW_THREADS})
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-${VANTREL_MINGW_THREADS})
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Each function and object in a section of its own, so the linker drops
# what nothing uses (of the pictures, the two the resources carry).
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--gc-sections")
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
