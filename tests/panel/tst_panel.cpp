// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main.h"
#include "pixels.h"
#include "shape.h"
#include "trackbar.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QStyleOptionSlider>
#include <QTest>

using Pixels::isMercury;

namespace {

// qRgb() sets alpha to 255, as QImage::pixel() does for an RGB32 image, so the two compare
// directly.
constexpr QRgb white = qRgb(255, 255, 255);

// Left edge of each mercury column in panel coordinates. A column is 12 pixels wide, so the first
// covers x = 99 to 110.
const struct {
    const char *name;
    int left;
} columns[] = {{"Rtut1", 99}, {"Rtut2", 296}, {"Rtut3", 493}};

const QLocale english(QLocale::English, QLocale::UnitedStates);

} // namespace

// Every test function, and every row of a data-driven one, starts with a new panel from init(), so
// slider positions do not carry over. The default locale is shared by the whole process, and a
// test that changes it has to put it back.
class TestPanel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void startsAtFreezing();
    void columnsAtTellingPositions_data();
    void columnsAtTellingPositions();
    void linesCrossOverColumns();
    void backgroundIsOneColourPerRow();
    void labelsSitWhereTheTableSays_data();
    void labelsSitWhereTheTableSays();
    void fontsResolveToMetricStandIns();
    void readoutsFitTheirBoxesEverywhere();
    void keys_data();
    void keys();
    void clickInTrackMovesOnePage();
    void dragMovesPositionByPosition();
    void focusStaysOnSlider();
    void holdersAreNeverUnderThePointer();
    void cursors_data();
    void cursors();
    void localeChangeTakesEffectAtNextUpdate();
    void repeatedNotificationChangesNothing();

private:
    // Assigning in init() destroys the panel of the test before. The last one goes with the test
    // object, which QTEST_MAIN creates after the application and so destroys before it.
    std::unique_ptr<TForm1> m_panel;
    TrackBar *slider() const { return m_panel->element<TrackBar>("TrackBar1"); }
    QString readout(const char *name) const { return m_panel->element<QLabel>(name)->text(); }
    // grab() paints the panel even when it was never shown. Image pixels match widget coordinates
    // only at a device pixel ratio of 1, which the pixel tests rely on.
    QImage render() const { return m_panel->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// The expected readouts have a decimal point, and the panel formats them by the default locale, so
// it is fixed before the first panel is built.
void TestPanel::initTestCase()
{
    QLocale::setDefault(english);
}

void TestPanel::cleanupTestCase()
{
    QLocale::setDefault(QLocale::system());
}

void TestPanel::init()
{
    m_panel = std::make_unique<TForm1>();
}

void TestPanel::startsAtFreezing()
{
    // The stored placeholders never reach the screen.
    QCOMPARE(slider()->value(), 105);
    // Celsius is 105 minus the position, so position 105 reads 0.00. Kelvin is then exactly
    // 273.00, without the fraction of 273.15.
    QCOMPARE(readout("tF"), QStringLiteral("32.00"));
    QCOMPARE(readout("tC"), QStringLiteral("0.00"));
    QCOMPARE(readout("tK"), QStringLiteral("273.00"));
    // Bounds of 13 × 170 from the freezing line, less their last column and
    // row as the classic rectangle painted them.
    for (const auto &column : columns)
        QCOMPARE(m_panel->element<Shape>(column.name)->geometry(), QRect(column.left, 310, 12, 169));
    QCOMPARE(m_panel->size(), QSize(680, 600));
}

// The column top is 2 × position + 100: position 105 gives 310 and position 150 gives 400. The
// rows for freezing and minus forty put the top exactly on a reference line, at y = 310 and 390.
void TestPanel::columnsAtTellingPositions_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("top");
    QTest::newRow("top end") << 0 << 100;
    QTest::newRow("freezing") << 105 << 310;
    QTest::newRow("minus forty") << 145 << 390;
    QTest::newRow("bottom end") << 150 << 400;
}

void TestPanel::columnsAtTellingPositions()
{
    QFETCH(int, position);
    QFETCH(int, top);
    slider()->setValue(position);
    const QImage image = render();
    for (const auto &column : columns) {
        const int left = column.left;
        // Twelve painted columns exactly over the tube interior, starting at the top.
        // Where a reference line lies on the column top, it is drawn over it.
        const int below = top + 1;
        // At position 105 the white line at y = 310 covers the top row, so white passes here, and
        // the width is measured one row lower.
        QVERIFY(isMercury(image.pixel(left + 5, top)) || image.pixel(left + 5, top) == white);
        for (int x = left; x < left + 12; ++x) {
            QVERIFY2(isMercury(image.pixel(x, below)), qPrintable(QStringLiteral("x %1 y %2").arg(x).arg(below)));
            // Row 478 is the last one of the column: at freezing it starts at 310 and is 169 high.
            // The lower end stays there while the top moves.
            QVERIFY(isMercury(image.pixel(x, 478)));
        }
        // One pixel to either side and one above must be free of mercury, which pins the edges
        // exactly and not just the presence of the column.
        QVERIFY(!isMercury(image.pixel(left - 1, below)));
        QVERIFY(!isMercury(image.pixel(left + 12, below)));
        QVERIFY(!isMercury(image.pixel(left + 5, top - 1)));
    }
}

