/*
 * Keeps one volume per output for the whole process and signals changes to it.
 */
#include "platform/media/MediaVolume.h"

#include <algorithm>

namespace platform {

MediaVolume& MediaVolume::of(Output output)
{
    static MediaVolume wave;
    static MediaVolume midi;
    return output == Midi ? midi : wave;
}

void MediaVolume::setValue(quint32 value)
{
    if (value == value_)
        return;
    value_ = value;
    emit changed();
}

double MediaVolume::playerPercent() const
{
    const quint32 left = value_ & 0xFFFFu;
    const quint32 right = value_ >> 16;
    // 0x8000FFFF has left 0xFFFF and right 0x8000, which gives 100.
    return std::max(left, right) * 100.0 / 65535.0;
}

} // namespace platform
