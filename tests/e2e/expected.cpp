// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "expected.h"

#include "desktop.h"
#include "main.h"
#include "trackbar.h"

#include <QTest>

namespace Expected {

// Renders the real form without showing it; RGB32 is also the format Desktop::screenshot()
// returns, so the two images compare channel by channel.
QImage panel(int position, Zoom zoom)
{
    TForm1 panel;
    panel.setZoom(zoom);
    panel.element<TrackBar>("TrackBar1")->setValue(position);
    return panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int differences(const QImage &screen, QPoint origin, const QImage &panel, Zoom zoom)
{
    // In the panel's own coordinates, scaled like the panel, so it is tested before origin is
    // added.
    const QRect slider = zoom.map(sliderWithFrame);
    int count = 0;
    for (int y = 0; y < panel.height(); ++y) {
        for (int x = 0; x < panel.width(); ++x) {
            if (slider.contains(x, y))
                continue;
            // Panel pixels that fall off the screen are skipped, so a panel larger than the screen
            // is compared only where it shows.
            const QPoint at = origin + QPoint(x, y);
            if (!screen.rect().contains(at))
                continue;
            const QRgb a = screen.pixel(at);
            const QRgb b = panel.pixel(x, y);
            // A pixel counts once however many channels differ; a channel off by 8 still passes,
            // by 9 it counts.
            count += std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8
                || std::abs(qBlue(a) - qBlue(b)) > 8;
        }
    }
    return count;
}

bool blackOutside(const QImage &screen, QRect panel)
{
    // Samples every seventh pixel both ways: 147 x 110 = 16170 reads on a 1024x768 screen. Black
    // must be exact here.
    for (int y = 0; y < screen.height(); y += 7)
        for (int x = 0; x < screen.width(); x += 7)
            if (!panel.contains(x, y) && screen.pixel(x, y) != qRgb(0, 0, 0))
                return false;
    return true;
}

bool screenShows(const Desktop &desktop, QPoint origin, int position, int milliseconds, Zoom zoom)
{
    // Rendered once, as it stays the same while each poll takes a new screenshot.
    const QImage expected = panel(position, zoom);
    return QTest::qWaitFor([&] { return differences(desktop.screenshot(), origin, expected, zoom) == 0; },
                           milliseconds);
}

QString startProgram(Desktop &desktop, QPoint origin, const QStringList &arguments)
{
    if (QString failure = desktop.start(); !failure.isEmpty())
        return failure;
    QProcess &program = desktop.startProgram({}, arguments);
    // Position 105 is the start position, 0 °C, awaited at the default zoom.
    if (screenShows(desktop, origin, 105))
        return {};
    // What there is to tell, for a failure that comes only now and then.
    if (program.state() == QProcess::NotRunning)
        return QStringLiteral("the program ended at start-up, status %1: %2")
            .arg(program.exitCode())
            .arg(QString::fromLocal8Bit(program.readAllStandardError()));
    // Counted on a new screenshot, so the number can differ from the last poll's.
    return QStringLiteral("the panel did not come up at 0 °C: %1 pixels differ, window %2, the program wrote: %3")
        .arg(differences(desktop.screenshot(), origin, panel(105)))
        .arg(desktop.window().isEmpty() ? QStringLiteral("not mapped") : desktop.window())
        .arg(QString::fromLocal8Bit(program.readAllStandardError()));
}

} // namespace Expected
