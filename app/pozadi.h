// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "startzoom.h"

#include <QPointer>
#include <QWidget>

class QScreen;

// The black backdrop that covers the whole screen, with the scale panel
// centred in front of it. Being one window, it can never hide the panel.
class TForm2 : public QWidget {
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);

    void setStartZoom(StartZoom zoom) { m_startZoom = zoom; }

    // Covers the primary screen, with or without a window manager, and
    // follows it when it changes.
    void showCoveringScreen();

    void FormActivate(QObject *sender);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void centrePanel();
    void zoomPanel(int direction);
    void followScreen();

    StartZoom m_startZoom;
    QPointer<QScreen> m_screen;
    bool m_following = false;
    bool m_panelPlaced = false;
};
