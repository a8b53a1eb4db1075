/*
 * Checks the tooltip text of a picture file line by line, and the padding of the tooltip's title.
 * A test builds file content in memory, writes it under the fixture's home with Fil and passes the
 * path to OversiktTooltipTekst. Linjer then cuts the answer at '#', and the pieces are compared
 * with lines built by Linje or with patterns where the file's date or size varies. Three layouts
 * are covered: a picture without EXIF data, one with it, and the short form for content that no
 * decoder reads.
 */
#include "brisna/overview/OversiktTooltip.h"

#include "brisna/core/Tilstand.h"
#include "brisna/image/tests/ExifFixtures.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/TempHome.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace oversikt_tooltip_test {

namespace {

using namespace image_fixtures;

const QString Slettet = QStringLiteral("**** slettet/flyttet ****");

// The blanks are given per label because the lines share no common column: "Pikselstørrelse:" has
// 16 characters and 5 blanks, "DPI:" has 4 and 24. Both counts must match the tooltip exactly.
QString Linje(const char* etikett, int blanke, const QString& verdi)
{
    return QString::fromUtf8(etikett) + QString(blanke, u' ') + verdi;
}

// The labels of lines that only a picture with EXIF data shows.
const QStringList Exifetiketter{QStringLiteral("Kamera:"),     QStringLiteral("Eksponert:"),
                                QStringLiteral("Blender:"),    QStringLiteral("Lukkertid:"),
                                QStringLiteral("Brennvidde:"), QStringLiteral("ISO:"),
                                QStringLiteral("Blitz:")};

class OversiktTooltipTest : public testing_support::TempHome {
protected:
    // The base sets up first, so the reset before each test runs with the test's home already in
    // place.
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
    }

    // Takes the name as raw bytes, since names such as "b\xe5t.jpg" are not valid UTF-8;
    // DecodeFileName turns them into the path text that the tooltip is asked with.
    QString Fil(const QByteArray& navn, const QByteArray& innhold) const
    {
        return writeFile(QStringLiteral("bilder/") + platform::DecodeFileName(navn), innhold);
    }

    static QByteArray MedExif(const QList<exif_fixtures::Felt>& ifd0, const QList<exif_fixtures::Felt>& exif)
    {
        return exif_fixtures::Blokk::jpeg(exif_fixtures::Blokk(true).exif(ifd0, exif),
                                          Encoded(Quarters(40, 30), "jpg"));
    }

    // Empty pieces are kept, so "##" gives an empty line and a closing '#' an empty last one. A
    // '\n' does not split and stays inside its piece.
    static QStringList Linjer(const QString& tekst) { return tekst.split(u'#'); }
};

// The long form of the date: day, month and year in digits, seconds, and ten closing blanks that
// belong to the line.
const QRegularExpression
    Endretlinje(QStringLiteral("^Sist endret: {11}\\d\\d\\.\\d\\d\\.\\d{4}  \\d\\d:\\d\\d:\\d\\d {10}$"));

