// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QStandardPaths>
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

constexpr QLatin1StringView waylandSocket {"wayland-teplomery"};

// How each shell is started. %W and %H stand for the screen's size, %S for
// the Wayland socket's name.
struct ShellCommand {
    Desktop::Shell shell;
    const char *program;
    const char *arguments;   // separated by spaces
    const char *environment; // NAME=value, or empty
    const char *package;     // the Debian package that has the program
    bool wayland;
    bool bus;          // needs a D-Bus session bus of its own
    const char *ready; // a shell command that succeeds once the shell is ready for the program, or empty
};

// KWin hands its keys to KDE's shortcut daemon some time after it manages
// windows.
constexpr char kwinShortcuts[] = "[ $(dbus-send --session --print-reply --dest=org.kde.kglobalaccel /component/kwin "
                                 "org.kde.kglobalaccel.Component.shortcutNames | grep -c -e '\"Walk Through Windows\"' "
                                 "-e '\"Window Close\"') = 2 ]";

// Weston's desktop shell is a client of its own that draws the background
// and the panel bar, and takes part in who is in front: it is up once the
// background is on the screen.
constexpr char westonShell[] = "import -window root -crop 1x1+5+300 -depth 8 txt:- | tail -n 1 | grep -qv '#000000'";

constexpr ShellCommand shellCommands[] = {
    {Desktop::Shell::Openbox, "openbox", "--sm-disable", "", "openbox", false, false, ""},
    {Desktop::Shell::Mutter, "mutter", "--replace --x11 --sm-disable", "", "mutter", false, true, ""},
    {Desktop::Shell::Xfwm4, "xfwm4", "--compositor=off", "", "xfwm4", false, true, ""},
    {Desktop::Shell::Xfwm4Composited, "xfwm4", "--compositor=on", "", "xfwm4", false, true, ""},
    {Desktop::Shell::KWin, "kwin_x11", "--replace", "", "kwin-x11", false, true, kwinShortcuts},
    // Pixman draws in software, needing no GL driver.
    {Desktop::Shell::Weston, "weston",
     "--backend=x11-backend.so --use-pixman --width=%W --height=%H --socket=%S --idle-time=0 --no-config", "", "weston",
     true, false, westonShell},
    {Desktop::Shell::MutterWayland, "mutter", "--wayland --nested --no-x11 --wayland-display=%S",
     "MUTTER_DEBUG_DUMMY_MODE_SPECS=%Wx%H", "mutter", true, true, ""},
};

const ShellCommand &commandOf(Desktop::Shell shell)
{
    return *std::find_if(std::begin(shellCommands), std::end(shellCommands),
                         [shell](const ShellCommand &command) { return command.shell == shell; });
}

// A process that ends with the test, even when the test is killed before
// its desktop can stop what it started.
std::unique_ptr<QProcess> childProcess()
{
    auto process = std::make_unique<QProcess>();
    endsWithTest(*process);
    return process;
}

} // namespace

void stopProcess(std::unique_ptr<QProcess> &process, int grace)
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(grace)) {
        process->kill();
        process->waitForFinished(3000);
    }
}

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
    stopProcess(m_program);
    stopProcess(m_pulse);
    stopProcess(m_windowManager);
    stopProcess(m_bus);
    stopProcess(m_xvfb);
    // The window manager's chatter would bury a failure in the test log, so it
    // is shown only for a test that failed, and only its end.
    if (QTest::currentTestFailed()) {
        QFile log(m_runtime.filePath(QStringLiteral("shell.log")));
        if (log.open(QIODevice::ReadOnly)) {
            const QByteArray tail = log.readAll().right(4000);
            qInfo("The window manager's last output:\n%s", tail.constData());
        }
    }
}

