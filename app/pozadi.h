#pragma once

#include <QWidget>

// The black backdrop that covers the whole screen, with the scale panel
// centred in front of it. Being one window, it can never hide the panel.
class TForm2 : public QWidget {
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);

    // Covers the primary screen, with or without a window manager.
    void showCoveringScreen();

    void FormActivate(QObject *sender);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_panelPlaced = false;
    bool m_firstFramePainted = false;
};

extern TForm2 *Form2;
