# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package that school IT deploys: `cpack -G DEB` in the build tree, or
# the package target, makes teplomery_<version>_amd64.deb from what `cmake --install`
# puts under /usr, with the copyright file and the changelog Debian asks for.
include(GNUInstallDirs)

set(deb_dir ${CMAKE_CURRENT_LIST_DIR}/deb)

# The newest changelog entry names the version this tree builds.
file(STRINGS ${deb_dir}/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^teplomery \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "cmake/deb/changelog starts '${changelog_top}', not an entry for version ${PROJECT_VERSION}")
endif()

# install_gzipped(SOURCE DESTINATION): installs SOURCE compressed, as Debian wants
# changelogs and manual pages: at the highest level, with no time stamp or name
# inside, so that the same tree always makes the same package.
find_program(GZIP_PROGRAM gzip REQUIRED)
function(install_gzipped source destination)
    get_filename_component(name ${source} NAME)
    set(copy ${CMAKE_BINARY_DIR}/gzipped/${destination}/${name})
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
        COMMAND ${GZIP_PROGRAM} -9nf ${copy}
        DEPENDS ${source}
        VERBATIM)
    string(MAKE_C_IDENTIFIER "gzip ${destination}/${name}" target)
    add_custom_target(${target} ALL DEPENDS ${copy}.gz)
    install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()

install(FILES ${deb_dir}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Tells lintian why the launcher is static.
install(FILES ${deb_dir}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME teplomery)
install_gzipped(${deb_dir}/changelog ${CMAKE_INSTALL_DOCDIR})
install_gzipped(${PROJECT_SOURCE_DIR}/assets/desktop/teplomery.1 ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME teplomery)
set(CPACK_PACKAGE_VENDOR ${TEPLOMERY_PUBLISHER})
set(CPACK_PACKAGE_CONTACT "Teploměry maintainers <maintainers@users.noreply.c-seed-aa6512be.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compare the Fahrenheit, Celsius and Kelvin temperature scales")
# CPack puts the summary first and a lone dot between paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Teploměry is a small teaching program that shows how the Fahrenheit,
Celsius and Kelvin temperature scales correspond. The screen turns black
and a panel in its centre shows three thermometers side by side. A slider
sets a temperature from 105 °C down to -45 °C; the three mercury columns
rise and fall together, and the readout under each thermometer shows that
temperature on its own scale.

White lines mark where water boils and freezes, where the Fahrenheit
scale has its zero and where Celsius and Fahrenheit meet. A button plays
a short spoken commentary in Czech. The program is meant for classrooms
and works with the keyboard alone as well as with the mouse.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the libraries the program and its sound module link,
# PulseAudio's client among them; the fonts the panel asks for are loaded
# without linking, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_STRIP_FILES ON)
include(CPack)
