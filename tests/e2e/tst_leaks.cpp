// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real program under the leak checker: what it keeps at its end is
// looked at before the process goes, so a leak ends it with a report.

#include "desktop.h"
#include "expected.h"

#include <QTest>

using namespace Expected;

class TestLeaks : public QObject {
    Q_OBJECT

private slots:
    void noLeakAtTheEnd();
};

void TestLeaks::noLeakAtTheEnd()
{
    Desktop desktop({.sound = true});
    QCOMPARE(desktop.start(), QString());
    QProcessEnvironment checked;
    checked.insert(QStringLiteral("LSAN_OPTIONS"),
                   QStringLiteral("suppressions=" TEPLOMERY_SOURCE_DIR "/tests/e2e/leaks.supp:print_suppressions=0"));
    desktop.startProgram(checked);
    QVERIFY(screenShows(desktop, centred, 105, 60000));
    // Sound, hover, slider and drag all once, then the close box.
    const auto xdotool = [&](const QString &arguments) {
        desktop.run(QStringLiteral("xdotool"), arguments.split(u' '));
    };
    const auto clickOn = [&](QRect rect) {
        xdotool(QStringLiteral("mousemove %1 click 1").arg(xdotoolPoint(middleOf(rect))));
    };
    clickOn(onScreen("Image21"));
    clickOn(onScreen("Image22"));
    xdotool(QStringLiteral("key Down key Down"));
    // Down the Celsius thermometer to the columns' height at 120.
    const int x = middleOf(onScreen("Image4")).x();
    xdotool(QStringLiteral("mousemove %1 %2 mousedown 1 mousemove %1 %3 mousemove %1 %4 mouseup 1")
                .arg(x)
                .arg(centred.y() + Scale::columnAt(100).top)
                .arg(centred.y() + Scale::columnAt(110).top)
                .arg(centred.y() + Scale::columnAt(120).top));
    QVERIFY(screenShows(desktop, centred, 120, 60000));
    clickOn(onScreen("Image2"));

    QProcess &program = desktop.program();
    QVERIFY(program.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(!errors.contains(QStringLiteral("Sanitizer")), qPrintable(errors));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_MAIN(TestLeaks)
#include "tst_leaks.moc"
