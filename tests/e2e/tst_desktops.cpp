#include "desktop.h"
#include "expected.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

// The shell's behaviour on each desktop a school may run: X11 window managers
// under Xvfb, and Wayland compositors that show their output in an Xvfb
// window and take their input from it.
class TestDesktops : public QObject {
    Q_OBJECT

private slots:
    void backdropPanelAndKeys_data();
    void backdropPanelAndKeys();
    void waysOutEndWithStatusZero_data();
    void waysOutEndWithStatusZero();
    void altTabLeavesAndComesBack_data();
    void altTabLeavesAndComesBack();
};

using namespace Expected;
using Shell = Desktop::Shell;

namespace {

const struct {
    const char *name;
    Shell shell;
} desktops[] = {
    {"openbox", Shell::Openbox},
    {"mutter --x11", Shell::Mutter},
    {"xfwm4", Shell::Xfwm4},
    {"xfwm4 composited", Shell::Xfwm4Composited},
    {"kwin_x11", Shell::KWin},
    {"weston (Wayland)", Shell::Weston},
    {"mutter --wayland --nested", Shell::MutterWayland},
};

void addDesktopRows()
{
    QTest::addColumn<Shell>("shell");
    for (const auto &desktop : desktops)
        QTest::newRow(desktop.name) << desktop.shell;
}

void key(const Desktop &desktop, const QString &keys)
{
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

// Clicks at a point of the screen, and on Wayland takes the pointer out of
// the screenshots again.
void click(const Desktop &desktop, QPoint at)
{
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                            QStringLiteral("click"), QStringLiteral("1")});
    if (desktop.isWayland())
        desktop.parkPointer();
}

// Alt held, Tab, Alt released: the hold is the input a person gives, not a
// wait for anything.
void altTab(const Desktop &desktop)
{
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("Alt_L"), QStringLiteral("key"), QStringLiteral("Tab")});
    QThread::msleep(300);
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("Alt_L")});
}

QString activeWindow(const Desktop &desktop)
{
    return QString::fromLatin1(desktop.run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")})).trimmed();
}

// Where a window's inside is on the screen. xwininfo reads it from the X
// server; xdotool adds mutter's frame twice.
QPoint centreOf(const Desktop &desktop, const QString &window)
{
    const QString info = QString::fromLatin1(desktop.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}));
    const auto field = [&](const char *name) {
        return QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1StringView(name))).match(info).captured(1).toInt();
    };
    return QPoint(field("Absolute upper-left X") + field("Width") / 2, field("Absolute upper-left Y") + field("Height") / 2);
}

} // namespace

#define SKIP_UNLESS_AVAILABLE(shell)                                                                                   \
    do {                                                                                                               \
        if (const QString missing = Desktop::unavailable(shell); !missing.isEmpty())                                   \
            QSKIP(qPrintable(missing));                                                                                \
    } while (false)

void TestDesktops::backdropPanelAndKeys_data()
{
    addDesktopRows();
}

void TestDesktops::backdropPanelAndKeys()
{
    QFETCH(Shell, shell);
    SKIP_UNLESS_AVAILABLE(shell);
    Desktop desktop({.shell = shell});
    START_PROGRAM(desktop, centred);
    QVERIFY(blackOutside(desktop.screenshot(), QRect(centred, QSize(680, 600))));

    // The keys reach the slider from the start, and still after clicks on
    // the black around the panel.
    key(desktop, QStringLiteral("Down"));
    QVERIFY(screenShows(desktop, centred, 106));
    click(desktop, {30, 30});
    key(desktop, QStringLiteral("Down"));
    QVERIFY(screenShows(desktop, centred, 107));
    click(desktop, {1000, 700});
    key(desktop, QStringLiteral("Up"));
    QVERIFY(screenShows(desktop, centred, 106));
    QVERIFY(blackOutside(desktop.screenshot(), QRect(centred, QSize(680, 600))));
}

void TestDesktops::waysOutEndWithStatusZero_data()
{
    QTest::addColumn<Shell>("shell");
    QTest::addColumn<QString>("way");
    for (const auto &desktop : desktops)
        for (const char *way : {"close box", "Alt+F4", "window manager's close"})
            QTest::addRow("%s, %s", desktop.name, way) << desktop.shell << QString::fromLatin1(way);
}

