#pragma once

#include <QString>

// The panel's text is set in Arial and Arial Narrow bold, whose metrics the
// layout is made for. Where neither a face nor its metric twin (Liberation
// Sans, Liberation Sans Narrow) is installed, as on a Windows PC without
// Arial Narrow or under Wine, the twin's file in the folder is registered and
// stands in for it. Where the face or its twin is installed, nothing is
// loaded: the panel asks for the twin by name where the face is missing.
void provideClassicFaces(const QString &folder);
