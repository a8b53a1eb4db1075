#include "brisna/dialogs/cipher.h"

#include "platform/text/DataText.h"

#include <algorithm>

namespace brisna {

namespace {

// The seeding starts from this fixed value in every build; changing it would make every
// stored password unreadable.
constexpr float kStartverdi = -1953.125f;
constexpr int kForste = 59; // ";"

// The text's bytes in the code page; a character without a byte there becomes "?".
QByteArray AnsiBytes(const QString& text)
{
    if (std::optional<QByteArray> bytes = platform::EncodeWindows1252(text))
        return *bytes;
    QByteArray bytes;
    for (const QChar c : text)
        bytes.append(platform::EncodeWindows1252(QString(c)).value_or(QByteArrayLiteral("?")));
    return bytes;
}

int Byte(const QByteArray& bytes, qsizetype i)
{
    return static_cast<unsigned char>(bytes[i]);
}

} // namespace

void cipher::setKeyString(const QString& key)
{
    float verdi = generator_.Rnd(kStartverdi);
    generator_.Randomize(verdi);
    for (const char c : AnsiBytes(key)) {
        const float u = generator_.Rnd();
        // The product is exact in double; only the conversion rounds, to the nearest float.
        const auto t = static_cast<float>(-static_cast<double>(u) * static_cast<unsigned char>(c));
        verdi = generator_.Rnd(t);
        generator_.Randomize(verdi);
    }
}

QString cipher::Text() const
{
    return platform::DecodeWindows1252(text_);
}

void cipher::setText(const QString& text)
{
    text_ = AnsiBytes(text);
}

bool cipher::KanHolde(const QString& text)
{
    return platform::EncodeWindows1252(text).has_value();
}

void cipher::DoXor()
{
    for (char& byte : text_) {
        generator_.Rnd();
        // floor(u * 256) of a 24-bit value u is its top eight bits.
        const auto k = static_cast<char>((generator_.tilstand() >> 16) & 0xFF);
        byte = static_cast<char>(byte ^ k);
    }
}

void cipher::Stretch()
{
    QByteArray ut;
    ut.reserve(text_.size() + (text_.size() + 2) / 3);
    int hoye = 0;
    for (qsizetype i = 0; i < text_.size(); ++i) {
        const int c = Byte(text_, i);
        ut.append(static_cast<char>(c % 64 + kForste));
        static constexpr int kVekt[3] = {16, 4, 1};
        hoye += (c / 64) * kVekt[i % 3];
        if (i % 3 == 2) {
            ut.append(static_cast<char>(hoye + kForste));
            hoye = 0;
        }
    }
    if (text_.size() % 3 != 0)
        ut.append(static_cast<char>(hoye + kForste));
    text_ = ut;
}

void cipher::Shrink()
{
    const qsizetype lengde = text_.size();
    const qsizetype antall = lengde - (lengde - 1) / 4 - 1;
    if (antall < 0)
        return;
    QByteArray ut(antall, Qt::Uninitialized);
    for (qsizetype i = 0; i < antall; ++i) {
        const qsizetype gruppe = i / 3;
        const qsizetype dataPlass = gruppe * 4 + i % 3;
        const qsizetype hoyPlass = std::min(gruppe * 4 + 3, lengde - 1);
        const int data = Byte(text_, dataPlass) - kForste;
        const int hoye = Byte(text_, hoyPlass) - kForste;
        if (data < 0 || hoye < 0)
            return;
        static constexpr int kDeler[3] = {16, 4, 1};
        ut[i] = static_cast<char>(data | ((hoye / kDeler[i % 3]) % 4) * 64);
    }
    text_ = ut;
}

} // namespace brisna
