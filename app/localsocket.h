// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// The local socket a later launch calls the running program on, one file per
// system: on Linux plain sockets, so that the start loads no network library.
namespace LocalSocket {

// Listens at the path, where a socket left by a killed program may lie, for
// the owner only; every call that comes runs onCall. Null, with the reason in
// error, when it cannot listen. The socket closes when the listener is deleted.
std::unique_ptr<QObject> listen(const QString &path, std::function<void()> onCall, QString &error);

// True when a program listens at the path and has taken the call within the
// timeout, which a listener too busy to take it at once may need.
bool call(const QString &path, int timeoutMs);

} // namespace LocalSocket
