#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QString>
#include <QtEndian>
#include <array>
#include <optional>
#include <utility>

// Windows programs and libraries the tests write themselves: a minimal PE file (headers, one
// section ".rsrc") whose resource table holds icon groups and a version resource, laid out
// as a linker lays them out. The offsets below let a test make the file lie about one field.
namespace pe_fixtures {

// Where the pieces of a built file lie.
constexpr qsizetype PeHode = 0x40;
constexpr qsizetype Seksjonstabell = PeHode + 4 + 20 + 224;
constexpr qsizetype Ressursrot = 0x200;
constexpr quint32 Ressursadresse = 0x1000;

inline void Legg16(QByteArray& b, qsizetype at, quint16 v)
{
    qToLittleEndian<quint16>(v, b.data() + at);
}

inline void Legg32(QByteArray& b, qsizetype at, quint32 v)
{
    qToLittleEndian<quint32>(v, b.data() + at);
}

inline void Fyll4(QByteArray& b)
{
    while (b.size() % 4 != 0)
        b.append('\0');
}

inline QByteArray Utf16z(const QString& tekst)
{
    QByteArray b;
    for (const QChar c : tekst) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b + QByteArray(2, '\0');
}

// An icon image as a resource holds it: a 32-bit DIB (colours bottom-up, then an empty mask)
// or, when png is true, a PNG file.
inline QByteArray Ikonbilde(const QImage& bilde, bool png = false)
{
    if (png) {
        QByteArray data;
        QBuffer ut(&data);
        ut.open(QIODevice::WriteOnly);
        QImageWriter(&ut, "png").write(bilde);
        return data;
    }
    const QImage argb = bilde.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    const int h = argb.height();
    const int maskerad = ((w + 31) / 32) * 4;
    QByteArray data(40, '\0');
    Legg32(data, 0, 40);
    Legg32(data, 4, quint32(w));
    Legg32(data, 8, quint32(2 * h));
    Legg16(data, 12, 1);
    Legg16(data, 14, 32);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = argb.pixel(x, y);
            data.append(char(qBlue(p)));
            data.append(char(qGreen(p)));
            data.append(char(qRed(p)));
            data.append(char(qAlpha(p)));
        }
    data.append(QByteArray(maskerad * h, '\0'));
    return data;
}

// One block of version data: key, value, children.
inline QByteArray Versjonsblokk(const QString& nokkel, const QByteArray& verdi, quint16 verdiLengde,
                                bool tekst, const QList<QByteArray>& barn = {})
{
    QByteArray b(6, '\0');
    b += Utf16z(nokkel);
    Fyll4(b);
    b += verdi;
    for (const QByteArray& ett : barn) {
        Fyll4(b);
        b += ett;
    }
    Legg16(b, 0, quint16(b.size()));
    Legg16(b, 2, verdiLengde);
    Legg16(b, 4, tekst ? 1 : 0);
    return b;
}

struct Versjon {
    std::array<quint16, 4> fil{1, 0, 0, 0};
    // (language, code page) pairs of the translation list; none leaves the list out.
    QList<std::pair<quint16, quint16>> oversettelser{{0x0409, 0x04B0}};
    // The string tables by name ("040904B0"), each with its texts.
    QList<std::pair<QString, QList<std::pair<QString, QString>>>> tabeller;
};

inline QByteArray Versjonsressurs(const Versjon& v)
{
    QByteArray fast(52, '\0');
    Legg32(fast, 0, 0xFEEF04BDu);
    Legg32(fast, 4, 0x00010000u);
    Legg32(fast, 8, quint32(v.fil[0]) << 16 | v.fil[1]);
    Legg32(fast, 12, quint32(v.fil[2]) << 16 | v.fil[3]);
    QList<QByteArray> tabeller;
    for (const auto& [navn, tekster] : v.tabeller) {
        QList<QByteArray> strenger;
        for (const auto& [nokkel, tekst] : tekster)
            strenger.append(Versjonsblokk(nokkel, Utf16z(tekst), quint16(tekst.size() + 1), true));
        tabeller.append(Versjonsblokk(navn, {}, 0, true, strenger));
    }
    QList<QByteArray> barn{Versjonsblokk(QStringLiteral("StringFileInfo"), {}, 0, true, tabeller)};
    if (!v.oversettelser.isEmpty()) {
        QByteArray par;
        for (const auto& [sprak, kodeside] : v.oversettelser) {
            par.append(QByteArray(4, '\0'));
            Legg16(par, par.size() - 4, sprak);
            Legg16(par, par.size() - 2, kodeside);
        }
        barn.append(
            Versjonsblokk(QStringLiteral("VarFileInfo"), {}, 0, true,
                          {Versjonsblokk(QStringLiteral("Translation"), par, quint16(par.size()), false)}));
    }
    return Versjonsblokk(QStringLiteral("VS_VERSION_INFO"), fast, 52, false, barn);
}

