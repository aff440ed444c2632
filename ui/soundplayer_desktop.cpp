// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundplayer.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QObject>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <future>

namespace {

// The desktop's sound player, which lives in a module of its own: the audio
// libraries load on a thread of their own when the commentary is first
// prepared, and the output opens on the event loop's thread once they have.
class ModuleSoundPlayer : public SoundPlayer {
public:
    ModuleSoundPlayer();
    ~ModuleSoundPlayer() override;

    void prepare(const QString &resource) override;
    void play(const QString &resource) override;
    void stop() override;

private:
    void startLoading();
    // Waits for the module if it is still loading.
    SoundPlayer *player();

    std::shared_future<SoundPlayer *(*)()> m_module;
    std::unique_ptr<SoundPlayer> m_player;
    // The loading thread's word that it is done reaches the player only
    // while this lives, so a thread that ends during teardown is harmless.
    QObject m_loadedNotice;
    QString m_pending;
    bool m_missing = false;
};

using Create = SoundPlayer *(*)();

// Beside the program, where it is built and installed.
Create loadModule(const QString &here)
{
    QLibrary module(here + QStringLiteral("/teplomery-sound"));
    if (const auto create = reinterpret_cast<Create>(module.resolve("teplomery_create_sound_player")))
        return create;
    const QString message = QCoreApplication::translate("SoundPlayer",
                                                        "teplomery: chybí zvukový modul; komentář zůstane potichu.\n");
    std::fputs(message.toLocal8Bit().constData(), stderr);
    return nullptr;
}

} // namespace

std::unique_ptr<SoundPlayer> systemSoundPlayer()
{
    return std::make_unique<ModuleSoundPlayer>();
}

ModuleSoundPlayer::ModuleSoundPlayer() = default;
ModuleSoundPlayer::~ModuleSoundPlayer() = default;

void ModuleSoundPlayer::startLoading()
{
    if (m_module.valid())
        return;
    // Loading the module maps some twenty libraries, the most costly part of
    // the sound's set-up. At idle priority it takes only time that no event
    // of the panel wants, even on a busy machine. The thread is never waited
    // for: the module stays loaded for the life of the process, and a thread
    // still running at exit ends with it.
    auto loaded = std::make_shared<std::promise<Create>>();
    m_module = loaded->get_future().share();
    QThread *thread = QThread::create([loaded, here = QCoreApplication::applicationDirPath()] {
        loaded->set_value(loadModule(here));
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The thread's end is told on the event loop's thread through a queued
    // connection that goes with the notice, so a thread that ends while the
    // player is torn down calls nothing.
    QObject::connect(
        thread, &QThread::finished, &m_loadedNotice,
        [this] {
            if (SoundPlayer *loaded = player(); loaded && !m_pending.isEmpty())
                loaded->prepare(m_pending);
        },
        Qt::QueuedConnection);
    thread->start(QThread::IdlePriority);
}

SoundPlayer *ModuleSoundPlayer::player()
{
    if (m_player || m_missing)
        return m_player.get();
    startLoading();
    if (const Create create = m_module.get())
        m_player.reset(create());
    m_missing = !m_player;
    return m_player.get();
}

void ModuleSoundPlayer::prepare(const QString &resource)
{
    // Now if the module is loaded, else once the loading thread is done.
    m_pending = resource;
    startLoading();
    if (m_module.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    if (SoundPlayer *loaded = player())
        loaded->prepare(resource);
}

void ModuleSoundPlayer::play(const QString &resource)
{
    if (SoundPlayer *loaded = player())
        loaded->play(resource);
}

void ModuleSoundPlayer::stop()
{
    // Nothing can be playing before the module is loaded.
    if (m_player)
        m_player->stop();
}