QString Desktop::unavailable(Shell shell)
{
    const ShellCommand &command = commandOf(shell);
    if (QStandardPaths::findExecutable(QString::fromLatin1(command.program)).isEmpty())
        return QStringLiteral("%1 is not installed (Debian package %2)")
            .arg(QLatin1StringView(command.program), QLatin1StringView(command.package));
    if (command.bus && QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        return QStringLiteral("%1 needs a session bus, and dbus-daemon is not installed (Debian package dbus)")
            .arg(QLatin1StringView(command.program));
    const QString waylandPlugin = QLibraryInfo::path(QLibraryInfo::PluginsPath)
        + QStringLiteral("/platforms/libqwayland-generic.so");
    if (command.wayland && !QFile::exists(waylandPlugin))
        return QStringLiteral("Qt's Wayland platform is not installed (Debian package qt6-wayland)");
    return {};
}

bool Desktop::isWayland() const
{
    return m_options.windowManager && commandOf(m_options.shell).wayland;
}

QString Desktop::startServer()
{
    // Xvfb takes a free display number itself and writes it on its standard
    // output once it listens, so parallel tests never meet on one display.
    m_xvfb = childProcess();
    const QString size = QStringLiteral("%1x%2").arg(m_options.screen.width()).arg(m_options.screen.height());
    const QString server = m_options.resizable ? QStringLiteral("Xvnc") : QStringLiteral("Xvfb");
    QStringList arguments {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp"), QStringLiteral("-noreset")};
    if (m_options.resizable)
        arguments << QStringLiteral("-geometry") << size << QStringLiteral("-depth") << QStringLiteral("24")
                  << QStringLiteral("-SecurityTypes") << QStringLiteral("None") << QStringLiteral("-rfbport")
                  << QStringLiteral("-1");
    else
        arguments << QStringLiteral("-screen") << QStringLiteral("0") << size + QStringLiteral("x24");
    // Xvnc tells every connection on stderr.
    m_xvfb->setProcessChannelMode(m_options.resizable ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
    m_xvfb->start(server, arguments);
    if (!m_xvfb->waitForStarted(waitLimit))
        return server + QStringLiteral(" cannot be started");
    QByteArray number;
    QDeadlineTimer deadline(waitLimit);
    while (!number.contains('\n') && m_xvfb->state() == QProcess::Running && !deadline.hasExpired()) {
        m_xvfb->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        number += m_xvfb->readAllStandardOutput();
    }
    if (!number.contains('\n'))
        return server + QStringLiteral(" did not come up");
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
        if (QString failure = startShell(); !failure.isEmpty())
            return failure;
    }

    if (m_options.sound)
        return startSound();
    return {};
}

QString Desktop::startBus()
{
    const QString socket = m_runtime.filePath(QStringLiteral("bus"));
    m_bus = childProcess();
    // The services it starts on demand (KDE's shortcut daemon) live on this
    // display and end with it, and keep no pipe of the test's open.
    m_bus->setProcessEnvironment(environment());
    m_bus->setStandardOutputFile(QProcess::nullDevice());
    m_bus->setStandardErrorFile(QProcess::nullDevice());
    m_bus->start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"),
                  QStringLiteral("--address=unix:path=") + socket});
    if (!waitUntil([&] { return QFile::exists(socket) || m_bus->state() == QProcess::NotRunning; }, waitLimit)
        || m_bus->state() == QProcess::NotRunning)
        return QStringLiteral("the session bus did not come up");
    return {};
}

QString Desktop::startShell()
{
    const ShellCommand &command = commandOf(m_options.shell);
    if (command.bus) {
        if (QString failure = startBus(); !failure.isEmpty())
            return failure;
    }
    const auto sized = [this](const char *text) {
        return QString::fromLatin1(text)
            .replace(QStringLiteral("%W"), QString::number(m_options.screen.width()))
            .replace(QStringLiteral("%H"), QString::number(m_options.screen.height()))
            .replace(QStringLiteral("%S"), waylandSocket);
    };
    QProcessEnvironment env = environment();
    // A compositor makes this socket; it must not try to join one.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (*command.environment) {
        const QString variable = sized(command.environment);
        env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    }
    m_windowManager = childProcess();
    m_windowManager->setProcessEnvironment(env);
    m_windowManager->setProcessChannelMode(QProcess::MergedChannels);
    m_windowManager->setStandardOutputFile(m_runtime.filePath(QStringLiteral("shell.log")));
    m_windowManager->start(QString::fromLatin1(command.program), sized(command.arguments).split(u' '));

    const QString socket = m_runtime.filePath(waylandSocket);
    const bool up = waitUntil(
        [&] {
            if (m_windowManager->state() == QProcess::NotRunning)
                return true;
            int status = -1;
            if (command.wayland)
                status = QFile::exists(socket) ? 0 : 1;
            else
                run(QStringLiteral("wmctrl"), {QStringLiteral("-m")}, &status);
            if (status == 0 && *command.ready)
                run(QStringLiteral("sh"), {QStringLiteral("-c"), QString::fromLatin1(command.ready)}, &status);
            return status == 0;
        },
        20000);
    if (!up || m_windowManager->state() == QProcess::NotRunning)
        return QStringLiteral("%1 did not come up").arg(QLatin1StringView(command.program));
    if (command.wayland) {
        parkPointer();
        // Weston 10's X11 output, started with the pointer already in its
        // window, can miss the pointer's coming in, and then takes none of its
        // motion and draws it at the origin, where screenshots see it (so on
        // a new machine, and by hand on Xvfb). A window of another client
        // shown under the pointer and closed again makes it leave and come in.
        QProcess crossing;
        endsWithTest(crossing);
        crossing.setProcessEnvironment(environment());
        crossing.start(QStringLiteral("xmessage"),
                       {QStringLiteral("-name"), QStringLiteral("teplomery-crossing"), QStringLiteral("-geometry"),
                        QStringLiteral("-0-0"), QStringLiteral("+")});
        const bool shown = waitUntil(
            [&] {
                return run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")})
                    .contains("teplomery-crossing");
            },
            waitLimit);
        crossing.kill();
        crossing.waitForFinished(waitLimit);
        if (!shown)
            return QStringLiteral("xmessage showed no window to move the pointer into");
        parkPointer();
    }
    return {};
}

