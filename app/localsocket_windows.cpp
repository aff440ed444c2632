// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "localsocket.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace LocalSocket {

// Carries a later launch's call over Qt's local sockets, where the connection itself is the whole
// message and no data follows. The returned server owns the listening and ends it when deleted.
std::unique_ptr<QObject> listen(const QString &path, std::function<void()> onCall, QString &error)
{
    // A socket left by a killed program would stop the listening.
    QLocalServer::removeServer(path);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer *listening = server.get();
    QObject::connect(listening, &QLocalServer::newConnection, listening, [listening, onCall = std::move(onCall)] {
        // One signal may find several launches waiting, so the queue is emptied until it yields
        // null; onCall runs once for each.
        while (QLocalSocket *launch = listening->nextPendingConnection()) {
            launch->deleteLater();
            onCall();
        }
    });
    if (!server->listen(path)) {
        error = server->errorString();
        return nullptr;
    }
    return server;
}

bool call(const QString &path, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.disconnectFromServer();
    return true;
}

} // namespace LocalSocket
