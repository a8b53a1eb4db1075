#pragma once

#include <QObject>

namespace platform {

// The suite's own output volume: the players of this process play at it, and nothing
// outside the process (no system mixer) is touched. There is one volume per output,
// wave (every media file) and MIDI, each a 32-bit value with the left channel in the
// low word and the right channel in the high word, 0 to 0xFFFF each. A new process
// starts at full volume.
class MediaVolume : public QObject {
    Q_OBJECT
public:
    enum Output { Wave, Midi };

    static MediaVolume& of(Output output);

    quint32 value() const { return value_; }
    void setValue(quint32 value);

    // The level players apply, 0 to 100 percent: the louder channel, since a player
    // here has no balance of its own.
    double playerPercent() const;

signals:
    void changed();

private:
    MediaVolume() = default;

    quint32 value_ = 0xFFFFFFFFu;
};

} // namespace platform
