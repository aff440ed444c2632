// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One slider step on the offscreen platform: the change handler alone, and the
// handler with the repaint of the area it changes.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_slider_step
#include "main.h"
#include "trackbar.h"

#include <QTest>

class BenchSliderStep : public QObject {
    Q_OBJECT

private slots:
    void handler();
    void handlerAndRepaint();
};

void BenchSliderStep::handler()
{
    TForm1 panel;
    auto *slider = panel.element<TrackBar>("TrackBar1");
    int position = 105;
    QBENCHMARK {
        // Every step changes the position, as a drag does.
        position = position == 105 ? 106 : 105;
        slider->setValue(position);
    }
}

void BenchSliderStep::handlerAndRepaint()
{
    TForm1 panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto *slider = panel.element<TrackBar>("TrackBar1");
    int position = 105;
    QBENCHMARK {
        position = position == 105 ? 106 : 105;
        slider->setValue(position);
        // Paint what the step made dirty, as the event loop does next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    }
}

QTEST_MAIN(BenchSliderStep)
#include "slider_step.moc"
