// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundplayer.h"
#include "wave.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>

#include <cstdio>
#include <optional>

namespace {

// The sound player on Qt Multimedia's audio output, fed the recording as
// ui/wave.cpp reads it: Qt's own sound effect reads only PCM files, and the
// other languages' recordings are IMA ADPCM.
class QtSoundPlayer : public SoundPlayer {
public:
    void prepare(const QString &resource) override;
    void play(const QString &resource) override;
    void stop() override;

private:
    void tell(const char *message);

    QAudioDevice m_output;
    QString m_resource;
    QAudioFormat m_format;
    QByteArray m_samples;
    // Made afresh for each play, the old ones dropped first: a sink that has
    // played keeps audio buffered that a stop does not drop, and plays it
    // first when started again. The two never sound at once.
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<QBuffer> m_playing;
    bool m_unavailable = false;
    QByteArray m_told;
};

// The audio backend tells of a missing sound server in several lines of its
// own; the player says it once, in its own words.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) { }

} // namespace

extern "C" Q_DECL_EXPORT SoundPlayer *teplomery_create_sound_player()
{
    return new QtSoundPlayer;
}

void QtSoundPlayer::tell(const char *message)
{
    if (m_told == message)
        return;
    m_told = message;
    std::fputs(QCoreApplication::translate("SoundPlayer", message).toLocal8Bit().constData(), stderr);
}

void QtSoundPlayer::prepare(const QString &resource)
{
    if (m_unavailable || resource == m_resource)
        return;
    const QtMessageHandler previous = qInstallMessageHandler(dropMessage);
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(previous);
    if (output.isNull()) {
        m_unavailable = true;
        tell(QT_TRANSLATE_NOOP("SoundPlayer", "teplomery: žádný zvukový výstup; komentář zůstane potichu.\n"));
        return;
    }
    m_output = output;
    m_resource = resource;
    m_samples.clear();
    const std::optional<Wave> wave = readWave(resource);
    if (!wave) {
        tell(QT_TRANSLATE_NOOP("SoundPlayer", "teplomery: nahrávku nelze přečíst; komentář zůstane potichu.\n"));
        return;
    }
    m_format.setSampleRate(wave->rate);
    m_format.setChannelCount(wave->channels);
    m_format.setSampleFormat(QAudioFormat::Int16);
    m_samples = wave->samples;
}

void QtSoundPlayer::play(const QString &resource)
{
    prepare(resource);
    if (m_samples.isEmpty())
        return;
    stop();
    m_sink.reset();
    m_playing = std::make_unique<QBuffer>();
    m_playing->setData(m_samples);
    m_playing->open(QIODevice::ReadOnly);
    m_sink = std::make_unique<QAudioSink>(m_output, m_format);
    m_sink->start(m_playing.get());
}

void QtSoundPlayer::stop()
{
    if (m_sink)
        m_sink->stop();
}
