#pragma once

#include <QtGlobal>
#include <array>

namespace brisna {

// Each byte with ASCII letters in lower case.
constexpr std::array<unsigned char, 256> Bretting = [] {
    std::array<unsigned char, 256> tabell{};
    for (int c = 0; c < 256; ++c)
        tabell[size_t(c)] = c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A'))
                                                 : static_cast<unsigned char>(c);
    return tabell;
}();

// The character whose UTF-8 starts `s`: its length, 0 when the bytes end before it does, or
// -1 when they are no UTF-8 (overlong forms and surrogates included).
inline int Utf8Tegn(const unsigned char* s, qsizetype n, char32_t& tegn)
{
    const unsigned char forste = s[0];
    int lengde = 0;
    unsigned char lav = 0x80;
    unsigned char hoy = 0xBF;
    if (forste >= 0xC2 && forste <= 0xDF) {
        lengde = 2;
    } else if (forste >= 0xE0 && forste <= 0xEF) {
        lengde = 3;
        lav = forste == 0xE0 ? 0xA0 : lav;
        hoy = forste == 0xED ? 0x9F : hoy;
    } else if (forste >= 0xF0 && forste <= 0xF4) {
        lengde = 4;
        lav = forste == 0xF0 ? 0x90 : lav;
        hoy = forste == 0xF4 ? 0x8F : hoy;
    } else {
        return -1;
    }
    tegn = forste & (0x7F >> lengde);
    for (int k = 1; k < lengde; ++k) {
        if (k >= n)
            return 0;
        const unsigned char neste = s[k];
        if (neste < (k == 1 ? lav : 0x80) || neste > (k == 1 ? hoy : 0xBF))
            return -1;
        tegn = (tegn << 6) | (neste & 0x3F);
    }
    return lengde;
}

// Writes the character as UTF-8 at `ut` and gives the place after it.
inline unsigned char* SkrivUtf8(char32_t tegn, unsigned char* ut)
{
    if (tegn < 0x80) {
        *ut++ = static_cast<unsigned char>(tegn);
        return ut;
    }
    if (tegn < 0x800) {
        *ut++ = static_cast<unsigned char>(0xC0 | (tegn >> 6));
    } else if (tegn < 0x10000) {
        *ut++ = static_cast<unsigned char>(0xE0 | (tegn >> 12));
        *ut++ = static_cast<unsigned char>(0x80 | ((tegn >> 6) & 0x3F));
    } else {
        *ut++ = static_cast<unsigned char>(0xF0 | (tegn >> 18));
        *ut++ = static_cast<unsigned char>(0x80 | ((tegn >> 12) & 0x3F));
        *ut++ = static_cast<unsigned char>(0x80 | ((tegn >> 6) & 0x3F));
    }
    *ut++ = static_cast<unsigned char>(0x80 | (tegn & 0x3F));
    return ut;
}

} // namespace brisna
