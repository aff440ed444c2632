// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

class Exception;
class QMessageBox;

// The report of a failure that nothing else handled: a modal box with the stop
// icon and one OK button, captioned with the application's title.
namespace Failure {

// The message with a full stop appended when its last character sorts after
// the full stop, as the classic exception box does.
QString boxText(const QString &message);

QMessageBox *makeBox(const Exception &failure);
void show(const Exception &failure);

// Runs the body, reporting any failure that escapes it; the exit status is the
// body's, or 1 after a failure.
int runReporting(const std::function<int()> &body);

} // namespace Failure
