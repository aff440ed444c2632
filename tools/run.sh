#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the program alone (no tests, no benchmarks),
# and starts it.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing "${build_packages[@]}"
configure build -DBUILD_TESTING=OFF
# The program brings its sound module with it.
cmake --build build --target teplomery
exec build/app/teplomery
