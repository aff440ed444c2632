// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pozadi.h"

#include "access.h"
#include "main.h"
#include "page.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

TForm2::TForm2(QWidget *parent)
    : QWidget(parent)
{
    Access::nameFrame(this, tr("Teploměry"));
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Form2"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
}

void TForm2::showCoveringScreen()
{
    // A second launch shows the backdrop again; the panel and the screen are
    // followed from the first showing on, once.
    if (!m_following) {
        m_following = true;
        connect(Form1, &TForm1::zoomRequested, this, &TForm2::zoomPanel);
        connect(qApp, &QGuiApplication::primaryScreenChanged, this, &TForm2::followScreen);
        m_screen = QGuiApplication::primaryScreen();
        connect(m_screen, &QScreen::geometryChanged, this, &TForm2::followScreen);
    }
    // Without a window manager nobody honours the full-screen request, so
    // take the screen's geometry first.
    setGeometry(QGuiApplication::primaryScreen()->geometry());
    showFullScreen();
    // Asked for once, for the keyboard without a window manager; every later
    // activation comes from the window manager or the user, never from here.
    activateWindow();
    FormActivate(this);
}

void TForm2::FormActivate(QObject *)
{
    if (!m_panelPlaced) {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const QSize panel = TForm1::layoutSize;
        Form1->setZoom(m_startZoom.kind == StartZoom::Fit
                           ? ZoomSteps::largestFitting(panel, ZoomSteps::withMargin(screen))
                           : ZoomSteps::fitted(Zoom(m_startZoom.percent), panel, screen));
        centrePanel();
        m_panelPlaced = true;
    }
    Form1->show();
    Form1->bringToFront();
}

void TForm2::centrePanel()
{
    // Centred on the screen's full size, task bar included: on the first
    // showing, and again only when a zoom or a smaller screen asks for it.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    Form1->move(screen.x() + std::max(0, (screen.width() - Form1->width()) / 2),
                screen.y() + std::max(0, (screen.height() - Form1->height()) / 2));
}

void TForm2::zoomPanel(int direction)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QSize panel = TForm1::layoutSize;
    // Back to 100 % where it fits, as far towards it as fits elsewhere.
    const Zoom zoom = direction != 0 ? ZoomSteps::next(Form1->zoom(), direction, panel, screen)
                                     : ZoomSteps::fitted(Zoom(), panel, screen);
    if (zoom == Form1->zoom())
        return;
    Form1->setZoom(zoom);
    centrePanel();
}

// A resolution change, a monitor plugged in or out, the program's screen
// gone: the backdrop covers the primary screen as it is now, and the panel
// moves only where it would no longer lie whole on it.
void TForm2::followScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    if (screen != m_screen) {
        if (m_screen)
            disconnect(m_screen, nullptr, this, nullptr);
        m_screen = screen;
        connect(m_screen, &QScreen::geometryChanged, this, &TForm2::followScreen);
        if (windowHandle())
            windowHandle()->setScreen(screen);
    }
    setGeometry(screen->geometry());
    if (!m_panelPlaced || (screen->geometry().contains(Form1->geometry()) && !Page::centredAtEverySize))
        return;
    Form1->setZoom(ZoomSteps::fitted(Form1->zoom(), TForm1::layoutSize, screen->size()));
    centrePanel();
}

bool TForm2::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate(this);
    return QWidget::event(event);
}

void TForm2::mousePressEvent(QMouseEvent *event)
{
    // A click on the black is the gesture a browser wants before it gives a
    // page the whole screen.
    Page::enterFullScreen();
    QWidget::mousePressEvent(event);
}

void TForm2::closeEvent(QCloseEvent *event)
{
    // Every close request that reaches the program is the panel's to answer.
    bool canClose = true;
    Form1->FormCloseQuery(this, canClose);
    event->setAccepted(canClose);
}
