// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The panel's text is set in Arial and Arial Narrow bold, whose metrics the
// layout is made for, or in their metric twins, Liberation Sans and
// Liberation Sans Narrow.
enum class ClassicFace { Arial, ArialNarrow };

// The family to ask for: the classic face when it is installed, else its
// metric twin by its own name (for a family it does not have, Qt works out all
// the fallback faces, the dearest part of loading a font), else the classic
// face, for fontconfig's stand-in or the twin that provideClassicFaces
// registered under it. The installed families are read once.
QString familyOf(ClassicFace face);

// Where neither a face nor its twin is installed, as on a Windows PC without
// Arial Narrow or under Wine, the twin's file in the folder is registered and
// stands in for it. Where the face or its twin is installed, nothing is
// loaded. Called before the panel first asks for a family.
void provideClassicFaces(const QString &folder);
