// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the panel at its start in each language, as the desktop build renders
// it offscreen, into the PNGs that the page shows from its first paint until
// the program has drawn the panel (FOLDER/<code>.png), and prints the CSS
// sizes that the page gives the still at each window size, so that it lies
// where the program puts the panel:
//
//   QT_QPA_PLATFORM=offscreen panel-still FOLDER CODE... >> page.css

#include "assets.h"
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
    if (argc < 3) {
        std::fputs("usage: panel-still FOLDER CODE...\n", stderr);
        return 2;
    }
    for (int code = 2; code < argc; ++code) {
        // The readouts as the language's own country writes them: the
        // browser's locale decides in the page, and most speak the language.
        const QString language = QString::fromLatin1(argv[code]);
        QLocale::setDefault(QLocale(language));
        Assets::setLanguage(language);
        TForm1 panel;
        const QString still = QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(argv[1]), language);
        QImageWriter writer(still, "png");
        // Compressed its hardest: a quality of 0 is zlib's level 9.
        writer.setQuality(0);
        if (!writer.write(panel.grab().toImage().convertToFormat(QImage::Format_RGB888))) {
            std::fprintf(stderr, "panel-still: %s: %s\n", qPrintable(still), qPrintable(writer.errorString()));
            return 1;
        }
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
