/*
 * Decides whether an entry name may join an archive by working out how its stored bytes will be
 * read back. ZipNameCheck::add() takes the name's stored form, refuses control characters, then
 * decodes the bytes with ZipNameReading() and looks the result up among the readings accepted so
 * far. Comparing readings rather than bytes also catches two names whose bytes differ but which
 * read alike.
 */
#include "platform/zip/ZipNameCheck.h"

#include "platform/zip/ZipEntryForm.h"

#include <algorithm>

namespace platform {

namespace {

// The old DOS character set: its first half ASCII but for the control characters, which it shows
// as symbols.
constexpr char16_t kDosControls[32] = {
    u'\u0000', u'☺', u'☻', u'♥', u'♦', u'♣', u'♠', u'•', u'◘', u'○', u'◙', u'♂', u'♀', u'♪', u'♫', u'☼',
    u'►',      u'◄', u'↕', u'‼', u'¶', u'§', u'▬', u'↨', u'↑', u'↓', u'→', u'←', u'∟', u'↔', u'▲', u'▼',
};
constexpr char16_t kDosDelete = u'⌂';
constexpr char16_t kDosUpperHalf[128] = {
    u'Ç', u'ü', u'é', u'â', u'ä', u'à', u'å', u'ç', u'ê', u'ë', u'è', u'ï', u'î', u'ì', u'Ä', u'Å',
    u'É', u'æ', u'Æ', u'ô', u'ö', u'ò', u'û', u'ù', u'ÿ', u'Ö', u'Ü', u'¢', u'£', u'¥', u'₧', u'ƒ',
    u'á', u'í', u'ó', u'ú', u'ñ', u'Ñ', u'ª', u'º', u'¿', u'⌐', u'¬', u'½', u'¼', u'¡', u'«', u'»',
    u'░', u'▒', u'▓', u'│', u'┤', u'╡', u'╢', u'╖', u'╕', u'╣', u'║', u'╗', u'╝', u'╜', u'╛', u'┐',
    u'└', u'┴', u'┬', u'├', u'─', u'┼', u'╞', u'╟', u'╚', u'╔', u'╩', u'╦', u'╠', u'═', u'╬', u'╧',
    u'╨', u'╤', u'╥', u'╙', u'╘', u'╒', u'╓', u'╫', u'╪', u'┘', u'┌', u'█', u'▄', u'▌', u'▐', u'▀',
    u'α', u'ß', u'Γ', u'π', u'Σ', u'σ', u'µ', u'τ', u'Φ', u'Θ', u'Ω', u'δ', u'∞', u'φ', u'ε', u'∩',
    u'≡', u'±', u'≥', u'≤', u'⌠', u'⌡', u'÷', u'≈', u'°', u'∙', u'·', u'√', u'ⁿ', u'²', u'■', u'\u00A0',
};

QChar DosCharacter(quint8 byte)
{
    if (byte < 0x20)
        return QChar(kDosControls[byte]);
    if (byte == 0x7F)
        return QChar(kDosDelete);
    // The upper table starts at 0x80, so byte 0x82 is index 2, "é".
    return byte < 0x80 ? QChar(byte) : QChar(kDosUpperHalf[byte - 0x80]);
}

// A control character other than the tab and the line ends, which readers take as themselves.
bool IsControl(char byte)
{
    // Without the cast, a byte such as 0x82 is negative where char is signed and would pass for a
    // control character. DEL (0x7F) is not counted as one here.
    return quint8(byte) < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
}

} // namespace

bool ZipNameIsAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char byte) { return quint8(byte) < 0x80; });
}

QString ZipNameReading(const ZipStoredName& name)
{
    if (name.utf8 || ZipNameIsAscii(name.bytes))
        return QString::fromUtf8(name.bytes);
    QString reading;
    reading.reserve(name.bytes.size());
    for (const char byte : name.bytes)
        reading += DosCharacter(quint8(byte));
    return reading;
}

std::optional<ZipLeftOut::Reason> ZipNameCheck::add(const QString& entryName)
{
    const ZipStoredName name = StoredNameOf(entryName);
    if (std::any_of(name.bytes.cbegin(), name.bytes.cend(), IsControl))
        return ZipLeftOut::ControlCharacter;
    const QString reading = ZipNameReading(name);
    if (readings_.contains(reading))
        return ZipLeftOut::ReadsAsAnother;
    // A name refused for a control character never gets this far, so it does not count against
    // later names.
    readings_.insert(reading);
    return std::nullopt;
}

} // namespace platform
