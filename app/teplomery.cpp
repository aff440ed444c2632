#include "application.h"
#include "commandline.h"
#include "display.h"
#include "failure.h"
#include "main.h"
#include "pozadi.h"
#include "signals.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    const CommandLine commandLine = parseCommandLine(argc, argv);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    int status = 0;
    {
        const std::unique_ptr<Application> application = openApplication(argc, argv);
        status = Failure::runReporting([&commandLine] {
            const auto backdrop = std::make_unique<TForm2>();
            backdrop->setStartZoom(commandLine.zoom);
            new TForm1(backdrop.get());
            const auto endProgram = [] {
                bool canClose = true;
                Form1->FormCloseQuery(Form1, canClose);
            };
            QObject::connect(qApp, &QGuiApplication::commitDataRequest, backdrop.get(), endProgram);
            onTerminationSignals(backdrop.get(), endProgram);
            backdrop->showCoveringScreen();
            return QApplication::exec();
        });
    }
    // Qt has torn down the windows and the display connection. The audio
    // libraries' clean-up at exit only talks to the sound server once more,
    // and the program keeps nothing that needs saving. _Exit, as no
    // at_quick_exit handler is registered and MinGW has no quick_exit.
    std::fflush(nullptr);
    std::_Exit(status);
}
