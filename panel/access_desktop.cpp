// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "access.h"

void Access::mirrorToPage(TForm1 *) { }
