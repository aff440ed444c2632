// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A black full-screen window with a grey 680 × 600 child in its middle: a
// slider, three coloured columns and six labels. What the browser benchmark
// sets the program's load against.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // A plain widget filled with one colour, in its parent's coordinates.
    const auto block = [](QWidget *parent, QColor colour, QRect place = {}) {
        auto *widget = new QWidget(parent);
        widget->setPalette(QPalette(colour)); // its window colour too
        widget->setAutoFillBackground(true);
        if (!place.isNull())
            widget->setGeometry(place);
        return widget;
    };
    QWidget *screen = block(nullptr, Qt::black);
    QWidget *panel = block(screen, QColor(192, 192, 192));
    panel->setFixedSize(680, 600);

    auto *slider = new QSlider(Qt::Vertical, panel);
    slider->setRange(0, 150);
    slider->setGeometry(620, 76, 33, 417);
    slider->setFocus();
    const QColor colours[] = {Qt::red, Qt::darkRed, QColor(153, 0, 0)};
    for (int i = 0; i < 3; ++i) {
        block(panel, colours[i], QRect(99 + 197 * i, 110, 10, 400));
        (new QLabel(QStringLiteral("%1,0").arg(i * 32), panel))->setGeometry(64 + 197 * i, 568, 81, 31);
        (new QLabel(QStringLiteral("°%1").arg(QChar(u"FCK"[i])), panel))->move(129 + 197 * i, 40);
    }

    // The child stays in the middle of whatever the page gives the window.
    auto *layout = new QGridLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel, 0, 0, Qt::AlignCenter);
    screen->showFullScreen();
    return application.exec();
}
