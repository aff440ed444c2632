// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundplayer.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <cstdio>

namespace {

// The sound player on Qt Multimedia.
class QtSoundPlayer : public SoundPlayer {
public:
    void prepare(const QString &resource) override;
    void play(const QString &resource) override;
    void stop() override;

private:
    QAudioDevice m_output;
    std::unique_ptr<QSoundEffect> m_effect;
    bool m_played = false;
    bool m_unavailable = false;
};

// The audio backend tells of a missing sound server in several lines of its
// own; the player says it once, in its own words.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) { }

} // namespace

extern "C" Q_DECL_EXPORT SoundPlayer *teplomery_create_sound_player()
{
    return new QtSoundPlayer;
}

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
        const QString message = QCoreApplication::translate(
            "SoundPlayer", "teplomery: žádný zvukový výstup; komentář zůstane potichu.\n");
        std::fputs(message.toLocal8Bit().constData(), stderr);
        return;
    }
    m_output = output;
    m_effect = std::make_unique<QSoundEffect>(m_output);
    m_effect->setSource(source);
    m_played = false;
}

void QtSoundPlayer::play(const QString &resource)
{
    prepare(resource);
    if (!m_effect)
        return;
    // A played effect keeps audio buffered in its stream that a stop does not
    // drop, and plays it first when started again. A fresh effect on the
    // cached recording starts clean from its beginning; replacing the old one
    // silences it, so the two never sound at once.
    if (m_played) {
        auto fresh = std::make_unique<QSoundEffect>(m_output);
        fresh->setSource(m_effect->source());
        m_effect = std::move(fresh);
    }
    m_effect->play();
    m_played = true;
}

void QtSoundPlayer::stop()
{
    if (m_effect)
        m_effect->stop();
}
