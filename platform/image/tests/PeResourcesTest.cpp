#include "platform/image/PeResources.h"

#include "platform/testing/PeFixtures.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

using namespace pe_fixtures;

QImage Farget(int storrelse, const QColor& farge)
{
    QImage bilde(storrelse, storrelse, QImage::Format_ARGB32);
    bilde.fill(farge);
    return bilde;
}

QColor Midten(const QImage& bilde)
{
    return bilde.pixelColor(bilde.width() / 2, bilde.height() / 2);
}

const QList<std::pair<QString, QString>> Tekster{
    {QStringLiteral("CompanyName"), QStringLiteral("Fjordlys AS")},
    {QStringLiteral("LegalCopyright"), QStringLiteral("© 2004 Fjordlys")},
    {QStringLiteral("FileDescription"), QStringLiteral("Bildeverktøy")},
};

// Two groups (red at 32 and blue at 16; green at 48 as a PNG) and a version resource.
QByteArray Programfil()
{
    Versjon versjon;
    versjon.fil = {2, 0, 0, 15};
    versjon.tabeller = {{QStringLiteral("040904B0"), Tekster}};
    return PeFil()
        .Ikongruppe({Farget(32, Qt::red), Farget(16, Qt::blue)})
        .Ikongruppe({Farget(48, Qt::green)}, true)
        .Versjonsdata(versjon)
        .Bygg();
}

} // namespace

TEST(PeResources, ReadsEachIconGroupAtTheSizeNearestTheOneAskedFor)
{
    const platform::PeResources fil(Programfil());
    ASSERT_EQ(fil.IconCount(), 2);
    const struct {
        int gruppe;
        int storrelse;
        QColor farge;
    } tilfeller[] = {
        {0, 32, Qt::red},  {0, 16, Qt::blue},  {0, 24, Qt::red},
        {0, 20, Qt::blue}, {1, 32, Qt::green}, {1, 16, Qt::green},
    };
    for (const auto& t : tilfeller) {
        const QImage ikon = fil.Icon(t.gruppe, t.storrelse);
        ASSERT_EQ(ikon.size(), QSize(t.storrelse, t.storrelse)) << t.gruppe << " " << t.storrelse;
        EXPECT_EQ(Midten(ikon), t.farge) << t.gruppe << " " << t.storrelse;
    }
    EXPECT_TRUE(fil.Icon(2, 32).isNull());
    EXPECT_TRUE(fil.Icon(-1, 32).isNull());
}

TEST(PeResources, ReadsTheFixedVersionAndTheTextsOfTheChosenTranslation)
{
    const platform::PeResources fil(Programfil());
    ASSERT_TRUE(fil.HasVersion());
    EXPECT_EQ(fil.FileVersion(), (std::array<quint16, 4>{2, 0, 0, 15}));
    EXPECT_EQ(fil.VersionString(QStringLiteral("CompanyName")), QStringLiteral("Fjordlys AS"));
    EXPECT_EQ(fil.VersionString(QStringLiteral("LegalCopyright")), QStringLiteral("© 2004 Fjordlys"));
    EXPECT_EQ(fil.VersionString(QStringLiteral("FileDescription")), QStringLiteral("Bildeverktøy"));
    EXPECT_EQ(fil.VersionString(QStringLiteral("Comments")), QString());

    // English (United States) is taken wherever it stands in the list; without it the last
    // translation; without a list the English table in Unicode.
    const QList<std::pair<QString, QString>> norsk{{QStringLiteral("CompanyName"), QStringLiteral("Norsk")}};
    const QList<std::pair<QString, QString>> engelsk{
        {QStringLiteral("CompanyName"), QStringLiteral("English")}};
    const QList<std::pair<QString, QString>> tysk{{QStringLiteral("CompanyName"), QStringLiteral("Deutsch")}};
    const struct {
        QList<std::pair<quint16, quint16>> oversettelser;
        const char* firma;
    } tilfeller[] = {
        {{{0x0414, 0x04E4}, {0x0409, 0x04B0}, {0x0407, 0x04E4}}, "English"},
        {{{0x0414, 0x04E4}, {0x0407, 0x04E4}}, "Deutsch"},
        {{}, "English"},
        // The list names a table the file does not hold: no text.
        {{{0x041D, 0x04E4}}, ""},
    };
    for (const auto& t : tilfeller) {
        Versjon versjon;
        versjon.oversettelser = t.oversettelser;
        versjon.tabeller = {{QStringLiteral("041404E4"), norsk},
                            {QStringLiteral("040904b0"), engelsk},
                            {QStringLiteral("040704E4"), tysk}};
        const platform::PeResources med(PeFil().Versjonsdata(versjon).Bygg());
        EXPECT_EQ(med.VersionString(QStringLiteral("CompanyName")), QString::fromUtf8(t.firma)) << t.firma;
        EXPECT_EQ(med.IconCount(), 0);
    }
}

