#include "programend.h"

#include <QApplication>
#include <QWidget>

#include <emscripten.h>

#include <cstdio>

namespace {

// The page shows the line that starts the program again, in the program's language.
EM_JS(void, tellPageEnded, (const char *again), {
    document.dispatchEvent(new CustomEvent("teplomery-ended", {detail: {again: UTF8ToString(again)}}));
});

} // namespace

void ProgramEnd::request()
{
    // Nothing is shown after the request.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    tellPageEnded(QCoreApplication::translate("Page", "Spustit znovu").toUtf8().constData());
    std::fflush(nullptr);
    // The loop stops, and the runtime stays: stopping it here runs the exit
    // handlers under Qt's feet, and a callback the browser still holds then
    // traps in the torn-down program.
    QCoreApplication::exit(0);
}
