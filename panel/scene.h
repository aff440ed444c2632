// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "assets.h"
#include "scale.h"
#include "zoom.h"

#include <QtGlobal>

// The scale panel's elements, bottom to top: each is painted over the ones
// before it, and the topmost visible one under the pointer receives it. The
// slider comes last, above everything drawn.

namespace Scene {

enum class Kind {
    Picture,     // picture at natural size
    HandPicture, // picture at natural size with the hand cursor
    Background,  // picture stretched over the whole element
    Button,      // picture with the hand cursor that tells enter and leave
    Holder,      // hidden picture kept for a button's swap
    Mercury,     // filled rectangle RGB(153,0,0)
    Line,        // white filled rectangle
    Readout,     // Arial Narrow bold 27 px, centred at the top of its box
    Unit,        // Arial 27 px, sized to its text
    Number,      // Arial 21 px, sized to its text
    Slider,
};

struct Element {
    // The arguments are the members below, in their order.
    // A picture element; a button's name for assistive technology is marked
    // for translation.
    constexpr Element(const char *n, Kind k, int l, int t, int w, int h, const char16_t *p, const char *x = nullptr)
        : name(n)
        , kind(k)
        , left(l)
        , top(t)
        , width(w)
        , height(h)
        , picture(p)
        , text(x)
    {
    }
    // Any other element, with its caption.
    constexpr Element(const char *n, Kind k, int l, int t, int w, int h, const char *x = nullptr)
        : Element(n, k, l, t, w, h, static_cast<const char16_t *>(nullptr), x)
    {
    }

    const char *name;
    Kind kind;
    int left;
    int top;
    int width; // 0 for text sized to itself
    int height;
    const char16_t *picture = nullptr; // the resource shown
    const char *text = nullptr;        // the caption, or a button's name
};

// Column tops and the readouts' "0,0" are the stored placeholders; the
// slider's start position replaces them before the panel is first shown.
inline constexpr Element elements[] = {
    {"Image1", Kind::Background, 0, 0, panelLayoutSize.width(), panelLayoutSize.height(), Assets::backgroundStrip},
    {"Image2", Kind::HandPicture, 656, 8, 10, 10, Assets::closeBox, QT_TRANSLATE_NOOP("TForm1", "Zavřít")},
    {"Image3", Kind::Picture, 62, 42, 89, 532, Assets::thermometer},
    {"Image4", Kind::Picture, 259, 42, 89, 532, Assets::thermometer},
    {"Image5", Kind::Picture, 456, 42, 89, 532, Assets::thermometer},
    {"Rtut1", Kind::Mercury, 99, 100, 13, 65},
    {"tF", Kind::Readout, 64, 568, 81, 31, "0,0"},
    {"tK", Kind::Readout, 460, 569, 81, 31, "0,0"},
    {"tC", Kind::Readout, 260, 569, 81, 31, "0,0"},
    {"Rtut3", Kind::Mercury, 493, 156, 13, 65},
    {"Rtut2", Kind::Mercury, 296, 108, 13, 65},
    {"Image6", Kind::Picture, 5, 6, 201, 27, Assets::titleBanner},
    {"Label1", Kind::Unit, 128, 40, 0, 0, "°F"},
    {"Label2", Kind::Unit, 525, 40, 0, 0, "K"},
    {"Label3", Kind::Unit, 332, 40, 0, 0, "°C"},
    {"Shape1", Kind::Line, 48, 310, 506, 2},
    {"Label4", Kind::Number, 56, 285, 0, 0, "32"},
    {"Label5", Kind::Number, 261, 285, 0, 0, "0"},
    {"Label6", Kind::Number, 524, 285, 0, 0, "273"},
    {"Label7", Kind::Number, 48, 86, 0, 0, "212"},
    {"Label8", Kind::Number, 237, 86, 0, 0, "100"},
    {"Label9", Kind::Number, 524, 86, 0, 0, "373"},
    {"Shape2", Kind::Line, 48, 110, 506, 2},
    {"Label10", Kind::Number, 48, 185, 0, 0, "122"},
    {"Label11", Kind::Number, 249, 185, 0, 0, "50"},
    {"Label12", Kind::Number, 524, 185, 0, 0, "323"},
    {"Shape3", Kind::Line, 48, 210, 506, 2},
    {"Label13", Kind::Number, 56, 368, 0, 0, "-40"},
    {"Label14", Kind::Number, 242, 368, 0, 0, "-40"},
    {"Label15", Kind::Number, 524, 368, 0, 0, "233"},
    {"Shape4", Kind::Line, 48, 390, 506, 2},
    // 0 °F sits on the -18 °C line: 0 °F rounded to whole degrees Celsius.
    {"Label16", Kind::Number, 56, 321, 0, 0, "0"},
    {"Label17", Kind::Number, 242, 321, 0, 0, "-18"},
    {"Label18", Kind::Number, 524, 321, 0, 0, "255"},
    {"Shape5", Kind::Line, 48, 346, 506, 2},
    {"Image9", Kind::Picture, 552, 512, 110, 70, Assets::buttonPlate},
    {"Image21", Kind::Button, 560, 520, 94, 27, Assets::commentaryButton, QT_TRANSLATE_NOOP("TForm1", "Komentář")},
    {"Image22", Kind::Button, 560, 552, 25, 27, Assets::stopButton, QT_TRANSLATE_NOOP("TForm1", "Zastavit komentář")},
    {"Kom", Kind::Holder, 336, 128, 94, 27, Assets::commentaryButton},
    {"KomNop", Kind::Holder, 336, 245, 25, 27, Assets::stopButton},
    {"KomCer", Kind::Holder, 336, 186, 94, 26, Assets::commentaryButtonLit},
    {"KomCerNop", Kind::Holder, 336, 304, 25, 26, Assets::stopButtonLit},
    {"TrackBar1", Kind::Slider, 624, 80, 25, 409},
};

// The three scales, left to right: each one's thermometer picture, mercury
// column and readout, and the readout's description for assistive
// technology. A further scale is one row here beside its elements above, and
// its formula, symbol and spoken form in the model.
struct ScaleElements {
    Scale::Unit unit;
    const char *thermometer;
    const char *column;
    const char *readout;
    const char *description; // marked for translation
};

inline constexpr ScaleElements scales[] = {
    {Scale::Unit::Fahrenheit, "Image3", "Rtut1", "tF", QT_TRANSLATE_NOOP("TForm1", "Fahrenheit")},
    {Scale::Unit::Celsius, "Image4", "Rtut2", "tC", QT_TRANSLATE_NOOP("TForm1", "Celsius")},
    {Scale::Unit::Kelvin, "Image5", "Rtut3", "tK", QT_TRANSLATE_NOOP("TForm1", "Kelvin")},
};

} // namespace Scene
