// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QWidget>

// A filled rectangle without an outline that paints all of itself, placed
// by the panel in device-independent pixels.
class Shape : public QWidget {
    Q_OBJECT

public:
    // An opaque shape hides what lies beneath it, which Qt then paints no
    // more; Qt cuts the regions of all beneath into bands around it, which
    // for a thin line across the thermometers costs far more than painting
    // its few pixels twice.
    Shape(QColor fill, bool opaque, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
};
