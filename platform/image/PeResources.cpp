#include "platform/image/PeResources.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

// The resource types read here.
constexpr quint32 RtIcon = 3;
constexpr quint32 RtGroupIcon = 14;
constexpr quint32 RtVersion = 16;
constexpr quint32 Underkatalog = 0x80000000u;
constexpr qsizetype KatalogLengde = 16;
constexpr qsizetype OppforingLengde = 8;
constexpr qsizetype DataoppforingLengde = 16;
constexpr qsizetype SeksjonLengde = 40;
constexpr qsizetype GruppeoppforingLengde = 14;
constexpr quint32 FastSignatur = 0xFEEF04BDu;
constexpr int StorsteIkon = 256;
// A key of the version data is a short name; a longer one is not read as a key.
constexpr qsizetype LengsteNokkel = 64;
// More images than this in all icon groups together is no real file but one whose groups
// point at the same data over and over: it is refused rather than read for ever.
constexpr qsizetype FlestIkonbilder = 1 << 16;

// A read outside the bytes or a value that breaks the format: the piece being read is left out.
struct Misdannet {};

class PeBytes {
public:
    explicit PeBytes(const QByteArray& b) : b_(b) {}

    qsizetype size() const { return b_.size(); }
    // Whether [start, start + lengde) lies inside the bytes.
    bool Inni(qsizetype start, qsizetype lengde) const
    {
        return start >= 0 && lengde >= 0 && start <= b_.size() && lengde <= b_.size() - start;
    }
    void Krev(qsizetype start, qsizetype lengde) const
    {
        if (!Inni(start, lengde))
            throw Misdannet{};
    }
    quint8 u8(qsizetype at) const
    {
        Krev(at, 1);
        return quint8(b_[at]);
    }
    quint16 u16(qsizetype at) const
    {
        Krev(at, 2);
        return qFromLittleEndian<quint16>(b_.constData() + at);
    }
    quint32 u32(qsizetype at) const
    {
        Krev(at, 4);
        return qFromLittleEndian<quint32>(b_.constData() + at);
    }
    QByteArray Del(qsizetype start, qsizetype lengde) const
    {
        Krev(start, lengde);
        return b_.mid(start, lengde);
    }

private:
    const QByteArray& b_;
};

struct Seksjon {
    quint32 adresse = 0;
    quint32 raLengde = 0;
    quint32 raStart = 0;
};

// The file offsets of the image's virtual addresses, through its section table.
class Adressekart {
public:
    Adressekart(const PeBytes& b, const QList<Seksjon>& seksjoner) : b_(b), seksjoner_(seksjoner) {}

    // The bytes from the address to the end of its section's data in the file.
    std::pair<qsizetype, qsizetype> Resten(quint32 rva) const
    {
        for (const Seksjon& s : seksjoner_) {
            if (rva < s.adresse || quint64(rva) - s.adresse >= s.raLengde)
                continue;
            const qsizetype start = qsizetype(s.raStart) + qsizetype(rva - s.adresse);
            const qsizetype slutt =
                std::min<qsizetype>(qsizetype(s.raStart) + qsizetype(s.raLengde), b_.size());
            if (start >= slutt)
                break;
            return {start, slutt - start};
        }
        throw Misdannet{};
    }

    // The piece of lengde bytes at the address; it must lie within one section's data.
    std::pair<qsizetype, qsizetype> Del(quint32 rva, quint32 lengde) const
    {
        const auto [start, tilgjengelig] = Resten(rva);
        if (qsizetype(lengde) > tilgjengelig)
            throw Misdannet{};
        return {start, qsizetype(lengde)};
    }

private:
    const PeBytes& b_;
    const QList<Seksjon>& seksjoner_;
};

// The headers of a PE file up to its section table; the resource table's address and size.
struct Hoder {
    QList<Seksjon> seksjoner;
    quint32 ressursAdresse = 0;
    quint32 ressursLengde = 0;
};

