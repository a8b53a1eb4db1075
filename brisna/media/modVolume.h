#pragma once

#include <QString>

// The wave and MIDI output volume of the player, in percent. The volume is the suite's
// own (platform::MediaVolume), never the system mixer's: both channels get the same
// value, percent × 655.35 (0 → 0, 50 → 32767, 100 → 65535).
namespace brisna {

// Sets both channels to the percent given as text; a value below 0 or above 100 changes
// nothing and gives 0. Otherwise the output's result, 0 when it took the value.
qint32 SetWaveVolume(const QString& sProsent);
qint32 SetMidiVolume(const QString& sProsent);

// The left channel as a whole percent (the channel / 655.36, to the nearest); −1 when the
// output does not answer.
qint32 GetWaveVolume();
qint32 GetMidiVolume();

} // namespace brisna
