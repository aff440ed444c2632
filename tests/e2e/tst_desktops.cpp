// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
    void switcherOnWaylandLeavesAndComesBack_data();
    void switcherOnWaylandLeavesAndComesBack();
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
// the screenshots again. The move and the click are two runs of xdotool, so
// that a compositor has passed the motion on before the button comes.
void click(const Desktop &desktop, QPoint at)
{
    desktop.run(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
    if (desktop.isWayland())
        desktop.parkPointer();
}

// Alt (or Super) held, Tab, released after 0.3 s: the hold is the input a
// person gives, not a wait for anything.
void switchWindow(const Desktop &desktop, const QString &modifier)
{
    desktop.run(QStringLiteral("xdotool"),
                {QStringLiteral("keydown"), modifier, QStringLiteral("key"), QStringLiteral("Tab")});
    QThread::msleep(300);
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("keyup"), modifier});
}

// The window manager itself now and then misses what it is given: mutter and
// KWin the first Alt+F4 or Alt+Tab soon after a window was activated, also
// between two plain xterms, KWin's shortcut daemon a synthetic key on a
// loaded machine, and nested mutter a pointer's move or click, even after the
// panel had lit a button under the pointer. Nothing a test can see tells when
// it would take them: the active window and the focus are the program's from
// the start. A program that takes the focus back defeats every try. A switch or close that did not
// happen is pressed again, three times in all, the last time with the full
// wait, and the log says which.
bool pressUntil(const char *what, const std::function<void()> &press, const std::function<bool()> &done)
{
    constexpr int attempts = 3;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (attempt > 1)
            qInfo("%s not done after press %d: pressed again", what, attempt - 1);
        press();
        if (QTest::qWaitFor(done, attempt == attempts ? waitLimit : 10000))
            return true;
    }
    return false;
}

bool switchUntil(const char *what, const Desktop &desktop, const QString &modifier, const std::function<bool()> &done)
{
    return pressUntil(
        what, [&] { switchWindow(desktop, modifier); }, done);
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
        return QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1StringView(name)))
            .match(info)
            .captured(1)
            .toInt();
    };
    return QPoint(field("Absolute upper-left X") + field("Width") / 2,
                  field("Absolute upper-left Y") + field("Height") / 2);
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
    QVERIFY(blackOutside(desktop.screenshot(), panelOnScreen));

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
    QVERIFY(blackOutside(desktop.screenshot(), panelOnScreen));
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
    // The window manager closes the active window, and may give it the
    // focus a little after it is painted.
    if (!desktop.isWayland())
        QVERIFY(QTest::qWaitFor([&] { return activeWindow(desktop) == desktop.window(); }, waitLimit));
    QProcess &program = desktop.program();
    if (way == QStringLiteral("close box"))
        QVERIFY(pressUntil(
            "the close box's click", [&] { click(desktop, middleOf(onScreen("Image2"))); },
            [&] { return program.state() == QProcess::NotRunning; }));
    else if (way == QStringLiteral("Alt+F4"))
        QVERIFY(pressUntil(
            "Alt+F4", [&] { key(desktop, QStringLiteral("alt+F4")); },
            [&] { return program.state() == QProcess::NotRunning; }));
    else
        desktop.run(QStringLiteral("wmctrl"), {QStringLiteral("-c"), QStringLiteral("Form2")});

    QVERIFY(program.state() == QProcess::NotRunning || program.waitForFinished(waitLimit));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void TestDesktops::altTabLeavesAndComesBack_data()
{
    QTest::addColumn<Shell>("shell");
    for (const auto &desktop : desktops)
        if (!Desktop({.shell = desktop.shell}).isWayland())
            QTest::newRow(desktop.name) << desktop.shell;
}