Hoder LesHoder(const PeBytes& b)
{
    if (b.u16(0) != 0x5A4D) // "MZ"
        throw Misdannet{};
    const qsizetype pe = qsizetype(b.u32(0x3C));
    if (b.u32(pe) != 0x00004550) // "PE\0\0"
        throw Misdannet{};
    const qsizetype coff = pe + 4;
    const int antallSeksjoner = b.u16(coff + 2);
    const qsizetype valgfriLengde = b.u16(coff + 16);
    const qsizetype valgfri = coff + 20;
    b.Krev(valgfri, valgfriLengde);
    const quint16 magi = b.u16(valgfri);
    qsizetype kataloger = 0;
    qsizetype antallKataloger = 0;
    if (magi == 0x10B) {
        antallKataloger = b.u32(valgfri + 92);
        kataloger = valgfri + 96;
    } else if (magi == 0x20B) {
        antallKataloger = b.u32(valgfri + 108);
        kataloger = valgfri + 112;
    } else {
        throw Misdannet{};
    }
    // The resource table is the third data directory, inside the optional header.
    constexpr int Ressurskatalog = 2;
    if (antallKataloger <= Ressurskatalog || kataloger + (Ressurskatalog + 1) * 8 > valgfri + valgfriLengde)
        throw Misdannet{};
    Hoder h;
    h.ressursAdresse = b.u32(kataloger + Ressurskatalog * 8);
    h.ressursLengde = b.u32(kataloger + Ressurskatalog * 8 + 4);
    const qsizetype tabell = valgfri + valgfriLengde;
    b.Krev(tabell, qsizetype(antallSeksjoner) * SeksjonLengde);
    h.seksjoner.reserve(antallSeksjoner);
    for (int i = 0; i < antallSeksjoner; ++i) {
        const qsizetype s = tabell + i * SeksjonLengde;
        h.seksjoner.append({b.u32(s + 12), b.u32(s + 16), b.u32(s + 20)});
    }
    return h;
}

// One entry of a resource directory.
struct Oppforing {
    quint32 id = 0;
    bool navngitt = false;
    quint32 mal = 0;
    bool katalog = false;
};

// The resource tree, read from its root within the bytes the section gives it.
class Ressurstre {
public:
    Ressurstre(const PeBytes& b, qsizetype rot, qsizetype lengde) : b_(b), rot_(rot), lengde_(lengde) {}

    QList<Oppforing> Katalog(quint32 offset) const
    {
        Krev(offset, KatalogLengde);
        const qsizetype start = rot_ + qsizetype(offset);
        const qsizetype antall = qsizetype(b_.u16(start + 12)) + b_.u16(start + 14);
        Krev(offset + KatalogLengde, antall * OppforingLengde);
        QList<Oppforing> oppforinger;
        oppforinger.reserve(antall);
        for (qsizetype i = 0; i < antall; ++i) {
            const qsizetype o = start + KatalogLengde + i * OppforingLengde;
            const quint32 navn = b_.u32(o);
            const quint32 mal = b_.u32(o + 4);
            oppforinger.append({navn & ~Underkatalog, (navn & Underkatalog) != 0, mal & ~Underkatalog,
                                (mal & Underkatalog) != 0});
        }
        return oppforinger;
    }

    // The data entry a name leads to: its first language, which must be a data entry.
    std::pair<quint32, quint32> Data(const Oppforing& navn) const
    {
        if (!navn.katalog)
            throw Misdannet{};
        Krev(navn.mal, KatalogLengde + OppforingLengde);
        const qsizetype katalog = rot_ + qsizetype(navn.mal);
        if (b_.u16(katalog + 12) + b_.u16(katalog + 14) == 0)
            throw Misdannet{};
        const quint32 sprak = b_.u32(katalog + KatalogLengde + 4);
        if ((sprak & Underkatalog) != 0)
            throw Misdannet{};
        Krev(sprak, DataoppforingLengde);
        const qsizetype d = rot_ + qsizetype(sprak);
        return {b_.u32(d), b_.u32(d + 4)};
    }

private:
    void Krev(quint64 offset, qsizetype lengde) const
    {
        if (offset > quint64(lengde_) || lengde > lengde_ - qsizetype(offset))
            throw Misdannet{};
    }

    const PeBytes& b_;
    qsizetype rot_;
    qsizetype lengde_;
};

