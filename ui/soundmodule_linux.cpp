// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundplayer.h"
#include "wave.h"

#include <QByteArray>
#include <QCoreApplication>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace {

// The sound player on the PulseAudio server (or PipeWire's). Whenever there
// is no connection, the next play opens one again, so a server that starts,
// or starts again, after the program is used at once. The connection is
// served by the library's own thread; everything here runs under its lock.
class PulseSoundPlayer : public SoundPlayer {
public:
    PulseSoundPlayer();
    ~PulseSoundPlayer() override;

    void prepare(const QString &resource) override;
    void play(const QString &resource) override;
    void stop() override;

private:
    class Locked;

    bool load(const QString &resource);
    void connect();
    void startStream();
    void dropStream();
    void report(const char *failure);

    static void onPrepare(pa_mainloop_api *api, void *player);
    static void onContextState(pa_context *context, void *player);
    static void onWritable(pa_stream *stream, size_t bytes, void *player);
    static void onDrained(pa_stream *stream, int success, void *player);
    static void onFlushedForPlay(pa_stream *stream, int success, void *player);

    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    QString m_resource;
    QString m_toPrepare;
    QByteArray m_samples;
    pa_sample_spec m_format {};
    qsizetype m_written = 0;
    bool m_playWhenReady = false;
    QByteArray m_reported;
};

class PulseSoundPlayer::Locked {
public:
    explicit Locked(pa_threaded_mainloop *loop)
        : m_loop(loop)
    {
        pa_threaded_mainloop_lock(m_loop);
    }
    ~Locked() { pa_threaded_mainloop_unlock(m_loop); }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;

private:
    pa_threaded_mainloop *m_loop;
};

// The latency the server fits the sink to: short enough that a stop or a
// restart is heard at once (a quarter of a second made the stop come late).
constexpr pa_usec_t bufferedAhead = 80 * PA_USEC_PER_MSEC;

} // namespace

extern "C" Q_DECL_EXPORT SoundPlayer *teplomery_create_sound_player()
{
    return new PulseSoundPlayer;
}

PulseSoundPlayer::PulseSoundPlayer()
    : m_loop(pa_threaded_mainloop_new())
{
    if (m_loop && pa_threaded_mainloop_start(m_loop) < 0) {
        pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
    }
    if (!m_loop)
        report(QT_TRANSLATE_NOOP("SoundPlayer", "zvuková knihovna se nespustí"));
}

PulseSoundPlayer::~PulseSoundPlayer()
{
    if (!m_loop)
        return;
    {
        const Locked locked(m_loop);
        dropStream();
        if (m_context) {
            // Ending it ourselves is no failure to tell.
            pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
            m_context = nullptr;
        }
    }
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

// The recording as 16-bit PCM from its WAVE container.
bool PulseSoundPlayer::load(const QString &resource)
{
    if (resource == m_resource)
        return !m_samples.isEmpty();
    m_resource = resource;
    m_samples.clear();
    const std::optional<Wave> wave = readWave(resource);
    if (!wave)
        return false;
    m_format.format = PA_SAMPLE_S16LE;
    m_format.channels = quint8(wave->channels);
    m_format.rate = quint32(wave->rate);
    if (!pa_sample_spec_valid(&m_format))
        return false;
    m_samples = wave->samples;
    return true;
}

void PulseSoundPlayer::prepare(const QString &resource)
{
    if (!m_loop)
        return;
    // Reading the recording and opening the connection took 11 to 41 ms on
    // the event loop's thread of a busy machine, just after the first frame,
    // and held up a key pressed then: the library's own thread does them.
    const Locked locked(m_loop);
    m_toPrepare = resource;
    pa_mainloop_api_once(pa_threaded_mainloop_get_api(m_loop), onPrepare, this);
}

void PulseSoundPlayer::onPrepare(pa_mainloop_api *, void *player)
{
    auto *self = static_cast<PulseSoundPlayer *>(player);
    if (!self->load(self->m_toPrepare)) {
        self->report(QT_TRANSLATE_NOOP("SoundPlayer", "nahrávku nelze přečíst"));
        return;
    }
    if (!self->m_context)
        self->connect();
}

void PulseSoundPlayer::play(const QString &resource)
{
    if (!m_loop)
        return;
    const Locked locked(m_loop);
    m_playWhenReady = false;
    if (!load(resource)) {
        dropStream();
        report(QT_TRANSLATE_NOOP("SoundPlayer", "nahrávku nelze přečíst"));
        return;
    }
    // A connection that failed, or that the server closed, is opened anew.
    if (m_context && !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context))) {
        dropStream();
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    if (!m_context)
        connect();
    if (!m_context)
        return;
    if (pa_context_get_state(m_context) != PA_CONTEXT_READY) {
        dropStream();
        m_playWhenReady = true;
        return;
    }
    // A play replaces what is playing. The server first takes back what it
    // has already mixed of it into the sink, and the new playing starts only
    // once it has, so that the two never sound together.
    if (m_stream && pa_stream_get_state(m_stream) == PA_STREAM_READY) {
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        if (pa_operation *flush = pa_stream_flush(m_stream, onFlushedForPlay, this)) {
            pa_operation_unref(flush);
            return;
        }
    }
    dropStream();
    startStream();
}

