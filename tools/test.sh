#!/usr/bin/env bash
# Installs what is missing, builds from scratch, and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing "${build_packages[@]}" xvfb openbox xdotool wmctrl x11-utils libx11-dev pulseaudio pulseaudio-utils imagemagick
rm -rf build-test
build build-test
ctest --test-dir build-test --output-on-failure
