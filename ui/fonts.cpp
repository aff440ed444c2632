#include "fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace {

struct Face {
    QString named;
    QString twin;
    QString file;
};

const Face faces[] = {
    {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("LiberationSans-Regular.ttf")},
    {QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
     QStringLiteral("LiberationSansNarrow-Bold.ttf")},
};

} // namespace

void provideClassicFaces(const QString &folder)
{
    // Only the list of installed families is read: resolving a face the
    // system lacks makes Qt work out its fallbacks and load a font engine
    // that the panel, which asks for the twin by name, never uses.
    const QStringList installed = QFontDatabase::families();
    for (const Face &face : faces) {
        if (installed.contains(face.named, Qt::CaseInsensitive) || installed.contains(face.twin, Qt::CaseInsensitive))
            continue;
        if (QFontDatabase::addApplicationFont(QDir(folder).filePath(face.file)) < 0)
            continue; // not carried either: the platform's stand-in stays
        QFont::insertSubstitution(face.named, face.twin);
    }
}