void PulseSoundPlayer::onFlushedForPlay(pa_stream *stream, int, void *player)
{
    // A stop or another play since then has its own way.
    auto *self = static_cast<PulseSoundPlayer *>(player);
    if (stream != self->m_stream)
        return;
    self->dropStream();
    self->startStream();
}

void PulseSoundPlayer::stop()
{
    if (!m_loop)
        return;
    const Locked locked(m_loop);
    m_playWhenReady = false;
    dropStream();
}

void PulseSoundPlayer::connect()
{
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Teploměry");
    if (!m_context) {
        report(QT_TRANSLATE_NOOP("SoundPlayer", "zvuková knihovna se nespustí"));
        return;
    }
    pa_context_set_state_callback(m_context, onContextState, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) {
        report(pa_strerror(pa_context_errno(m_context)));
        pa_context_unref(m_context);
        m_context = nullptr;
    }
}

void PulseSoundPlayer::onContextState(pa_context *context, void *player)
{
    auto *self = static_cast<PulseSoundPlayer *>(player);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        // Working again: the next failure is worth a line of its own.
        self->m_reported.clear();
        if (self->m_playWhenReady) {
            self->m_playWhenReady = false;
            self->startStream();
        }
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        self->m_playWhenReady = false;
        self->report(pa_strerror(pa_context_errno(context)));
        break;
    default:
        break;
    }
}

void PulseSoundPlayer::startStream()
{
    m_stream = pa_stream_new(m_context, "Komentář", &m_format, nullptr);
    if (!m_stream) {
        report(pa_strerror(pa_context_errno(m_context)));
        return;
    }
    m_written = 0;
    pa_stream_set_write_callback(m_stream, onWritable, this);
    pa_buffer_attr buffer;
    buffer.maxlength = std::uint32_t(m_samples.size());
    buffer.tlength = std::uint32_t(pa_usec_to_bytes(bufferedAhead, &m_format));
    buffer.prebuf = std::uint32_t(-1);
    buffer.minreq = std::uint32_t(-1);
    buffer.fragsize = std::uint32_t(-1);
    if (pa_stream_connect_playback(m_stream, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0) {
        report(pa_strerror(pa_context_errno(m_context)));
        dropStream();
    }
}

void PulseSoundPlayer::onWritable(pa_stream *stream, size_t bytes, void *player)
{
    auto *self = static_cast<PulseSoundPlayer *>(player);
    // A second more than asked for: the server holds it, so a busy machine
    // that keeps this thread waiting does not starve the stream, and the
    // first request is small enough to start playing at once.
    const qsizetype ahead = qsizetype(pa_usec_to_bytes(PA_USEC_PER_SEC, &self->m_format));
    const qsizetype length = std::min(qsizetype(bytes) + ahead, self->m_samples.size() - self->m_written);
    if (length > 0
        && pa_stream_write(stream, self->m_samples.constData() + self->m_written, size_t(length), nullptr, 0,
                           PA_SEEK_RELATIVE)
            == 0)
        self->m_written += length;
    if (self->m_written < self->m_samples.size())
        return;
    // All of it is on its way: let it play out, then close the stream.
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    if (pa_operation *drain = pa_stream_drain(stream, onDrained, self))
        pa_operation_unref(drain);
}

void PulseSoundPlayer::onDrained(pa_stream *stream, int, void *player)
{
    auto *self = static_cast<PulseSoundPlayer *>(player);
    if (stream == self->m_stream)
        self->dropStream();
}

void PulseSoundPlayer::dropStream()
{
    if (!m_stream)
        return;
    pa_stream_set_write_callback(m_stream, nullptr, nullptr);
    // A flush first has the server take back what it has already mixed into
    // the sink's buffer, so the old playing ends at once instead of sounding
    // on under the next one for the sink's latency.
    if (pa_stream_get_state(m_stream) == PA_STREAM_READY) {
        if (pa_operation *flush = pa_stream_flush(m_stream, nullptr, nullptr))
            pa_operation_unref(flush);
    }
    if (pa_stream_get_state(m_stream) == PA_STREAM_READY || pa_stream_get_state(m_stream) == PA_STREAM_CREATING)
        pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
    m_stream = nullptr;
}

// One line for each failure, however often it is met again in a row.
void PulseSoundPlayer::report(const char *failure)
{
    if (m_reported == failure)
        return;
    m_reported = failure;
    // The sound library's own reasons stay as it gives them.
    const QString line = QCoreApplication::translate(
                             "SoundPlayer", "teplomery: žádný zvukový výstup (%1); komentář zůstane potichu.\n")
                             .arg(QCoreApplication::translate("SoundPlayer", failure));
    std::fputs(line.toLocal8Bit().constData(), stderr);
}
