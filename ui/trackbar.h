// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "wheel.h"

#include <QSlider>

class TrackBarStyle;

// A vertical slider with its minimum at the top whose keys follow the classic
// track bar: Up and Left step towards the top, Down and Right towards the
// bottom, Page Up and Page Down by a page, Home and End to the ends. A wheel
// notch up steps once towards the top, a notch down once towards the bottom.
// A click in the track beside the thumb moves it one page towards the pointer.
class TrackBar : public QSlider {
    Q_OBJECT

public:
    // The thumb's size across and along the track, the channel's width and
    // the lines' thickness, in device-independent pixels.
    struct Metrics {
        int thumbAcross;
        int thumbAlong;
        int channelWidth;
        int line;
    };
    // The classic track bar's, which the panel scales with itself.
    static constexpr Metrics classic {20, 11, 4, 1};

    explicit TrackBar(QWidget *parent = nullptr);

    void setMetrics(const Metrics &metrics);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void sliderChange(SliderChange change) override;

private:
    QRect thumbRect() const;

    TrackBarStyle *m_style;
    QRect m_paintedThumb; // where the thumb was last painted
    WheelNotches m_wheel;
};
