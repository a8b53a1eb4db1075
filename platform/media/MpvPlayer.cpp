#include "platform/media/MpvPlayer.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/media/MciErrors.h"
#include "platform/media/MediaVolume.h"

#include <QCoreApplication>
#include <QLibrary>

namespace platform {

namespace {

// The module is loaded once and stays loaded: its players' code must outlive them all.
MakeMpvPlayer ModuleEntry()
{
    static const MakeMpvPlayer entry = [] {
        QLibrary module(QCoreApplication::applicationDirPath() + u'/' + QLatin1String(MpvPlayerModuleName));
        return reinterpret_cast<MakeMpvPlayer>(module.resolve(MpvPlayerEntry));
    }();
    return entry;
}

} // namespace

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
    const MakeMpvPlayer make = ModuleEntry();
    std::unique_ptr<MpvPlayer> player(make ? make(outputs, EncodeFileName(outputs.pcmFile), videoWindow)
                                           : nullptr);
    if (!player)
        return nullptr;
    MediaVolume& wave = MediaVolume::of(MediaVolume::Wave);
    MpvPlayer* const played = player.get();
    const auto applyVolume = [played, &wave] { played->setVolume(wave.playerPercent()); };
    applyVolume();
    QObject::connect(&wave, &MediaVolume::changed, played, applyVolume);
    return player;
}

} // namespace platform