void TestPanel::linesCrossOverColumns()
{
    const QImage image = render();
    // The lines lie at y = 310 − 2 × Celsius: 110 is 100 degrees, 210 is 50, 346 is −18 and 390 is
    // −40. With the new panel at freezing, the last three cross the mercury and the first two the
    // empty tube.
    for (int y : {110, 210, 310, 346, 390}) {
        for (int x = 48; x <= 552; ++x)
            QVERIFY2(image.pixel(x, y) == white, qPrintable(QStringLiteral("x %1 y %2").arg(x).arg(y)));
        // A 506 × 2 rectangle paints 505 × 1 pixels.
        QVERIFY(image.pixel(553, y) != white);
        // A white pixel here would mean a line two rows thick.
        QVERIFY(image.pixel(50, y + 1) != white);
    }
}

void TestPanel::backgroundIsOneColourPerRow()
{
    const QImage image = render();
    QRgb previous = 0;
    int changes = 0;
    // Starts at 40 to stay below the title. The sampled x values keep clear of the reference
    // lines, which run from 48 to 552.
    for (int y = 40; y < 600; ++y) {
        const QRgb row = image.pixel(0, y);
        for (int x : {1, 20, 47, 666, 679})
            QCOMPARE(image.pixel(x, y), row);
        // The first row counts as a change too, since a pixel with alpha 255 never equals the
        // initial 0.
        changes += row != previous;
        previous = row;
    }
    QVERIFY2(changes > 100, "the background is a ramp, not one colour");
    QVERIFY(qRed(image.pixel(0, 40)) > qBlue(image.pixel(0, 40)));
    QVERIFY(qBlue(image.pixel(0, 599)) > qRed(image.pixel(0, 599)));
}

void TestPanel::labelsSitWhereTheTableSays_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<int>("width"); // of the text in the classic fonts
    // The left edges of the middle labels follow from their widths so that they share a right
    // edge: 237 + 36, 249 + 24, 261 + 12 and 242 + 31 are all 273.
    const struct {
        const char *name;
        int left, top, width;
    } labels[] = {
        {"Label7", 48, 86, 36},    {"Label8", 237, 86, 36},   {"Label9", 524, 86, 36},   {"Label10", 48, 185, 36},
        {"Label11", 249, 185, 24}, {"Label12", 524, 185, 36}, {"Label4", 56, 285, 24},   {"Label5", 261, 285, 12},
        {"Label6", 524, 285, 36},  {"Label16", 56, 321, 12},  {"Label17", 242, 321, 31}, {"Label18", 524, 321, 36},
        {"Label13", 56, 368, 31},  {"Label14", 242, 368, 31}, {"Label15", 524, 368, 36},
    };
    for (const auto &label : labels)
        QTest::newRow(label.name) << label.name << QPoint(label.left, label.top) << label.width;
}

void TestPanel::labelsSitWhereTheTableSays()
{
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QFETCH(int, width);
    // The temporary byte array lives until the end of this statement, long enough for the lookup
    // by name.
    const QLabel *label = m_panel->element<QLabel>(name.toLatin1().constData());
    QVERIFY(label);
    QCOMPARE(label->pos(), place);
    QCOMPARE(label->height(), 24);
    // One pixel of tolerance leaves room for the rounding of text widths. QRect::right() is the
    // last column inside the rectangle, so the check below adds 1 to get the edge.
    QVERIFY2(std::abs(label->width() - width) <= 1, qPrintable(QString::number(label->width())));
    // The Celsius numbers all end at x = 273.
    if (place.x() > 200 && place.x() < 300)
        QVERIFY(std::abs(label->geometry().right() + 1 - 273) <= 1);

    // The text is white and drawn inside the label's own rectangle.
    const QImage image = render();
    int whitePixels = 0;
    for (int y = label->y(); y < label->y() + label->height(); ++y)
        for (int x = label->x(); x < label->x() + label->width(); ++x)
            whitePixels += image.pixel(x, y) == white;
    QVERIFY(whitePixels > 10);
}

