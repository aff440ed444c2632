// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "countingplayer.h"
#include "main.h"
#include "obrazky.h"
#include "picture.h"
#include "scene.h"
#include "shape.h"
#include "trackbar.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <cmath>

namespace {

// The grab paints the panel and its children off screen, so the panel need not be shown. RGB32 has
// no alpha of its own, so comparing two renders compares colours alone.
QImage render(TForm1 &panel)
{
    return panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Gives the element's rectangle at 100 %, whatever the zoom of any panel. A name that is not in
// the table gives a null rectangle, not an error.
QRect layoutRect(const char *name)
{
    for (const Scene::Element &element : Scene::elements)
        if (qstrcmp(element.name, name) == 0)
            return QRect(element.left, element.top, element.width, element.height);
    return {};
}

// The parts of a 100 % render that are text or the slider, grown by a pixel:
// text is set anew at each size, and the slider is the style's to draw.
QList<QRect> textAndSlider(const TForm1 &panel, Zoom zoom)
{
    QList<QRect> areas;
    // Direct children only, because their geometry is in the panel's own coordinates, as the
    // pixels of a render are.
    for (const QWidget *child : panel.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!qobject_cast<const QLabel *>(child) && !qobject_cast<const TrackBar *>(child))
            continue;
        const QRect zoomed = child->geometry();
        // The divisions round down, and the 2 extra pixels make up for it at the right and bottom.
        // At 150 % a child at x 151, 76 wide, covers 100.67 to 151.33 in the layout; this gives x
        // 100 and width 52, so the pixels 100 to 151.
        const QRect back(zoomed.x() * 100 / zoom.percent(), zoomed.y() * 100 / zoom.percent(),
                         zoomed.width() * 100 / zoom.percent() + 2, zoomed.height() * 100 / zoom.percent() + 2);
        // The slider is skipped at its layout rectangle as well as at the one calculated back, in
        // case the two differ.
        const QRect layout = qobject_cast<const TrackBar *>(child) ? layoutRect("TrackBar1") : QRect();
        areas << back.adjusted(-1, -1, 1, 1) << layout.adjusted(-1, -1, 1, 1);
    }
    return areas;
}

bool inAny(const QList<QRect> &areas, QPoint point)
{
    return std::any_of(areas.begin(), areas.end(), [point](const QRect &area) { return area.contains(point); });
}

// The largest difference in one channel, not their sum, and alpha is left out: (153, 0, 0) against
// (150, 6, 0) gives 6.
int spread(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The slider position after a press on the Celsius thermometer and a move
// through each of these rows of the panel.
QList<int> dragThrough(TForm1 &panel, int x, const QList<int> &rows)
{
    // The panel must have been shown by now, as it has no window handle before that, and the rows
    // must not be empty. Events sent to the window let Qt find the widget under the pointer, as
    // for a real mouse.
    QWindow *window = panel.windowHandle();
    QList<int> positions;
    // Pressed at the last row, so that the move to the first is far enough to
    // start the drag, and every row after it is followed.
    QTest::mouseMove(window, QPoint(x, rows.last()));
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(x, rows.last()));
    // One position is taken after each move, so the result runs parallel to the rows; the press
    // before the loop adds none.
    for (const int y : rows) {
        QTest::mouseMove(window, QPoint(x, y));
        positions << panel.element<TrackBar>("TrackBar1")->value();
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(x, rows.last()));
    return positions;
}

} // namespace

// Qt Test runs the private slots one by one, initTestCase first, and runs a test once for each row
// that the slot of the same name with _data adds. Each test builds its own panels, so no slider
// position or zoom passes from one test to the next; only the default locale is shared.
class TestZoom : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeZoomRepeatsEveryPixel_data();
    void wholeZoomRepeatsEveryPixel();
    void smoothZoomKeepsEveryPlace();
    void columnTopFollowsZoom_data();
    void columnTopFollowsZoom();
    void pointerFindsZoomedRectangles_data();
    void pointerFindsZoomedRectangles();
    void buttonsReachAFinger();
    void buttonsLightAndClickOnZoomedRectangles_data();
    void buttonsLightAndClickOnZoomedRectangles();
    void dragAtZoomedHeightGivesSamePosition_data();
    void dragAtZoomedHeightGivesSamePosition();
    void readoutsFitAtEveryStep();
    void linesShowAtEveryStep();
    void backToHundredIsTheSamePicture();
    void zoomKeysAskAndLeaveSlider_data();
    void zoomKeysAskAndLeaveSlider();
    void ctrlWheelAsksAndLeavesSlider_data();
    void ctrlWheelAsksAndLeavesSlider();
    void stepsThatFit_data();
    void stepsThatFit();
};

