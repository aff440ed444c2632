// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenreader.h"

#include "expected.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace {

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

// Orca runs once per user: another one, a real user's, would refuse ours.
// The tests' own sessions take turns by this lock, held while their Orca
// runs, so that test runs side by side (a developer's beside CI's command)
// wait for each other instead of failing.
QString turnLock()
{
    return QDir::temp().filePath(QStringLiteral("teplomery-orca-%1.lock").arg(getuid()));
}

// A session waits this long for its turn: longer than any test's session.
constexpr int turnWait = 10 * 60 * 1000;

// Orca runs once per user: another one, a real user's, would refuse ours.
bool otherOrcaRuns()
{
    // pgrep exits with 0 only when it finds a process, and -x wants the whole name to match. A
    // search that fails to start or takes over ten seconds counts as no other Orca.
    QProcess search;
    search.start(QStringLiteral("pgrep"),
                 {QStringLiteral("-u"), QString::number(getuid()), QStringLiteral("-x"), QStringLiteral("orca")});
    return search.waitForFinished(10000) && search.exitStatus() == QProcess::NormalExit && search.exitCode() == 0;
}

} // namespace

// Reads the whole file again on each call, so an utterance keeps its index as long as the file
// only grows. A file that does not exist yet gives an empty list, which lets a wait begin before
// Orca has created it.
QStringList SpeechRecord::utterances() const
{
    QFile file(m_path);
    QStringList found;
    if (!file.open(QIODevice::ReadOnly))
        return found;
    // The greedy group runs to the last quote followed by a bracket or brace, so apostrophes in
    // the text survive: 'it's 5' { gives it's 5. A line still being written has no such ending and
    // is left for the next read.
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

// Returns the index of the first match at or after from, or -1 at the deadline. Passing the number
// of utterances heard before an action skips older speech; after a match at 4, the search for what
// follows starts at 5.
int SpeechRecord::waitFor(int from, const std::function<bool(const QString &)> &matches, int milliseconds) const
{
    QDeadlineTimer deadline(milliseconds);
    for (;;) {
        const QStringList said = utterances();
        for (int i = from; i < said.size(); ++i) {
            if (matches(said.at(i)))
                return i;
        }
        // Checked after the search, so even a limit of 0 looks once, and speech that arrives
        // during the last pause is still found.
        if (deadline.hasExpired())
            return -1;
        QThread::msleep(50);
    }
}

// The whole utterance must equal the text, punctuation included; a longer one that merely contains
// it does not match.
int SpeechRecord::waitForText(int from, const QString &text) const
{
    return waitFor(from, [&text](const QString &said) { return said == text; });
}

QString SpeechRecord::tail() const
{
    QFile file(m_path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(1500)) : QStringLiteral("(none)");
}

QString ScreenReaderSession::unavailable(bool withOrca)
{
    QStringList tools {QStringLiteral("dbus-daemon"), QStringLiteral("dbus-send"), QStringLiteral("xdotool")};
    if (withOrca)
        tools << QStringLiteral("orca") << QStringLiteral("pgrep");
    for (const QString &tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return tool
                + QStringLiteral(" is not installed; the screen reader test needs it (tools/test.sh installs it)");
    }
    // Another Orca stands in the way of this one only, and not a test
    // session's, which holds the turn: this one waits for it.
    if (!withOrca)
        return {};
    QLockFile turn(turnLock());
    turn.setStaleLockTime(0);
    if (turn.tryLock(0) && otherOrcaRuns())
        return QStringLiteral("Orca already runs for this user, and it allows one screen reader per user");
    return {};
}

// The speech record takes its path from the desktop's environment, so m_desktop has to be declared
// before m_speech. The path must stay the same as the one startOrca passes to --debug-file.
ScreenReaderSession::ScreenReaderSession(const Desktop::Options &options)
    : m_desktop(options)
    , m_speech(m_desktop.environment().value(QStringLiteral("HOME")) + QStringLiteral("/orca.debug"))
{
}

ScreenReaderSession::~ScreenReaderSession()
{
    // The desktop stops the program and the display after these; the turn
    // goes once this Orca is gone.
    stopProcess(m_orca, 5000);
    m_turn.reset();
    stopProcess(m_bus, 5000);
}

// Comes before the other start functions: they need the display and the bus address set up here.
// Orca and the program are left to their own calls.
QString ScreenReaderSession::start()
{
    if (QString failure = m_desktop.start(); !failure.isEmpty())
        return failure;
    m_bus = std::make_unique<QProcess>();
    m_bus->setProcessEnvironment(m_desktop.environment());
    // Without --nofork the daemon would detach, and stopping m_bus would not end it. The address
    // goes to descriptor 1, the standard output read below.
    m_bus->start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    QDeadlineTimer deadline(waitLimit);
    // Data may arrive in pieces, so this waits for a full line, in steps of 100 ms, and gives up
    // early if the daemon ends.
    while (!m_bus->canReadLine() && m_bus->state() != QProcess::NotRunning && !deadline.hasExpired())
        m_bus->waitForReadyRead(100);
    // Trimmed because a trailing newline would become part of the address handed to every client.
    m_busAddress = QString::fromLatin1(m_bus->readLine().trimmed());
    if (m_busAddress.isEmpty())
        return QStringLiteral("the session bus did not come up");
    const QString orcaHome = home() + QStringLiteral("/.local/share/orca");
    QFile settings(orcaHome + QStringLiteral("/user-settings.conf"));
    QFile customizations(orcaHome + QStringLiteral("/orca-customizations.py"));
    // Written before Orca is started, which reads them as it comes up. Both files are flushed and
    // closed when they go out of scope at the return.
    if (!QDir().mkpath(orcaHome) || !settings.open(QIODevice::WriteOnly) || settings.write(orcaSettings) < 0
        || !customizations.open(QIODevice::WriteOnly) || customizations.write(orcaCustomizations) < 0)
        return QStringLiteral("Orca's settings cannot be written");
    return {};
}

// The address in the reply is not used: asking for the name makes the session bus start the
// service that owns it. A timeout or crash leaves status at -1 and is reported like a refusal.
QString ScreenReaderSession::startAccessibilityBus()
{
    int status = -1;
    QProcess call;
    call.setProcessEnvironment(environment());
    call.start(QStringLiteral("dbus-send"),
               {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.a11y.Bus"),
                QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus.GetAddress")});
    if (call.waitForFinished(waitLimit) && call.exitStatus() == QProcess::NormalExit)
        status = call.exitCode();
    return status == 0 ? QString() : QStringLiteral("the accessibility bus did not come up");
}

QString ScreenReaderSession::startOrca()
{
    QProcessEnvironment env = environment();
    // English messages (the desktop's LANGUAGE asks the program for Czech),
    // and settings in memory only.
    env.remove(QStringLiteral("LANGUAGE"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    m_turn = std::make_unique<QLockFile>(turnLock());
    // Only a lock whose process has gone is stale, however long a session.
    m_turn->setStaleLockTime(0);
    if (!m_turn->tryLock(turnWait))
        return QStringLiteral("another test's Orca did not end within ten minutes");
    if (otherOrcaRuns())
        return QStringLiteral("an Orca that is no test's runs for this user");
    m_orca = std::make_unique<QProcess>();
    m_orca->setProcessEnvironment(env);
    m_orca->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_orca->setStandardOutputFile(QProcess::nullDevice());
    m_orca->start(QStringLiteral("orca"), {QStringLiteral("--debug-file"), home() + QStringLiteral("/orca.debug")});
    if (!m_orca->waitForStarted(waitLimit))
        return QStringLiteral("Orca cannot be started");
    if (m_speech.waitForText(0, QStringLiteral("Screen reader on.")) < 0)
        return QStringLiteral("Orca did not come up; the end of its debug file: ") + m_speech.tail();
    return {};
}

QString ScreenReaderSession::startProgram()
{
    QProcessEnvironment env;
    // The same bus as Orca's, through which both find the accessibility bus.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    // Czech readouts, with the decimal comma.
    env.insert(QStringLiteral("LANG"), QStringLiteral("cs_CZ.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("cs_CZ.UTF-8"));
    QProcess &program = m_desktop.startProgram(env);
    // A program that runs but has no window counts as failed too.
    return program.state() == QProcess::Running && !m_desktop.window().isEmpty()
        ? QString()
        : QStringLiteral("the program did not come up");
}

// The bus address is empty until start() has succeeded, so processes given this environment belong
// after it.
QProcessEnvironment ScreenReaderSession::environment() const
{
    QProcessEnvironment env = m_desktop.environment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    return env;
}

// Modifiers still held down are released for the stroke, so the key arrives without them.
void ScreenReaderSession::key(const QString &name) const
{
    m_desktop.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), name});
}

void ScreenReaderSession::pointAt(QPoint onPanel) const
{
    // Turns a point on the panel into one on the screen. This holds for the default screen size
    // with the panel at 100 %, which is what centred is computed for.
    const QPoint at = Expected::centred + onPanel;
    m_desktop.run(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
}

QString ScreenReaderSession::home() const
{
    return m_desktop.environment().value(QStringLiteral("HOME"));
}
