// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows build under Wine, on the end-to-end tests' own display, window
// manager and sound server: it looks as the Linux build does, follows the
// keys, ends with status 0, and plays the commentary. Runs only where the
// Windows toolchain has been made (tools/windows/build-toolchain.sh); the
// test stages the Windows folder from these sources itself.

#include "assets.h"
#include "desktop.h"
#include "expected.h"
#include "sound.h"
#include "winetest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

using namespace Sound;
using namespace WineTest;

namespace {

constexpr QRect commentaryButton = Expected::element("Image21");

} // namespace

class TestWine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void panelLooksAsOnLinux();
    void keysMoveTheColumns();
    void waysOutEndWithZero_data();
    void waysOutEndWithZero();
    void commentaryPlays_data();
    void commentaryPlays();
    void silentWithoutSoundServer();

private:
    QProcessEnvironment wineEnvironment(const Desktop &desktop) const;
    QProcess &startProgram(Desktop &desktop, const QString &language = QStringLiteral("cs"));
    // Waits, with a deadline, for the panel at a position; empty when it came.
    QString waitForPanel(const Desktop &desktop, int position, int milliseconds);
    bool ended(int *status);
    void stopWine();

    QString m_folder;
    QTemporaryDir m_winePrefix;
    std::unique_ptr<QProcess> m_program;
};