void TestZoom::initTestCase()
{
    // Set before the first panel is built, so that text which follows the default locale reads the
    // same, and is as wide, on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Only whole hundreds belong here: the test divides by 100 to get the factor, and 150 would become
// a factor of 1.
void TestZoom::wholeZoomRepeatsEveryPixel_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("200 %") << 200;
    QTest::newRow("300 %") << 300;
}

void TestZoom::wholeZoomRepeatsEveryPixel()
{
    QFETCH(int, percent);
    const int factor = percent / 100;
    TForm1 plain;
    const QImage original = render(plain);
    TForm1 zoomed;
    zoomed.setZoom(Zoom(percent));
    const QImage image = render(zoomed);
    // Checked before the loops, which then read no pixel outside the zoomed image.
    QCOMPARE(image.size(), original.size() * factor);

    // These areas are in 100 % coordinates, so they are tested against the original's x and y, not
    // the zoomed ones.
    const QList<QRect> skipped = textAndSlider(zoomed, Zoom(percent));
    // Counted so that the test cannot pass by skipping nearly everything: of the 680 x 600 =
    // 408000 pixels more than 306000 must have been compared.
    int checked = 0;
    for (int y = 0; y < original.height(); ++y) {
        for (int x = 0; x < original.width(); ++x) {
            if (inAny(skipped, QPoint(x, y)))
                continue;
            ++checked;
            // At 300 % the pixel 10, 20 must fill the nine pixels from 30, 60 to 32, 62, each with
            // exactly its colour; blended edges would fail here.
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx)
                    if (image.pixel(factor * x + dx, factor * y + dy) != original.pixel(x, y))
                        QFAIL(qPrintable(QStringLiteral("pixel %1, %2 is not repeated at %3, %4")
                                             .arg(x)
                                             .arg(y)
                                             .arg(factor * x + dx)
                                             .arg(factor * y + dy)));
        }
    }
    // Most of the panel is pictures and rectangles.
    QVERIFY2(checked > original.width() * original.height() * 3 / 4, qPrintable(QString::number(checked)));

    // The text is set at the zoomed size: its edges fall inside the blocks,
    // as no enlarged bitmap of the 100 % text could draw them.
    const QRect readout = zoomed.element("tC")->geometry();
    // In an enlarged bitmap each block of factor by factor pixels has one colour, so a pixel that
    // differs from its right or lower neighbour in the same block shows finer detail. The steps
    // start at the readout's corner, which lies on a multiple of the factor, so they keep to the
    // blocks.
    int splitBlocks = 0;
    for (int y = readout.top(); y + factor <= readout.bottom(); y += factor)
        for (int x = readout.left(); x + factor <= readout.right(); x += factor)
            splitBlocks += image.pixel(x, y) != image.pixel(x + 1, y) || image.pixel(x, y) != image.pixel(x, y + 1);
    QVERIFY2(splitBlocks > 20, qPrintable(QString::number(splitBlocks)));
}

