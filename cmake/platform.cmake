# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The platform a build is for, and the one rule by which each folder picks its
# files for it: a bare file name is shared by every platform; a variant carries
# one suffix, _linux, _windows or _web, or _desktop where Linux and Windows
# share one file.
if(EMSCRIPTEN)
    set(TEPLOMERY_PLATFORM web)
elseif(WIN32)
    set(TEPLOMERY_PLATFORM windows)
else()
    set(TEPLOMERY_PLATFORM linux)
endif()

# platform_sources(TARGET NAME.EXT...): adds to TARGET each file's variant for
# this platform, NAME_<platform>.EXT, or else NAME_desktop.EXT on the desktop.
function(platform_sources target)
    set(suffixes ${TEPLOMERY_PLATFORM})
    if(NOT TEPLOMERY_PLATFORM STREQUAL web)
        list(APPEND suffixes desktop)
    endif()
    foreach(file IN LISTS ARGN)
        cmake_path(GET file STEM name)
        cmake_path(GET file EXTENSION extension)
        unset(variant)
        foreach(suffix IN LISTS suffixes)
            if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${name}_${suffix}${extension})
                set(variant ${name}_${suffix}${extension})
                break()
            endif()
        endforeach()
        if(NOT DEFINED variant)
            message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${name}: no variant for ${TEPLOMERY_PLATFORM}")
        endif()
        target_sources(${target} PRIVATE ${variant})
    endforeach()
endfunction()