void TestWine::initTestCase()
{
    if (const QString why = untestable(QStringLiteral("the Windows build is not tested")); !why.isEmpty())
        QSKIP(qPrintable(why));
    for (const char *tool : {"wine", "wineserver", "xdotool", "import", "parec"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(
                QStringLiteral("%1 is not installed: the Windows build is not tested.").arg(QLatin1String(tool))));
    QVERIFY(m_winePrefix.isValid());

    // The folder, staged from these sources.
    const QString build = QStringLiteral(TEPLOMERY_BINARY_DIR "/windows");
    QProcess package;
    package.setProcessChannelMode(QProcess::ForwardedChannels);
    package.start(QStringLiteral("bash"), {QStringLiteral(TEPLOMERY_SOURCE_DIR "/tools/windows/package.sh"), build});
    QVERIFY(package.waitForFinished(30 * 60 * 1000));
    QCOMPARE(package.exitCode(), 0);
    m_folder = build + QStringLiteral("/teplomery-windows-x86_64");
    QVERIFY(QFileInfo::exists(m_folder + QStringLiteral("/teplomery.exe")));

    // A Wine prefix for all the tests, made once; without the prompts for
    // Wine's .NET and HTML engines, which the program needs neither of.
    Desktop desktop({.windowManager = false});
    QCOMPARE(desktop.start(), QString());
    QProcess boot;
    boot.setProcessEnvironment(wineEnvironment(desktop));
    boot.setProcessChannelMode(QProcess::ForwardedChannels);
    boot.start(QStringLiteral("wineboot"), {QStringLiteral("--init")});
    QVERIFY(boot.waitForFinished(10 * 60 * 1000));
    stopWine();
}

QProcessEnvironment TestWine::wineEnvironment(const Desktop &desktop) const
{
    QProcessEnvironment env = desktop.environment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the Windows build has only its own platform
    env.insert(QStringLiteral("WINEPREFIX"), m_winePrefix.path());
    env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    env.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
    // A GUI-subsystem program's Qt messages go to the debugger otherwise.
    // Wine keeps the host's QT_ variables from Windows programs and passes
    // WINEQT_... on without the prefix instead.
    env.insert(QStringLiteral("WINEQT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    return env;
}

QProcess &TestWine::startProgram(Desktop &desktop, const QString &language)
{
    m_program = std::make_unique<QProcess>();
    m_program->setProcessEnvironment(wineEnvironment(desktop));
    m_program->setWorkingDirectory(m_folder);
    m_program->setProcessChannelMode(QProcess::ForwardedChannels);
    // The panel that is compared is in the language asked for (Czech unless
    // a test asks for another), whichever language Wine's Windows speaks.
    m_program->start(QStringLiteral("wine"),
                     {m_folder + QStringLiteral("/teplomery.exe"), QStringLiteral("--language"), language});
    m_program->waitForStarted(10000);
    return *m_program;
}

QString TestWine::waitForPanel(const Desktop &desktop, int position, int milliseconds)
{
    return WineTest::waitForPanel(desktop, *m_program, position, milliseconds);
}

bool TestWine::ended(int *status)
{
    if (!m_program->waitForFinished(60000))
        return false;
    *status = m_program->exitStatus() == QProcess::NormalExit ? m_program->exitCode() : -1;
    return true;
}

void TestWine::stopWine()
{
    WineTest::stopWine(m_winePrefix.path());
}

void TestWine::cleanup()
{
    if (m_program && m_program->state() != QProcess::NotRunning)
        m_program->kill();
    stopWine();
    if (m_program)
        m_program->waitForFinished(10000);
    m_program.reset();
}

void TestWine::panelLooksAsOnLinux()
{
    Desktop desktop;
    QCOMPARE(desktop.start(), QString());
    QElapsedTimer shown;
    shown.start();
    startProgram(desktop);
    // Wine may take long to bring a program up on a loaded machine.
    const QString failure = waitForPanel(desktop, 105, 180000);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    qInfo("start to panel under Wine: %.1f s", shown.elapsed() / 1000.0);
    QVERIFY(Expected::blackOutside(desktop.screenshot(), Expected::panelOnScreen));
}

void TestWine::keysMoveTheColumns()
{
    Desktop desktop;
    QCOMPARE(desktop.start(), QString());
    startProgram(desktop);
    QString failure = waitForPanel(desktop, 105, 180000);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const struct {
        const char *key;
        int position;
    } presses[] = {{"Down", 106}, {"End", 150}, {"Home", 0}};
    for (const auto &press : presses) {
        xdotool(desktop, QStringLiteral("key ") + QLatin1String(press.key));
        failure = waitForPanel(desktop, press.position, 20000);
        QVERIFY2(failure.isEmpty(), qPrintable(QLatin1String(press.key) + QStringLiteral(": ") + failure));
    }
}

void TestWine::waysOutEndWithZero_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("close box") << QStringLiteral("mousemove ") + centreOf(closeBox) + QStringLiteral(" click 1");
    QTest::newRow("Alt+F4") << QStringLiteral("key alt+F4");
    // WM_QUERYENDSESSION and WM_ENDSESSION to every window, as at log-off.
    QTest::newRow("log-off") << QStringLiteral("wineboot --end-session");
}

void TestWine::waysOutEndWithZero()
{
    QFETCH(QString, action);
    Desktop desktop;
    QCOMPARE(desktop.start(), QString());
    startProgram(desktop);
    const QString failure = waitForPanel(desktop, 105, 180000);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    if (action.startsWith(QStringLiteral("wineboot"))) {
        QProcess session;
        session.setProcessEnvironment(wineEnvironment(desktop));
        session.setProcessChannelMode(QProcess::ForwardedChannels);
        session.start(QStringLiteral("wineboot"), action.split(u' ').mid(1));
        QVERIFY(session.waitForFinished(60000));
    } else {
        xdotool(desktop, action);
    }
    int status = -1;
    QVERIFY(ended(&status));
    QCOMPARE(status, 0);
}

void TestWine::commentaryPlays_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Czech") << "cs";
    // Its pictures and its recording, which is IMA ADPCM at another rate.
    QTest::newRow("Ukrainian") << "uk";
}

void TestWine::commentaryPlays()
{
    QFETCH(QString, language);
    Assets::setLanguage(language);
    const auto czech = qScopeGuard([] { Assets::setLanguage(QStringLiteral("cs")); });
    const Samples reference = recording(Assets::localised(Assets::commentary));
    QVERIFY(!reference.empty());
    const qsizetype speech = speechStart(reference);
    Desktop desktop({.sound = true});
    QCOMPARE(desktop.start(), QString());
    startProgram(desktop, language);
    const QString failure = waitForPanel(desktop, 105, 180000);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    Recorder recorder(desktop);
    QVERIFY(recorder.waitFor(ms(200)));

    const qsizetype sent = recorder.received();
    xdotool(desktop, QStringLiteral("mousemove ") + centreOf(commentaryButton) + QStringLiteral(" click 1"));
    // Wine's audio path is slower to start than the native one.
    const qsizetype start = recorder.waitForStart(reference, speech, sent, 60000);
    QVERIFY2(start >= 0, "the click played no recording");
    qInfo("click to sound under Wine: %.1f ms", toMs(start - sent));
    const double heard = recorder.waitForPlayed(reference, start, speech, ms(1500), 60000);
    qInfo("%.2f of the playing heard", heard);
    QVERIFY2(heard >= 0.6, qPrintable(QStringLiteral("%1 of the playing heard").arg(heard)));
}

void TestWine::silentWithoutSoundServer()
{
    Desktop desktop;
    QCOMPARE(desktop.start(), QString());
    startProgram(desktop);
    QString failure = waitForPanel(desktop, 105, 180000);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    xdotool(desktop, QStringLiteral("mousemove ") + centreOf(commentaryButton) + QStringLiteral(" click 1"));
    xdotool(desktop, QStringLiteral("mousemove 30 30 key Down"));
    // Still there and following the keys after the silent click.
    failure = waitForPanel(desktop, 106, 20000);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    xdotool(desktop, QStringLiteral("key alt+F4"));
    int status = -1;
    QVERIFY(ended(&status));
    QCOMPARE(status, 0);
}

QTEST_MAIN(TestWine)
#include "tst_wine.moc"
