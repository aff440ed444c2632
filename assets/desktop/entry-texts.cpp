// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The menu entry's and the software centre's words, in Czech as the program's
// texts are, for lupdate alone: it takes them into each language's .ts file,
// and tools/desktop/translate-entry.sh writes each translation into the
// entry and the metainfo. The entry's generic name is the title's words
// (context Artwork, tools/artwork); each language's own name starts the
// program in it from the entry's actions. Not built.

#include <QtGlobal>

static const char *const entryTexts[] = {
    QT_TRANSLATE_NOOP("DesktopEntry", "Porovnání stupnic Fahrenheita, Celsia a Kelvina na třech teploměrech"),
    QT_TRANSLATE_NOOP("DesktopEntry", "teplota;teploměr;Fahrenheit;Celsius;Kelvin;fyzika;"),
    QT_TRANSLATE_NOOP3("DesktopEntry", "Česky",
                       "The language's own name, as its speakers say 'in <language>', for the entry's choice of "
                       "the program's language"),
};