// At 150 % every edge is rounded to a whole pixel, so a place moves by at most
// half a pixel; inside areas of nearly one colour (every neighbour within 6 of
// the pixel) the smoothly scaled picture keeps the colour within 10.
void TestZoom::smoothZoomKeepsEveryPlace()
{
    TForm1 plain;
    const QImage original = render(plain);
    TForm1 zoomed;
    const Zoom zoom(150);
    zoomed.setZoom(zoom);
    const QImage image = render(zoomed);
    // 1.5 times the 680 x 600 of the layout.
    QCOMPARE(image.size(), QSize(1020, 900));

    for (const Scene::Element &element : Scene::elements) {
        const QWidget *widget = zoomed.element(element.name);
        // An element without width in the layout has no edges to compare, and the shapes have a
        // test of their own in linesShowAtEveryStep.
        if (element.width == 0 || qobject_cast<const Shape *>(widget))
            continue;
        const QRect place = widget->geometry();
        // QRect's right and bottom are the last pixels inside, so 1 is added to get the edges. A
        // left edge at 101 belongs at 151.5, and both 151 and 152 pass.
        QVERIFY2(std::abs(place.left() - 1.5 * element.left) <= 0.5 && std::abs(place.top() - 1.5 * element.top) <= 0.5
                     && std::abs(place.right() + 1 - 1.5 * (element.left + element.width)) <= 0.5
                     && std::abs(place.bottom() + 1 - 1.5 * (element.top + element.height)) <= 0.5,
                 element.name);
    }

    const QList<QRect> skipped = textAndSlider(zoomed, zoom);
    int checked = 0;
    // The outermost pixels are left out, so that all eight neighbours of each pixel lie inside the
    // image.
    for (int y = 1; y + 1 < original.height(); ++y) {
        for (int x = 1; x + 1 < original.width(); ++x) {
            if (inAny(skipped, QPoint(x, y)))
                continue;
            const QRgb pixel = original.pixel(x, y);
            // Near an edge the smooth scaling mixes colours from both sides, so only pixels whose
            // surroundings are nearly even can be held to their colour.
            bool flat = true;
            for (int dy = -1; dy <= 1 && flat; ++dy)
                for (int dx = -1; dx <= 1 && flat; ++dx)
                    flat = spread(original.pixel(x + dx, y + dy), pixel) <= 6;
            if (!flat)
                continue;
            ++checked;
            // The centre of a pixel, x + 0.5, times 1.5 is 1.5 x + 0.75, and cutting off the
            // fraction gives the zoomed pixel that holds it: x 10 gives 15.75 and so 15, x 11
            // gives 17.25 and so 17.
            const QRgb shown = image.pixel(int(1.5 * x + 0.75), int(1.5 * y + 0.75));
            QVERIFY2(spread(shown, pixel) <= 10, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
        }
    }
    // At least a third of the panel, 136000 pixels, must be flat enough to compare, or the loop
    // would have proved too little.
    QVERIFY2(checked > original.width() * original.height() / 3, qPrintable(QString::number(checked)));
}

// Nine rows: each zoom with both ends of the slider and 105, the position a new panel starts at.
void TestZoom::columnTopFollowsZoom_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("position");
    for (const int percent : {200, 150, 67}) {
        for (const int position : {0, 105, 150}) {
            const QByteArray name = QByteArray::number(percent) + " % at " + QByteArray::number(position);
            QTest::newRow(name.constData()) << percent << position;
        }
    }
}

void TestZoom::columnTopFollowsZoom()
{
    QFETCH(int, percent);
    QFETCH(int, position);
    const Zoom zoom(percent);
    TForm1 panel;
    panel.setZoom(zoom);
    panel.element<TrackBar>("TrackBar1")->setValue(position);
    // The column top sinks as the position grows: 0 gives row 100, 105 gives row 310 and 150 gives
    // row 400 of the layout, before zooming.
    const int top = zoom.map(2 * position + 100);
    // The edge after the last row is mapped and 1 taken off, so that the whole of the zoomed row
    // counts: at 200 % that is 958 - 1 = 957. Mapping 478 itself would give 956.
    const int lowest = zoom.map(479) - 1; // the lowest painted row, 478, ends here
    const QImage image = render(panel);
    for (const char *name : {"Rtut1", "Rtut2", "Rtut3"}) {
        const QRect painted = panel.element(name)->geometry();
        QCOMPARE(painted.top(), top);
        QCOMPARE(painted.bottom(), lowest);
        // Twelve painted pixels wide at 100 %, and exactly as wide as the
        // tube of the zoomed thermometer picture.
        const int left = layoutRect(name).left();
        QCOMPARE(painted.left(), zoom.map(left));
        // Both edges are mapped, not the width: at 67 % twelve pixels are 8.04, and come out 8 or
        // 9 wide depending on where the left edge rounds.
        QCOMPARE(painted.right(), zoom.map(left + 12) - 1);
        // At 200 % nothing is rounded, so the rectangle can be worked out without Zoom: at 105 it
        // starts at row 620 and is 2 * (479 - 310) = 338 high, ending at row 957.
        if (percent == 200)
            QCOMPARE(painted, QRect(2 * left, 2 * (2 * position + 100), 24, 2 * (479 - (2 * position + 100))));
        // The line over the column top at 0 °C and mercury just below.
        const QRgb below = image.pixel(painted.center().x(), std::min(top + zoom.map(2), lowest));
        // The sample lies two layout rows under the top, held inside the column, and should be the
        // mercury's (153, 0, 0) with 8 to spare in each channel.
        QVERIFY2(std::abs(qRed(below) - 153) <= 8 && qGreen(below) <= 8 && qBlue(below) <= 8, name);
    }
}

void TestZoom::pointerFindsZoomedRectangles_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("reach");
    // At 50 % the commentary's two buttons, 13 and 14 pixels high and 2
    // apart, each take presses 24 high, meeting in the middle of the gap,
    // the small one 24 wide about its centre.
    const auto reach = [](int percent, const char *name) {
        // A null rectangle tells the test to expect the plain zoomed rectangle; only the two small
        // buttons at 50 % get one written out.
        if (percent != 50)
            return QRect();
        // This one takes rows 251 to 274 and the next one rows 275 to 298, so no row belongs to
        // both and none is lost between them.
        if (qstrcmp(name, "Image21") == 0)
            return QRect(280, 251, 47, 24);
        return qstrcmp(name, "Image22") == 0 ? QRect(275, 275, 24, 24) : QRect();
    };
    for (const int percent : {200, 150, 50}) {
        for (const char *name :
             {"Image2", "Image21", "Image22", "Image3", "Image6", "tC", "Label7", "Shape1", "TrackBar1"}) {
            const QByteArray row = QByteArray::number(percent) + " % " + name;
            QTest::newRow(row.constData()) << percent << QString::fromLatin1(name) << reach(percent, name);
        }
    }
}

