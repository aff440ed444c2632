// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop.h"
#include "expected.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

// These tests drive the built program from outside, as a separate process, and judge it by its
// pixels, its window, its output and its exit status. The display tests each make a Desktop of
// their own, send input through xdotool and compare screenshots with the panel expected at a
// slider position. The tests without a display start the program directly in a stripped
// environment and read what it printed. The class has no fields, so no test leaves state in it for
// the next. Qt Test calls a slot ending in _data first, to fill the rows, and then runs the slot
// of the same name once for each row.
class TestShell : public QObject {
    Q_OBJECT

private slots:
    void startsBlackWithPanelCentredAndFocused();
    void clickOnBackdropKeepsPanelInFront();
    void dragOnThermometerSetsTemperature();
    void waysOutEndWithStatusZero_data();
    void waysOutEndWithStatusZero();
    void coversScreenWithoutWindowManager();
    void runsQuietlyWithoutRuntimeFolder();
    void noDisplay_data();
    void noDisplay();
    void commandLine_data();
    void commandLine();
};

using namespace Expected;

namespace {

// No display of any kind to open, and English, the words the tests look for.
QProcessEnvironment withoutDisplay()
{
    // A copy of the test's own environment, so the program still finds what else it needs from
    // there.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM has to go with the two display names: a value such as "offscreen" would let
    // Qt start with no display at all.
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(variable));
    // Replaces an inherited value. It also gives the --language rows something to override.
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    return env;
}

} // namespace

void TestShell::startsBlackWithPanelCentredAndFocused()
{
    Desktop desktop;
    START_PROGRAM(desktop, centred);
    QVERIFY(blackOutside(desktop.screenshot(), panelOnScreen));
    // Black pixels alone could come from an empty screen behind a smaller window; the geometry
    // shows that the window itself reaches from the top left corner over the whole screen.
    QCOMPARE(desktop.windowGeometry(), QRect(QPoint(), defaultScreen));

    // The slider has the keyboard focus from the start.
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down")});
    // One step on from the 105 of the start, with no click before the key.
    QVERIFY(screenShows(desktop, centred, 106));
}

// Clicks the backdrop on two sides of the panel and presses a key after each, so a click that took
// the focus away would lose its key.
void TestShell::clickOnBackdropKeepsPanelInFront()
{
    Desktop desktop;
    START_PROGRAM(desktop, centred);
    for (const QString &corner : {QStringLiteral("30 30"), QStringLiteral("1000 700")}) {
        // Split at the spaces, since xdotool takes its chained commands as separate arguments:
        // mousemove, 30, 30, click, 1.
        desktop.run(QStringLiteral("xdotool"), QStringLiteral("mousemove %1 click 1").arg(corner).split(u' '));
        desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down")});
    }
    // Two keys from 105 give 107. Had either been lost, the slider would stand at 106 at most, so
    // one look after the loop covers both clicks.
    QVERIFY(screenShows(desktop, centred, 107));
    QVERIFY(blackOutside(desktop.screenshot(), panelOnScreen));
}

// Builds the whole drag as one xdotool command, so that press, moves and release come from a
// single run, and then checks only where the slider ended.
void TestShell::dragOnThermometerSetsTemperature()
{
    Desktop desktop;
    START_PROGRAM(desktop, centred);
    // Down the Celsius thermometer in steps, as a finger on a touch board
    // moves, from where the columns stand at 50 to the bottom.
    const QString x = QString::number(middleOf(onScreen("Image4")).x());
    // columnAt gives heights within the panel; adding centred.y() turns them into screen
    // coordinates. The press lands at 50, away from the 105 where the slider stands.
    QStringList drag {QStringLiteral("mousemove"), x, QString::number(centred.y() + Scale::columnAt(50).top),
                      QStringLiteral("mousedown"), QStringLiteral("1")};
    // From 50 to 150 in fives makes 21 moves, the first onto the point already pressed. x stays
    // the same throughout.
    for (int position = 50; position <= Scale::maxPosition; position += 5)
        drag << QStringLiteral("mousemove") << x << QString::number(centred.y() + Scale::columnAt(position).top);
    drag << QStringLiteral("mouseup") << QStringLiteral("1");
    desktop.run(QStringLiteral("xdotool"), drag);
    QVERIFY(screenShows(desktop, centred, 150));
    // The slider keeps the keyboard focus.
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Up")});
    // Up takes one off the 150 the drag left, which shows that the key went to the slider and not
    // to the thermometer.
    QVERIFY(screenShows(desktop, centred, 149));
}

