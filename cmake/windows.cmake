# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program's icon and file properties, and product.txt, from which
# tools/windows/msi.sh names the MSI (the version is project()'s alone) and
# tools/windows/package.sh takes the fonts that the folder carries.
set(icon ${PROJECT_SOURCE_DIR}/assets/desktop/icons/teplomery.ico)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/teplomery.rc.in ${PROJECT_BINARY_DIR}/teplomery.rc @ONLY)
target_sources(teplomery PRIVATE ${PROJECT_BINARY_DIR}/teplomery.rc)
set_property(SOURCE ${PROJECT_BINARY_DIR}/teplomery.rc APPEND PROPERTY OBJECT_DEPENDS ${icon})
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/product.txt.in ${PROJECT_BINARY_DIR}/product.txt @ONLY)
