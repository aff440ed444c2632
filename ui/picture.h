// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

class QPainter;

// A picture element of the panel: shows its picture at natural size from its
// top-left corner, or stretched over the whole element by pixel repetition.
// Placed larger or smaller, or on a screen with more device pixels per pixel,
// the picture is scaled once to the pixels it covers: by pixel repetition
// where the factor is a whole number, smoothly elsewhere.
class Picture : public QWidget {
    Q_OBJECT

public:
    explicit Picture(QWidget *parent = nullptr);

    // The picture is decoded when it is first needed, not when it is named.
    void setSource(const QString &resourcePath);
    void setStretched(bool stretched);
    // The size, in device-independent pixels, that a picture of this size
    // takes from the element's top-left corner.
    using ShownSize = std::function<QSize(QSize)>;
    // Puts the element at its rectangle in device-independent pixels, with
    // the size its pictures take there, and whether that scale is a whole
    // number; a button takes presses over reach, where that is larger and
    // holds the rectangle, and shows its picture in the same place.
    void place(const QRect &geometry, ShownSize shownSize, bool wholeScale, const QRect &reach = {});

    QImage picture() const;
    void setPicture(const QImage &picture);

    // Makes the picture a button for assistive technology, with this name;
    // the program's accessible interfaces give it a press action that does
    // what a click does.
    void setButtonName(const QString &name);
    bool isButton() const { return m_button; }
    void click() { emit clicked(); }

signals:
    // A left press and release inside the picture; the second press of a
    // double click is no click.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QImage decoded();
    bool isStrip() const;
    void paintStrip(QPainter &painter, const QRect &area);
    void updateOpaque();
    QRect target() const;
    QPixmap scaledPixmap(const QImage &image) const;

    QString m_source;
    mutable QImage m_picture;
    mutable bool m_loaded = false;
    bool m_stretched = false;
    bool m_pressed = false;
    bool m_button = false;
    ShownSize m_shownSize = [](QSize size) { return size; };
    bool m_wholeScale = true;
    // Where the element lies in a reach larger than itself.
    QPoint m_shownAt;
    QPixmap m_pixmap;
};