qsizetype Juster4(qsizetype at)
{
    return (at + 3) & ~qsizetype(3);
}

// A UTF-16 text of at most `lengde` bytes from `start`, up to its first NUL.
QString Utf16(const QByteArray& bytes, qsizetype start, qsizetype lengde)
{
    QString tekst;
    for (qsizetype at = start; at + 1 < start + lengde; at += 2) {
        const char16_t tegn = qFromLittleEndian<quint16>(bytes.constData() + at);
        if (tegn == 0)
            break;
        tekst.append(QChar(tegn));
    }
    return tekst;
}

// One block of the version data: its key, its value and where its children lie.
struct Blokk {
    QString nokkel;
    qsizetype verdi = 0;
    qsizetype verdiLengde = 0;
    qsizetype barn = 0;
    qsizetype slutt = 0;
    bool tekst = false;
};

Blokk LesBlokk(const PeBytes& b, const QByteArray& bytes, qsizetype at, qsizetype grense)
{
    const qsizetype lengde = b.u16(at);
    if (lengde < 6 || lengde > grense - at)
        throw Misdannet{};
    Blokk blokk;
    blokk.slutt = at + lengde;
    qsizetype p = at + 6;
    while (true) {
        if (p + 2 > blokk.slutt || p - at - 6 > LengsteNokkel * 2)
            throw Misdannet{};
        if (b.u16(p) == 0)
            break;
        p += 2;
    }
    blokk.nokkel = Utf16(bytes, at + 6, p - at - 6);
    blokk.tekst = b.u16(at + 4) == 1;
    const qsizetype verdiLengde = qsizetype(b.u16(at + 2)) * (blokk.tekst ? 2 : 1);
    blokk.verdi = std::min(Juster4(p + 2), blokk.slutt);
    // A text's length is often given wrongly: it ends where its block ends at the latest.
    blokk.verdiLengde = std::min(verdiLengde, blokk.slutt - blokk.verdi);
    if (!blokk.tekst && blokk.verdiLengde != verdiLengde)
        throw Misdannet{};
    blokk.barn = std::min(Juster4(blokk.verdi + blokk.verdiLengde), blokk.slutt);
    return blokk;
}

// The children of a block, each read whole; one that breaks its parent's bounds ends the list.
QList<Blokk> Barn(const PeBytes& b, const QByteArray& bytes, const Blokk& forelder)
{
    QList<Blokk> barn;
    qsizetype at = forelder.barn;
    try {
        while (at + 6 <= forelder.slutt) {
            Blokk blokk = LesBlokk(b, bytes, at, forelder.slutt);
            at = Juster4(blokk.slutt);
            barn.append(std::move(blokk));
        }
    } catch (const Misdannet&) {
    }
    return barn;
}

// An icon image as the resource holds it (a PNG, or a DIB of colours and mask) decoded.
QImage DekodIkon(const QByteArray& data)
{
    const PeBytes b(data);
    if (data.startsWith("\x89PNG\r\n\x1a\n")) {
        // The header's size is checked first, so the decoder never makes a picture of any size
        // the file cares to name.
        const quint32 bredde = qFromBigEndian<quint32>(b.Del(16, 4).constData());
        const quint32 hoyde = qFromBigEndian<quint32>(b.Del(20, 4).constData());
        if (bredde < 1 || bredde > StorsteIkon || hoyde < 1 || hoyde > StorsteIkon)
            throw Misdannet{};
        return QImage::fromData(data, "PNG");
    }
    if (b.u32(0) != 40)
        throw Misdannet{};
    const qint32 bredde = qint32(b.u32(4));
    const qint32 hoyde = qint32(b.u32(8)) / 2;
    const int dybde = b.u16(14);
    const quint32 farger = b.u32(32);
    if (bredde < 1 || bredde > StorsteIkon || hoyde < 1 || hoyde > StorsteIkon || b.u16(12) != 1 ||
        b.u32(16) != 0 || farger > 256)
        throw Misdannet{};
    if (dybde != 1 && dybde != 4 && dybde != 8 && dybde != 16 && dybde != 24 && dybde != 32)
        throw Misdannet{};
    const qsizetype palett = dybde <= 8 ? (farger != 0 ? farger : 1u << dybde) : 0;
    const qsizetype fargerad = ((qsizetype(bredde) * dybde + 31) / 32) * 4;
    const qsizetype maskerad = ((qsizetype(bredde) + 31) / 32) * 4;
    b.Krev(0, 40 + palett * 4 + (fargerad + maskerad) * hoyde);
    // Qt reads the image as the only picture of an icon file.
    QByteArray fil(22, '\0');
    qToLittleEndian<quint16>(1, fil.data() + 2);
    qToLittleEndian<quint16>(1, fil.data() + 4);
    fil[6] = char(bredde == StorsteIkon ? 0 : bredde);
    fil[7] = char(hoyde == StorsteIkon ? 0 : hoyde);
    fil[8] = char(dybde < 8 ? 1 << dybde : 0);
    qToLittleEndian<quint16>(1, fil.data() + 10);
    qToLittleEndian<quint16>(quint16(dybde), fil.data() + 12);
    qToLittleEndian<quint32>(quint32(data.size()), fil.data() + 14);
    qToLittleEndian<quint32>(22, fil.data() + 18);
    fil += data;
    QBuffer kilde(&fil);
    kilde.open(QIODevice::ReadOnly);
    QImageReader leser(&kilde, "ico");
    return leser.read();
}

} // namespace