void TestDesktops::altTabLeavesAndComesBack()
{
    QFETCH(Shell, shell);
    SKIP_UNLESS_AVAILABLE(shell);
    if (QStandardPaths::findExecutable(QStringLiteral("xterm")).isEmpty())
        QSKIP("the other window is an xterm, and xterm is not installed (Debian package xterm)");
    Desktop desktop({.shell = shell});
    QCOMPARE(desktop.start(), QString());
    // The other window, all white and small in the top left corner, clear of
    // the panel, started first so that Alt+Tab goes back to it.
    QProcess xterm;
    xterm.setProcessEnvironment(desktop.environment());
    xterm.start(QStringLiteral("xterm"),
                {QStringLiteral("-T"), QStringLiteral("other"), QStringLiteral("-bg"), QStringLiteral("white"),
                 QStringLiteral("-fg"), QStringLiteral("white"), QStringLiteral("-geometry"),
                 QStringLiteral("20x5+10+10")});
    const auto endXterm = qScopeGuard([&] {
        xterm.kill();
        xterm.waitForFinished(3000);
    });
    QString other;
    QVERIFY(QTest::qWaitFor(
        [&] {
            other = QString::fromLatin1(desktop.run(QStringLiteral("xdotool"),
                                                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                     QStringLiteral("--name"), QStringLiteral("^other$")}))
                        .section(u'\n', 0, 0)
                        .trimmed();
            return !other.isEmpty();
        },
        waitLimit));
    // xfwm4, still settling in just after it has started, now and then leaves
    // a new window without the focus; the test then asks for it as a task bar
    // would, again if need be. Nothing marks the end of its settling in: its
    // root window's properties all come at once, before wmctrl finds it.
    QVERIFY(pressUntil(
        "the xterm's activation",
        [&] {
            if (activeWindow(desktop) != other)
                desktop.run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), other});
        },
        [&] { return activeWindow(desktop) == other; }));
    const QPoint otherCentre = centreOf(desktop, other);
    const auto otherInFront = [&] {
        return activeWindow(desktop) == other && desktop.screenshot().pixel(otherCentre) == qRgb(255, 255, 255);
    };
    const auto programActive = [&] { return activeWindow(desktop) == desktop.window(); };

    desktop.startProgram();
    QVERIFY(screenShows(desktop, centred, 105));
    QVERIFY(QTest::qWaitFor(programActive, waitLimit));
    QVERIFY(!otherInFront());

    QVERIFY2(switchUntil("the switch to the xterm", desktop, QStringLiteral("Alt_L"), otherInFront),
             qPrintable(QStringLiteral("active %1, the xterm %2").arg(activeWindow(desktop), other)));
    key(desktop, QStringLiteral("Down"));

    QVERIFY(switchUntil("the switch back", desktop, QStringLiteral("Alt_L"), programActive));
    // Still at 0 °C: the key went to the xterm.
    QVERIFY(screenShows(desktop, centred, 105));
    QVERIFY(blackOutside(desktop.screenshot(), panelOnScreen));
    key(desktop, QStringLiteral("Down"));
    QVERIFY(screenShows(desktop, centred, 106));
}

void TestDesktops::switcherOnWaylandLeavesAndComesBack_data()
{
    QTest::addColumn<Shell>("shell");
    QTest::addColumn<QString>("modifier");
    // Weston's desktop shell switches windows with Super+Tab only.
    QTest::newRow("weston, Super+Tab") << Shell::Weston << QStringLiteral("Super_L");
    QTest::newRow("mutter --wayland --nested, Alt+Tab") << Shell::MutterWayland << QStringLiteral("Alt_L");
}

void TestDesktops::switcherOnWaylandLeavesAndComesBack()
{
    QFETCH(Shell, shell);
    QFETCH(QString, modifier);
    SKIP_UNLESS_AVAILABLE(shell);
    if (QStandardPaths::findExecutable(QStringLiteral("weston-terminal")).isEmpty())
        QSKIP("the other window is weston's terminal, and it is not installed (Debian package weston)");
    Desktop desktop({.shell = shell});
    START_PROGRAM(desktop, centred);

    // No X tool sees which Wayland window is active: the screen tells which
    // is in front, and a key that does not reach the slider which has the
    // keyboard. The terminal comes up over the program, which is then one
    // switch behind it.
    const QImage atZero = panel(105);
    const auto terminalInFront = [&] {
        const QImage screen = desktop.screenshot();
        return differences(screen, centred, atZero) > 0 || !blackOutside(screen, panelOnScreen);
    };
    QProcess terminal;
    terminal.setProcessEnvironment(desktop.environment());
    terminal.start(QStringLiteral("weston-terminal"), {});
    const auto endTerminal = qScopeGuard([&] {
        terminal.kill();
        terminal.waitForFinished(3000);
    });
    QVERIFY(QTest::qWaitFor(terminalInFront, waitLimit));
    key(desktop, QStringLiteral("Down"));

    switchWindow(desktop, modifier);
    QVERIFY(screenShows(desktop, centred, 105));
    QVERIFY(blackOutside(desktop.screenshot(), panelOnScreen));
    key(desktop, QStringLiteral("Down"));
    QVERIFY(screenShows(desktop, centred, 106));

    switchWindow(desktop, modifier);
    QVERIFY(QTest::qWaitFor(terminalInFront, waitLimit));
    key(desktop, QStringLiteral("Down"));
    switchWindow(desktop, modifier);
    QVERIFY(screenShows(desktop, centred, 106));
}

QTEST_MAIN(TestDesktops)
#include "tst_desktops.moc"
