/*
 * Checks the ordering of picture paths by name, size, modification time, type, attributes and
 * exposure time, using real files under a temporary home. The fixture's helpers write the
 * pictures, put EXIF fields in them where a test asks for it and set their times; the tests then
 * hand the paths to Sorter and compare the list that comes back. Times and modes are set after
 * writing and before sorting, since the order is taken from the files. The key test needs no
 * files.
 */
#include "brisna/overview/OversiktSortering.h"

#include "brisna/core/Tilstand.h"
#include "brisna/image/tests/ExifFixtures.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/TempHome.h"

#include <QDateTime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace sortering = brisna::oversiktsortering;
using namespace image_fixtures;

class OversiktSorteringTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        // This override replaces the base set-up, so the temporary home is prepared only because
        // it is called here. Each test gets a new fixture object, but state held by the program
        // outlives it, hence the reset.
        TempHome::SetUp();
        brisna::TilstandNullstill();
    }

    // A picture under a name given as bytes (not always UTF-8).
    QString Bilde(const QByteArray& navn, const QByteArray& innhold) const
    {
        // Names enter as bytes and are decoded here, so that a name such as b, E5, t can be tested
        // although it is not valid UTF-8.
        return writeFile(QStringLiteral("bilder/") + platform::DecodeFileName(navn), innhold);
    }

    static void SettEndret(const QString& sti, const QDateTime& tid)
    {
        const timespec t{tid.toSecsSinceEpoch(), 0};
        const timespec tider[2] = {t, t};
        // The same whole second is set as access and modification time. A failed assertion leaves
        // this helper only; the calling test goes on.
        ASSERT_EQ(::utimensat(AT_FDCWD, platform::EncodeFileName(sti).constData(), tider, 0), 0);
    }

    // A JPEG whose EXIF block holds the fields of its Exif directory, or none without them.
    static QByteArray Jpeg(const QList<exif_fixtures::Felt>& exif = {},
                           const QList<exif_fixtures::Felt>& ifd0 = {})
    {
        const QByteArray ekte = Encoded(Quarters(16, 12), "jpg");
        // Fields in either list are enough to get an EXIF block, so a picture can have EXIF data
        // and still lack an exposure time.
        if (exif.isEmpty() && ifd0.isEmpty())
            return ekte;
        const exif_fixtures::Blokk blokk(true);
        return exif_fixtures::Blokk::jpeg(blokk.exif(ifd0, exif), ekte);
    }

    static exif_fixtures::Felt Tatt(const QByteArray& tid)
    {
        return exif_fixtures::Blokk(true).ascii(36867, tid);
    }

    // The names, in the order of the paths.
    static QStringList Navn(const QStringList& stier)
    {
        QStringList navn;
        // A path without a slash gives -1 + 1 = 0 and is kept whole.
        for (const QString& sti : stier)
            navn << platform::EncodeFileName(sti.mid(sti.lastIndexOf(u'/') + 1));
        return navn;
    }
};

