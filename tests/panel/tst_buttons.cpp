// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets.h"
#include "countingplayer.h"
#include "main.h"
#include "obrazky.h"
#include "picture.h"
#include "pixels.h"

#include <QFile>
#include <QTest>

using Pixels::orangeRedPixels;

// Drives the commentary and stop buttons with a simulated pointer and checks two things: the
// picture a button shows while the pointer is over it, and what it asks of the sound player. Each
// row gets a new panel holding a CountingPlayer, whose counts stand for playing and stopping, so
// no sound is needed. Looks are judged on a rendering of the whole panel, in panel coordinates.
class TestButtons : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pointerLightsButtons_data();
    void pointerLightsButtons();
    void clickActions_data();
    void clickActions();
    void doubleClickPlaysOnce();

private:
    QWindow *window() const { return m_panel->windowHandle(); }
    // Converted to a format without alpha, so that pixels can be compared as plain opaque colours.
    QImage render() const { return m_panel->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    std::unique_ptr<TForm1> m_panel;
    // Owned by the panel, so valid only from init to cleanup.
    CountingPlayer *m_player = nullptr;
};

// Waits just until the window is exposed, as nothing here depends on keyboard focus.
void TestButtons::init()
{
    m_panel = std::make_unique<TForm1>();
    auto player = std::make_unique<CountingPlayer>();
    m_player = player.get();
    m_panel->setSoundPlayer(std::move(player));
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    // Parks the pointer on bare background, so that a button is not already lit when a test
    // begins.
    QTest::mouseMove(window(), QPoint(20, 300));
}

void TestButtons::cleanup()
{
    m_panel.reset();
}

// The second and third columns name the widgets that hold the unlit and the lit picture of the
// button.
void TestButtons::pointerLightsButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("normal");
    QTest::addColumn<QString>("lit");
    QTest::newRow("commentary") << "Image21"
                                << "Kom"
                                << "KomCer";
    QTest::newRow("stop") << "Image22"
                          << "KomNop"
                          << "KomCerNop";
}

// Moves the pointer onto a button and away again. The holders' pictures are read beforehand, so a
// swap that altered them would show at the end.
void TestButtons::pointerLightsButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, normal);
    QFETCH(QString, lit);
    auto *control = m_panel->element<TImage2>(button.toLatin1().constData());
    const QImage normalPicture = m_panel->element<Picture>(normal.toLatin1().constData())->picture();
    const QImage litPicture = m_panel->element<Picture>(lit.toLatin1().constData())->picture();
    const QRect area = control->geometry();
    const QSize size = area.size();
    QCOMPARE(orangeRedPixels(render(), area), 0);

    QTest::mouseMove(window(), area.center());
    QCOMPARE(control->picture(), litPicture);
    // The button keeps its size with the shorter picture, so the area that reacts to the pointer
    // does not shrink under it.
    QCOMPARE(control->size(), size);
    const QImage lighted = render();
    QVERIFY(orangeRedPixels(lighted, area) > 20);
    // The lit picture is a row shorter: the plate shows in the freed row.
    const QImage plate = m_panel->element<Picture>("Image9")->picture();
    // Compares every fourth pixel of the button's bottom row with the plate. Subtracting 552 and
    // 512 turns panel coordinates into those of the plate's picture: (600, 546) becomes (48, 34).
    for (int x = area.left(); x <= area.right(); x += 4)
        QCOMPARE(lighted.pixel(x, area.bottom()), plate.pixel(x - 552, area.bottom() - 512));

    QTest::mouseMove(window(), QPoint(20, 300));
    QCOMPARE(control->picture(), normalPicture);
    QCOMPARE(orangeRedPixels(render(), area), 0);
    // The holders keep their pictures through every swap.
    QCOMPARE(m_panel->element<Picture>(lit.toLatin1().constData())->picture(), litPicture);
    QCOMPARE(m_panel->element<Picture>(normal.toLatin1().constData())->picture(), normalPicture);
}

// An action needs press and release on the same button. Row 546 is the lowest of the commentary
// button, which the lit picture leaves uncovered, and a release there still counts.
void TestButtons::clickActions_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("plays");
    QTest::addColumn<int>("stops");
    QTest::newRow("commentary click") << QPoint(600, 530) << QPoint(610, 535) << 1 << 0;
    QTest::newRow("commentary released outside") << QPoint(600, 530) << QPoint(600, 560) << 0 << 0;
    QTest::newRow("commentary released on its lowest row") << QPoint(600, 530) << QPoint(600, 546) << 1 << 0;
    QTest::newRow("stop click") << QPoint(570, 560) << QPoint(570, 560) << 0 << 1;
    QTest::newRow("stop released on the commentary") << QPoint(570, 560) << QPoint(600, 530) << 0 << 0;
    QTest::newRow("plate click") << QPoint(600, 575) << QPoint(600, 575) << 0 << 0;
}

void TestButtons::clickActions()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(int, plays);
    QFETCH(int, stops);
    QTest::mouseMove(window(), press);
    QTest::mousePress(window(), Qt::LeftButton, {}, press);
    QTest::mouseMove(window(), release);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, release);
    QCOMPARE(m_player->plays.size(), plays);
    QCOMPARE(m_player->stops, stops);
    // Runs only for rows that play: the resource must be the commentary and must exist.
    for (const QString &resource : m_player->plays)
        QVERIFY2(resource == QStringView(Assets::commentary) && QFile::exists(resource), qPrintable(resource));
}

// A double click holds two presses, yet must start the recording once.
void TestButtons::doubleClickPlaysOnce()
{
    const QPoint at(600, 530);
    QTest::mouseMove(window(), at);
    QTest::mouseDClick(window(), Qt::LeftButton, {}, at);
    QCOMPARE(m_player->plays.size(), 1);
    // Two single clicks are two plays: the second restarts the recording.
    // QTest spaces separate clicks beyond the double-click interval.
    QTest::mouseClick(window(), Qt::LeftButton, {}, at);
    QTest::mouseClick(window(), Qt::LeftButton, {}, at);
    // One play from the double click and two from the single clicks.
    QCOMPARE(m_player->plays.size(), 3);
}

QTEST_MAIN(TestButtons)
#include "tst_buttons.moc"
