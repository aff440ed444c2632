#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds from scratch, and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
test_packages=(
    fonts-dejavu-core imagemagick
    # the recordings decoded as sox decodes them, and the English one heard (tests/ui, tests/e2e)
    sox pocketsphinx pocketsphinx-en-us
    # the voices each language's recording is checked against (tests/languages)
    festival festvox-us-slt-hts espeak-ng
    # the desktops of the end-to-end tests
    xvfb openbox xdotool wmctrl x11-utils x11-xserver-utils tigervnc-standalone-server libx11-dev libxtst-dev
    xterm mutter xfwm4 kwin-x11 weston
    pulseaudio pulseaudio-utils
    # the screen reader's side
    python3-pyatspi at-spi2-core dbus orca procps
    # the browsers of the page tests (tests/web); locales for the pages' languages in WebKit, and
    # GStreamer's MP3 decoder, with which WebKit decodes the recording
    chromium firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0 locales gstreamer1.0-plugins-good
    # what the drivers' installed packages are checked against their lock file with
    jq
    # the installed files and the package
    desktop-file-utils appstream dpkg-dev file lintian debootstrap
    # benchmarks
    valgrind
    # the README's lines for serving the browser edition, on Apache (nginx is unpacked by the test)
    apache2-bin media-types curl brotli
    # the MSI's build, tables and signature (tests/windows, where the Windows toolchain exists)
    wixl msitools osslsigncode openssl
    # each language's pictures read back (tests/languages)
    tesseract-ocr tesseract-ocr-ces tesseract-ocr-slk tesseract-ocr-ukr tesseract-ocr-eng tesseract-ocr-deu
    tesseract-ocr-pol
    # every file's licence, the sources' format, and the scripts' lint (ESLint comes from npm)
    reuse clang-format shellcheck
)
install_missing "${build_packages[@]}" "${test_packages[@]}"
# First, as they take seconds: every file says its licence, the C and C++
# sources are in the tree's style, and shellcheck and ESLint find nothing in
# the scripts.
bash tools/check-licences.sh
bash tools/check-format.sh
bash tools/check-scripts.sh
rm -rf build-test build-asan
build build-test
# Two at a time, as the tests allow; the long soak (label soak) is left for a
# run by hand. Then the page in its three browsers side by side, once its site
# is staged (label web).
ctest --test-dir build-test --output-on-failure -j2 --label-exclude 'soak|web'
ctest --test-dir build-test --output-on-failure -j3 --label-regex web

# The unit and widget tests once more under AddressSanitizer, whose leak check
# runs at each test's exit, and UndefinedBehaviorSanitizer; with them the real
# program once on its own display (tst_leaks), which checks for leaks at its end.
build build-asan -DTEPLOMERY_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j2 --label-exclude 'e2e|soak|tools'
