// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace Assets {

// Makes what the language has of its own readable under the program's
// resources, where it is not built in.
void loadBundle(const QString &code);

} // namespace Assets
