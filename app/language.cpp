// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "language.h"

#include "page.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace {

// The first of the system's languages that the program speaks decides; Czech,
// the texts' own, takes no translation, nor does a system speaking neither.
bool wantsEnglish()
{
    for (const QString &language : QLocale::system().uiLanguages()) {
        const QString code = language.section(u'-', 0, 0);
        if (code == u"cs")
            return false;
        if (code == u"en")
            return true;
    }
    return false;
}

// Loaded at the first need, and only where it is wanted.
QTranslator *english()
{
    static QTranslator *const translator = []() -> QTranslator * {
        if (!wantsEnglish())
            return nullptr;
        auto *loaded = new QTranslator;
        if (loaded->load(QStringLiteral(":/i18n/teplomery_en.qm")))
            return loaded;
        delete loaded;
        return nullptr;
    }();
    return translator;
}

} // namespace

namespace Language {

QString translate(const char *context, const char *sourceText)
{
    if (const QTranslator *translator = english()) {
        const QString translated = translator->translate(context, sourceText);
        if (!translated.isEmpty())
            return translated;
    }
    return QString::fromUtf8(sourceText);
}

void install()
{
    if (QTranslator *translator = english())
        QCoreApplication::installTranslator(translator);
    Page::setLanguage(english() ? QStringLiteral("en") : QStringLiteral("cs"));
}

} // namespace Language
