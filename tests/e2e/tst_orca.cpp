#include "desktop.h"
#include "expected.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>

#include <unistd.h>

namespace {

constexpr int patience = 30000;

// Orca's settings for a pupil's session: its defaults, with the pointer's
// object spoken, without echo of the keys the test sends, and with no speech
// server, so that nothing is cut short and the debug file is the record.
const char orcaSettings[] = R"({
    "general": {"firstStart": false, "enableMouseReview": true, "enableKeyEcho": false,
                "presentLockingKeys": false, "speechServerFactory": ""},
    "pronunciations": {}, "keybindings": {},
    "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {}, "keybindings": {}}}
})";

// Orca writes its debug file in blocks; this makes it write each line as it
// goes, so the test can follow what it says.
const char orcaCustomizations[] = R"(import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
)";

void stop(std::unique_ptr<QProcess> &process)
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(5000)) {
        process->kill();
        process->waitForFinished(3000);
    }
}

// Everything that Orca says, as its debug file records it: one line
// "SPEECH OUTPUT: '...'" per utterance, whether or not a synthesiser speaks it.
class SpeechRecord {
public:
    explicit SpeechRecord(QString path) : m_path(std::move(path)) { }

    QStringList utterances() const
    {
        QFile file(m_path);
        QStringList found;
        if (!file.open(QIODevice::ReadOnly))
            return found;
        static const QRegularExpression spoken(QStringLiteral("SPEECH OUTPUT: '(.*)'\\s*[\\[{]"));
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.contains("SPEECH OUTPUT: '"))
                continue;
            const QRegularExpressionMatch match = spoken.match(QString::fromUtf8(line));
            if (match.hasMatch())
                found.append(match.captured(1));
        }
        return found;
    }

    // The index of the first utterance from `from` on that matches, once it
    // is spoken; -1 if none is within the deadline.
    int waitFor(int from, const std::function<bool(const QString &)> &matches, int milliseconds = patience) const
    {
        QDeadlineTimer deadline(milliseconds);
        for (;;) {
            const QStringList said = utterances();
            for (int i = from; i < said.size(); ++i) {
                if (matches(said.at(i)))
                    return i;
            }
            if (deadline.hasExpired())
                return -1;
            QThread::msleep(50);
        }
    }

    int waitForText(int from, const QString &text) const
    {
        return waitFor(from, [&text](const QString &said) { return said == text; });
    }

    int count() const { return int(utterances().size()); }

    QString tail() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(1500)) : QStringLiteral("(none)");
    }

    QString dump(int from) const { return utterances().mid(from).join(QStringLiteral(" | ")); }

private:
    QString m_path;
};

// A desktop with a session bus of its own, Orca on it, and the program.
class ScreenReaderSession {
public:
    ScreenReaderSession() : m_speech(m_desktop.environment().value(QStringLiteral("HOME")) + QStringLiteral("/orca.debug")) { }

    ~ScreenReaderSession()
    {
        // The desktop stops the program and the display after these.
        stop(m_orca);
        stop(m_bus);
    }

    QString start()
    {
        if (QString failure = m_desktop.start(); !failure.isEmpty())
            return failure;
        m_bus = std::make_unique<QProcess>();
        m_bus->setProcessEnvironment(m_desktop.environment());
        m_bus->start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        QDeadlineTimer deadline(patience);
        while (!m_bus->canReadLine() && m_bus->state() != QProcess::NotRunning && !deadline.hasExpired())
            m_bus->waitForReadyRead(100);
        m_busAddress = QString::fromLatin1(m_bus->readLine().trimmed());
        if (m_busAddress.isEmpty())
            return QStringLiteral("the session bus did not come up");
        const QString orcaHome = home() + QStringLiteral("/.local/share/orca");
        QFile settings(orcaHome + QStringLiteral("/user-settings.conf"));
        QFile customizations(orcaHome + QStringLiteral("/orca-customizations.py"));
        if (!QDir().mkpath(orcaHome) || !settings.open(QIODevice::WriteOnly) || settings.write(orcaSettings) < 0
            || !customizations.open(QIODevice::WriteOnly) || customizations.write(orcaCustomizations) < 0)
            return QStringLiteral("Orca's settings cannot be written");
        return {};
    }

