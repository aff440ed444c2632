# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix threads,
# which std::thread and Qt need). Libraries are looked for only in MinGW's own
# root and in the prefix that tools/windows/build-toolchain.sh fills.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

# The prefix is the one that the scripts export (tools/windows/mingw.sh); a
# build that CMake regenerates later without them keeps the one it had, and
# hands it on to its test compilations.
if(DEFINED ENV{TEPLOMERY_MINGW_PREFIX})
    set(TEPLOMERY_MINGW_PREFIX "$ENV{TEPLOMERY_MINGW_PREFIX}" CACHE PATH "The Windows toolchain's prefix" FORCE)
endif()
if(NOT TEPLOMERY_MINGW_PREFIX)
    message(FATAL_ERROR "No TEPLOMERY_MINGW_PREFIX: configure the Windows build with bash tools/windows/package.sh")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TEPLOMERY_MINGW_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet} ${TEPLOMERY_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
