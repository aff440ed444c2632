// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The program's texts are Czech; on a system whose user interface language is
// English they are English, so that a screen reader speaks English names.
// The artwork, the recording and the readouts' number format stay as they are.
namespace Language {

// The text in the system's language, for what is said before the application
// object exists or without one; lupdate reads it as QCoreApplication's.
QString translate(const char *context, const char *sourceText);

// Installs the English translation on the application where the system asks
// for English; a Czech system loads nothing.
void install();

} // namespace Language