// The text in the column selects the branch in the test. "alt+F4" is also handed to xdotool as it
// stands, so its spelling matters.
void TestShell::waysOutEndWithStatusZero_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("close box") << "close box";
    QTest::newRow("close box released outside, then clicked") << "close box released outside";
    QTest::newRow("Alt+F4") << "alt+F4";
    QTest::newRow("wmctrl -c") << "wmctrl";
    QTest::newRow("SIGTERM") << "SIGTERM";
    QTest::newRow("SIGINT") << "SIGINT";
    QTest::newRow("SIGHUP, the terminal closed") << "SIGHUP";
}

// Ends the running program in the way the row names and expects the same clean exit from each. The
// row with the outside release runs through both if statements: first the press that must not
// count, then the real click.
void TestShell::waysOutEndWithStatusZero()
{
    QFETCH(QString, way);
    Desktop desktop;
    START_PROGRAM(desktop, centred);
    QProcess &program = desktop.program();
    const QString closeBox = xdotoolPoint(middleOf(onScreen("Image2")));
    if (way == QStringLiteral("close box released outside")) {
        // A press on the close box released beside it is no click: a key
        // pressed after it still moves the slider.
        desktop.run(
            QStringLiteral("xdotool"),
            QStringLiteral("mousemove %1 mousedown 1 mousemove 800 300 mouseup 1 key Down").arg(closeBox).split(u' '));
        // The moved slider shows that the program still handles input, which a process that is
        // merely not yet gone would not.
        QVERIFY(screenShows(desktop, centred, 106));
        QCOMPARE(program.state(), QProcess::Running);
    }

    // The prefix matches both close box rows. A way that no branch names falls through to the last
    // one and is sent as SIGHUP, so a new row needs a branch of its own.
    if (way.startsWith(QStringLiteral("close box")))
        desktop.run(QStringLiteral("xdotool"), QStringLiteral("mousemove %1 click 1").arg(closeBox).split(u' '));
    else if (way == QStringLiteral("alt+F4"))
        desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), way});
    else if (way == QStringLiteral("wmctrl"))
        desktop.run(QStringLiteral("wmctrl"), {QStringLiteral("-c"), QStringLiteral("Form2")});
    else
        ::kill(pid_t(program.processId()),
               way == QStringLiteral("SIGTERM")      ? SIGTERM
                   : way == QStringLiteral("SIGINT") ? SIGINT
                                                     : SIGHUP);

    QVERIFY(program.waitForFinished(waitLimit));
    // A signal left to its default action would kill the process and show as CrashExit. NormalExit
    // therefore means that the program caught it and returned by itself; only then does the exit
    // code mean anything.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

// With no window manager to place or enlarge the window, the size and position checked here are
// the program's own doing.
void TestShell::coversScreenWithoutWindowManager()
{
    Desktop desktop({.windowManager = false});
    START_PROGRAM(desktop, centred);
    QVERIFY(blackOutside(desktop.screenshot(), panelOnScreen));
    QCOMPARE(desktop.windowGeometry(), QRect(QPoint(), defaultScreen));

    // A close request straight to the window, as a task bar sends it.
    int status = -1;
    // The helper is given the window's id. status begins at -1, so the 0 checked next can only
    // have been written by the run.
    desktop.run(QStringLiteral(TEPLOMERY_BINARY_DIR "/tests/e2e/send-wm-delete"), {desktop.window()}, &status);
    QCOMPARE(status, 0);
    QVERIFY(desktop.program().waitForFinished(waitLimit));
    QCOMPARE(desktop.program().exitStatus(), QProcess::NormalExit);
    QCOMPARE(desktop.program().exitCode(), 0);
}

