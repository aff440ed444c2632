// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "picture.h"

class QEnterEvent;

// A picture control that also tells when the pointer comes onto it and goes
// off it, so that a picture button can light up under the pointer. While the
// left button is held on it, dragging off and back tells leave and enter too.
// A finger lifted from it leaves it, since no pointer rests there after a
// touch. It tells enter, leave and its click alike, as signals.
class TImage2 : public Picture {
    Q_OBJECT

public:
    explicit TImage2(QWidget *parent = nullptr);

signals:
    // The pointer has come onto the control (its OnMouseEnter event).
    void mouseEntered();
    // The pointer has gone off the control (its OnMouseLeave event).
    void mouseLeft();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setPointerInside(bool inside);

    bool m_pointerInside = false;
};
