// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace {

struct Face {
    QString classic;
    QString twin;
    QString twinFile;
};

// In the order of ClassicFace.
const Face faces[] = {
    {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral(TEPLOMERY_ARIAL_TWIN)},
    {QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
     QStringLiteral(TEPLOMERY_ARIAL_NARROW_TWIN)},
};

// The face or its twin, whichever is among the installed families, the face
// first; nothing where neither is.
QString installedFamily(const Face &face, const QStringList &installed)
{
    for (const QString &family : {face.classic, face.twin})
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    return {};
}

} // namespace

QString familyOf(ClassicFace face)
{
    static const QStringList installed = QFontDatabase::families();
    const Face &chosen = faces[int(face)];
    const QString family = installedFamily(chosen, installed);
    return family.isEmpty() ? chosen.classic : family;
}

void provideClassicFaces(const QString &folder)
{
    // Only the list of installed families is read: resolving a face the
    // system lacks makes Qt work out its fallbacks and load a font engine
    // that the panel, which asks for the twin by name, never uses.
    const QStringList installed = QFontDatabase::families();
    for (const Face &face : faces) {
        if (!installedFamily(face, installed).isEmpty())
            continue;
        if (QFontDatabase::addApplicationFont(QDir(folder).filePath(face.twinFile)) < 0)
            continue; // not carried either: the platform's stand-in stays
        QFont::insertSubstitution(face.classic, face.twin);
    }
}
