// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundplayer.h"

#include "wave.h"

#include <QCoreApplication>

#include <emscripten.h>

#include <cstdio>
#include <optional>

// The commentary through the browser's Web Audio. The browser lets a page
// make sound only from inside a user's gesture, so the audio context is made
// or resumed in the click's own handler, which Qt calls from the browser's
// event. The recording becomes one buffer at its own rate; each play starts a
// fresh source on it from its start, after stopping the one before.

namespace {

// clang-format off
EM_JS(bool, webAudioPlay, (const short *samples, int frames, int channels, int rate), {
    const sound = Module.teplomeryCommentary || (Module.teplomeryCommentary = {});
    try {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context)
            return false;
        if (!sound.context)
            sound.context = new Context();
        // A context the browser suspended (a hidden tab, another device)
        // plays again from this gesture on.
        if (sound.context.state !== "running")
            sound.context.resume().catch(() => {});
        if (!sound.buffer) {
            const buffer = sound.context.createBuffer(channels, frames, rate);
            const pcm = HEAP16.subarray(samples >> 1, (samples >> 1) + frames * channels);
            for (let channel = 0; channel < channels; ++channel) {
                const data = buffer.getChannelData(channel);
                for (let frame = 0; frame < frames; ++frame)
                    data[frame] = pcm[frame * channels + channel] / 32768;
            }
            sound.buffer = buffer;
        }
        if (sound.source) {
            sound.source.stop();
            sound.source.disconnect();
        }
        sound.source = sound.context.createBufferSource();
        sound.source.buffer = sound.buffer;
        sound.source.connect(sound.context.destination);
        sound.source.start();
        return true;
    } catch (error) {
        return false;
    }
});
// clang-format on

// clang-format off
EM_JS(void, webAudioStop, (), {
    const sound = Module.teplomeryCommentary;
    if (!sound || !sound.source)
        return;
    try {
        sound.source.stop();
        sound.source.disconnect();
    } catch (error) {
    }
    sound.source = null;
});
// clang-format on

class WebSoundPlayer : public SoundPlayer {
public:
    void prepare(const QString &resource) override;
    void play(const QString &resource) override;
    void stop() override;

private:
    QString m_resource;
    std::optional<Wave> m_wave;
    bool m_told = false;
};

void WebSoundPlayer::prepare(const QString &resource)
{
    if (resource == m_resource)
        return;
    m_resource = resource;
    m_wave = readWave(resource);
    if (!m_wave)
        std::fputs(QCoreApplication::translate("SoundPlayer",
                                               "teplomery: nahrávku nelze přečíst; komentář zůstane potichu.\n")
                       .toUtf8()
                       .constData(),
                   stderr);
}

void WebSoundPlayer::play(const QString &resource)
{
    prepare(resource);
    if (!m_wave)
        return;
    const auto *samples = reinterpret_cast<const short *>(m_wave->samples.constData());
    if (!webAudioPlay(samples, m_wave->frames(), m_wave->channels, m_wave->rate) && !m_told) {
        m_told = true;
        std::fputs(QCoreApplication::translate("SoundPlayer",
                                               "teplomery: prohlížeč nedovolí zvuk; komentář zůstane potichu.\n")
                       .toUtf8()
                       .constData(),
                   stderr);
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
