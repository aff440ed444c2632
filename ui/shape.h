#pragma once

#include "zoom.h"

#include <QColor>
#include <QWidget>

// A filled rectangle without an outline. Like the classic GDI rectangle it
// covers its bounds less their last column and last row, so the widget itself
// is that one pixel narrower and shorter, and paints all of itself. Bounds are
// in layout pixels; at a zoom the widget covers the zoomed painted pixels.
class Shape : public QWidget {
    Q_OBJECT

public:
    explicit Shape(QColor fill, QWidget *parent = nullptr);

    void setBounds(const QRect &bounds);
    QRect bounds() const { return m_bounds; }
    void setZoom(Zoom zoom);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    QRect m_bounds;
    Zoom m_zoom;
};
