// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "expected.h"
#include "main.h"
#include "trackbar.h"

#include <QImage>
#include <QLabel>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <vector>

// The panel as the Linux build renders it offscreen, and how a screenshot of
// a build that draws text with another rasteriser (Wine's, a browser's) is
// compared with it.
namespace Rendering {

inline constexpr QRect slider = Expected::element("TrackBar1"); // its focus frame is the platform's

struct Panel {
    QImage panel;
    QImage bare;             // without its text
    std::vector<QRect> text; // where the text goes
};

inline bool differ(QRgb a, QRgb b, int by)
{
    return std::abs(qRed(a) - qRed(b)) > by || std::abs(qGreen(a) - qGreen(b)) > by
        || std::abs(qBlue(a) - qBlue(b)) > by;
}

// At a slider position; with the commentary button lit, as under the pointer.
inline Panel render(int position, bool commentaryLit = false)
{
    TForm1 form;
    form.element<TrackBar>("TrackBar1")->setValue(position);
    if (commentaryLit)
        form.Image21MouseEnter(form.element("Image21"));
    Panel rendering;
    rendering.panel = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (QLabel *label : form.findChildren<QLabel *>()) {
        if (!label->isVisibleTo(&form))
            continue;
        rendering.text.push_back(QRect(label->mapTo(&form, QPoint()), label->size()));
        label->hide();
    }
    rendering.bare = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return rendering;
}

// Text pixels of a box: those that differ from the panel without its text.
inline QRect ink(const QImage &image, QPoint at, const QImage &bare, QRect box, int *count)
{
    QRect bounds;
    *count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (differ(image.pixel(at + QPoint(x, y)), bare.pixel(x, y), 40)) {
                ++*count;
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// Another rasteriser draws text its own way, so text is compared by its ink:
// its extent within 2 px of the Linux rendering's on every side, and its
// amount within 25 %. Every other pixel but the slider's must match, as the
// pictures and columns are the program's own. Empty when the screen shows the
// panel so at origin.
inline QString mismatch(const QImage &screen, QPoint origin, const Panel &expected)
{
    if (!screen.rect().contains(QRect(origin, expected.panel.size())))
        return QStringLiteral("no screenshot");
    int differing = 0;
    for (int y = 0; y < expected.panel.height(); ++y) {
        for (int x = 0; x < expected.panel.width(); ++x) {
            const QPoint p(x, y);
            if (slider.contains(p)
                || std::any_of(expected.text.begin(), expected.text.end(), [p](QRect r) { return r.contains(p); }))
                continue;
            differing += differ(screen.pixel(origin + p), expected.panel.pixel(p), 8);
        }
    }
    if (differing > 0)
        return QStringLiteral("%1 pixels outside the text and slider differ").arg(differing);
    for (const QRect &box : expected.text) {
        int wanted = 0;
        int got = 0;
        const QRect want = ink(expected.panel, {}, expected.bare, box, &wanted);
        const QRect have = ink(screen, origin, expected.bare, box, &got);
        const bool near = std::abs(want.left() - have.left()) <= 2 && std::abs(want.right() - have.right()) <= 2
            && std::abs(want.top() - have.top()) <= 2 && std::abs(want.bottom() - have.bottom()) <= 2;
        if (!near || std::abs(got - wanted) > wanted / 4)
            return QStringLiteral("text in (%1,%2 %3×%4): ink %5 px over (%6,%7)-(%8,%9), expected %10 px over "
                                  "(%11,%12)-(%13,%14)")
                .arg(box.x())
                .arg(box.y())
                .arg(box.width())
                .arg(box.height())
                .arg(got)
                .arg(have.left())
                .arg(have.top())
                .arg(have.right())
                .arg(have.bottom())
                .arg(wanted)
                .arg(want.left())
                .arg(want.top())
                .arg(want.right())
                .arg(want.bottom());
    }
    return {};
}

} // namespace Rendering
