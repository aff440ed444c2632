// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the panel at its start, as the desktop build renders it offscreen,
// into the PNG that the page shows from its first paint until the program
// has drawn the panel, and prints the CSS sizes that the page gives the still
// at each window size, so that it lies where the program puts the panel:
//
//   QT_QPA_PLATFORM=offscreen panel-still STILL.png >> page.css

#include "main.h"
#include "zoom.h"

#include <QApplication>
#include <QImage>
#include <QImageWriter>
#include <QLocale>

#include <cstdio>
#include <iterator>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: panel-still STILL.png\n", stderr);
        return 2;
    }
    // In the page's own language, Czech, as the program speaks it there
    // unless the browser asks for English.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    TForm1 panel;
    QImageWriter writer(QString::fromLocal8Bit(argv[1]), "png");
    // Compressed its hardest: a quality of 0 is zlib's level 9.
    writer.setQuality(0);
    if (!writer.write(panel.grab().toImage().convertToFormat(QImage::Format_RGB888))) {
        std::fprintf(stderr, "panel-still: %s: %s\n", argv[1], qPrintable(writer.errorString()));
        return 1;
    }

    // As the program starts in a page without ?zoom=: at 100 % where the panel
    // fits the window (the page's canvas, in whole CSS pixels), else at the
    // largest step that fits, or the smallest. Each rule below is for the
    // windows where the step above it no longer fits.
    const auto size = [](Zoom zoom) { return zoom.map(TForm1::layoutSize); };
    std::printf("/* Made by panel-still: the still's size at each window size, as the program zooms. */\n"
                ":root { --still-width: %dpx; --still-height: %dpx; }\n",
                size(Zoom()).width(), size(Zoom()).height());
    for (auto step = std::rbegin(Zoom::steps); step != std::rend(Zoom::steps); ++step) {
        const auto above = step.base();
        if (*step >= 100 || above == std::end(Zoom::steps))
            continue;
        const QSize fits = size(Zoom(*above));
        const QSize shown = size(Zoom(*step));
        std::printf(
            "@media (width < %d.5px), (height < %d.5px) { :root { --still-width: %dpx; --still-height: %dpx; } }\n",
            fits.width() - 1, fits.height() - 1, shown.width(), shown.height());
    }
    return 0;
}