TEST_F(OversiktTooltipTest, APictureTellsItsSizesItsResolutionAndItsDepthInLinesOfFixedLabels)
{
    const QByteArray xmp = Xmp("<exif:PixelXDimension>3000</exif:PixelXDimension>\n"
                               "<exif:PixelYDimension>2000</exif:PixelYDimension>\n"
                               "<tiff:XResolution>72/1</tiff:XResolution>");
    // Print sizes are pixels / DPI * 2.54: 40 pixels at 150 DPI give 0.677, shown as 0,68, and
    // 3000 at 72 give 105,83. The scan has no resolution, so it has neither a print size nor a DPI
    // line.
    const struct {
        const char* navn;
        QByteArray innhold;
        QStringList bildelinjer;
    } tilfeller[] = {
        {"skjerm.png",
         Encoded(WithDpi(Quarters(40, 30), 150), "png"),
         {Linje("Pikselstørrelse:", 5, "40 x 30"), Linje("Utskriftstørrelse:", 2, "0,68 x 0,51 cm."),
          Linje("DPI:", 24, "150")}},
        // No decoder of the GDI+ kinds reads a Photoshop file: its XMP text tells the sizes.
        {"lag.psd",
         Psd(Quarters(8, 8), xmp),
         {Linje("Pikselstørrelse:", 5, "3000 x 2000"), Linje("Utskriftstørrelse:", 2, "105,83 x 70,56 cm."),
          Linje("DPI:", 24, "72")}},
        // FreeImage reads the scan: size and colour depth, no resolution.
        {"skann.pcx",
         Pcx(Quarters(12, 8)),
         {Linje("Pikselstørrelse:", 5, "12 x 8"), Linje("Fargedybde:", 9, "24 bit")}},
        {"b\xe5t.jpg",
         Encoded(WithDpi(Quarters(40, 30), 96), "jpg"),
         {Linje("Pikselstørrelse:", 5, "40 x 30"), Linje("Utskriftstørrelse:", 2, "1,06 x 0,79 cm."),
          Linje("DPI:", 24, "96")}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        const QString sti = Fil(t.navn, t.innhold);
        const QStringList linjer = Linjer(brisna::OversiktTooltipTekst(sti, QString()));
        // Date, empty line and file size come first, then the picture lines and a closing empty
        // one: 7 for the PNG, 6 for the PCX. A wrong count ends the test before the indexing
        // below.
        ASSERT_EQ(linjer.size(), 3 + t.bildelinjer.size() + 1) << linjer.join(u'|').toStdString();
        EXPECT_TRUE(Endretlinje.match(linjer[0]).hasMatch()) << linjer[0].toStdString();
        EXPECT_EQ(linjer[1], QString());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Filstørrelse: {11}\\d+,\\d\\d KB$"))
                        .match(linjer[2])
                        .hasMatch())
            << linjer[2].toStdString();
        EXPECT_EQ(linjer.mid(3, t.bildelinjer.size()), t.bildelinjer);
        // Without EXIF data the text ends in the empty line, with no EXIF label at all.
        EXPECT_EQ(linjer.last(), QString());
    }
}

TEST_F(OversiktTooltipTest, TheCameraLinesFollowTheEmptyLineAndNameTheMakeOnce)
{
    const exif_fixtures::Blokk b(true);
    const QList<exif_fixtures::Felt> felles{b.ascii(36867, "2004:05:06 07:08:09"), b.kort(34855, 200)};
    const struct {
        const char* merke;
        const char* modell;
        const char* kamera;
    } tilfeller[] = {
        {"Canon", "Canon EOS 5D", "Canon EOS 5D"},
        {"NIKON", "D70", "NIKON D70"},
        // The make inside the model, but not followed by a blank, is no repeat.
        {"Pentax", "PentaxK10", "Pentax PentaxK10"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.modell);
        const QString sti = Fil(QByteArray(t.merke) + ".jpg",
                                MedExif({b.ascii(271, t.merke), b.ascii(272, t.modell)}, felles));
        const QStringList linjer = Linjer(brisna::OversiktTooltipTekst(sti, QString()));
        // Index 1 is already the empty line after the date, so a result above 1 proves that a
        // second one stands before the camera lines. Exactly three lines may follow it, hence tom
        // + 4.
        const qsizetype tom = linjer.lastIndexOf(QString());
        ASSERT_GT(tom, 1);
        ASSERT_EQ(linjer.size(), tom + 4) << linjer.join(u'|').toStdString();
        EXPECT_EQ(linjer[tom + 1], Linje("Kamera:", 17, QString::fromUtf8(t.kamera)));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Eksponert: {13}06\\.05\\.2004  07:08:09$"))
                        .match(linjer[tom + 2])
                        .hasMatch())
            << linjer[tom + 2].toStdString();
        // The value as exif.ini words it.
        EXPECT_EQ(linjer[tom + 3], Linje("ISO:", 24, "ISO 200"));
    }
}

