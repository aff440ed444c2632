// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// The language the program speaks: Czech, its texts' own, or one of those
// whose translation it carries (languages/, one folder each). The first of the
// system's languages that it has decides, a system listing none gets English,
// and the user may ask for one instead.
namespace Language {

// The codes of the languages the program has, sorted: "cs", "de", "en" ...
QStringList known();

// Chooses the language asked for, or with none asked (an empty code) the
// system's. Returns false, and chooses the system's, for a code it lacks.
// Called before any text is translated; without it the system's is chosen.
bool choose(const QString &asked);

// The chosen language's code.
QString code();

// The text in the chosen language, for what is said before the application
// object exists or without one; lupdate reads it as QCoreApplication's.
QString translate(const char *context, const char *sourceText);

// Installs the chosen language's translation on the application, and tells
// the page which language it is; Czech loads nothing.
void install();

} // namespace Language
