// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "exception.h"
#include "failure.h"
#include "fonts.h"
#include "language.h"

#include <exception>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // The program ends only through its own ways out, each with its status.
    setQuitOnLastWindowClosed(false);
    Language::install();
    // The panel's faces, or their twins carried in a fonts folder beside the program.
    provideClassicFaces(applicationDirPath() + QStringLiteral("/fonts"));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const SilentAbort &) {
    } catch (const Exception &failure) {
        Failure::show(failure);
    } catch (const std::exception &failure) {
        Failure::show(Exception(tr("Nečekaná chyba: %1").arg(QString::fromLocal8Bit(failure.what()))));
    } catch (...) {
        Failure::show(Exception(tr("Nečekaná chyba")));
    }
    return false;
}