// As root on a bare machine: no runtime folder from the session. The program
// makes its own, closed to others, says nothing of it, and a second launch
// finds the first there.
void TestShell::runsQuietlyWithoutRuntimeFolder()
{
    Desktop desktop;
    // start returns an empty string on success, otherwise the text that the failed comparison
    // prints. The program is not started with it, because its environment has to be changed first.
    QCOMPARE(desktop.start(), QString());
    // A temporary folder of the test's own stands in for everyone's.
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    QProcessEnvironment env = desktop.environment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("TMPDIR"), temporary.path());
    // Declared after the desktop and the temporary folder on purpose: destruction runs in reverse,
    // so when a failed check returns early the processes go first, then the folder, then the
    // display.
    QProcess first;
    QProcess second;
    // Both get the same environment, or the second would look for the first in another folder.
    for (QProcess *program : {&first, &second}) {
        endsWithTest(*program);
        program->setProcessEnvironment(env);
    }
    first.start(programPath(), {});
    // Waiting for the panel comes before the look at the folder, which the program makes while it
    // starts.
    QVERIFY(screenShows(desktop, centred, 105));

    const QString folder = temporary.filePath(QStringLiteral("teplomery-runtime-%1").arg(::getuid()));
    struct stat status { };
    // lstat does not follow links, so a symbolic link of this name would fail the directory check
    // below instead of passing for its target.
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &status), 0);
    QVERIFY(S_ISDIR(status.st_mode));
    // The mask drops the file type but keeps the setuid, setgid and sticky bits: a directory of
    // mode 040700 gives 0700, while 041700 would give 01700 and fail.
    QCOMPARE(status.st_mode & 07777, mode_t(0700));
    QCOMPARE(status.st_uid, ::getuid());
    QCOMPARE(QDir(folder).entryList({QStringLiteral("teplomery-*.lock")}, QDir::Files).size(), 1);

    second.start(programPath(), {});
    QVERIFY(second.waitForFinished(waitLimit));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAllStandardError(), QByteArray());
    // The key is pressed after the second launch has ended; 106 shows that the first still runs
    // and has the focus.
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down")});
    QVERIFY(screenShows(desktop, centred, 106));

    QCOMPARE(first.state(), QProcess::Running);
    first.terminate();
    QVERIFY(first.waitForFinished(waitLimit));
    QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(first.exitCode(), 0);
    // Read after the exit, so nothing is still to come. Qt warns of an unset runtime folder under
    // the name QStandardPaths; other messages are let through.
    const QString errors = QString::fromLocal8Bit(first.readAllStandardError());
    QVERIFY2(!errors.contains(QStringLiteral("XDG_RUNTIME_DIR")) && !errors.contains(QStringLiteral("QStandardPaths")),
             qPrintable(errors));
}

void TestShell::noDisplay_data()
{
    QTest::addColumn<QString>("display");
    // The empty string leaves DISPLAY unset, which is not the same as setting it to nothing.
    QTest::newRow("no display named") << QString();
    QTest::newRow("display that refuses") << ":398";
}