// Hover, cursors and clicks all go to the topmost widget under the pointer, so
// the rectangle each element takes is where the pointer finds it: its left and
// top edges included, its right and bottom edges not.
void TestZoom::pointerFindsZoomedRectangles()
{
    QFETCH(int, percent);
    QFETCH(QString, name);
    const Zoom zoom(percent);
    TForm1 panel;
    panel.setZoom(zoom);
    const QByteArray latin = name.toLatin1();
    const QWidget *element = panel.element(latin.constData());
    const TForm1 plain;
    QFETCH(QRect, reach);
    // The geometry of an unzoomed panel is mapped, so the expected place comes from a real widget
    // at 100 % and not from the layout table.
    const QRect area = reach.isNull() ? zoom.map(plain.element(latin.constData())->geometry()) : reach;
    QCOMPARE(element->geometry(), area);
    // Text and filled shapes let the pointer through to what lies beneath.
    if (element->testAttribute(Qt::WA_TransparentForMouseEvents)) {
        // childAt passes over widgets with this attribute, so it finds another widget, or none,
        // and there are no edges of this one left to test.
        QVERIFY(panel.childAt(area.center()) != element);
        return;
    }
    // QRect's bottom right is the last pixel inside, so all three corners must still find the
    // element. An element drawn over one of them would fail the test too.
    for (const QPoint inside : {area.topLeft(), area.bottomRight(), QPoint(area.left(), area.bottom()), area.center()})
        QCOMPARE(panel.childAt(inside), element);
    // Two corners are enough for the four sides: the top left moved one pixel left and one up, the
    // bottom right one pixel right and one down.
    for (const QPoint outside : {area.topLeft() - QPoint(1, 0), area.topLeft() - QPoint(0, 1),
                                 area.bottomRight() + QPoint(1, 0), area.bottomRight() + QPoint(0, 1)})
        QVERIFY(panel.childAt(outside) != element);
    // The start of the name matches Image2, Image21 and Image22, the three buttons, and none of
    // the other rows.
    if (name.startsWith(u"Image2"))
        QCOMPARE(element->cursor().shape(), Qt::PointingHandCursor);
}

