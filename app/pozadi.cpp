#include "pozadi.h"

#include "main.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent)
    : QWidget(parent)
{
    Form2 = this;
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
        // Centred on the screen's full size, task bar included, on the first
        // showing only.
        const QSize screen = QGuiApplication::primaryScreen()->size();
        Form1->move(std::max(0, (screen.width() - Form1->width()) / 2),
                    std::max(0, (screen.height() - Form1->height()) / 2));
        m_panelPlaced = true;
    }
    Form1->show();
    Form1->bringToFront();
}

void TForm2::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The sound output is opened once the first frame is on its way to the
    // screen, so that it never delays it.
    if (!m_firstFramePainted) {
        m_firstFramePainted = true;
        QTimer::singleShot(0, Form1, &TForm1::prepareCommentary);
    }
}

bool TForm2::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate(this);
    return QWidget::event(event);
}

void TForm2::closeEvent(QCloseEvent *event)
{
    // Every close request that reaches the program is the panel's to answer.
    bool canClose = true;
    Form1->FormCloseQuery(this, canClose);
    event->accept();
}