TEST_F(OversiktSorteringTest, ExposureKeysPutUndatedPicturesFirstAndTheRestInTimeOrder)
{
    // The colons of the date become periods and the space before the time is doubled, while the
    // time keeps its colons. An empty key sorts before a single space, and both sort before a
    // digit.
    const struct {
        const char* svar;
        const char* nokkel;
    } tilfeller[] = {
        {"-1", " "},
        {"", ""},
        {"2004:05:06 07:08:09", "2004.05.06  07:08:09"},
        {"ukjent:tid:her", "ukjent.tid.her"},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(sortering::Eksponeringsnokkel(QString::fromUtf8(t.svar)), QString::fromUtf8(t.nokkel))
            << t.svar;
}

// Each column sorts by what it shows: names in the user's alphabet, sizes and dates by their
// value (9 KB before 10 KB), types and attributes by their text. A name that is not UTF-8
// takes its place like any other.
TEST_F(OversiktSorteringTest, EachColumnOrdersTheListAscendingAndDescending)
{
    const QByteArray png = Encoded(Quarters(16, 12), "png");
    // Zero bytes are added behind the picture, leaving its header in place. The wanted size must
    // be no less than the picture's own, or the file will not come out at that length.
    const auto fyll = [](const QByteArray& bilde, int storrelse) {
        return bilde + QByteArray(storrelse - bilde.size(), '\0');
    };
    // Sorted as text, the sizes 10, 100, 20 and 9 would come in that order; by value it is 9, 10,
    // 20, 100.
    const QString a = Bilde("alfa.png", fyll(png, 10 * 1024));
    // The capital B comes before a small a in byte order, so expecting alfa first shows that case
    // does not decide.
    const QString b = Bilde("Beta.png", fyll(png, 9 * 1024));
    const QString ae = Bilde("\xc3\xa6rfugl.png", fyll(png, 100 * 1024));
    const QString latin = Bilde("b\xe5t.png", fyll(png, 20 * 1024));
    const QString bmp = Bilde("kart.bmp", Encoded(Quarters(16, 12), "bmp"));
    const QString jpg = Bilde("foto.jpg", Jpeg());
    const QDateTime start(QDate(2020, 1, 1), QTime(12, 0));
    SettEndret(ae, start);
    SettEndret(latin, start.addDays(1));
    SettEndret(b, start.addDays(2));
    SettEndret(a, start.addDays(3));

    const QString skjult = Bilde(".skjult.png", png);
    const QString skrivebeskyttet = Bilde("last.png", png);
    const QString vanlig = Bilde("vanlig.png", png);
    ASSERT_EQ(::chmod(platform::EncodeFileName(skrivebeskyttet).constData(), 0444), 0);

    // No input list is already in its ascending order, so returning it untouched fails every row.
    const struct {
        const char* hva;
        int kolonne;
        QStringList liste;
        QStringList stigende;
    } tilfeller[] = {
        {"navn", sortering::Filnavn, {ae, b, a}, {a, b, ae}},
        {"størrelse", sortering::Filstorrelse, {ae, a, latin, b}, {b, a, latin, ae}},
        {"endret", sortering::SistEndret, {a, b, latin, ae}, {ae, latin, b, a}},
        {"type", sortering::Bildetype, {a, jpg, bmp}, {bmp, jpg, a}},
        {"attributt",
         sortering::Attributt,
         {skrivebeskyttet, skjult, vanlig},
         {vanlig, skjult, skrivebeskyttet}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        EXPECT_EQ(Navn(sortering::Sorter(t.liste, t.kolonne, sortering::Stigende)), Navn(t.stigende));
        // Mirroring the ascending list is a valid expectation because the files in a row differ in
        // the column sorted by. A new row with ties would leave their order open.
        QStringList synkende(t.stigende.rbegin(), t.stigende.rend());
        EXPECT_EQ(Navn(sortering::Sorter(t.liste, t.kolonne, sortering::Synkende)), Navn(synkende));
    }
    // The name that is not UTF-8 keeps its bytes and its place among the others.
    const QStringList alle = sortering::Sorter({latin, ae, a}, sortering::Filnavn, sortering::Stigende);
    ASSERT_EQ(alle.size(), 3);
    EXPECT_TRUE(alle.contains(latin));
    EXPECT_LT(alle.indexOf(a), alle.indexOf(ae));
}

TEST_F(OversiktSorteringTest, ByExposureTimeUndatedPicturesComeFirstThenTheOldest)
{
    const QString ny = Bilde("ny.jpg", Jpeg({Tatt("2021:03:04 05:06:07")}));
    const QString gammel = Bilde("gammel.jpg", Jpeg({Tatt("1999:12:31 23:59:59")}));
    const QString midt = Bilde("m\xf8te.jpg", Jpeg({Tatt("2010:06:15 12:00:00")}));
    const QString utenExif = Bilde("uten.jpg", Jpeg());
    // This picture has an EXIF block without an exposure time, unlike uten.jpg, which has no block
    // added.
    const QString utenTid = Bilde("utentid.jpg", Jpeg({}, {exif_fixtures::Blokk(true).ascii(271, "Canon")}));
    const QStringList liste{ny, utenExif, midt, utenTid, gammel};

    const QStringList stigende =
        sortering::Sorter(liste, sortering::Eksponeringstidspunkt, sortering::Stigende);
    // The two undated pictures have a fixed order too: utentid.jpg comes first although the input
    // lists it after uten.jpg.
    EXPECT_EQ(Navn(stigende), Navn({utenTid, utenExif, gammel, midt, ny}));
    const QStringList synkende =
        sortering::Sorter(liste, sortering::Eksponeringstidspunkt, sortering::Synkende);
    EXPECT_EQ(Navn(synkende), Navn({ny, midt, gammel, utenExif, utenTid}));
}

TEST_F(OversiktSorteringTest, AFileThatIsGoneDropsOutOfTheOrder)
{
    const QByteArray png = Encoded(Quarters(16, 12), "png");
    const QString a = Bilde("a.png", png);
    const QString borte = Bilde("b\xf8rte.png", png);
    const QString c = Bilde("c.png", png);
    // The path stays in the lists below after its file is removed, as when a picture disappears
    // between listing and sorting.
    platform::RemoveFile(borte);
    for (int kolonne : {int(sortering::Filnavn), int(sortering::Eksponeringstidspunkt)}) {
        SCOPED_TRACE(kolonne);
        // Only the count is checked, because a.png and c.png have identical contents and exposure
        // time cannot tell them apart. The order is checked by name below.
        EXPECT_EQ(sortering::Sorter({c, borte, a}, kolonne, sortering::Synkende).size(), 2);
    }
    EXPECT_EQ(sortering::Sorter({c, borte, a}, sortering::Filnavn, sortering::Stigende), QStringList({a, c}));
}

} // namespace
