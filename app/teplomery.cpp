// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"
#include "arguments.h"
#include "display.h"
#include "ending.h"
#include "failure.h"
#include "instance.h"
#include "main.h"
#include "pozadi.h"
#include "runtime.h"
#include "signals.h"

int main(int argc, char *argv[])
{
    catchTerminationRequests();
    const CommandLine commandLine = readArguments(argc, argv);
    // A status set here means the arguments alone settled the run, so it ends before any
    // application object or lock is made.
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    provideRuntimeFolder();
    int status = 0;
    {
        // The inner block destroys the instance first and then the application, both before
        // exitProcess is reached.
        const std::unique_ptr<Application> application = openApplication(argc, argv);
        Instance instance;
        // A second launch, or a request to end that came while starting, ends
        // here, before anything is shown.
        if (instance.claim() && !terminationRequested()) {
            status = Failure::runReporting([&instance, &commandLine] {
                // Owned by this function, so the backdrop is gone before the application; being
                // the context of the connections below, it takes them with it.
                const auto backdrop = std::make_unique<TForm2>();
                backdrop->setStartZoom(commandLine.zoom);
                new TForm1(backdrop.get());
                const auto endProgram = [] { Form1->endProgram(); };
                QObject::connect(qApp, &QGuiApplication::commitDataRequest, backdrop.get(), endProgram);
                onTerminationRequest(backdrop.get(), endProgram);
                // Asked a second time because a request may have come while the windows were
                // built; the loop is not running yet, so returning 0 is enough to end.
                if (terminationRequested())
                    return 0;
                QObject::connect(&instance, &Instance::anotherLaunch, backdrop.get(),
                                 [backdrop = backdrop.get()] { backdrop->showCoveringScreen(); });
                backdrop->showCoveringScreen();
                return QApplication::exec();
            });
        }
    }
    exitProcess(status);
}
