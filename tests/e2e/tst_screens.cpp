// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop.h"
#include "expected.h"

#include "main.h"

#include <QLabel>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

using namespace Expected;

namespace {

// Waits until the screen shows the whole panel at this zoom and position,
// centred, with black all around it.
QString showsCentred(const Desktop &desktop, QSize screen, Zoom zoom, int position)
{
    // The corner computed here serves both the search for the panel and the rectangle left out of
    // the black check, so the two always speak of the same place. For the 680 x 600 panel at 100 %
    // on 1920 x 1080 it is (620, 240).
    const QPoint origin = centredOn(screen, zoom);
    if (!screenShows(desktop, origin, position, waitLimit, zoom))
        return QStringLiteral("the screen does not show the panel at %1 % at %2, %3 at position %4")
            .arg(zoom.percent())
            .arg(origin.x())
            .arg(origin.y())
            .arg(position);
    // One fresh screenshot, taken once the panel is in place; the size and the backdrop are judged
    // on it without another wait. The size comes first, as a backdrop check on a picture of
    // another size would say nothing about this screen.
    const QImage shot = desktop.screenshot();
    if (shot.size() != screen)
        return QStringLiteral("the screen is %1 x %2").arg(shot.width()).arg(shot.height());
    if (!blackOutside(shot, QRect(origin, zoom.map(panelSize))))
        return QStringLiteral("the backdrop does not cover the screen");
    return {};
}

} // namespace

// A macro and not a function, because QVERIFY2 leaves only the function it stands in: here a
// failure ends the test itself and is reported at the line that uses the macro. The block gives
// each use its own failure text, so one test can use it several times.
#define SHOWS_CENTRED(desktop, screen, zoom, position)                                                                 \
    do {                                                                                                               \
        const QString failure = showsCentred(desktop, screen, Zoom(zoom), position);                                   \
        QVERIFY2(failure.isEmpty(), qPrintable(failure));                                                              \
    } while (false)

// Every test starts a Desktop of its own with the screen size it needs, so no zoom or slider
// position carries over from one test to the next. Most checks go through showsCentred, which
// takes the zoom and the slider position together: a zoom that moved the slider fails as surely as
// one that drew the panel in the wrong place.
class TestScreens : public QObject {
    Q_OBJECT

private slots:
    void startZoom_data();
    void startZoom();
    void zoomKeysKeepSliderFocused();
    void desktopScaleDoublesPanel();
    void screenChangeKeepsPanelWhole();
};

void TestScreens::startZoom_data()
{
    // The values of each row below must follow in the order of these columns and have exactly
    // their types; startZoom fetches them by name.
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("zoom");
    // At 300 % the panel takes 2040 x 1800 pixels; 400 % would need 2400 rows of the 2160.
    QTest::newRow("4K, --zoom fit") << QSize(3840, 2160) << QStringList {"--zoom", "fit"} << 300;
    // No option is given here, so the program lowers the zoom by itself: 80 % makes 544 x 480,
    // which fills the height exactly, while 90 % would need 540 rows.
    QTest::newRow("640 x 480 starts zoomed down") << QSize(640, 480) << QStringList {} << 80;
    QTest::newRow("--zoom 175 on 1080p") << QSize(1920, 1080) << QStringList {"--zoom", "175"} << 175;
    // At 175 % the panel is 1190 x 1050; the 300 % asked for would need 1800 rows of the 1080.
    QTest::newRow("--zoom 300 is lowered to fit 1080p") << QSize(1920, 1080) << QStringList {"--zoom=300"} << 175;
}

void TestScreens::startZoom()
{
    QFETCH(QSize, screen);
    QFETCH(QStringList, arguments);
    QFETCH(int, zoom);
    Desktop desktop({.screen = screen});
    QCOMPARE(desktop.start(), QString());
    desktop.startProgram({}, arguments);
    SHOWS_CENTRED(desktop, screen, zoom, 105);
    // The close box and the readouts lie on the screen.
    const QRect panel(centredOn(screen, Zoom(zoom)), Zoom(zoom).map(panelSize));
    // A panel larger than the screen would still be centred, with a corner above or left of it, so
    // centring alone does not prove a fit. Touching the edge is allowed: at 80 % on 640 x 480 the
    // panel covers rows 0 to 479.
    QVERIFY(QRect(QPoint(0, 0), screen).contains(panel));
}

void TestScreens::zoomKeysKeepSliderFocused()
{
    const QSize screen(1024, 768);
    Desktop desktop({.screen = screen});
    START_PROGRAM(desktop, centredOn(screen));
    // The steps share one running program, and each row's zoom and position build on the row
    // before, so a row added or moved changes what the later ones must expect. Slider keys stand
    // between the zoom keys on purpose: they move the slider only if zooming left it the keyboard
    // focus.
    const struct {
        const char *keys; // for xdotool, or a wheel turn
        int zoom;
        int position;
    } steps[] = {
        {"ctrl+plus", 110, 105},   {"Down", 110, 106},
        {"ctrl+KP_Add", 125, 106}, {"ctrl+plus", 125, 106}, // 150 % would not fit
        {"Up", 125, 105},          {"ctrl+minus", 110, 105},
        {"ctrl+minus", 100, 105},  {"ctrl+KP_Subtract", 90, 105},
        {"Page_Down", 90, 107},    {"ctrl+0", 100, 107},
        {"ctrl+equal", 110, 107},  {"wheel down", 100, 107},
        {"wheel up", 110, 107},    {"ctrl+0", 100, 107},
    };
    for (const auto &step : steps) {
        const QString keys = QString::fromLatin1(step.keys);
        // A wheel turn has no key name; X reports it as a click of button 4 (up) or 5 (down). Ctrl
        // is held around that click and released in the same call, or it would still be down for
        // the next step.
        if (keys.startsWith(u"wheel"))
            desktop.run(QStringLiteral("xdotool"),
                        {QStringLiteral("mousemove"), QStringLiteral("500"), QStringLiteral("300"),
                         QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("click"),
                         keys.endsWith(u"up") ? QStringLiteral("4") : QStringLiteral("5"), QStringLiteral("keyup"),
                         QStringLiteral("ctrl")});
        else
            desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
        // The helper is called directly and not through SHOWS_CENTRED, so that the message can
        // name the step that failed; all steps share this line.
        const QString failure = showsCentred(desktop, screen, Zoom(step.zoom), step.position);
        QVERIFY2(failure.isEmpty(), qPrintable(keys + QStringLiteral(": ") + failure));
    }
}