// A program file with the given icon groups (each a list of images: its sizes) and version.
class PeFil {
public:
    // Adds an icon group; its images get the next free icon numbers.
    PeFil& Ikongruppe(const QList<QImage>& bilder, bool png = false)
    {
        QByteArray gruppe(6, '\0');
        Legg16(gruppe, 2, 1);
        Legg16(gruppe, 4, quint16(bilder.size()));
        for (const QImage& bilde : bilder) {
            const QByteArray data = Ikonbilde(bilde, png);
            const quint16 id = quint16(ikoner_.size() + 1);
            ikoner_.append({id, data});
            QByteArray e(14, '\0');
            e[0] = char(bilde.width() >= 256 ? 0 : bilde.width());
            e[1] = char(bilde.height() >= 256 ? 0 : bilde.height());
            Legg16(e, 4, 1);
            Legg16(e, 6, 32);
            Legg32(e, 8, quint32(data.size()));
            Legg16(e, 12, id);
            gruppe += e;
        }
        grupper_.append({quint16(grupper_.size() + 1), gruppe});
        return *this;
    }
    PeFil& Versjonsdata(const Versjon& v)
    {
        versjon_ = Versjonsressurs(v);
        return *this;
    }

    // The whole file: headers, section table and the resource section at Ressursrot.
    QByteArray Bygg() const
    {
        const QByteArray seksjon = Ressursseksjon();
        QByteArray fil(Ressursrot, '\0');
        fil[0] = 'M';
        fil[1] = 'Z';
        Legg32(fil, 0x3C, quint32(PeHode));
        fil.replace(PeHode, 4, QByteArray("PE\0\0", 4));
        const qsizetype coff = PeHode + 4;
        Legg16(fil, coff, 0x14C);
        Legg16(fil, coff + 2, 1);
        Legg16(fil, coff + 16, 224);
        const qsizetype valgfri = coff + 20;
        Legg16(fil, valgfri, 0x10B);
        Legg32(fil, valgfri + 92, 16);
        Legg32(fil, valgfri + 96 + 2 * 8, Ressursadresse);
        Legg32(fil, valgfri + 96 + 2 * 8 + 4, quint32(seksjon.size()));
        fil.replace(Seksjonstabell, 6, QByteArray(".rsrc\0", 6));
        Legg32(fil, Seksjonstabell + 8, quint32(seksjon.size()));
        Legg32(fil, Seksjonstabell + 12, Ressursadresse);
        Legg32(fil, Seksjonstabell + 16, quint32(seksjon.size()));
        Legg32(fil, Seksjonstabell + 20, quint32(Ressursrot));
        return fil + seksjon;
    }

private:
    using Ressurs = std::pair<quint16, QByteArray>;

    // The resource tree (types, names, one language each), then the data entries, then the data.
    QByteArray Ressursseksjon() const
    {
        QList<std::pair<quint32, QList<Ressurs>>> typer;
        if (!ikoner_.isEmpty())
            typer.append({3, ikoner_});
        if (!grupper_.isEmpty())
            typer.append({14, grupper_});
        if (versjon_)
            typer.append({16, {{1, *versjon_}}});
        qsizetype navn = 0;
        for (const auto& type : typer)
            navn += type.second.size();
        const qsizetype typekataloger = 16 + typer.size() * 8;
        qsizetype navnekatalog = typekataloger;
        qsizetype sprakkatalog = navnekatalog;
        for (const auto& type : typer)
            sprakkatalog += 16 + type.second.size() * 8;
        qsizetype dataoppforing = sprakkatalog + navn * 24;
        qsizetype data = dataoppforing + navn * 16;
        QByteArray s(data, '\0');
        Legg16(s, 14, quint16(typer.size()));
        for (qsizetype t = 0; t < typer.size(); ++t) {
            Legg32(s, 16 + t * 8, typer[t].first);
            Legg32(s, 16 + t * 8 + 4, 0x80000000u | quint32(navnekatalog));
            const QList<Ressurs>& ressurser = typer[t].second;
            Legg16(s, navnekatalog + 14, quint16(ressurser.size()));
            for (qsizetype n = 0; n < ressurser.size(); ++n) {
                Legg32(s, navnekatalog + 16 + n * 8, ressurser[n].first);
                Legg32(s, navnekatalog + 16 + n * 8 + 4, 0x80000000u | quint32(sprakkatalog));
                Legg16(s, sprakkatalog + 14, 1);
                Legg32(s, sprakkatalog + 16, 1033);
                Legg32(s, sprakkatalog + 20, quint32(dataoppforing));
                Fyll4(s);
                Legg32(s, dataoppforing, Ressursadresse + quint32(s.size()));
                Legg32(s, dataoppforing + 4, quint32(ressurser[n].second.size()));
                s += ressurser[n].second;
                sprakkatalog += 24;
                dataoppforing += 16;
            }
            navnekatalog += 16 + ressurser.size() * 8;
        }
        Fyll4(s);
        return s;
    }

    QList<Ressurs> ikoner_;
    QList<Ressurs> grupper_;
    std::optional<QByteArray> versjon_;
};

} // namespace pe_fixtures
