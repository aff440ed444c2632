#include "fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace {

struct Face {
    QString named;
    bool bold;
    QString twin;
    QString file;
};

const Face faces[] = {
    {QStringLiteral("Arial"), false, QStringLiteral("Liberation Sans"), QStringLiteral("LiberationSans-Regular.ttf")},
    {QStringLiteral("Arial Narrow"), true, QStringLiteral("Liberation Sans Narrow"),
     QStringLiteral("LiberationSansNarrow-Bold.ttf")},
};

QString resolvedFamily(const QString &family, bool bold)
{
    QFont font(family);
    font.setBold(bold);
    font.setPixelSize(27); // as the panel asks, so that it finds the face in the cache
    return QFontInfo(font).family();
}

} // namespace

void provideClassicFaces(const QString &folder)
{
    // Resolving a face the system lacks makes Qt work out its fallbacks and
    // load a font engine that the panel, which asks for the twin by name,
    // never uses; an installed face or twin needs nothing, so look first.
    const QStringList installed = QFontDatabase::families();
    for (const Face &face : faces) {
        if (installed.contains(face.named, Qt::CaseInsensitive) || installed.contains(face.twin, Qt::CaseInsensitive))
            continue;
        const QString resolved = resolvedFamily(face.named, face.bold);
        if (resolved.compare(face.named, Qt::CaseInsensitive) == 0 || resolved.compare(face.twin, Qt::CaseInsensitive) == 0)
            continue;
        if (resolvedFamily(face.twin, face.bold).compare(face.twin, Qt::CaseInsensitive) != 0
            && QFontDatabase::addApplicationFont(QDir(folder).filePath(face.file)) < 0)
            continue; // not carried either: the platform's stand-in stays
        QFont::insertSubstitution(face.named, face.twin);
    }
}
