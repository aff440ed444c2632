// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "failure.h"

#include "exception.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace Failure {

// Reports failures in a modal box. runReporting passes what its body throws to show, which blocks
// until the box from makeBox is closed; a SilentAbort gives status 1 without a box.
QString boxText(const QString &message)
{
    // Compared by character code: "chyba" gains a full stop, "(5)" does not.
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

QMessageBox *makeBox(const Exception &failure)
{
    auto *box = new QMessageBox(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                                boxText(failure.message()), QMessageBox::Ok);
    box->setWindowModality(Qt::ApplicationModal);
    // The box deletes itself on closing, so show() need not keep the pointer.
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

void show(const Exception &failure)
{
    makeBox(failure)->exec();
}

int runReporting(const std::function<int()> &body)
{
    try {
        return body();
    } catch (const SilentAbort &) {
        return 1;
    } catch (const Exception &failure) {
        show(failure);
    } catch (...) {
        show(Exception(QString()));
    }
    return 1;
}

} // namespace Failure
