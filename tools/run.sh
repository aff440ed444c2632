#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing "${build_packages[@]}"
build build
exec build/app/teplomery
