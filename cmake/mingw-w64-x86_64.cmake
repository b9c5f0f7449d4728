# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which
# C++ threads and Qt need). Used by scripts/windows-build for the dependencies and for Velmor.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_AR ${triple}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${triple}-ranlib CACHE FILEPATH "")

# Headers and libraries come from MinGW's own folder and from the cache of Windows dependencies
# (VELMOR_WIN_PREFIX); programs run during the build (moc, rcc, uic) are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${triple} $ENV{VELMOR_WIN_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
