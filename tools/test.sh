#!/usr/bin/env bash
# Installs what is missing, builds from scratch, and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing "${build_packages[@]}" fonts-dejavu-core xvfb openbox xdotool wmctrl x11-utils libx11-dev pulseaudio pulseaudio-utils imagemagick \
    desktop-file-utils appstream python3-pyatspi at-spi2-core dbus
rm -rf build-test build-asan
build build-test
# Two at a time, as the tests allow; the long soak (label soak) is left for a
# run by hand.
ctest --test-dir build-test --output-on-failure -j2 --label-exclude soak

# The unit and widget tests once more under AddressSanitizer, whose leak check
# runs at each test's exit, and UndefinedBehaviorSanitizer.
build build-asan -DTEPLOMERY_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j2 --label-exclude 'e2e|soak'