void TestShell::noDisplay()
{
    QFETCH(QString, display);
    QProcessEnvironment env = withoutDisplay();
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(programPath(), {});
    QVERIFY(program.waitForFinished(waitLimit));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // Qt answers a platform it cannot start with qFatal, which aborts and would show as CrashExit.
    // A normal exit with 1 means that the program got there first.
    QCOMPARE(program.exitCode(), 1);
    const QStringList lines = QString::fromLocal8Bit(program.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    // Exactly one line, so no message of Qt's may stand beside the program's own. The check also
    // guards first(), which must not be called on an empty list.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("needs a graphical display")), qPrintable(lines.first()));
}

// The "out" column is a regular expression and needs its special characters escaped; "error" is
// plain text looked for anywhere in stderr, so a row may give just the telling part.
void TestShell::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    // What stdout must match, and what stderr must contain (empty: nothing).
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("error");
    const QString tryHelp = QStringLiteral("Try 'teplomery --help'.");
    // The " +" allows for the padding that lines up the help's columns, whatever its width.
    QTest::newRow("--help") << QStringList {"--help"} << 0 << "Usage: .*--zoom <zoom> +Shows the panel at <zoom>"
                            << "";
    QTest::newRow("-h") << QStringList {"-h"} << 0 << "Usage: .*--version"
                        << "";
    QTest::newRow("--version") << QStringList {"--version"} << 0 << "^teplomery " TEPLOMERY_VERSION "\n$"
                               << "";
    // 401 here and 49 in the next row are the first values outside the range on either side.
    QTest::newRow("--zoom 401") << QStringList {"--zoom", "401"} << 2 << "^$"
                                << "teplomery: --zoom takes 'fit' or a percentage from 50 to 400, not '401'.";
    QTest::newRow("--zoom 49") << QStringList {"--zoom", "49"} << 2 << "^$"
                               << "not '49'";
    // The value is joined with "=" here, where the rows above pass it as an argument of its own.
    QTest::newRow("--zoom word") << QStringList {"--zoom=big"} << 2 << "^$"
                                 << "not 'big'";
    QTest::newRow("--zoom without a value") << QStringList {"--zoom"} << 2 << "^$"
                                            << "teplomery: Missing value after '--zoom'.\n" + tryHelp;
    QTest::newRow("unknown option") << QStringList {"--colour"} << 2 << "^$"
                                    << "teplomery: Unknown option 'colour'.\n" + tryHelp;
    // 150 is taken as the value of --zoom, so only "extra" is left over.
    QTest::newRow("stray argument") << QStringList {"--zoom", "150", "extra"} << 2 << "^$"
                                    << "teplomery: Unexpected argument 'extra'.";
    // The language asked for speaks from the first word, the help and the
    // errors of the options before it as well.
    QTest::newRow("--help listing the languages") << QStringList {"--help"} << 0
                                                  << "--language <language> +Speaks <language> \\(cs, de, en, pl, sk, "
                                                     "uk\\) instead"
                                                  << "";
    QTest::newRow("--language uk --help")
        << QStringList {"--language", "uk", "--help"} << 0 << "--zoom <zoom> +Показує панель"
        << "";
    // Qt's own words of the help and of its errors too.
    QTest::newRow("--language de --help") << QStringList {"--language", "de", "--help"} << 0
                                          << "^Aufruf: \\S+ \\[Optionen\\]\nZeigt, .*\n\nOptionen:\n.*-v, --version "
                                             "+Zeigt die Version des Programms an\\."
                                          << "";
    QTest::newRow("--language cs --colour") << QStringList {"--language", "cs", "--colour"} << 2 << "^$"
                                            << "teplomery: Neznámá volba 'colour'.\nZkuste 'teplomery --help'.";
    QTest::newRow("--language=pl --zoom") << QStringList {"--language=pl", "--zoom"} << 2 << "^$"
                                          << "teplomery: Po '--zoom' brakuje wartości.";
    QTest::newRow("--language uk --version=2") << QStringList {"--language", "uk", "--version=2"} << 2 << "^$"
                                               << "teplomery: '--version' не приймає значення.";
    // The language comes after the faulty option and still decides the words of its error.
    QTest::newRow("--zoom 401 --language=de") << QStringList {"--zoom", "401", "--language=de"} << 2 << "^$"
                                              << "teplomery: --zoom erwartet 'fit' oder einen Prozentwert von 50 bis "
                                                 "400, nicht '401'.\nVersuchen Sie 'teplomery --help'.";
    // The stray argument is there to end the program: "--language cs" alone is valid and would go
    // on to the display.
    QTest::newRow("--language cs") << QStringList {"--language", "cs", "extra"} << 2 << "^$"
                                   << "teplomery: Nečekaný argument 'extra'.\nZkuste 'teplomery --help'.";
    // No usable language was asked for, so the error comes in the English of the environment.
    QTest::newRow("--language unknown") << QStringList {"--language", "fr"} << 2 << "^$"
                                        << "teplomery: --language takes one of the codes cs, de, en, pl, sk, uk, not "
                                           "'fr'.\nTry 'teplomery --help'.";
    QTest::newRow("--language without a code") << QStringList {"--language"} << 2 << "^$" << tryHelp;
}

// The options are read before any display is opened: each of these ends the
// program without one.
void TestShell::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, error);
    QProcess program;
    program.setProcessEnvironment(withoutDisplay());
    program.start(programPath(), arguments);
    QVERIFY(program.waitForFinished(waitLimit));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    const QString shown = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    // A program that went on to look for a display would end with 1, as in noDisplay. The 0 and 2
    // of the rows show that the options settled it before that.
    QCOMPARE(program.exitCode(), status);
    // The option lets "." match line breaks, so one ".*" can span several lines of the help.
    QVERIFY2(QRegularExpression(out, QRegularExpression::DotMatchesEverythingOption).match(shown).hasMatch(),
             qPrintable(shown));
    // Empty needs a branch of its own: every string contains the empty one, so contains would pass
    // whatever was printed.
    if (error.isEmpty())
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
    else
        QVERIFY2(errors.contains(error), qPrintable(errors));
}

// The moc file is included at the end because the Q_OBJECT class is declared in this source file
// and the generated code needs its full definition.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
