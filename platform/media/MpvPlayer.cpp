/*
 * Turns file names into their bytes on disk before the player module gets them, and ties each
 * opened player to the wave volume.
 */
#include "platform/media/MpvPlayer.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/media/MciErrors.h"
#include "platform/media/MediaVolume.h"

namespace platform {

ProgramModule& MpvPlayerModule()
{
    static ProgramModule module(MpvPlayerModuleName, MpvPlayerEntry);
    return module;
}

quint32 MpvPlayer::load(const QString& file)
{
    if (!PathExists(file))
        return mcierr::FileNotFound;
    return loadFile(EncodeFileName(file));
}

quint32 MpvPlayer::loadDisc(const QString& device)
{
    return loadDiscDevice(EncodeFileName(device));
}

std::unique_ptr<MpvPlayer> OpenMpvPlayer(const MpvOutputs& outputs, QWidget* videoWindow)
{
    const auto make = MpvPlayerModule().entry<MakeMpvPlayer>();
    std::unique_ptr<MpvPlayer> player(make ? make(outputs, EncodeFileName(outputs.pcmFile), videoWindow)
                                           : nullptr);
    if (!player)
        return nullptr;
    MediaVolume& wave = MediaVolume::of(MediaVolume::Wave);
    MpvPlayer* const played = player.get();
    const auto applyVolume = [played, &wave] { played->setVolume(wave.playerPercent()); };
    // The signal comes only when the value changes, so the present level has to be set once here.
    applyVolume();
    // With the player as context object, Qt drops the connection when the player is destroyed, and
    // the captured pointer is not used after that.
    QObject::connect(&wave, &MediaVolume::changed, played, applyVolume);
    return player;
}

} // namespace platform
