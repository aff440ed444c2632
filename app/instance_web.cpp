// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "instance.h"

#include <QLockFile>

// Every tab runs a program of its own, and a page cannot reach another tab's:
// each one is the only one.

Instance::Instance() = default;

Instance::~Instance() = default;

bool Instance::claim()
{
    return true;
}