void Desktop::parkPointer() const
{
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(m_options.screen.width() - 1),
         QString::number(m_options.screen.height() - 1)});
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
                    QStringLiteral("--disable-shm"), QStringLiteral("--log-target=stderr"),
                    QStringLiteral("--log-level=error"), QStringLiteral("-L"),
                    QStringLiteral("module-null-sink sink_name=out rate=44100 channels=1"), QStringLiteral("-L"),
                    QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=%1")
                        .arg(m_runtime.filePath(QStringLiteral("pulse.socket"))),
                    QStringLiteral("-L"), QStringLiteral("module-always-sink")});
    const bool up = waitUntil(
        [this] {
            int status = -1;
            run(QStringLiteral("pactl"), {QStringLiteral("info")}, &status);
            return status == 0;
        },
        waitLimit);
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
    // The program speaks the system's language: the tests expect Czech names
    // and messages, as on a Czech school's computer, unless they ask for
    // another, whatever this machine is set to. The numbers keep C's format.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(variable));
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("cs"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    if (isWayland()) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandSocket);
    }
    if (m_bus)
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + m_runtime.filePath(QStringLiteral("bus")));
    // Only this desktop's own server, which may also start later, or never.
    env.insert(QStringLiteral("PULSE_SERVER"), pulseServer());
    return env;
}

QProcess &Desktop::startProgram(const QProcessEnvironment &extra, const QStringList &arguments)
{
    QProcessEnvironment env = environment();
    for (const QString &key : extra.keys())
        env.insert(key, extra.value(key));
    m_program = childProcess();
    m_program->setProcessEnvironment(env);
    m_program->start(programPath(), arguments);
    m_program->waitForStarted(waitLimit);
    // Up once its window is mapped with the panel painted; a Wayland window
    // is no X window, and only the screen tells.
    if (!isWayland())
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
    return QImage::fromData(run(QStringLiteral("import"),
                                {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")}))
        .convertToFormat(QImage::Format_RGB32);
}

QString Desktop::resize(QSize screen) const
{
    // Xvnc offers the common resolutions as modes of its one output.
    const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    int status = -1;
    run(QStringLiteral("xrandr"),
        {QStringLiteral("--output"), QStringLiteral("VNC-0"), QStringLiteral("--mode"), size, QStringLiteral("--fb"),
         size},
        &status);
    if (status != 0)
        return QStringLiteral("xrandr could not set %1").arg(size);
    return {};
}

bool Desktop::programHasLoaded(const QByteArray &library) const
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(m_program ? m_program->processId() : 0));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library + '\n');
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
    const QString geometry = QString::fromLatin1(run(QStringLiteral("xdotool"),
                                                     {QStringLiteral("getwindowgeometry"), window()}));
    const QRegularExpressionMatch position
        = QRegularExpression(QStringLiteral("Position: (\\d+),(\\d+)")).match(geometry);
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(geometry);
    if (!position.hasMatch() || !size.hasMatch())
        return {};
    return QRect(position.captured(1).toInt(), position.captured(2).toInt(), size.captured(1).toInt(),
                 size.captured(2).toInt());
}
