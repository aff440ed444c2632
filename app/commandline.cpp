// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandline.h"

#include "language.h"
#include "zoom.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

// Flushed at once, so the text does not wait in the stream's buffer, however the process ends
// afterwards.
void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// Returns a result with exitStatus already set, so parseCommandLine can hand it straight back.
// Writing to stderr keeps stdout for the help and the version.
CommandLine failing(const QString &message)
{
    print(stderr, Language::translate("CommandLine", "teplomery: %1\nZkuste 'teplomery --help'.\n").arg(message));
    return {.exitStatus = 2};
}

// The language asked for with --language CODE or --language=CODE, read before
// the parser, so that the help and every message already speak it.
QString askedLanguage(const QStringList &arguments)
{
    const QString option = QStringLiteral("--language");
    // Starts at 1, as argument 0 is the program's own name. The first --language found decides.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == u"--")
            break;
        // As the last argument, --language has no value to take: the loop runs out, and the parser
        // later reports the missing value.
        if (arguments[i] == option && i + 1 < arguments.size())
            return arguments[i + 1];
        // For --language=de, mid(11) skips the ten characters of the option and the equals sign,
        // leaving "de".
        if (arguments[i].startsWith(option + u'='))
            return arguments[i].mid(option.size() + 1);
    }
    return {};
}

// Qt's own words in the help, the usage line and the options' heading, are
// its English ones, as no translator is installed this early: said here in
// the program's language, around the options as Qt lays them out.
QString helpText(const QCommandLineParser &parser)
{
    // Qt's text is cut behind its options heading: the usage line and description before it are
    // built anew, the option lines after it are kept. Without that heading the text is returned as
    // Qt wrote it.
    const QString text = parser.helpText();
    const QString heading = QStringLiteral("\nOptions:\n");
    const qsizetype options = text.indexOf(heading);
    if (options < 0)
        return text;
    // QCoreApplication::arguments() needs a living application object, so the caller has to create
    // one before calling this.
    return Language::translate("CommandLine", "Použití: %1 [volby]").arg(QCoreApplication::arguments().constFirst())
        + u'\n' + parser.applicationDescription() + QStringLiteral("\n\n")
        + Language::translate("CommandLine", "Volby:") + u'\n' + text.mid(options + heading.size());
}

// The parser's errors, in Qt's English words for the same reason.
QString parseError(const QCommandLineParser &parser)
{
    // Only the first unknown option is named, even when there are several.
    if (!parser.unknownOptionNames().isEmpty())
        return Language::translate("CommandLine", "Neznámá volba '%1'.").arg(parser.unknownOptionNames().constFirst());
    const QString error = parser.errorText();
    // Takes what stands between the first two apostrophes: "Missing value after '--zoom'." gives
    // --zoom.
    const QString option = error.section(u'\'', 1, 1);
    if (error.startsWith(u"Missing value after"))
        return Language::translate("CommandLine", "Za '%1' chybí hodnota.").arg(option);
    if (error.startsWith(u"Unexpected value after"))
        return Language::translate("CommandLine", "'%1' nebere hodnotu.").arg(option);
    // An error of another form stays in Qt's wording rather than being lost.
    return error;
}

} // namespace

CommandLine parseCommandLine(int argc, char **argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("teplomery"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TEPLOMERY_VERSION));
    // Built from argv by hand, because no application object exists yet to supply the list.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString askedCode = askedLanguage(arguments);
    // An unknown code is only remembered here and reported after the help and the version, so
    // --help still works beside it, in the system's language. The choice itself must come before
    // the option descriptions below, which are translated as they are built.
    const bool languageKnown = Language::choose(askedCode);

    QCommandLineParser parser;
    parser.setApplicationDescription(Language::translate(
        "CommandLine",
        "Ukazuje, jak si odpovídají stupnice Fahrenheitova, Celsiova a Kelvinova.\n"
        "Ctrl+Plus a Ctrl+Minus (nebo Ctrl a kolečko myši) panel zvětšují a zmenšují, Ctrl+0 vrací 100 %."));
    // Qt's own help option would offer Qt's options, which are read only once
    // the display is open.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  Language::translate("CommandLine", "Vypíše tuto nápovědu."));
    parser.addOption(help);
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     Language::translate("CommandLine", "Vypíše verzi programu."));
    parser.addOption(version);
    const QCommandLineOption zoom(
        QStringLiteral("zoom"),
        Language::translate(
            "CommandLine",
            "Ukáže panel ve zvětšení <zoom>: 'fit' pro největší krok, který se vejde na obrazovku "
            "s okrajem, nebo procenta od %1 do %2. Zvětšení větší než obrazovka se sníží, aby se vešlo.")
            .arg(Zoom::minPercent)
            .arg(Zoom::maxPercent),
        QStringLiteral("zoom"));
    parser.addOption(zoom);
    const QCommandLineOption language(QStringLiteral("language"),
                                      Language::translate("CommandLine",
                                                          "Mluví jazykem <jazyk> (%1), ne jazykem systému.")
                                          .arg(Language::known().join(QStringLiteral(", "))),
                                      Language::translate("CommandLine", "jazyk"));
    parser.addOption(language);
    // parse() only reports failure, where process() would print Qt's own message and end the
    // program itself.
    if (!parser.parse(arguments))
        return failing(parseError(parser));
    if (parser.isSet(help)) {
        // The help names the program as it was started, which takes the
        // application object.
        const QCoreApplication application(argc, argv);
        print(stdout, helpText(parser));
        return {.exitStatus = 0};
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("teplomery %1\n").arg(QCoreApplication::applicationVersion()));
        return {.exitStatus = 0};
    }
    if (!parser.positionalArguments().isEmpty())
        return failing(Language::translate("CommandLine", "Nečekaný argument '%1'.")
                           .arg(parser.positionalArguments().constFirst()));
    if (!languageKnown)
        return failing(Language::translate("CommandLine", "--language bere jeden z kódů %1, ne '%2'.")
                           .arg(Language::known().join(QStringLiteral(", ")), askedCode));

    CommandLine line;
    // Without --zoom the result keeps StartZoom's default, and the empty exitStatus lets the
    // program go on.
    if (!parser.isSet(zoom))
        return line;
    QString error;
    const std::optional<StartZoom> asked = parseZoom(parser.value(zoom), error);
    if (!asked)
        return failing(error);
    line.zoom = *asked;
    return line;
}

// Also reads the page's zoom parameter, so both take the same values. The error is written only
// when the result is empty.
std::optional<StartZoom> parseZoom(const QString &asked, QString &error)
{
    const QString value = asked.trimmed();
    if (value.compare(QStringLiteral("fit"), Qt::CaseInsensitive) == 0)
        return StartZoom {StartZoom::Fit};
    QString digits = value;
    // One percent sign is optional: "150%" and "150" both give 150, while "150%%" keeps a sign and
    // is refused as no number.
    if (digits.endsWith(u'%'))
        digits.chop(1);
    bool number = false;
    const int percent = digits.toInt(&number);
    // toInt clears the flag for empty text, fractions and numbers too large for an int, so these
    // are refused along with values outside the limits. Both limits themselves are accepted.
    if (!number || percent < Zoom::minPercent || percent > Zoom::maxPercent) {
        // The value goes in last, so that a place marker such as %1 typed by the user is not
        // filled in by a later arg().
        error = Language::translate("CommandLine", "--zoom bere 'fit' nebo procenta od %1 do %2, ne '%3'.")
                    .arg(Zoom::minPercent)
                    .arg(Zoom::maxPercent)
                    .arg(value);
        return std::nullopt;
    }
    return StartZoom {StartZoom::Percent, percent};
}
