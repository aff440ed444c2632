// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program as the Debian package installs it, started in the throw-away root
// on a display and sound server of this test's own: the panel comes up, follows
// the keyboard, plays the commentary through the packaged sound module, and the
// close box ends it with status 0.

#include "desktop.h"
#include "expected.h"
#include "sound.h"

#include <QFileInfo>
#include <QTest>

using namespace Sound;

namespace {

constexpr QPoint origin = Expected::centred;
constexpr QPoint closeBox(656 + 5, 8 + 5);
constexpr QPoint commentaryButton(560 + 47, 520 + 13);

QString at(QPoint point)
{
    const QPoint onScreen = origin + point;
    return QStringLiteral("%1 %2").arg(onScreen.x()).arg(onScreen.y());
}

} // namespace

class TestPackage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showsPanelAndClosesWithStatusZero();
    void playsCommentaryThroughPackagedModule();

private:
    // Starts the installed program in the root, on the desktop, with the
    // desktop's runtime directory (and so its sound server) seen inside.
    void startInstalled(const Desktop &desktop, QProcess &program);

    QString m_root;
    QString m_script;
};

void TestPackage::initTestCase()
{
    m_root = qEnvironmentVariable("TEPLOMERY_PACKAGE_ROOT");
    m_script = qEnvironmentVariable("TEPLOMERY_ROOT_SCRIPT");
    QVERIFY2(QFileInfo(m_root + QStringLiteral("/usr/bin/teplomery")).isExecutable(),
             qPrintable(QStringLiteral("no installed program in '%1'").arg(m_root)));
    QVERIFY2(QFileInfo::exists(m_script), qPrintable(m_script));
}

void TestPackage::startInstalled(const Desktop &desktop, QProcess &program)
{
    const QString runtime = QFileInfo(desktop.pulseServer().section(u':', 1)).path();
    program.setProcessEnvironment(desktop.environment());
    program.start(QStringLiteral("bash"),
                  {m_script, QStringLiteral("run"), m_root, QStringLiteral("--share"), runtime,
                   QStringLiteral("/usr/bin/teplomery")});
    QVERIFY(program.waitForStarted(10000));
}

void TestPackage::showsPanelAndClosesWithStatusZero()
{
    Desktop desktop;
    QCOMPARE(desktop.start(), QString());
    QProcess program;
    startInstalled(desktop, program);
    QVERIFY2(Expected::screenShows(desktop, origin, 105, 30000),
             "the installed program's panel did not come up at 0 °C");
    QVERIFY(Expected::blackOutside(desktop.screenshot(), QRect(origin, QSize(680, 600))));

    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Home")});
    QVERIFY2(Expected::screenShows(desktop, origin, 0), "the installed program did not follow the Home key");

    desktop.run(QStringLiteral("xdotool"),
                (QStringLiteral("mousemove ") + at(closeBox) + QStringLiteral(" click 1")).split(u' '));
    QVERIFY2(program.waitForFinished(10000), "the close box did not end the installed program");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void TestPackage::playsCommentaryThroughPackagedModule()
{
    const Samples reference = recording();
    QVERIFY(reference.size() > size_t(ms(3000)));
    const qsizetype speech = speechStart(reference);

    Desktop desktop({.sound = true});
    QCOMPARE(desktop.start(), QString());
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    startInstalled(desktop, program);
    QVERIFY2(Expected::screenShows(desktop, origin, 105, 30000),
             "the installed program's panel did not come up at 0 °C");

    Recorder recorder(desktop);
    QVERIFY(recorder.waitFor(ms(200)));
    desktop.run(QStringLiteral("xdotool"), (QStringLiteral("mousemove ") + at(commentaryButton)).split(u' '));
    const qsizetype click = recorder.received();
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
    // waitForStart proves 600 ms of the speech.
    const qsizetype start = recorder.waitForStart(reference, speech, click);
    QVERIFY2(start >= 0,
             qPrintable(QStringLiteral("the sound server did not hear the commentary; the program said: %1")
                            .arg(QString::fromLocal8Bit(program.readAll()))));

    program.terminate();
    QVERIFY(program.waitForFinished(10000));
    const QString said = QString::fromLocal8Bit(program.readAll());
    // In Czech or in English.
    QVERIFY2(!said.contains(QStringLiteral("chybí zvukový modul"))
                 && !said.contains(QStringLiteral("sound module is missing")),
             qPrintable(said));
}

QTEST_MAIN(TestPackage)
#include "tst_package.moc"
