// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main.h"
#include "trackbar.h"

#include <QScreen>
#include <QTest>

// A step repaints only what it changed, in bands around the opaque elements
// and the thumb alone on the slider. What is then on screen, the backing
// store the offscreen platform grabs from, must be exactly what a full paint
// of the panel gives.
class TestRepaint : public QObject {
    Q_OBJECT

private slots:
    void stepsLeaveTheFullPaint_data();
    void stepsLeaveTheFullPaint();
};

namespace {

QImage shown(QWidget &panel)
{
    return panel.screen()->grabWindow(panel.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage painted(QWidget &panel)
{
    return panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where two images differ, for the failure message.
QString firstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("first at %1,%2: %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16);
        }
    }
    return {};
}

// Counts the paintings of a widget: the slider is painted on every step, in
// the same pass as all else the step changed.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

void TestRepaint::stepsLeaveTheFullPaint_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QList<int>>("keys");
    const QList<int> down(12, Qt::Key_Down);
    QTest::newRow("single steps down") << 100 << down;
    QTest::newRow("down and back up") << 100 << down + QList<int>(12, Qt::Key_Up);
    QTest::newRow("pages up, past the lines") << 100 << QList<int>(40, Qt::Key_PageUp);
    QTest::newRow("to the ends") << 100 << QList<int> {Qt::Key_End, Qt::Key_Home, Qt::Key_End};
    QTest::newRow("zoomed between whole steps") << 150 << down;
    QTest::newRow("zoomed below 100 %") << 67 << QList<int>(20, Qt::Key_PageDown);
}

void TestRepaint::stepsLeaveTheFullPaint()
{
    QFETCH(int, zoom);
    QFETCH(QList<int>, keys);
    TForm1 panel;
    panel.setZoom(Zoom(zoom));
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto *slider = panel.element<TrackBar>("TrackBar1");
    slider->setFocus();
    PaintCounter paints(slider);
    QTRY_COMPARE(shown(panel).size(), painted(panel).size());

    for (const int key : std::as_const(keys)) {
        const int before = slider->value();
        const int paintedBefore = paints.count;
        QTest::keyClick(slider, Qt::Key(key));
        QVERIFY(slider->value() != before);
        // Each step painted on its own, as the pupil's keys come.
        QTRY_VERIFY(paints.count > paintedBefore);
    }
    const QImage onScreen = shown(panel);
    const QImage full = painted(panel);
    QVERIFY2(onScreen == full, qPrintable(firstDifference(onScreen, full)));
}

QTEST_MAIN(TestRepaint)
#include "tst_repaint.moc"
