// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundplayer.h"

#include "mp3.h"

#include <QCoreApplication>
#include <QFile>

#include <emscripten.h>

#include <cstdio>

// The commentary through the browser's Web Audio. The page carries the
// recording as MP3 (assets/CMakeLists.txt); it is decoded once, ahead of the
// first click, on an offline context at the recording's own rate, which
// resamples nothing and needs no gesture. The browser lets
// a page make sound only from inside a user's gesture, so the audio context is
// made or resumed in the click's own handler, which Qt calls from the
// browser's event. Each play starts a fresh source on the decoded buffer from
// its start, after stopping the one before; a click before the decoding has
// finished plays when it has.

namespace {

// clang-format off
EM_JS(void, webAudioDecode, (const char *bytes, int length, int rate, const char *failure), {
    const sound = Module.teplomeryCommentary = { };
    const message = UTF8ToString(failure);
    sound.start = () => {
        sound.source = sound.context.createBufferSource();
        sound.source.buffer = sound.buffer;
        sound.source.connect(sound.context.destination);
        sound.source.start();
    };
    try {
        const Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
        const data = HEAPU8.slice(bytes, bytes + length).buffer;
        new Offline(1, 1, rate).decodeAudioData(data).then(buffer => {
            sound.buffer = buffer;
            if (sound.waiting && sound.context) {
                sound.waiting = false;
                sound.start();
            }
        }, () => err(message));
    } catch (error) {
        err(message);
    }
});
// clang-format on

// clang-format off
EM_JS(bool, webAudioPlay, (), {
    const sound = Module.teplomeryCommentary;
    try {
        // Without a recording there is nothing to play, and that was told.
        if (!sound)
            return true;
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context)
            return false;
        if (!sound.context)
            sound.context = new Context();
        // A context the browser suspended (a hidden tab, another device)
        // plays again from this gesture on.
        // It refuses only a closed context, which this never is.
        if (sound.context.state !== "running")
            sound.context.resume().catch(() => {});
        if (sound.source) {
            sound.source.stop();
            sound.source.disconnect();
            sound.source = null;
        }
        if (sound.buffer)
            sound.start();
        else
            sound.waiting = true;
        return true;
    } catch (error) {
        return false;
    }
});
// clang-format on

// clang-format off
EM_JS(void, webAudioStop, (), {
    const sound = Module.teplomeryCommentary;
    if (!sound)
        return;
    sound.waiting = false;
    if (!sound.source)
        return;
    // Older WebKit refuses to stop a source that has ended; it is silent.
    try {
        sound.source.stop();
        sound.source.disconnect();
    } catch (error) {
    }
    sound.source = null;
});
// clang-format on

void tell(const char *message)
{
    std::fputs(QCoreApplication::translate("SoundPlayer", message).toUtf8().constData(), stderr);
}

class WebSoundPlayer : public SoundPlayer {
public:
    void prepare(const QString &resource) override;
    void play(const QString &resource) override;
    void stop() override;

private:
    QString m_resource;
    bool m_told = false;
};

void WebSoundPlayer::prepare(const QString &resource)
{
    if (resource == m_resource)
        return;
    m_resource = resource;
    const char *unreadable = QT_TRANSLATE_NOOP("SoundPlayer",
                                               "teplomery: nahrávku nelze přečíst; komentář zůstane potichu.\n");
    QFile file(resource);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const int rate = mp3SampleRate(bytes);
    if (rate == 0) {
        tell(unreadable);
        return;
    }
    webAudioDecode(bytes.constData(), int(bytes.size()), rate,
                   QCoreApplication::translate("SoundPlayer", unreadable).toUtf8().constData());
}

void WebSoundPlayer::play(const QString &resource)
{
    prepare(resource);
    if (!webAudioPlay() && !m_told) {
        m_told = true;
        tell(QT_TRANSLATE_NOOP("SoundPlayer", "teplomery: prohlížeč nedovolí zvuk; komentář zůstane potichu.\n"));
    }
}

void WebSoundPlayer::stop()
{
    webAudioStop();
}

} // namespace

std::unique_ptr<SoundPlayer> systemSoundPlayer()
{
    return std::make_unique<WebSoundPlayer>();
}