    // The accessibility bus up before anything else, as on a desktop where it
    // starts with the session and tells programs that no screen reader runs.
    QString startAccessibilityBus()
    {
        int status = -1;
        QProcess call;
        call.setProcessEnvironment(environment());
        call.start(QStringLiteral("dbus-send"),
                   {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.a11y.Bus"),
                    QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus.GetAddress")});
        if (call.waitForFinished(patience) && call.exitStatus() == QProcess::NormalExit)
            status = call.exitCode();
        return status == 0 ? QString() : QStringLiteral("the accessibility bus did not come up");
    }

    QString startOrca()
    {
        QProcessEnvironment env = environment();
        // English messages, and settings in memory only.
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
        m_orca = std::make_unique<QProcess>();
        m_orca->setProcessEnvironment(env);
        m_orca->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_orca->setStandardOutputFile(QProcess::nullDevice());
        m_orca->start(QStringLiteral("orca"), {QStringLiteral("--debug-file"), home() + QStringLiteral("/orca.debug")});
        if (!m_orca->waitForStarted(patience))
            return QStringLiteral("Orca cannot be started");
        if (m_speech.waitForText(0, QStringLiteral("Screen reader on.")) < 0)
            return QStringLiteral("Orca did not come up; the end of its debug file: ") + m_speech.tail();
        return {};
    }

    QString startProgram()
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
        // Czech readouts, with the decimal comma.
        env.insert(QStringLiteral("LANG"), QStringLiteral("cs_CZ.UTF-8"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("cs_CZ.UTF-8"));
        QProcess &program = m_desktop.startProgram(env);
        return program.state() == QProcess::Running && !m_desktop.window().isEmpty() ? QString()
                                                                                     : QStringLiteral("the program did not come up");
    }

    void key(const QString &name) const
    {
        m_desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), name});
    }

    // The pointer onto a point of the panel, which the program centres on the screen.
    void pointAt(QPoint onPanel) const
    {
        const QPoint at = Expected::centred + onPanel;
        m_desktop.run(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    }

    const SpeechRecord &speech() const { return m_speech; }

private:
    QString home() const { return m_desktop.environment().value(QStringLiteral("HOME")); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = m_desktop.environment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
        return env;
    }

    Desktop m_desktop;
    std::unique_ptr<QProcess> m_bus;
    std::unique_ptr<QProcess> m_orca;
    QString m_busAddress;
    SpeechRecord m_speech;
};

bool isTemperature(const QString &said)
{
    return said.contains(QStringLiteral("°C"));
}

QString missing()
{
    for (const char *tool : {"orca", "dbus-daemon", "dbus-send", "xdotool", "pgrep"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QString::fromLatin1(tool);
    }
    return {};
}

// Orca runs once per user: another one, a real user's, would refuse ours.
bool otherOrcaRuns()
{
    QProcess search;
    search.start(QStringLiteral("pgrep"), {QStringLiteral("-u"), QString::number(getuid()), QStringLiteral("-x"), QStringLiteral("orca")});
    return search.waitForFinished(10000) && search.exitStatus() == QProcess::NormalExit && search.exitCode() == 0;
}

} // namespace

// What the real Orca screen reader says of the program: started before it,
// stepping the temperature, Where Am I, flat review and pointer review.
class TestOrca : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void atStart();
    void stepSaysTemperature_data();
    void stepSaysTemperature();
    void whereAmI();
    void flatReview();
    void pointerReview_data();
    void pointerReview();
    void startedBeforeOrca();

private:
    std::unique_ptr<ScreenReaderSession> m_session;
    int m_lastTemperature = -1;
};

