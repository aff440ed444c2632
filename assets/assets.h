// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Where the embedded artwork and recording live in the program's resources:
// each distinct picture once, under what it shows. The scene says which
// element shows which.
namespace Assets {

inline constexpr char16_t backgroundStrip[] = u":/pictures/background.jpg";
inline constexpr char16_t closeBox[] = u":/pictures/close.bmp";
inline constexpr char16_t thermometer[] = u":/pictures/thermometer.jpg";
inline constexpr char16_t titleBanner[] = u":/pictures/title.jpg";
inline constexpr char16_t buttonPlate[] = u":/pictures/plate.jpg";
inline constexpr char16_t commentaryButton[] = u":/pictures/commentary.jpg";
inline constexpr char16_t commentaryButtonLit[] = u":/pictures/commentary-lit.jpg";
inline constexpr char16_t stopButton[] = u":/pictures/stop.jpg";
inline constexpr char16_t stopButtonLit[] = u":/pictures/stop-lit.jpg";

// The WAV on the desktop, an MP3 made from it in a page (CMakeLists.txt).
inline constexpr char16_t commentary[] = u":/sound/commentary";

// A picture with words or the recording, in the language the program speaks
// (languages/<code>/ carries its own), else the Czech one.
QString localised(const char16_t *asset);

// The language whose assets localised() takes, by its code; Czech at first.
void setLanguage(const QString &code);

} // namespace Assets
