#include "desktop.h"
#include "main.h"
#include "trackbar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <csignal>

namespace {

constexpr QRgb black = qRgb(0, 0, 0);

// The panel as the program must show it at a slider position, rendered here.
QImage reference(int position)
{
    TForm1 panel;
    panel.element<TrackBar>("TrackBar1")->setValue(position);
    return panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels of the screen that differ from the reference panel placed at origin,
// the slider left out: its focus frame is the platform's to draw.
int differences(const QImage &screen, QPoint origin, const QImage &panel)
{
    int count = 0;
    for (int y = 0; y < panel.height(); ++y) {
        for (int x = 0; x < panel.width(); ++x) {
            if (x >= 620 && x < 653 && y >= 76 && y < 493)
                continue;
            const QPoint at = origin + QPoint(x, y);
            if (!screen.rect().contains(at))
                continue;
            const QRgb a = screen.pixel(at);
            const QRgb b = panel.pixel(x, y);
            count += std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8 || std::abs(qBlue(a) - qBlue(b)) > 8;
        }
    }
    return count;
}

bool blackOutside(const QImage &screen, QRect panel)
{
    for (int y = 0; y < screen.height(); y += 7)
        for (int x = 0; x < screen.width(); x += 7)
            if (!panel.contains(x, y) && screen.pixel(x, y) != black)
                return false;
    return true;
}

} // namespace

class TestShell : public QObject {
    Q_OBJECT

private slots:
    void startsBlackWithPanelCentredAndFocused();
    void clickOnBackdropKeepsPanelInFront();
    void waysOutEndWithStatusZero_data();
    void waysOutEndWithStatusZero();
    void smallScreenPutsPanelAtOrigin();
    void coversScreenWithoutWindowManager();
    void noDisplay_data();
    void noDisplay();
};

// Starts the desktop and the program and waits for the panel at its start position.
#define START_PROGRAM(desktop, origin)                                                                                 \
    do {                                                                                                               \
        const QString failure = (desktop).start();                                                                     \
        QVERIFY2(failure.isEmpty(), qPrintable(failure));                                                              \
        (desktop).startProgram();                                                                                      \
        const QImage start = reference(105);                                                                           \
        QTRY_VERIFY_WITH_TIMEOUT(differences((desktop).screenshot(), origin, start) == 0, 10000);                     \
    } while (false)

void TestShell::startsBlackWithPanelCentredAndFocused()
{
    Desktop desktop;
    START_PROGRAM(desktop, QPoint(172, 84));
    QVERIFY(blackOutside(desktop.screenshot(), QRect(172, 84, 680, 600)));
    QCOMPARE(desktop.windowGeometry(), QRect(0, 0, 1024, 768));

    // The slider has the keyboard focus from the start.
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down")});
    const QImage cooler = reference(106);
    QTRY_VERIFY_WITH_TIMEOUT(differences(desktop.screenshot(), {172, 84}, cooler) == 0, 5000);
}

void TestShell::clickOnBackdropKeepsPanelInFront()
{
    Desktop desktop;
    START_PROGRAM(desktop, QPoint(172, 84));
    for (const QString &corner : {QStringLiteral("30 30"), QStringLiteral("1000 700")}) {
        desktop.run(QStringLiteral("xdotool"), QStringLiteral("mousemove %1 click 1").arg(corner).split(u' '));
        desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down")});
    }
    const QImage cooler = reference(107);
    QTRY_VERIFY_WITH_TIMEOUT(differences(desktop.screenshot(), {172, 84}, cooler) == 0, 5000);
    QVERIFY(blackOutside(desktop.screenshot(), QRect(172, 84, 680, 600)));
}

void TestShell::waysOutEndWithStatusZero_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("close box") << "close box";
    QTest::newRow("close box released outside, then clicked") << "close box released outside";
    QTest::newRow("Alt+F4") << "alt+F4";
    QTest::newRow("wmctrl -c") << "wmctrl";
    QTest::newRow("SIGTERM") << "SIGTERM";
    QTest::newRow("SIGINT") << "SIGINT";
}

void TestShell::waysOutEndWithStatusZero()
{
    QFETCH(QString, way);
    Desktop desktop;
    START_PROGRAM(desktop, QPoint(172, 84));
    QProcess &program = desktop.program();
    const QString closeBox = QStringLiteral("%1 %2").arg(172 + 656 + 5).arg(84 + 8 + 5);
    if (way == QStringLiteral("close box released outside")) {
        // A press on the close box released beside it is no click.
        desktop.run(QStringLiteral("xdotool"), QStringLiteral("mousemove %1 mousedown 1 mousemove 800 300 mouseup 1").arg(closeBox).split(u' '));
        QVERIFY(!program.waitForFinished(500));
    }

    QElapsedTimer sinceRequest;
    sinceRequest.start();
    if (way.startsWith(QStringLiteral("close box")))
        desktop.run(QStringLiteral("xdotool"), QStringLiteral("mousemove %1 click 1").arg(closeBox).split(u' '));
    else if (way == QStringLiteral("alt+F4"))
        desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), way});
    else if (way == QStringLiteral("wmctrl"))
        desktop.run(QStringLiteral("wmctrl"), {QStringLiteral("-c"), QStringLiteral("Form2")});
    else
        ::kill(pid_t(program.processId()), way == QStringLiteral("SIGTERM") ? SIGTERM : SIGINT);

    QVERIFY(program.waitForFinished(1000));
    QVERIFY2(sinceRequest.elapsed() < 1000, qPrintable(QString::number(sinceRequest.elapsed())));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void TestShell::smallScreenPutsPanelAtOrigin()
{
    Desktop desktop({.screen = {640, 480}});
    START_PROGRAM(desktop, QPoint(0, 0));
    QCOMPARE(desktop.windowGeometry(), QRect(0, 0, 640, 480));
}

void TestShell::coversScreenWithoutWindowManager()
{
    Desktop desktop({.windowManager = false});
    START_PROGRAM(desktop, QPoint(172, 84));
    QVERIFY(blackOutside(desktop.screenshot(), QRect(172, 84, 680, 600)));
    QCOMPARE(desktop.windowGeometry(), QRect(0, 0, 1024, 768));

    // A close request straight to the window, as a task bar sends it.
    int status = -1;
    desktop.run(QStringLiteral(TEPLOMERY_BINARY_DIR "/tests/e2e/send-wm-delete"), {desktop.window()}, &status);
    QCOMPARE(status, 0);
    QVERIFY(desktop.program().waitForFinished(1000));
    QCOMPARE(desktop.program().exitStatus(), QProcess::NormalExit);
    QCOMPARE(desktop.program().exitCode(), 0);
}

void TestShell::noDisplay_data()
{
    QTest::addColumn<QString>("display");
    QTest::newRow("no display named") << QString();
    QTest::newRow("display that refuses") << ":398";
}

void TestShell::noDisplay()
{
    QFETCH(QString, display);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(programPath(), {});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QStringList lines = QString::fromLocal8Bit(program.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("needs a graphical display")), qPrintable(lines.first()));
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
