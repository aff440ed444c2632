#pragma once

#include <QString>

// The panel's text is set in Arial and Arial Narrow bold, whose metrics the
// layout is made for. Where a face resolves neither to itself nor to its
// metric twin (Liberation Sans, Liberation Sans Narrow), as on a Windows PC
// without Arial Narrow or under Wine, the twin's file in the folder is
// registered and stands in for it. Where fontconfig already maps the face to
// its twin, nothing is loaded.
void provideClassicFaces(const QString &folder);