// At every step each button takes presses over its own rectangle, or, where
// that is smaller than a finger's 24 pixels and crowded, over a finger's
// size about it (WCAG 2.5.8: a small one's circle of 24 pixels on its centre
// meets no other button and no other small one's circle), never over
// another button or the slider; its picture stays where it was. From 75 %
// up each takes its own rectangle alone.
void TestZoom::buttonsReachAFinger()
{
    constexpr int finger = 24;
    const char *const buttons[] = {"Image2", "Image21", "Image22"};
    // QRect's own centre is rounded to a whole pixel: for 24 pixels from 275 it gives 286, where
    // the true centre is 287. The limits below are too tight to lose that.
    const auto centre = [](const QRect &rect) { return QRectF(rect).center(); };
    // Distance from a point to the nearest place of a rectangle, 0 inside it. A point 5 to the
    // left of it and 12 above gives 13.
    const auto distance = [](QPointF point, const QRectF &rect) {
        const double x = std::max({rect.left() - point.x(), 0.0, point.x() - rect.right()});
        const double y = std::max({rect.top() - point.y(), 0.0, point.y() - rect.bottom()});
        return std::hypot(x, y);
    };
    for (const int percent : Zoom::steps) {
        const Zoom zoom(percent);
        TForm1 panel;
        panel.setZoom(zoom);
        // Rendered before the loop below places the buttons anew, since it is the picture with the
        // reach that the later render is compared with.
        const QImage reaching = render(panel);
        QHash<QByteArray, QRect> reaches;
        const QRect slider = panel.element("TrackBar1")->geometry();
        for (const char *name : buttons) {
            const QByteArray where = QByteArray::number(percent) + " % " + name;
            const QRect own = zoom.map(layoutRect(name));
            const QRect taken = panel.element(name)->geometry();
            // Kept because placing the button anew, at the end of this turn, changes its geometry.
            reaches[name] = taken;
            QVERIFY2(taken.contains(own), where.constData());
            if (percent >= 75)
                QVERIFY2(taken == own, where.constData());
            QVERIFY2(!taken.intersects(slider), where.constData());
            // Judged by the area that takes presses, not by the picture: at 50 % Image21 is 13
            // high but takes 24, and so is not small.
            const bool small = taken.width() < finger || taken.height() < finger;
            for (const char *other : buttons) {
                if (qstrcmp(other, name) == 0)
                    continue;
                const QRect theirs = panel.element(other)->geometry();
                QVERIFY2(!taken.intersects(theirs), where.constData());
                // The circle rule holds for small buttons only; the overlap above is ruled out for
                // all of them.
                if (!small)
                    continue;
                const bool bothSmall = theirs.width() < finger || theirs.height() < finger;
                const QPointF between = centre(taken) - centre(theirs);
                // The circle of 24 pixels reaches 12 from its centre, so the nearest place of the
                // other button must be at least that far away.
                QVERIFY2(distance(centre(taken), theirs) >= finger / 2.0, where.constData());
                // Two such circles keep clear of each other when their centres are at least 12 +
                // 12 = 24 apart.
                QVERIFY2(!bothSmall || std::hypot(between.x(), between.y()) >= finger, where.constData());
            }
            if (small)
                QVERIFY2(distance(centre(taken), slider) >= finger / 2.0, where.constData());
            // Placed without its reach, the button shows the same pixels.
            auto *picture = panel.element<Picture>(name);
            const QPoint origin = layoutRect(name).topLeft();
            // The size is mapped from the button's own corner, since rounding depends on the
            // place: at 67 % a width of 10 becomes 7 from x 0 but 6 from x 1. The lambda holds
            // copies, so it stays valid after this turn of the loop.
            picture->place(
                own, [zoom, origin](QSize size) { return zoom.map(QRect(origin, size)).size(); }, zoom.isWhole());
        }
        const QImage own = render(panel);
        for (const char *name : buttons) {
            // The reach and the own rectangle together, so that a picture moved or stretched into
            // the added part would show as a difference as well.
            const QRect taken = zoom.map(layoutRect(name)) | reaches.value(name);
            QVERIFY2(own.copy(taken) == reaching.copy(taken), name);
        }
    }
}

void TestZoom::buttonsLightAndClickOnZoomedRectangles_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("200 %") << 200;
    QTest::newRow("150 %") << 150;
}

void TestZoom::buttonsLightAndClickOnZoomedRectangles()
{
    QFETCH(int, percent);
    const Zoom zoom(percent);
    TForm1 panel;
    auto player = std::make_unique<CountingPlayer>();
    // Taken before the move, which leaves the unique pointer empty. The panel owns the player from
    // then on, so this pointer is good only while the panel keeps it.
    CountingPlayer *counting = player.get();
    panel.setSoundPlayer(std::move(player));
    panel.setZoom(zoom);
    panel.show();
    // The mouse events below need a window that exists and is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QWindow *window = panel.windowHandle();
    auto *button = panel.element<TImage2>("Image21");
    // The two pictures the button has to change between as the pointer enters and leaves.
    const QImage normal = panel.element<Picture>("Kom")->picture();
    const QImage lit = panel.element<Picture>("KomCer")->picture();
    const QRect area = zoom.map(layoutRect("Image21"));

    // The pointer starts away from the button, so that the next move is a real entry.
    QTest::mouseMove(window, QPoint(zoom.map(20), zoom.map(300)));
    QTest::mouseMove(window, area.bottomRight());
    QCOMPARE(button->picture(), lit);
    // One pixel beyond the last one inside is already outside, so the button goes dark again.
    QTest::mouseMove(window, area.bottomRight() + QPoint(1, 0));
    QCOMPARE(button->picture(), normal);
    QTest::mouseMove(window, area.topLeft());
    QCOMPARE(button->picture(), lit);
    QTest::mouseMove(window, area.bottomRight() + QPoint(0, 1));
    QCOMPARE(button->picture(), normal);

    QTest::mouseClick(window, Qt::LeftButton, {}, area.bottomRight());
    QCOMPARE(counting->plays.size(), 1);
    // The row just under the button starts no sound, so the count stays at 1.
    QTest::mouseClick(window, Qt::LeftButton, {}, area.bottomRight() + QPoint(0, 1));
    QCOMPARE(counting->plays.size(), 1);
    const QRect stop = zoom.map(layoutRect("Image22"));
    QTest::mouseClick(window, Qt::LeftButton, {}, stop.topLeft());
    QCOMPARE(counting->stops, 1);
    // Likewise one pixel left of the stop button: the count of stops stays as it was.
    QTest::mouseClick(window, Qt::LeftButton, {}, stop.topLeft() - QPoint(1, 0));
    QCOMPARE(counting->stops, 1);
}

