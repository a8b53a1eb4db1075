#include "brisna/media/modVolume.h"

#include "platform/media/MediaVolume.h"
#include "platform/text/Format.h"

#include <QRegularExpression>
#include <cmath>

namespace brisna {

namespace {

using platform::MediaVolume;

// The whole number the text starts with, as the system reads a number out of a text:
// blanks skipped, digits up to the first character that is none; 0 when there is none.
qint64 WholeNumber(const QString& text)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = leading.match(text);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

qint32 SetVolume(MediaVolume::Output output, const QString& sProsent)
{
    const qint64 prosent = WholeNumber(sProsent);
    if (prosent > 100 || prosent < 0)
        return 0;
    const auto kanal = quint32(std::floor(double(prosent) * 655.35));
    MediaVolume::of(output).setValue(kanal | kanal << 16);
    return 0;
}

qint32 GetVolume(MediaVolume::Output output)
{
    const quint32 venstre = MediaVolume::of(output).value() & 0xFFFFu;
    return qint32(platform::RoundHalfEven(double(venstre) / 655.36));
}

} // namespace

qint32 SetWaveVolume(const QString& sProsent)
{
    return SetVolume(MediaVolume::Wave, sProsent);
}

qint32 SetMidiVolume(const QString& sProsent)
{
    return SetVolume(MediaVolume::Midi, sProsent);
}

qint32 GetWaveVolume()
{
    return GetVolume(MediaVolume::Wave);
}

qint32 GetMidiVolume()
{
    return GetVolume(MediaVolume::Midi);
}

} // namespace brisna
