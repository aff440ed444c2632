#include "display.h"

#include "application.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QtMessageHandler previousHandler = nullptr;

void whileOpening(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fputs("teplomery: this program needs a graphical display (X11 or Wayland), "
                   "and none could be opened.\n",
                   stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    // The platform plugin's own account of the failure would only bury the line above.
    if (context.category && std::strncmp(context.category, "qt.qpa.", 7) == 0)
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

std::unique_ptr<Application> openApplication(int &argc, char **argv)
{
    // On the accessibility bus from the start, so that a screen reader
    // started later still finds the program: Qt reads the bus's enabled state
    // only once.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");

    previousHandler = qInstallMessageHandler(whileOpening);
    auto application = std::make_unique<Application>(argc, argv);
    qInstallMessageHandler(previousHandler);
    return application;
}