void TestZoom::dragAtZoomedHeightGivesSamePosition_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("200 %") << 200;
    QTest::newRow("150 %") << 150;
    QTest::newRow("67 %") << 67;
}

void TestZoom::dragAtZoomedHeightGivesSamePosition()
{
    QFETCH(int, percent);
    const Zoom zoom(percent);
    const QRect thermometer = layoutRect("Image4");
    QList<int> layoutRows;
    // The bottom row is included, as QRect's bottom is the last row inside.
    for (int y = thermometer.top(); y <= thermometer.bottom(); ++y)
        layoutRows << y;

    TForm1 plain;
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    const QList<int> expected = dragThrough(plain, 300, layoutRows);
    // The drag has to run over the whole range, from 0 to 150. A slider that never moved would
    // otherwise make both lists equal and prove nothing.
    QCOMPARE(expected.first(), 0);
    QCOMPARE(expected.last(), 150);

    // Every zoomed row of a layout row gives that row's position.
    TForm1 zoomed;
    // Zoomed before it is shown, so the window opens at the zoomed size.
    zoomed.setZoom(zoom);
    zoomed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&zoomed));
    QList<int> zoomedRows;
    QList<int> wanted;
    for (int i = 0; i < layoutRows.size(); ++i) {
        // From the row's zoomed top up to, not including, the next row's. At 200 % row 100 gives
        // 200 and 201. At 67 % row 100 gives 67, while row 101 gives nothing, as 101 and 102 both
        // round to 68; its position is then not asked for.
        for (int y = zoom.map(layoutRows[i]); y < zoom.map(layoutRows[i] + 1); ++y) {
            zoomedRows << y;
            wanted << expected[i];
        }
    }
    QCOMPARE(dragThrough(zoomed, zoom.map(300), zoomedRows), wanted);
}

void TestZoom::readoutsFitAtEveryStep()
{
    TForm1 panel;
    auto *slider = panel.element<TrackBar>("TrackBar1");
    // One panel goes through all the steps, so the change from each zoom to the next is tested as
    // well.
    for (const int percent : Zoom::steps) {
        const Zoom zoom(percent);
        panel.setZoom(zoom);
        // Every position is tried, because the widest text need not be at either end of the range.
        for (int position = 0; position <= 150; ++position) {
            slider->setValue(position);
            for (const char *name : {"tF", "tC", "tK"}) {
                const QLabel *label = panel.element<QLabel>(name);
                QCOMPARE(label->geometry(), zoom.map(layoutRect(name)));
                // Fetched after the zoom is set, since the font goes with it. The tight rectangle
                // is measured from the baseline, so the ascent is added to get the distance from
                // the top of the box.
                const QFontMetrics metrics = label->fontMetrics();
                QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(),
                         qPrintable(QStringLiteral("%1 at %2 %").arg(label->text()).arg(percent)));
                // Set at the top of the box, the digits end above its bottom.
                QVERIFY2(metrics.ascent() + metrics.tightBoundingRect(label->text()).bottom() < label->height(),
                         qPrintable(QStringLiteral("%1 at %2 %").arg(label->text()).arg(percent)));
            }
        }
    }
}

void TestZoom::linesShowAtEveryStep()
{
    TForm1 panel;
    for (const int percent : Zoom::steps) {
        panel.setZoom(Zoom(percent));
        const QImage image = render(panel);
        for (const char *name : {"Shape1", "Shape2", "Shape3", "Shape4", "Shape5"}) {
            const QRect line = panel.element(name)->geometry();
            // Rounding the edges alone could make a thin line vanish: at 67 % the edges 101 and
            // 102 both become 68. A line has to keep at least one pixel each way.
            QVERIFY2(line.height() >= 1 && line.width() >= 1, name);
            // Both ends and the middle must be pure white, with no tolerance, so a line blended
            // with its background fails.
            for (const QPoint at : {line.topLeft(), line.center(), line.bottomRight()})
                QVERIFY2(image.pixel(at) == qRgb(255, 255, 255),
                         qPrintable(QStringLiteral("%1 at %2 %").arg(name).arg(percent)));
        }
    }
}

void TestZoom::backToHundredIsTheSamePicture()
{
    TForm1 panel;
    panel.element<TrackBar>("TrackBar1")->setValue(60);
    const QImage before = render(panel);
    panel.setZoom(Zoom(250));
    // Moved away and back while zoomed, so that the column is placed at 250 % and has to be placed
    // again at 100 %. Setting 60 straight away would change nothing.
    panel.element<TrackBar>("TrackBar1")->setValue(61);
    panel.element<TrackBar>("TrackBar1")->setValue(60);
    panel.setZoom(Zoom(100));
    QCOMPARE(panel.size(), QSize(680, 600));
    QCOMPARE(render(panel), before);
}

