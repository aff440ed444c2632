// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop.h"

#include <QLockFile>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Everything that Orca says, as its debug file records it: one line
// "SPEECH OUTPUT: '...'" per utterance, whether or not a synthesiser speaks it.
class SpeechRecord {
public:
    explicit SpeechRecord(QString path)
        : m_path(std::move(path))
    {
    }

    QStringList utterances() const;
    // The index of the first utterance from `from` on that matches, once it
    // is spoken; -1 if none is within the deadline.
    int waitFor(int from, const std::function<bool(const QString &)> &matches, int milliseconds = waitLimit) const;
    int waitForText(int from, const QString &text) const;
    int count() const { return int(utterances().size()); }
    // The end of the debug file, for a failure message.
    QString tail() const;
    QString dump(int from) const { return utterances().mid(from).join(QStringLiteral(" | ")); }

private:
    QString m_path;
};

// A desktop with a session bus of its own and Orca on it, reading the program
// or whatever else is started there with its environment.
class ScreenReaderSession {
public:
    // Empty when the session, with Orca unless told otherwise, can be run
    // here, else why not, for a skip message.
    static QString unavailable(bool withOrca = true);

    explicit ScreenReaderSession(const Desktop::Options &options = {});
    ~ScreenReaderSession();

    QString start();
    // The accessibility bus up before anything else, as on a desktop where it
    // starts with the session and tells programs that no screen reader runs.
    QString startAccessibilityBus();
    QString startOrca();
    QString startProgram();

    // The desktop's, with the session bus: for whatever else Orca is to read.
    QProcessEnvironment environment() const;
    void key(const QString &name) const;
    // The pointer onto a point of the panel, which the program centres on the screen.
    void pointAt(QPoint onPanel) const;
    const SpeechRecord &speech() const { return m_speech; }

private:
    QString home() const;

    Desktop m_desktop;
    std::unique_ptr<QProcess> m_bus;
    std::unique_ptr<QProcess> m_orca;
    // This session's turn among the tests' Orca sessions, while its Orca runs.
    std::unique_ptr<QLockFile> m_turn;
    QString m_busAddress;
    SpeechRecord m_speech;
};
