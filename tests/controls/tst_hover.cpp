// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "obrazky.h"

#include <QTest>

#include <memory>

// Two hover controls side by side, a hidden one and a plain picture beyond.
class Fixture : public QWidget {
public:
    Fixture()
    {
        resize(200, 50);
        for (const char *name : {"A", "B", "Hidden"}) {
            auto *control = new TImage2(this);
            control->setObjectName(QLatin1StringView(name));
            control->setGeometry(50 * int(m_controls.size()), 0, 50, 50);
            connect(control, &TImage2::mouseEntered, this,
                    [this, control] { log.append(QStringLiteral("enter ") + control->objectName()); });
            connect(control, &TImage2::mouseLeft, this,
                    [this, control] { log.append(QStringLiteral("leave ") + control->objectName()); });
            m_controls.append(control);
        }
        m_controls.last()->hide();
        (new Picture(this))->setGeometry(150, 0, 50, 50);
    }

    QStringList log;

private:
    QList<TImage2 *> m_controls;
};

class TestHover : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void leaveComesBeforeEnter();
    void hiddenControlIsToldNothing();
    void dragOffAndBackTellsOnlyThePressedControl();
    void withoutHandlersItIsAPlainPicture();
    void aLiftedFingerLeaves();

private:
    // Input through the window, as the platform delivers it, so that Qt finds
    // the element under the pointer and tells enter and leave itself.
    QWindow *window() const { return m_fixture->windowHandle(); }
    std::unique_ptr<Fixture> m_fixture;
};

void TestHover::init()
{
    m_fixture = std::make_unique<Fixture>();
    m_fixture->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_fixture.get()));
    QTest::mouseMove(window(), QPoint(199, 49));
    QTest::mouseMove(window(), QPoint(198, 48));
    m_fixture->log.clear();
}

void TestHover::cleanup()
{
    m_fixture.reset();
}

void TestHover::leaveComesBeforeEnter()
{
    QTest::mouseMove(window(), QPoint(10, 10));
    QTest::mouseMove(window(), QPoint(40, 10));
    QTest::mouseMove(window(), QPoint(60, 10));
    QTest::mouseMove(window(), QPoint(180, 10));
    QCOMPARE(m_fixture->log, QStringList({"enter A", "leave A", "enter B", "leave B"}));
}

void TestHover::hiddenControlIsToldNothing()
{
    QTest::mouseMove(window(), QPoint(110, 10));
    QTest::mouseMove(window(), QPoint(140, 40));
    QTest::mouseMove(window(), QPoint(180, 10));
    QCOMPARE(m_fixture->log, QStringList());
}

void TestHover::dragOffAndBackTellsOnlyThePressedControl()
{
    QTest::mouseMove(window(), QPoint(10, 10));
    QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(window(), QPoint(60, 10)); // over B
    QTest::mouseMove(window(), QPoint(180, 10));
    QTest::mouseMove(window(), QPoint(20, 10)); // back onto A
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseMove(window(), QPoint(180, 10));
    QCOMPARE(m_fixture->log, QStringList({"enter A", "leave A", "enter A", "leave A"}));
}

void TestHover::withoutHandlersItIsAPlainPicture()
{
    TImage2 control(m_fixture.get());
    control.setGeometry(0, 0, 200, 50);
    control.show();
    int clicks = 0;
    connect(&control, &Picture::clicked, this, [&clicks] { ++clicks; });
    QTest::mouseMove(window(), QPoint(10, 10));
    QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(window(), QPoint(199, 49));
    QCOMPARE(clicks, 1);
    QCOMPARE(m_fixture->log, QStringList());
}

// No pointer rests on a touch screen: a tap is a click, and the control the
// finger lifts from is left. A mouse's click leaves the pointer there.
void TestHover::aLiftedFingerLeaves()
{
    auto *a = m_fixture->findChild<TImage2 *>(QStringLiteral("A"));
    int clicks = 0;
    connect(a, &Picture::clicked, this, [&clicks] { ++clicks; });
    // The caller owns the device.
    const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());
    QTest::touchEvent(window(), touchScreen.get()).press(0, QPoint(10, 10));
    QTest::touchEvent(window(), touchScreen.get()).release(0, QPoint(10, 10));
    QCOMPARE(clicks, 1);
    QCOMPARE(m_fixture->log, QStringList({"enter A", "leave A"}));

    QTest::mouseMove(window(), QPoint(60, 10));
    QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(60, 10));
    QCOMPARE(m_fixture->log, QStringList({"enter A", "leave A", "enter B"}));
}

QTEST_MAIN(TestHover)
#include "tst_hover.moc"
