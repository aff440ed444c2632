#include "commandline.h"

#include "zoom.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

CommandLine failing(const QString &message)
{
    print(stderr, QStringLiteral("teplomery: %1\nTry 'teplomery --help'.\n").arg(message));
    return {.exitStatus = 2};
}

} // namespace

CommandLine parseCommandLine(int argc, char **argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("teplomery"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TEPLOMERY_VERSION));
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Shows how the Fahrenheit, Celsius and Kelvin scales correspond.\n"
        "Ctrl+Plus and Ctrl+Minus (or Ctrl and the mouse wheel) zoom the panel, Ctrl+0 goes back to 100 %."));
    // Qt's own help option would offer Qt's options, which are read only once
    // the display is open.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption zoom(
        QStringLiteral("zoom"),
        QStringLiteral("Shows the panel at <zoom>: 'fit' for the largest step that fits the screen with a margin, "
                       "or a percentage from %1 to %2. A zoom larger than the screen is lowered to fit.")
            .arg(Zoom::minPercent)
            .arg(Zoom::maxPercent),
        QStringLiteral("zoom"));
    parser.addOption(zoom);
    if (!parser.parse(arguments))
        return failing(parser.errorText());
    if (parser.isSet(help)) {
        // The help names the program as it was started, which takes the
        // application object.
        const QCoreApplication application(argc, argv);
        print(stdout, parser.helpText());
        return {.exitStatus = 0};
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("teplomery %1\n").arg(QCoreApplication::applicationVersion()));
        return {.exitStatus = 0};
    }
    if (!parser.positionalArguments().isEmpty())
        return failing(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));

    CommandLine line;
    if (!parser.isSet(zoom))
        return line;
    const QString value = parser.value(zoom).trimmed();
    if (value.compare(QStringLiteral("fit"), Qt::CaseInsensitive) == 0) {
        line.zoom.kind = StartZoom::Fit;
        return line;
    }
    QString digits = value;
    if (digits.endsWith(u'%'))
        digits.chop(1);
    bool number = false;
    const int percent = digits.toInt(&number);
    if (!number || percent < Zoom::minPercent || percent > Zoom::maxPercent)
        return failing(QStringLiteral("--zoom takes 'fit' or a percentage from %1 to %2, not '%3'.")
                           .arg(Zoom::minPercent)
                           .arg(Zoom::maxPercent)
                           .arg(value));
    line.zoom = {StartZoom::Percent, percent};
    return line;
}
