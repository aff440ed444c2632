#include "application.h"
#include "display.h"
#include "failure.h"
#include "main.h"
#include "pozadi.h"
#include "signals.h"

int main(int argc, char *argv[])
{
    const std::unique_ptr<Application> application = openApplication(argc, argv);
    return Failure::runReporting([] {
        const auto backdrop = std::make_unique<TForm2>();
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