void TestZoom::zoomKeysAskAndLeaveSlider_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // The argument the signal should carry: 1 for larger, -1 for smaller, 0 for the key that goes
    // back to 100 %.
    QTest::addColumn<int>("direction"); // 2: no request
    QTest::newRow("Ctrl+Plus") << int(Qt::Key_Plus) << int(Qt::ControlModifier) << 1;
    QTest::newRow("Ctrl+Shift+Plus") << int(Qt::Key_Plus) << int(Qt::ControlModifier | Qt::ShiftModifier) << 1;
    QTest::newRow("Ctrl+Equal") << int(Qt::Key_Equal) << int(Qt::ControlModifier) << 1;
    QTest::newRow("Ctrl+keypad plus") << int(Qt::Key_Plus) << int(Qt::ControlModifier | Qt::KeypadModifier) << 1;
    QTest::newRow("Ctrl+Minus") << int(Qt::Key_Minus) << int(Qt::ControlModifier) << -1;
    QTest::newRow("Ctrl+keypad minus") << int(Qt::Key_Minus) << int(Qt::ControlModifier | Qt::KeypadModifier) << -1;
    QTest::newRow("Ctrl+0") << int(Qt::Key_0) << int(Qt::ControlModifier) << 0;
    QTest::newRow("Plus alone") << int(Qt::Key_Plus) << 0 << 2;
    QTest::newRow("0 alone") << int(Qt::Key_0) << 0 << 2;
    // Ctrl alone must not make a key a zoom request.
    QTest::newRow("Ctrl+Down stays the slider's") << int(Qt::Key_Down) << int(Qt::ControlModifier) << 2;
}

void TestZoom::zoomKeysAskAndLeaveSlider()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, direction);
    TForm1 panel;
    panel.show();
    panel.bringToFront();
    // The slider can have the keyboard focus only in an active window, and the focus is checked
    // below.
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    auto *slider = panel.element<TrackBar>("TrackBar1");
    QSignalSpy requests(&panel, &TForm1::zoomRequested);
    // Sent to the slider itself, which would otherwise be the one to use the key.
    QTest::keyClick(slider, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QApplication::focusWidget(), slider);
    if (direction == 2) {
        // The slider's value is not checked here, since a key that asks for no zoom may well move
        // it.
        QCOMPARE(requests.size(), 0);
        return;
    }
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().first().toInt(), direction);
    // A new panel starts at 105, so the key has not reached the slider's own handling.
    QCOMPARE(slider->value(), 105);
}

// Turns are in Qt's eighths of a degree, where 120 is one notch. The turns 60, 30 and 30 make one
// notch and so one request; 60 alone makes none.
void TestZoom::ctrlWheelAsksAndLeavesSlider_data()
{
    QTest::addColumn<QString>("over");
    QTest::addColumn<QList<int>>("turns");
    QTest::addColumn<QList<int>>("directions");
    QTest::newRow("one notch up over the slider") << "TrackBar1" << QList<int> {120} << QList<int> {1};
    QTest::newRow("two notches down over a thermometer") << "Image4" << QList<int> {-120, -120} << QList<int> {-1, -1};
    QTest::newRow("half notches add up") << "tC" << QList<int> {60, 30, 30} << QList<int> {1};
    QTest::newRow("half a notch is nothing yet") << "TrackBar1" << QList<int> {60} << QList<int> {};
}

void TestZoom::ctrlWheelAsksAndLeavesSlider()
{
    QFETCH(QString, over);
    QFETCH(QList<int>, turns);
    QFETCH(QList<int>, directions);
    TForm1 panel;
    QSignalSpy requests(&panel, &TForm1::zoomRequested);
    QWidget *target = panel.element(over.toLatin1().constData());
    for (const int turn : turns) {
        QWheelEvent wheel(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, turn), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        // As from the window system: Qt passes only those on to the parent.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        // Given to notify directly, because sendEvent would clear the spontaneous mark that was
        // just set.
        qApp->notify(target, &wheel);
    }
    // The directions in the order they were asked for, so a request too many, too few or out of
    // order shows.
    QList<int> seen;
    for (const QList<QVariant> &request : requests)
        seen << request.first().toInt();
    QCOMPARE(seen, directions);
    QCOMPARE(panel.element<TrackBar>("TrackBar1")->value(), 105);
}

