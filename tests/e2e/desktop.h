// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// How long a test waits for whatever it expects to happen: long enough for a
// loaded machine, and never a figure the program is held to. How quickly
// things happen is for the benchmarks to measure.
inline constexpr int waitLimit = 30000; // ms

// A private X display for one test, with an optional window manager and sound
// server, and the real program on it. Everything is started here and stopped
// by its process when the desktop goes.
class Desktop {
public:
    // The window manager on the display, or a Wayland compositor that shows
    // its output in a window there and takes its input from it.
    enum class Shell { Openbox, Mutter, Xfwm4, Xfwm4Composited, KWin, Weston, MutterWayland };

    struct Options {
        QSize screen {1024, 768};
        bool windowManager = true;
        bool sound = false;
        // On Xvnc, whose resolution xrandr can change while it runs, instead
        // of Xvfb, whose RandR cannot.
        bool resizable = false;
        Shell shell = Shell::Openbox;
    };

    // Empty when the shell and what the program needs on it are installed,
    // else what is missing, for a skip message.
    static QString unavailable(Shell shell);

    explicit Desktop(Options options);
    Desktop()
        : Desktop(Options {})
    {
    }
    ~Desktop();

    // Empty when everything came up, else what did not.
    QString start();

    // Faults: the sound server or the display going away, and a sound server
    // coming back.
    void killSound();
    QString startSound();
    void killDisplay();

    QProcessEnvironment environment() const;
    QString pulseServer() const;

    // The program, started on this display.
    QProcess &startProgram(const QProcessEnvironment &extra = {}, const QStringList &arguments = {});
    QProcess &program() { return *m_program; }
    // Whether the program has mapped a library whose path ends so.
    bool programHasLoaded(const QByteArray &library) const;

    // Runs an X tool (xdotool, wmctrl, ...) on this display; returns its output.
    QByteArray run(const QString &tool, const QStringList &arguments, int *status = nullptr) const;
    QImage screenshot() const;
    // Changes the resolution of a resizable display; empty when it took.
    QString resize(QSize screen) const;

    // The program's top-level window as xdotool reports it; none on Wayland.
    QString window() const;
    QRect windowGeometry() const;
    bool isWayland() const;
    // A Wayland compositor draws the pointer into its output, where
    // screenshots see it: this moves it to the bottom right corner.
    void parkPointer() const;

private:
    QString startServer();
    QString startShell();
    QString startBus();

    Options m_options;
    QTemporaryDir m_runtime;
    QString m_display;
    std::unique_ptr<QProcess> m_xvfb;
    std::unique_ptr<QProcess> m_windowManager;
    std::unique_ptr<QProcess> m_bus;
    std::unique_ptr<QProcess> m_pulse;
    std::unique_ptr<QProcess> m_program;
};

// The path of the program under test.
QString programPath();

// Makes a process about to be started end when the test does, however the
// test ends.
void endsWithTest(QProcess &process);

// Asks a process to end, and kills it if it has not within grace ms.
void stopProcess(std::unique_ptr<QProcess> &process, int grace = 3000);