void TestDesktops::waysOutEndWithStatusZero()
{
    QFETCH(Shell, shell);
    QFETCH(QString, way);
    SKIP_UNLESS_AVAILABLE(shell);
    Desktop desktop({.shell = shell});
    if (shell == Shell::Weston && way == QStringLiteral("Alt+F4"))
        QSKIP("weston's desktop shell binds no key that closes a window (weston-bindings(7))");
    if (desktop.isWayland() && way == QStringLiteral("window manager's close"))
        QSKIP("a Wayland compositor takes no close request from outside, as wmctrl sends one on X11");

    START_PROGRAM(desktop, centred);
    if (way == QStringLiteral("close box"))
        click(desktop, centred + QPoint(656 + 5, 8 + 5));
    else if (way == QStringLiteral("Alt+F4"))
        key(desktop, QStringLiteral("alt+F4"));
    else
        desktop.run(QStringLiteral("wmctrl"), {QStringLiteral("-c"), QStringLiteral("Form2")});

    QProcess &program = desktop.program();
    QVERIFY(program.waitForFinished(5000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void TestDesktops::altTabLeavesAndComesBack_data()
{
    addDesktopRows();
}

void TestDesktops::altTabLeavesAndComesBack()
{
    QFETCH(Shell, shell);
    SKIP_UNLESS_AVAILABLE(shell);
    Desktop desktop({.shell = shell});
    if (desktop.isWayland())
        QSKIP("Alt+Tab is checked on X11 window managers: no X tool sees which Wayland window is active");
    if (QStandardPaths::findExecutable(QStringLiteral("xterm")).isEmpty())
        QSKIP("the other window is an xterm, and xterm is not installed (Debian package xterm)");

    QCOMPARE(desktop.start(), QString());
    // The other window, white and small in the top left corner, clear of the
    // panel, started first so that Alt+Tab goes back to it.
    QProcess xterm;
    xterm.setProcessEnvironment(desktop.environment());
    xterm.start(QStringLiteral("xterm"), {QStringLiteral("-T"), QStringLiteral("other"), QStringLiteral("-bg"), QStringLiteral("white"),
                                          QStringLiteral("-fg"), QStringLiteral("white"), QStringLiteral("-geometry"), QStringLiteral("20x5+10+10")});
    const auto endXterm = qScopeGuard([&] {
        xterm.kill();
        xterm.waitForFinished(3000);
    });
    QString other;
    QVERIFY(QTest::qWaitFor([&] {
        other = QString::fromLatin1(desktop.run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                                            QStringLiteral("--name"), QStringLiteral("^other$")}))
                    .section(u'\n', 0, 0).trimmed();
        return !other.isEmpty() && activeWindow(desktop) == other;
    }, 10000));
    const QPoint otherCentre = centreOf(desktop, other);
    const auto otherShows = [&] { return desktop.screenshot().pixel(otherCentre) == qRgb(255, 255, 255); };

    desktop.startProgram();
    QVERIFY(screenShows(desktop, centred, 105, 10000));
    QVERIFY(QTest::qWaitFor([&] { return activeWindow(desktop) == desktop.window(); }, 5000));
    QVERIFY(!otherShows());

    altTab(desktop);
    QVERIFY2(QTest::qWaitFor([&] { return activeWindow(desktop) == other && otherShows(); }, 5000),
             qPrintable(QStringLiteral("active %1, the xterm %2, its centre %3").arg(activeWindow(desktop), other,
                                                                                     otherShows() ? QStringLiteral("shown") : QStringLiteral("hidden"))));

    altTab(desktop);
    QVERIFY(QTest::qWaitFor([&] { return activeWindow(desktop) == desktop.window(); }, 5000));
    QVERIFY(screenShows(desktop, centred, 105));
    QVERIFY(blackOutside(desktop.screenshot(), QRect(centred, QSize(680, 600))));
    key(desktop, QStringLiteral("Down"));
    QVERIFY(screenShows(desktop, centred, 106));
}

QTEST_MAIN(TestDesktops)
#include "tst_desktops.moc"