PeResources::PeResources(const QByteArray& bytes) : bytes_(bytes)
{
    try {
        LesRessurser();
    } catch (const Misdannet&) {
        grupper_.clear();
        versjon_.reset();
    }
}

void PeResources::LesRessurser()
{
    const PeBytes b(bytes_);
    const Hoder hoder = LesHoder(b);
    const Adressekart kart(b, hoder.seksjoner);
    const auto [rot, tilgjengelig] = kart.Resten(hoder.ressursAdresse);
    const Ressurstre tre(b, rot, std::min<qsizetype>(tilgjengelig, qsizetype(hoder.ressursLengde)));
    QHash<quint32, Bit> ikoner;
    QList<Bit> grupper;
    QList<quint32> lest;
    for (const Oppforing& type : tre.Katalog(0)) {
        if (type.navngitt || !type.katalog ||
            (type.id != RtIcon && type.id != RtGroupIcon && type.id != RtVersion) || lest.contains(type.id))
            continue;
        lest.append(type.id);
        QList<Oppforing> navneliste;
        try {
            navneliste = tre.Katalog(type.mal);
        } catch (const Misdannet&) {
            // A type whose directory cannot be read is left out; the others still count.
        }
        for (const Oppforing& navn : std::as_const(navneliste)) {
            try {
                const auto [rva, lengde] = tre.Data(navn);
                const auto [start, len] = kart.Del(rva, lengde);
                const Bit data{start, len};
                if (type.id == RtIcon && !navn.navngitt && !ikoner.contains(navn.id))
                    ikoner.insert(navn.id, data);
                else if (type.id == RtGroupIcon)
                    grupper.append(data);
                else if (type.id == RtVersion && !versjon_)
                    LesVersjon(data);
            } catch (const Misdannet&) {
                // A resource that cannot be read is left out; the others still count.
            }
        }
    }
    qsizetype bilderIAlt = 0;
    for (const Bit& gruppe : std::as_const(grupper)) {
        QList<Ikonbilde> bilder;
        if (b.u16(gruppe.start) == 0 && b.u16(gruppe.start + 2) == 1) {
            const qsizetype antall = b.u16(gruppe.start + 4);
            bilderIAlt += antall;
            if (bilderIAlt > FlestIkonbilder)
                throw Misdannet{};
            // A group that claims more entries than its data holds reads those it holds.
            const qsizetype holder = std::min(antall, (gruppe.lengde - 6) / GruppeoppforingLengde);
            for (qsizetype i = 0; i < holder; ++i) {
                const qsizetype e = gruppe.start + 6 + i * GruppeoppforingLengde;
                const auto bilde = ikoner.constFind(b.u16(e + 12));
                if (bilde == ikoner.cend())
                    continue;
                const int storrelse = b.u8(e) == 0 ? StorsteIkon : b.u8(e);
                bilder.append({storrelse, b.u16(e + 6), *bilde});
            }
        }
        grupper_.append(bilder);
    }
}

