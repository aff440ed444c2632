#pragma once

#include "picture.h"

#include <functional>

class QEnterEvent;

// A picture control that also tells when the pointer comes onto it and goes
// off it, so that a picture button can light up under the pointer. While the
// left button is held on it, dragging off and back tells leave and enter too.
class TImage2 : public Picture {
    Q_OBJECT

public:
    using NotifyEvent = std::function<void(QObject *sender)>;

    explicit TImage2(QWidget *parent = nullptr);

    NotifyEvent OnMouseEnter;
    NotifyEvent OnMouseLeave;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void setPointerInside(bool inside);

    bool m_pointerInside = false;
};