TEST_F(OversiktTooltipTest, APictureWithoutExifShowsNoExifLabels)
{
    const QString tekst =
        brisna::OversiktTooltipTekst(Fil("ren.jpg", Encoded(Quarters(40, 30), "jpg")), QString());
    // Without this check an empty text would pass the loop below, as it contains no label either.
    ASSERT_FALSE(tekst.isEmpty());
    for (const QString& etikett : Exifetiketter)
        EXPECT_FALSE(tekst.contains(etikett)) << etikett.toStdString();
}

TEST_F(OversiktTooltipTest, AFileNoDecoderReadsGetsTheShortFormWithTheMonthByName)
{
    // "ikke bilde.jpg" holds 512 times 'x' like the others, so the short form must follow from the
    // content, not the extension.
    for (const QByteArray& navn :
         {QByteArray("notat.txt"), QByteArray("ikke bilde.jpg"), QByteArray("n\xf8tt.txt")}) {
        SCOPED_TRACE(navn.constData());
        const QString tekst = brisna::OversiktTooltipTekst(Fil(navn, QByteArray(512, 'x')), QString());
        const QStringList linjer = Linjer(tekst);
        ASSERT_EQ(linjer.size(), 3) << tekst.toStdString();
        EXPECT_TRUE(QRegularExpression(
                        QStringLiteral("^Sist endret: {11}\\d\\d\\.[a-zæøå]{3,}\\.\\d{4}  \\d\\d:\\d\\d$"))
                        .match(linjer[0])
                        .hasMatch())
            << linjer[0].toStdString();
        EXPECT_EQ(linjer[1], QString());
        // 512 bytes / 1024 give 0,50 KB. The short form closes with '\n' instead of '#', so the
        // break is part of the third line.
        EXPECT_EQ(linjer[2], Linje("Filstørrelse:", 11, "0,50 KB\n"));
    }
}

TEST_F(OversiktTooltipTest, TheNoteFollowsARuleOfSixtyDashes)
{
    const QString merknad = QStringLiteral("Bryllupet i Bergen\nandre linje");
    const struct {
        const char* navn;
        QByteArray innhold;
    } tilfeller[] = {{"bilde.png", Encoded(Quarters(40, 30), "png")}, {"notat.txt", "hei"}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        const QString sti = Fil(t.navn, t.innhold);
        // The text without a note serves as the expected beginning, which spares the test from
        // knowing the file's date. The note's own line break must come through unchanged.
        const QString uten = brisna::OversiktTooltipTekst(sti, QString());
        EXPECT_FALSE(uten.contains(QString(60, u'-')));
        EXPECT_EQ(brisna::OversiktTooltipTekst(sti, merknad),
                  uten + u'\n' + QString(60, u'-') + u'\n' + merknad);
    }
}

TEST_F(OversiktTooltipTest, ADeletedCellHasNoBalloonAndTitlesArePaddedToSixty)
{
    // The marker stands in for a path here, and even a given note must not bring up a balloon.
    EXPECT_EQ(brisna::OversiktTooltipTekst(Slettet, QStringLiteral("merknad")), QString());
    // Nine characters get 51 blanks to reach 60; a title of 60 gets none, and one of 70 is not
    // cut.
    const struct {
        QString tittel;
        QString vist;
    } titler[] = {
        {QStringLiteral("bilde.jpg"), QStringLiteral("bilde.jpg") + QString(51, u' ')},
        {QString(60, u'x'), QString(60, u'x')},
        {QString(70, u'y'), QString(70, u'y')},
    };
    for (const auto& t : titler)
        EXPECT_EQ(brisna::OversiktTooltipTittel(t.tittel), t.vist);
}

} // namespace

} // namespace oversikt_tooltip_test