void TestZoom::stepsThatFit_data()
{
    // "fit": with the margin; "start": without; "keep": the zoom or lower
    // where it does not fit; "up"/"down": the keys
    QTest::addColumn<QString>("ask");
    QTest::addColumn<int>("from");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("expected");
    // The margins are 77 and 44 pixels a side, which leaves 3686 x 2072. The panel is 2040 x 1800
    // at 300 %, but 2400 high at 400 %.
    QTest::newRow("fit on 4K") << "fit" << 100 << QSize(3840, 2160) << 300;
    // 1842 x 1036 is left: 150 % needs 900 rows, 175 % would need 1050.
    QTest::newRow("fit on 1080p") << "fit" << 100 << QSize(1920, 1080) << 150;
    QTest::newRow("fit on 1024 x 768") << "fit" << 100 << QSize(1024, 768) << 110;
    // 2 % of the screen on each side, rounded up to whole pixels.
    QTest::newRow("fit with the margin to the pixel") << "fit" << 100 << QSize(1418, 1250) << 200;
    // 2 % of 1417 is 28.34, so 29 a side and 1359 left, one less than the 1360 that 200 % needs.
    QTest::newRow("a pixel too narrow") << "fit" << 100 << QSize(1417, 1250) << 175;
    // 2 % of 1249 is 24.98, so 25 a side and 1199 left, one less than the 1200 needed.
    QTest::newRow("a pixel too low") << "fit" << 100 << QSize(1418, 1249) << 175;
    // At 80 % the panel is 544 x 480, so it fills the height exactly, and that counts as fitting.
    QTest::newRow("640 x 480 without margin") << "start" << 100 << QSize(640, 480) << 80;
    // Even 50 % needs 340 x 300 here; the lowest step is given all the same, so there is always a
    // zoom to use.
    QTest::newRow("nothing fits") << "start" << 100 << QSize(200, 150) << 50;
    QTest::newRow("kept where it fits") << "keep" << 150 << QSize(1920, 1080) << 150;
    QTest::newRow("kept at exactly the screen") << "keep" << 100 << QSize(680, 600) << 100;
    QTest::newRow("kept between steps") << "keep" << 133 << QSize(1920, 1080) << 133;
    QTest::newRow("lowered a pixel too narrow") << "keep" << 100 << QSize(679, 600) << 90;
    QTest::newRow("lowered on 1080p") << "keep" << 200 << QSize(1920, 1080) << 175;
    QTest::newRow("lowered on 640 x 480") << "keep" << 100 << QSize(640, 480) << 80;
    // 133 % needs 798 rows, so it goes down to a step, and 100 % fits the 800 x 600 exactly.
    QTest::newRow("lowered between steps") << "keep" << 133 << QSize(800, 600) << 100;
    QTest::newRow("up from 100 %") << "up" << 100 << QSize(1024, 768) << 110;
    QTest::newRow("up to exactly the screen") << "up" << 90 << QSize(680, 600) << 100;
    // The next step, 150 %, would be 900 high on a screen of 768, so the zoom stays where it is.
    QTest::newRow("up past the screen is not taken") << "up" << 125 << QSize(1024, 768) << 125;
    QTest::newRow("up from the top step") << "up" << 400 << QSize(7680, 4320) << 400;
    QTest::newRow("down from 100 %") << "down" << 100 << QSize(1024, 768) << 90;
    QTest::newRow("down from the bottom step") << "down" << 50 << QSize(1024, 768) << 50;
    // From a zoom that is no step itself, the keys go to the nearest step on either side: 150 up
    // and 125 down.
    QTest::newRow("up from between steps") << "up" << 133 << QSize(3840, 2160) << 150;
    QTest::newRow("down from between steps") << "down" << 133 << QSize(3840, 2160) << 125;
}

void TestZoom::stepsThatFit()
{
    QFETCH(QString, ask);
    QFETCH(int, from);
    QFETCH(QSize, screen);
    QFETCH(int, expected);
    const QSize panel = TForm1::layoutSize;
    Zoom found;
    // "fit" and "start" look only at the screen and ignore the zoom in the row; the other requests
    // start from it.
    if (ask == u"fit")
        found = ZoomSteps::largestFitting(panel, ZoomSteps::withMargin(screen));
    else if (ask == u"start")
        found = ZoomSteps::largestFitting(panel, screen);
    else if (ask == u"keep")
        found = ZoomSteps::fitted(Zoom(from), panel, screen);
    else
        found = ZoomSteps::next(Zoom(from), ask == u"up" ? 1 : -1, panel, screen);
    QCOMPARE(found.percent(), expected);
}

// Makes the main function with a QApplication, which the widgets need. The moc file is included
// after it because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
