/*
 * Hands prepare and play requests to a player made by a separate library, which the first such
 * request loads; if that fails, requests do nothing.
 */
#include "soundplayer.h"

#include <QCoreApplication>
#include <QLibrary>

#include <cstdio>

ModuleSoundPlayer::ModuleSoundPlayer() = default;
ModuleSoundPlayer::~ModuleSoundPlayer() = default;

SoundPlayer *ModuleSoundPlayer::player()
{
    if (m_loaded)
        return m_player.get();
    // Set before the search, so a failed one is not repeated: later calls get null and the message
    // is printed once.
    m_loaded = true;
    // Beside the program, or where it is installed relative to it.
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString &path : {here + QStringLiteral("/" TEPLOMERY_SOUND_MODULE_FROM_PROGRAM),
                                here + QStringLiteral("/teplomery-sound")}) {
        // Destroying a QLibrary does not unload the library, so the code of the player created
        // below stays mapped after this object goes.
        QLibrary module(path);
        using Create = SoundPlayer *(*)();
        if (const auto create = reinterpret_cast<Create>(module.resolve("teplomery_create_sound_player"))) {
            m_player.reset(create());
            return m_player.get();
        }
    }
    std::fputs("teplomery: the sound module is missing; the commentary stays silent.\n", stderr);
    return nullptr;
}

void ModuleSoundPlayer::prepare(const QString &resource)
{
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
