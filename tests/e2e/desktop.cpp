#include "desktop.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <algorithm>

#include <csignal>
#include <sys/prctl.h>

namespace {

// Waits up to the deadline for a condition that nothing signals.
bool waitUntil(const std::function<bool()> &condition, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// A process that ends with the test, even when the test is killed before
// its desktop can stop what it started.
std::unique_ptr<QProcess> childProcess()
{
    auto process = std::make_unique<QProcess>();
    endsWithTest(*process);
    return process;
}

void stop(std::unique_ptr<QProcess> &process)
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(3000)) {
        process->kill();
        process->waitForFinished(3000);
    }
}

} // namespace

void endsWithTest(QProcess &process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

QString programPath()
{
    return QStringLiteral(TEPLOMERY_BINARY_DIR "/app/teplomery");
}

Desktop::Desktop(Options options)
    : m_options(options)
{
}

Desktop::~Desktop()
{
    stop(m_program);
    stop(m_pulse);
    stop(m_windowManager);
    stop(m_xvfb);
}

QString Desktop::startServer()
{
    // Xvfb takes a free display number itself and writes it on its standard
    // output once it listens, so parallel tests never meet on one display.
    m_xvfb = childProcess();
    m_xvfb->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_xvfb->start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                   QStringLiteral("%1x%2x24").arg(m_options.screen.width()).arg(m_options.screen.height()),
                   QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!m_xvfb->waitForStarted(waitLimit))
        return QStringLiteral("Xvfb cannot be started");
    QByteArray number;
    QDeadlineTimer deadline(waitLimit);
    while (!number.contains('\n') && m_xvfb->state() == QProcess::Running && !deadline.hasExpired()) {
        m_xvfb->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        number += m_xvfb->readAllStandardOutput();
    }
    if (!number.contains('\n'))
        return QStringLiteral("Xvfb did not come up");
    m_display = u':' + QString::fromLatin1(number.trimmed());
    return {};
}

QString Desktop::start()
{
    if (!m_runtime.isValid())
        return QStringLiteral("no temporary directory");
    if (QString failure = startServer(); !failure.isEmpty())
        return failure;

    if (m_options.windowManager) {
        m_windowManager = childProcess();
        m_windowManager->setProcessEnvironment(environment());
        m_windowManager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_windowManager->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        const bool managed = waitUntil([this] {
            int status = -1;
            run(QStringLiteral("wmctrl"), {QStringLiteral("-m")}, &status);
            return status == 0;
        }, waitLimit);
        if (!managed)
            return QStringLiteral("openbox did not come up");
    }

    if (m_options.sound)
        return startSound();
    return {};
}

QString Desktop::startSound()
{
    m_pulse = childProcess();
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_runtime.filePath(QStringLiteral("pulse")));
    m_pulse->setProcessEnvironment(env);
    m_pulse->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_pulse->start(QStringLiteral("pulseaudio"),
                   {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-n"),
                    QStringLiteral("--disable-shm"), QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=error"),
                    QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=out rate=44100 channels=1"),
                    QStringLiteral("-L"),
                    QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=%1").arg(m_runtime.filePath(QStringLiteral("pulse.socket"))),
                    QStringLiteral("-L"), QStringLiteral("module-always-sink")});
    const bool up = waitUntil([this] {
        int status = -1;
        run(QStringLiteral("pactl"), {QStringLiteral("info")}, &status);
        return status == 0;
    }, waitLimit);
    if (!up)
        return QStringLiteral("pulseaudio did not come up");
    return {};
}

void Desktop::killSound()
{
    if (!m_pulse)
        return;
    m_pulse->kill();
    m_pulse->waitForFinished(3000);
}

void Desktop::killDisplay()
{
    m_xvfb->kill();
    m_xvfb->waitForFinished(3000);
}

QString Desktop::pulseServer() const
{
    return QStringLiteral("unix:") + m_runtime.filePath(QStringLiteral("pulse.socket"));
}

QProcessEnvironment Desktop::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.insert(QStringLiteral("HOME"), m_runtime.path());
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Without a server of this desktop's own, sound goes nowhere.
    env.insert(QStringLiteral("PULSE_SERVER"), m_options.sound ? pulseServer() : m_runtime.filePath(QStringLiteral("no-pulse")));
    return env;
}

QProcess &Desktop::startProgram(const QProcessEnvironment &extra)
{
    QProcessEnvironment env = environment();
    for (const QString &key : extra.keys())
        env.insert(key, extra.value(key));
    m_program = childProcess();
    m_program->setProcessEnvironment(env);
    m_program->start(programPath(), {});
    m_program->waitForStarted(waitLimit);
    // Up once its window is mapped with the panel painted.
    waitUntil([this] { return !window().isEmpty() || m_program->state() == QProcess::NotRunning; }, waitLimit);
    return *m_program;
}

QByteArray Desktop::run(const QString &tool, const QStringList &arguments, int *status) const
{
    QProcess process;
    endsWithTest(process);
    process.setProcessEnvironment(environment());
    process.start(tool, arguments);
    process.waitForFinished(waitLimit);
    if (status)
        *status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAllStandardOutput();
}

QImage Desktop::screenshot() const
{
    return QImage::fromData(run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")}))
        .convertToFormat(QImage::Format_RGB32);
}

QString Desktop::window() const
{
    if (!m_program)
        return {};
    const QByteArray found = run(QStringLiteral("xdotool"),
                                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                  QString::number(m_program->processId())});
    return QString::fromLatin1(found).section(u'\n', 0, 0).trimmed();
}

QRect Desktop::windowGeometry() const
{
    const QString geometry = QString::fromLatin1(
        run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window()}));
    const QRegularExpressionMatch position = QRegularExpression(QStringLiteral("Position: (\\d+),(\\d+)")).match(geometry);
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(geometry);
    if (!position.hasMatch() || !size.hasMatch())
        return {};
    return QRect(position.captured(1).toInt(), position.captured(2).toInt(), size.captured(1).toInt(), size.captured(2).toInt());
}
