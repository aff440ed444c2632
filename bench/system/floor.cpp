// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt Widgets program does to show what the panel shows: one
// frameless 680 x 600 window with a slider, three columns, their readouts and
// units, and the five reference lines.
// The system benchmarks measure the program against it, so what they report
// is the program's own cost on top of Qt's.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QSlider>
#include <QWidget>

#include <array>

namespace {

QWidget *filled(QWidget *parent, const QColor &colour)
{
    auto *widget = new QWidget(parent);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    return widget;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);

    QWidget *window = filled(nullptr, QColor(206, 206, 206));
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window->setFixedSize(680, 600);
    // Where the program's panel is, so that both are probed at the same pixels.
    window->move(QGuiApplication::primaryScreen()->geometry().center() - window->rect().center());

    // Same keys as the program's slider: Down and End to the higher positions.
    auto *slider = new QSlider(Qt::Vertical, window);
    slider->setGeometry(624, 80, 25, 409);
    slider->setRange(0, 150);
    slider->setInvertedAppearance(true);
    slider->setInvertedControls(true);

    const std::array<int, 3> lefts {99, 296, 493};
    const std::array<const char *, 3> units {"°F", "°C", "K"};
    std::array<QWidget *, 3> columns {};
    std::array<QLabel *, 3> readouts {};
    for (int i = 0; i < 3; ++i) {
        columns[i] = filled(window, QColor(153, 0, 0));
        readouts[i] = new QLabel(window);
        readouts[i]->setGeometry(lefts[i] - 35, 568, 81, 31);
        (new QLabel(QString::fromUtf8(units[i]), window))->move(lefts[i] + 30, 40);
    }

    for (const int top : {110, 210, 310, 346, 390})
        filled(window, Qt::white)->setGeometry(48, top, 505, 1);

    const auto follow = [&](int position) {
        const int top = 2 * position + 100;
        const double celsius = 105 - position;
        const std::array<double, 3> values {celsius * 1.8 + 32, celsius, celsius + 273};
        for (int i = 0; i < 3; ++i) {
            columns[i]->setGeometry(lefts[i], top, 13, 480 - top);
            readouts[i]->setText(QString::number(values[i], 'f', 2));
        }
    };
    QObject::connect(slider, &QSlider::valueChanged, follow);
    slider->setValue(105);
    follow(105);

    slider->setFocus();
    window->show();
    // Closing the window quits, and exec returns 0.
    const int status = application.exec();
    delete window;
    return status;
}