void TestPanel::fontsResolveToMetricStandIns()
{
    // Either the classic face or its metric twin passes, since both give the same text widths. Any
    // other family would upset the width checks in this class.
    const QFontInfo readout(m_panel->element<QLabel>("tF")->font());
    QVERIFY2(readout.family() == QStringLiteral("Arial Narrow")
                 || readout.family() == QStringLiteral("Liberation Sans Narrow"),
             qPrintable(readout.family()));
    QVERIFY(readout.bold());
    QCOMPARE(readout.pixelSize(), 27);
    for (const char *name : {"Label1", "Label7"}) {
        const QFontInfo info(m_panel->element<QLabel>(name)->font());
        QVERIFY2(info.family() == QStringLiteral("Arial") || info.family() == QStringLiteral("Liberation Sans"),
                 qPrintable(info.family()));
        QVERIFY(!info.bold());
    }
    QCOMPARE(QFontInfo(m_panel->element<QLabel>("Label1")->font()).pixelSize(), 27);
    QCOMPARE(QFontInfo(m_panel->element<QLabel>("Label7")->font()).pixelSize(), 21);
}

void TestPanel::readoutsFitTheirBoxesEverywhere()
{
    // All 151 positions are tried because the text width changes with the digits and the sign:
    // Celsius alone runs from "105.00" to "-45.00".
    for (int position = 0; position <= 150; ++position) {
        slider()->setValue(position);
        for (const char *name : {"tF", "tC", "tK"}) {
            const QLabel *label = m_panel->element<QLabel>(name);
            QCOMPARE(label->size(), QSize(81, 31));
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= 81, qPrintable(label->text()));
        }
    }
}

// Positions count downwards on the slider, so a higher one is colder. The expected top is again
// 100 + 2 × position: one key up from 105 gives 104, 1.00 degree and a top of 308.
void TestPanel::keys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("celsius"); // the readout
    QTest::addColumn<int>("top");         // of the column
    QTest::newRow("up warms") << 105 << int(Qt::Key_Up) << 104 << "1.00" << 308;
    QTest::newRow("left warms") << 105 << int(Qt::Key_Left) << 104 << "1.00" << 308;
    QTest::newRow("down cools") << 105 << int(Qt::Key_Down) << 106 << "-1.00" << 312;
    QTest::newRow("right cools") << 105 << int(Qt::Key_Right) << 106 << "-1.00" << 312;
    QTest::newRow("page up") << 105 << int(Qt::Key_PageUp) << 103 << "2.00" << 306;
    QTest::newRow("page down") << 105 << int(Qt::Key_PageDown) << 107 << "-2.00" << 314;
    QTest::newRow("home") << 105 << int(Qt::Key_Home) << 0 << "105.00" << 100;
    QTest::newRow("end") << 105 << int(Qt::Key_End) << 150 << "-45.00" << 400;
    QTest::newRow("up at the top") << 0 << int(Qt::Key_Up) << 0 << "105.00" << 100;
    // A page is two positions, and a step past an end is cut to it: from 1 a page up gives 0, from
    // 149 a page down gives 150.
    QTest::newRow("page up near the top") << 1 << int(Qt::Key_PageUp) << 0 << "105.00" << 100;
    QTest::newRow("down at the bottom") << 150 << int(Qt::Key_Down) << 150 << "-45.00" << 400;
    QTest::newRow("page down near the bottom") << 149 << int(Qt::Key_PageDown) << 150 << "-45.00" << 400;
}

void TestPanel::keys()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);
    QFETCH(QString, celsius);
    QFETCH(int, top);
    slider()->setValue(start);
    // The key goes straight to the slider, so the panel needs neither to be shown nor to have
    // focus.
    QTest::keyClick(slider(), Qt::Key(key));
    QCOMPARE(slider()->value(), expected);
    // The readout and the column follow every step.
    QCOMPARE(readout("tC"), celsius);
    QCOMPARE(m_panel->element("Rtut2")->y(), top);
}

// A click beside the thumb moves one page of two positions towards the pointer and does not jump
// to it. From 105, a click near the top gives 103, and two near the bottom give 105 and then 107.
void TestPanel::clickInTrackMovesOnePage()
{
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    TrackBar *bar = slider();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 5));
    QCOMPARE(bar->value(), 103);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 5));
    QCOMPARE(bar->value(), 105);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 5));
    QCOMPARE(bar->value(), 107);
}

