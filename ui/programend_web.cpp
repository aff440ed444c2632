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

void endProgram()
{
    // Nothing is shown after the request.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    tellPageEnded(QCoreApplication::translate("Page", "Spustit znovu").toUtf8().constData());
    std::fflush(nullptr);
    emscripten_force_exit(0);
}
