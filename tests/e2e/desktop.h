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
    struct Options {
        QSize screen {1024, 768};
        bool windowManager = true;
        bool sound = false;
    };

    explicit Desktop(Options options);
    Desktop() : Desktop(Options {}) { }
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
    QProcess &startProgram(const QProcessEnvironment &extra = {});
    QProcess &program() { return *m_program; }

    // Runs an X tool (xdotool, wmctrl, ...) on this display; returns its output.
    QByteArray run(const QString &tool, const QStringList &arguments, int *status = nullptr) const;
    QImage screenshot() const;

    // The program's top-level window as xdotool reports it.
    QString window() const;
    QRect windowGeometry() const;

private:
    QString startServer();

    Options m_options;
    QTemporaryDir m_runtime;
    QString m_display;
    std::unique_ptr<QProcess> m_xvfb;
    std::unique_ptr<QProcess> m_windowManager;
    std::unique_ptr<QProcess> m_pulse;
    std::unique_ptr<QProcess> m_program;
};

// The path of the program under test.
QString programPath();

// Makes a process about to be started end when the test does, however the
// test ends.
void endsWithTest(QProcess &process);