void TestOrca::initTestCase()
{
    if (const QString tool = missing(); !tool.isEmpty())
        QSKIP(qPrintable(tool + QStringLiteral(" is not installed; the screen reader test needs it (tools/test.sh installs it)")));
    if (otherOrcaRuns())
        QSKIP("Orca already runs for this user, and it allows one screen reader per user");
    m_session = std::make_unique<ScreenReaderSession>();
    QString failure = m_session->start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    failure = m_session->startOrca();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    failure = m_session->startProgram();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestOrca::cleanupTestCase()
{
    m_session.reset();
}

void TestOrca::atStart()
{
    const SpeechRecord &speech = m_session->speech();
    const int frame = speech.waitForText(0, QStringLiteral("Teploměry frame."));
    QVERIFY2(frame >= 0, qPrintable(speech.dump(0)));
    // The control with the focus: its name, the temperature on all three
    // scales and its role, in one utterance.
    const int control = speech.waitFor(frame, [](const QString &said) { return said.startsWith(QStringLiteral("Teplota ")); });
    QVERIFY2(control >= 0, qPrintable(speech.dump(frame)));
    QCOMPARE(speech.utterances().at(control), QStringLiteral("Teplota 0 °C, 32 °F, 273 K spin button."));
    m_lastTemperature = control;
}

void TestOrca::stepSaysTemperature_data()
{
    // In this order, each from where the row before left the temperature.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("down") << "Down" << "-1 °C, 30,2 °F, 272 K";
    QTest::newRow("down again") << "Down" << "-2 °C, 28,4 °F, 271 K";
    QTest::newRow("up") << "Up" << "-1 °C, 30,2 °F, 272 K";
    QTest::newRow("page down") << "Next" << "-3 °C, 26,6 °F, 270 K";
    QTest::newRow("home") << "Home" << "105 °C, 221 °F, 378 K";
    QTest::newRow("end") << "End" << "-45 °C, -49 °F, 228 K";
    QTest::newRow("end again, at the end: nothing") << "End" << "";
    QTest::newRow("up from the end") << "Up" << "-44 °C, -47,2 °F, 229 K";
}

void TestOrca::stepSaysTemperature()
{
    QFETCH(QString, key);
    QFETCH(QString, spoken);
    QVERIFY2(m_lastTemperature >= 0, "the start was not spoken");
    const SpeechRecord &speech = m_session->speech();
    m_session->key(key);
    // A key that changes nothing is checked by the next row: nothing about a
    // temperature may be said between the two.
    if (spoken.isEmpty())
        return;
    const int said = speech.waitForText(m_lastTemperature + 1, spoken);
    QVERIFY2(said >= 0, qPrintable(speech.dump(m_lastTemperature + 1)));
    const QStringList between = speech.utterances().mid(m_lastTemperature + 1, said - m_lastTemperature - 1);
    QVERIFY2(std::none_of(between.begin(), between.end(), isTemperature), qPrintable(between.join(u'|')));
    m_lastTemperature = said;
}

void TestOrca::whereAmI()
{
    const SpeechRecord &speech = m_session->speech();
    const int from = speech.count();
    m_session->key(QStringLiteral("KP_Enter"));
    const int said = speech.waitFor(from, isTemperature);
    QVERIFY2(said >= 0, qPrintable(speech.dump(from)));
    // The last step is said once only, and Where Am I names the control and
    // says all three scales, with no percentage.
    QCOMPARE(speech.utterances().mid(m_lastTemperature + 1, said - m_lastTemperature - 1).filter(QStringLiteral("°C")), QStringList());
    QCOMPARE(speech.utterances().at(said), QStringLiteral("spin button Teplota -44 °C, -47,2 °F, 229 K."));
}

void TestOrca::flatReview()
{
    const SpeechRecord &speech = m_session->speech();
    m_session->key(QStringLiteral("KP_Subtract"));
    int at = speech.waitForText(0, QStringLiteral("Entering flat review."));
    QVERIFY2(at >= 0, qPrintable(speech.dump(0)));
    // Line by line down the panel, to the readouts at its foot.
    QStringList lines;
    for (int line = 0; line < 15 && !lines.filter(QStringLiteral("°F")).size(); ++line) {
        m_session->key(QStringLiteral("KP_9"));
        at = speech.waitFor(at + 1, [](const QString &) { return true; });
        QVERIFY2(at >= 0, qPrintable(lines.join(u'|')));
        lines.append(speech.utterances().at(at));
    }
    m_session->key(QStringLiteral("KP_Subtract"));
    QVERIFY2(speech.waitForText(at, QStringLiteral("Leaving flat review.")) >= 0, qPrintable(speech.dump(at)));
    QVERIFY2(lines.contains(QStringLiteral("Komentář")), qPrintable(lines.join(u'|')));
    QVERIFY2(lines.contains(QStringLiteral("Zastavit komentář")), qPrintable(lines.join(u'|')));
    QCOMPARE(lines.last(), QStringLiteral("-47,20 °F -44,00 °C 229,00 K"));
}

void TestOrca::pointerReview_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("spoken");
    // Each lies on pictures too: the background and a thermometer or the plate.
    QTest::newRow("Celsius readout") << Expected::middleOf(Expected::element("tC")) << "-44,00 °C label.";
    QTest::newRow("Kelvin readout") << Expected::middleOf(Expected::element("tK")) << "229,00 K label.";
    QTest::newRow("commentary button") << Expected::middleOf(Expected::element("Image21")) << "Komentář push button.";
}

void TestOrca::pointerReview()
{
    QFETCH(QPoint, point);
    QFETCH(QString, spoken);
    const SpeechRecord &speech = m_session->speech();
    const int from = speech.count();
    m_session->pointAt(point);
    QVERIFY2(speech.waitForText(from, spoken) >= 0, qPrintable(speech.dump(from)));
}

void TestOrca::startedBeforeOrca()
{
    m_session.reset();
    ScreenReaderSession session;
    QString failure = session.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    failure = session.startAccessibilityBus();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    failure = session.startProgram();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    failure = session.startOrca();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const SpeechRecord &speech = session.speech();
    const int control = speech.waitForText(0, QStringLiteral("Teplota 0 °C, 32 °F, 273 K spin button."));
    QVERIFY2(control >= 0, qPrintable(speech.dump(0)));
    session.key(QStringLiteral("Down"));
    QVERIFY2(speech.waitForText(control, QStringLiteral("-1 °C, 30,2 °F, 272 K")) >= 0, qPrintable(speech.dump(control)));
}

QTEST_MAIN(TestOrca)
#include "tst_orca.moc"