void TestPanel::dragMovesPositionByPosition()
{
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    TrackBar *bar = slider();
    // QSlider fills this option in a protected method, so the test builds it by hand. It has to
    // agree with the slider's real state, or the style reports the thumb in the wrong place and
    // the press lands in the track.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->value();
    option.upsideDown = !bar->invertedAppearance(); // as QSlider sets it for a vertical slider
    const QPoint thumb
        = bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar).center();

    QList<int> seen;
    // Records each value the slider passes through; the end value alone would not show a skipped
    // position.
    connect(bar, &QSlider::valueChanged, this, [&seen](int value) { seen.append(value); });
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    // Moves one pixel at a time. A move event carries no button of its own, but it must list the
    // left one as held, or the slider would not treat it as a drag.
    for (int y = thumb.y(); y < bar->height(); ++y) {
        QMouseEvent move(QEvent::MouseMove, QPointF(thumb.x(), y), bar->mapToGlobal(QPointF(thumb.x(), y)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(bar, &move);
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(thumb.x(), bar->height() - 1));
    QCOMPARE(bar->value(), 150);
    QCOMPARE(seen.size(), 150 - 105);
    // The 45 values must be 106 to 150 in order, so a skipped, repeated or backward step fails:
    // seen[0] is 106 and seen[44] is 150.
    for (int i = 0; i < seen.size(); ++i)
        QCOMPARE(seen[i], 106 + i);
    QCOMPARE(readout("tC"), QStringLiteral("-45.00"));
}

void TestPanel::focusStaysOnSlider()
{
    m_panel->show();
    m_panel->bringToFront();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // checks have to wait for activation.
    QVERIFY(QTest::qWaitForWindowActive(m_panel.get()));
    QCOMPARE(QApplication::focusWidget(), slider());
    for (const char *name : {"Image3", "Image21", "tC", "Label7", "Shape1"}) {
        QWidget *element = m_panel->element(name);
        QTest::mouseClick(element, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(QApplication::focusWidget(), slider());
    }
    QTest::keyClick(slider(), Qt::Key_Tab);
    QTest::keyClick(slider(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), slider());
}

void TestPanel::holdersAreNeverUnderThePointer()
{
    // The panel is not shown in this test, so isVisible() would be false for every element.
    // isVisibleTo() tells whether the holder would appear once the panel does.
    for (const char *name : {"Kom", "KomNop", "KomCer", "KomCerNop"})
        QVERIFY(!m_panel->element(name)->isVisibleTo(m_panel.get()));
    for (int y = 128; y <= 330; ++y) {
        for (int x = 336; x <= 430; ++x) {
            // childAt() passes over hidden children and returns the topmost of the others. Each
            // point of the area must hit some element, and that element must not be a holder.
            const QWidget *under = m_panel->childAt(x, y);
            QVERIFY(under);
            QVERIFY2(!under->objectName().startsWith(QStringLiteral("Kom")), qPrintable(under->objectName()));
        }
    }
    QCOMPARE(m_panel->childAt(340, 200)->objectName(), QStringLiteral("Image4"));
}

void TestPanel::cursors_data()
{
    QTest::addColumn<QString>("name");
    // Kept as int, since the comparison below works on the numbers of the cursor shapes.
    QTest::addColumn<int>("shape");
    QTest::newRow("close box") << "Image2" << int(Qt::PointingHandCursor);
    QTest::newRow("commentary") << "Image21" << int(Qt::PointingHandCursor);
    QTest::newRow("stop") << "Image22" << int(Qt::PointingHandCursor);
    QTest::newRow("thermometer") << "Image3" << int(Qt::ArrowCursor);
    QTest::newRow("plate") << "Image9" << int(Qt::ArrowCursor);
    QTest::newRow("readout") << "tC" << int(Qt::ArrowCursor);
    QTest::newRow("slider") << "TrackBar1" << int(Qt::ArrowCursor);
}

void TestPanel::cursors()
{
    QFETCH(QString, name);
    QFETCH(int, shape);
    QCOMPARE(int(m_panel->element(name.toLatin1().constData())->cursor().shape()), shape);
}

void TestPanel::localeChangeTakesEffectAtNextUpdate()
{
    // A failed QCOMPARE returns from the function at once, so only a scope guard is sure to put
    // the English locale back for the tests that follow.
    const auto restore = qScopeGuard([] { QLocale::setDefault(english); });
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(m_panel.get(), &change);
    QCOMPARE(readout("tK"), QStringLiteral("273.00"));
    // One step down and one up return to position 105, so the numbers stay the same and only their
    // format may differ. Setting 105 directly would change no value and send no notification.
    QTest::keyClick(slider(), Qt::Key_Down);
    QTest::keyClick(slider(), Qt::Key_Up);
    QCOMPARE(readout("tF"), QStringLiteral("32,00"));
    QCOMPARE(readout("tC"), QStringLiteral("0,00"));
    QCOMPARE(readout("tK"), QStringLiteral("273,00"));
}

void TestPanel::repeatedNotificationChangesNothing()
{
    const QImage before = render();
    // Calls the handler as a notification would, but with the slider unmoved. The pictures before
    // and after must match pixel for pixel.
    m_panel->TrackBar1Change(slider());
    QCOMPARE(render(), before);
}

QTEST_MAIN(TestPanel)
#include "tst_panel.moc"
