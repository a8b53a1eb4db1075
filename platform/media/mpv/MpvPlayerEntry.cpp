#include "platform/media/mpv/MpvDevice.h"

#include <memory>

// The module's one entry (MpvPlayer.h): the programs resolve it by name once they have
// loaded the module.
extern "C" Q_DECL_EXPORT platform::MpvPlayer* MakeMpvPlayer(const platform::MpvOutputs& outputs,
                                                            const QByteArray& pcmFile, QWidget* videoWindow)
{
    auto device = std::make_unique<platform::MpvDevice>(outputs, pcmFile, videoWindow);
    return device->started() ? device.release() : nullptr;
}
