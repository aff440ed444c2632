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
    const auto xdotool = [&](const QString &arguments) { desktop.run(QStringLiteral("xdotool"), arguments.split(u' ')); };
    xdotool(QStringLiteral("mousemove %1 %2 click 1").arg(172 + 600).arg(84 + 530));
    xdotool(QStringLiteral("mousemove %1 %2 click 1").arg(172 + 570).arg(84 + 565));
    xdotool(QStringLiteral("key Down key Down"));
    xdotool(QStringLiteral("mousemove 472 %1 mousedown 1 mousemove 472 %2 mousemove 472 %3 mouseup 1")
                .arg(84 + 300).arg(84 + 320).arg(84 + 340));
    QVERIFY(screenShows(desktop, centred, 120, 60000));
    xdotool(QStringLiteral("mousemove %1 %2 click 1").arg(172 + 661).arg(84 + 13));

    QProcess &program = desktop.program();
    QVERIFY(program.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(!errors.contains(QStringLiteral("Sanitizer")), qPrintable(errors));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_MAIN(TestLeaks)
#include "tst_leaks.moc"