void PeResources::LesVersjon(Bit data)
{
    const PeBytes b(bytes_);
    const Blokk rot = LesBlokk(b, bytes_, data.start, data.start + data.lengde);
    if (rot.nokkel != QStringLiteral("VS_VERSION_INFO"))
        throw Misdannet{};
    Versjon versjon;
    if (rot.verdiLengde >= 52 && b.u32(rot.verdi) == FastSignatur) {
        const quint32 hoy = b.u32(rot.verdi + 8);
        const quint32 lav = b.u32(rot.verdi + 12);
        versjon.fast =
            std::array<quint16, 4>{quint16(hoy >> 16), quint16(hoy), quint16(lav >> 16), quint16(lav)};
    }
    for (const Blokk& info : Barn(b, bytes_, rot)) {
        if (info.nokkel == QStringLiteral("StringFileInfo")) {
            for (const Blokk& tabell : Barn(b, bytes_, info)) {
                QList<std::pair<QString, QString>> tekster;
                for (const Blokk& tekst : Barn(b, bytes_, tabell))
                    tekster.append({tekst.nokkel, Utf16(bytes_, tekst.verdi, tekst.verdiLengde)});
                versjon.tabeller.append({tabell.nokkel.toUpper(), tekster});
            }
        } else if (info.nokkel == QStringLiteral("VarFileInfo")) {
            for (const Blokk& var : Barn(b, bytes_, info)) {
                if (var.nokkel != QStringLiteral("Translation"))
                    continue;
                for (qsizetype at = var.verdi; at + 4 <= var.verdi + var.verdiLengde; at += 4)
                    versjon.oversettelser.append({b.u16(at), b.u16(at + 2)});
            }
        }
    }
    versjon_ = std::move(versjon);
}

QImage PeResources::Icon(int i, int storrelse) const
{
    if (i < 0 || i >= grupper_.size() || grupper_[i].isEmpty())
        return {};
    const QList<Ikonbilde>& bilder = grupper_[i];
    const auto narmere = [storrelse](const Ikonbilde& a, const Ikonbilde& b) {
        const int avstandA = std::abs(a.storrelse - storrelse);
        const int avstandB = std::abs(b.storrelse - storrelse);
        if (avstandA != avstandB)
            return avstandA < avstandB;
        if (a.storrelse != b.storrelse)
            return a.storrelse > b.storrelse;
        return a.dybde > b.dybde;
    };
    const Ikonbilde& valgt = *std::min_element(bilder.cbegin(), bilder.cend(), narmere);
    QImage bilde;
    try {
        bilde = DekodIkon(bytes_.mid(valgt.data.start, valgt.data.lengde));
    } catch (const Misdannet&) {
        return {};
    }
    if (bilde.isNull())
        return {};
    return bilde.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(storrelse, storrelse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::optional<std::array<quint16, 4>> PeResources::FileVersion() const
{
    return versjon_ ? versjon_->fast : std::nullopt;
}

QString PeResources::VersionString(const QString& navn) const
{
    if (!versjon_)
        return {};
    constexpr quint16 EngelskUsa = 1033;
    std::pair<quint16, quint16> valgt{EngelskUsa, 1200};
    if (!versjon_->oversettelser.isEmpty()) {
        valgt = versjon_->oversettelser.last();
        for (const auto& oversettelse : versjon_->oversettelser)
            if (oversettelse.first == EngelskUsa) {
                valgt = oversettelse;
                break;
            }
    }
    const QString tabellnavn = QStringLiteral("%1%2")
                                   .arg(valgt.first, 4, 16, QChar(u'0'))
                                   .arg(valgt.second, 4, 16, QChar(u'0'))
                                   .toUpper();
    for (const auto& [tabell, tekster] : versjon_->tabeller) {
        if (tabell != tabellnavn)
            continue;
        for (const auto& [nokkel, tekst] : tekster)
            if (nokkel == navn)
                return tekst;
    }
    return {};
}

} // namespace platform
