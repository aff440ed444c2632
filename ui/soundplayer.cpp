#include "soundplayer.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <cstdio>

namespace {

// The audio backend tells of a missing sound server in several lines of its
// own; the player says it once, in its own words.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) { }

} // namespace

QtSoundPlayer::QtSoundPlayer() = default;
QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::prepare(const QString &resource)
{
    const QUrl source(QStringLiteral("qrc") + resource);
    if (m_unavailable || (m_effect && m_effect->source() == source))
        return;
    const QtMessageHandler previous = qInstallMessageHandler(dropMessage);
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(previous);
    if (output.isNull()) {
        m_unavailable = true;
        std::fputs("teplomery: no sound output found; the commentary stays silent.\n", stderr);
        return;
    }
    m_effect = std::make_unique<QSoundEffect>(output);
    m_effect->setSource(source);
}

void QtSoundPlayer::play(const QString &resource)
{
    prepare(resource);
    if (!m_effect)
        return;
    // Stopping first makes a second click start the recording again from its
    // beginning instead of playing it twice at once.
    m_effect->stop();
    m_effect->play();
}

void QtSoundPlayer::stop()
{
    if (m_effect)
        m_effect->stop();
}
