// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "language.h"

#include "assets.h"
#include "page.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <optional>

namespace {

const QString czech = QStringLiteral("cs");
// The international default, for a system that lists none of the program's languages.
const QString fallback = QStringLiteral("en");
// Where the build puts each language's translation, teplomery_xx.qm.
const QString translations = QStringLiteral(":/i18n");

struct Chosen {
    QString code;
    // Null for Czech and when the file does not load; translate() then gives the source text. The
    // application is lent this very object, so choosing again after install() would delete the
    // installed translator.
    std::unique_ptr<QTranslator> translator;
};

// Empty until the first choice; current() fills it on demand.
std::optional<Chosen> &chosen()
{
    static std::optional<Chosen> language;
    return language;
}

QString fromSystem()
{
    const QStringList have = Language::known();
    for (const QString &language : QLocale::system().uiLanguages()) {
        // Only the language part counts: "de-AT" gives "de". The system's order of preference is
        // kept, as the first match returns.
        const QString code = language.section(u'-', 0, 0).toLower();
        if (have.contains(code))
            return code;
    }
    // A build without its translations speaks Czech alone.
    return have.contains(fallback) ? fallback : czech;
}

void take(const QString &code)
{
    Chosen language {code, nullptr};
    if (code != czech) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral("%1/teplomery_%2.qm").arg(translations, code)))
            language.translator = std::move(translator);
    }
    chosen() = std::move(language);
}

const Chosen &current()
{
    if (!chosen())
        take(fromSystem());
    return *chosen();
}

} // namespace

namespace Language {

QStringList known()
{
    // The resources do not change while the program runs: listed once.
    static const QStringList codes = [] {
        // Czech is the source language and is listed without a file, so the list is never empty.
        QStringList found {czech};
        for (const QString &file : QDir(translations).entryList({QStringLiteral("teplomery_*.qm")}, QDir::Files))
            found.append(file.section(u'_', 1).section(u'.', 0, 0));
        found.sort();
        return found;
    }();
    return codes;
}

bool choose(const QString &asked)
{
    // An empty code counts as success, though the system's language is taken.
    const bool have = asked.isEmpty() || known().contains(asked);
    take(have && !asked.isEmpty() ? asked : fromSystem());
    return have;
}

QString code()
{
    return current().code;
}

QString translate(const char *context, const char *sourceText)
{
    if (const QTranslator *translator = current().translator.get()) {
        // An empty result means the translation lacks this text, so the Czech source is used
        // instead.
        const QString translated = translator->translate(context, sourceText);
        if (!translated.isEmpty())
            return translated;
    }
    return QString::fromUtf8(sourceText);
}

void install()
{
    // The application object must exist by now. With no translator nothing is installed, but the
    // assets and the page still learn the code.
    if (QTranslator *translator = current().translator.get())
        QCoreApplication::installTranslator(translator);
    Assets::setLanguage(code());
    Page::setLanguage(code());
}

} // namespace Language
