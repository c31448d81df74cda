# Cross-building the command-line tools for 64-bit Windows with Debian's mingw-w64 (the posix
# threads flavour, which std::thread needs). Everything is linked statically: the programs run
# on a bare Windows without extra DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Unicode Win32 calls by default, and no min/max macros over std::min and std::max.
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)
# -O2 as the Linux build. This compiler's -Wrestrict misfires inside std::string's operator+
# (a known fault of GCC 12's mingw-w64 library build); the Linux build keeps the warning.
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-O2 -DNDEBUG")
add_compile_options(-Wno-restrict)
