// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <memory>

class QLockFile;

// One running program per user and display. The first launch holds a lock
// file in the user's runtime directory and listens on a local socket beside
// it; a later launch on the same display connects to it, which asks the
// running one to come to the front, and ends. A lock left by a program that
// was killed names a process that no longer runs, and is taken over.
class Instance : public QObject {
    Q_OBJECT

public:
    Instance();
    ~Instance() override;

    // True when this is the only one; false when another runs, which has
    // been asked to come to the front.
    bool claim();

signals:
    // A later launch asks this one to come to the front.
    void anotherLaunch();

private:
    std::unique_ptr<QLockFile> m_lock;
    // Closed before the lock is let go.
    std::unique_ptr<QObject> m_listener;
};