TEST(PeResources, AFileThatIsNoProgramHasNoResources)
{
    for (const QByteArray& innhold : {QByteArray(),
                                      QByteArray("\x7f"
                                                 "ELF\x02\x01\x01"),
                                      QByteArray("MZ"), QByteArray(4096, 'M'), PeFil().Bygg()}) {
        const platform::PeResources fil(innhold);
        EXPECT_EQ(fil.IconCount(), 0);
        EXPECT_FALSE(fil.HasVersion());
        EXPECT_EQ(fil.VersionString(QStringLiteral("CompanyName")), QString());
        EXPECT_FALSE(fil.FileVersion().has_value());
    }
}

// A file cut anywhere reads no more than it holds, and never outside its bytes.
TEST(PeResources, ACutFileReadsWhatItHoldsAndNoMore)
{
    const QByteArray hel = Programfil();
    for (qsizetype lengde = 0; lengde < hel.size(); lengde += 3) {
        const platform::PeResources fil(hel.left(lengde));
        EXPECT_LE(fil.IconCount(), 2) << lengde;
        for (int i = 0; i < fil.IconCount(); ++i)
            fil.Icon(i, 32);
        fil.VersionString(QStringLiteral("CompanyName"));
        if (lengde <= Ressursrot) {
            EXPECT_EQ(fil.IconCount(), 0) << lengde;
            EXPECT_FALSE(fil.HasVersion()) << lengde;
        }
    }
}

TEST(PeResources, AFileThatLiesAboutAnOffsetOrSizeIsRefusedWhereItLies)
{
    const QByteArray hel = Programfil();
    // The group directory of the first group: reserved 0, type 1, two images.
    const qsizetype gruppe = hel.indexOf(QByteArray("\0\0\1\0\2\0", 6), Ressursrot);
    ASSERT_GT(gruppe, Ressursrot);
    const qsizetype versjon = hel.indexOf(Utf16z(QStringLiteral("VS_VERSION_INFO"))) - 6;
    ASSERT_GT(versjon, Ressursrot);
    const struct {
        const char* hva;
        qsizetype offset;
        int bredde;
        quint32 verdi;
        int ikoner;
        bool versjon;
    } tilfeller[] = {
        {"PE header far beyond the file", 0x3C, 4, 0xFFFFFFF0u, 0, false},
        {"PE header inside the DOS header", 0x3C, 4, 0x2, 0, false},
        {"65535 sections", PeHode + 6, 2, 0xFFFF, 0, false},
        {"an optional header larger than the file", PeHode + 20, 2, 0xFFFF, 0, false},
        {"resources at an address no section has", PeHode + 24 + 96 + 16, 4, 0x9000, 0, false},
        {"a section whose data lies beyond the file", Seksjonstabell + 20, 4, 0x7FFFFFF0u, 0, false},
        {"a section larger than the file", Seksjonstabell + 16, 4, 0x7FFFFFF0u, 2, true},
        {"a root directory of 65535 entries", Ressursrot + 14, 2, 0xFFFF, 0, false},
        {"a type pointing outside the table", Ressursrot + 20, 4, 0x8FFFFFF0u, 2, true},
        {"an icon group claiming 65535 images", gruppe + 4, 2, 0xFFFF, 2, true},
        {"an icon group of another type", gruppe + 2, 2, 2, 2, true},
        {"a version block longer than its resource", versjon, 2, 0xFFFF, 2, false},
        {"a version block shorter than its header", versjon, 2, 4, 2, false},
    };
    for (const auto& t : tilfeller) {
        QByteArray fil = hel;
        if (t.bredde == 2)
            Legg16(fil, t.offset, quint16(t.verdi));
        else
            Legg32(fil, t.offset, t.verdi);
        const platform::PeResources ressurser(fil);
        EXPECT_EQ(ressurser.IconCount(), t.ikoner) << t.hva;
        EXPECT_EQ(ressurser.HasVersion(), t.versjon) << t.hva;
        for (int i = 0; i < ressurser.IconCount(); ++i)
            ressurser.Icon(i, 32);
    }
}

TEST(PeResources, AnIconImageThatLiesAboutItsSizeIsNotDrawn)
{
    QByteArray fil = PeFil().Ikongruppe({Farget(32, Qt::red)}).Bygg();
    // The image's header: 40, then its width.
    const qsizetype bilde = fil.indexOf(QByteArray("\x28\0\0\0\x20\0\0\0", 8), Ressursrot);
    ASSERT_GT(bilde, Ressursrot);
    for (const quint32 bredde : {0u, 257u, 0x7FFFFFFFu}) {
        QByteArray loy = fil;
        Legg32(loy, bilde + 4, bredde);
        const platform::PeResources ressurser(loy);
        ASSERT_EQ(ressurser.IconCount(), 1);
        EXPECT_TRUE(ressurser.Icon(0, 32).isNull()) << bredde;
    }
    // Colours that need more bytes than the image holds.
    QByteArray dyp = fil;
    Legg32(dyp, bilde + 8, 2 * 200);
    EXPECT_TRUE(platform::PeResources(dyp).Icon(0, 32).isNull());
}