void TestScreens::desktopScaleDoublesPanel()
{
    // Twice 1024 x 768 each way, so the program scaled by two has the room of a 1024 x 768 screen.
    const QSize screen(2048, 1536);
    Desktop desktop({.screen = screen});
    QCOMPARE(desktop.start(), QString());
    QProcessEnvironment scaled;
    scaled.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    desktop.startProgram(scaled);

    // Twice the size in device pixels, centred, which shows as the panel at
    // 200 % does: every picture pixel a 2 × 2 block. Text is laid out in the
    // panel's own pixels and so may fall half a pixel apart; it is compared
    // for being crisp instead.
    const Zoom doubled(200);
    // The reference panel is drawn in this process, which does not get the scale factor, so it
    // reaches the double size by its zoom alone.
    TForm1 reference;
    reference.setZoom(doubled);
    const QImage expected = reference.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // These areas are in the panel's own coordinates at 200 %, as are x and y in the comparison;
    // origin is added only when the screenshot is read.
    QList<QRect> skipped {doubled.map(sliderWithFrame)};
    for (const QLabel *label : reference.findChildren<QLabel *>())
        skipped << label->geometry().adjusted(-2, -2, 2, 2);
    const QPoint origin = centredOn(screen, doubled);
    QCOMPARE(origin, QPoint(344, 168));
    QImage shot;
    // Each call replaces shot, and the checks after the wait read that latest screenshot.
    const auto differing = [&] {
        shot = desktop.screenshot();
        int count = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                if (std::none_of(skipped.begin(), skipped.end(),
                                 [x, y](const QRect &area) { return area.contains(x, y); }))
                    count += shot.pixel(origin + QPoint(x, y)) != expected.pixel(x, y);
        return count;
    };
    QVERIFY2(QTest::qWaitFor([&] { return differing() == 0; }, waitLimit), qPrintable(QString::number(differing())));
    QVERIFY(blackOutside(shot, QRect(origin, doubled.map(panelSize))));

    // Crisp text: its edges fall inside the 2 × 2 blocks, as no enlarged
    // 27-pixel bitmap could draw them.
    const QRect readout = reference.findChild<QLabel *>(QStringLiteral("tC"))->geometry().translated(origin);
    // Counts the 2 x 2 blocks whose top left pixel differs from its right or lower neighbour. A
    // picture merely enlarged twofold would give 0. Blocks begin at even screen pixels, hence the
    // rounding down with & ~1; as bottom() and right() are the last row and column inside,
    // stopping before them keeps the neighbours inside the readout.
    int splitBlocks = 0;
    for (int y = readout.top() & ~1; y < readout.bottom(); y += 2)
        for (int x = readout.left() & ~1; x < readout.right(); x += 2)
            splitBlocks += shot.pixel(x, y) != shot.pixel(x + 1, y) || shot.pixel(x, y) != shot.pixel(x, y + 1);
    QVERIFY2(splitBlocks > 20, qPrintable(QString::number(splitBlocks)));
}

void TestScreens::screenChangeKeepsPanelWhole()
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvnc")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty())
        QSKIP("Xvnc (tigervnc-standalone-server) or xrandr (x11-xserver-utils) is not installed: Xvfb cannot change "
              "its resolution while it runs");
    Desktop desktop({.screen = {1920, 1080}, .resizable = true});
    QCOMPARE(desktop.start(), QString());
    desktop.startProgram();
    SHOWS_CENTRED(desktop, QSize(1920, 1080), 100, 105);

    // A projector plugged in: the panel at (620, 240) would be cut off.
    QCOMPARE(desktop.resize({1024, 768}), QString());
    SHOWS_CENTRED(desktop, QSize(1024, 768), 100, 105);
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down")});
    SHOWS_CENTRED(desktop, QSize(1024, 768), 100, 106);

    // A screen that grows leaves the panel where it was.
    QCOMPARE(desktop.resize({1920, 1080}), QString());
    // Here centred is the corner the panel had on the 1024 x 768 screen, not the middle of the
    // grown one, so SHOWS_CENTRED would look in the wrong place.
    QVERIFY(screenShows(desktop, centred, 106));
    // The panel does not move, so the line before can pass while the backdrop has yet to spread
    // over the new area; this check therefore waits too.
    QVERIFY(QTest::qWaitFor([&] { return blackOutside(desktop.screenshot(), panelOnScreen); }, waitLimit));

    // Too small for the panel: zoomed down to the largest step that fits.
    QCOMPARE(desktop.resize({640, 480}), QString());
    // The slider position 106 must outlast both the growing and the forced zoom; 80 % of 600 rows
    // is exactly the 480 there are.
    SHOWS_CENTRED(desktop, QSize(640, 480), 80, 106);
}

// The test needs a full QApplication of its own, because TForm1 is drawn inside this process.
QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
