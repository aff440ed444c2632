#pragma once

#include <QObject>
#include <QString>

#include <future>
#include <memory>

// What the commentary needs of a sound player: a play request returns at once
// and plays the recording from its start in the background, replacing any
// sound the program is playing; a stop request silences it at once. A
// recording that cannot be played is silently skipped; a sound output that is
// missing is looked for again at the next play.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Gets ready to play the recording without delay; playing works without it.
    virtual void prepare(const QString &resource) { Q_UNUSED(resource) }
    virtual void play(const QString &resource) = 0;
    virtual void stop() = 0;
};

// The system's sound player: on the desktop the module's below, in a page
// the browser's Web Audio.
std::unique_ptr<SoundPlayer> systemSoundPlayer();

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
