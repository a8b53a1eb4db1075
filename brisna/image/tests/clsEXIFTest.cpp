/*
 * Checks the EXIF reader on JPEG files whose EXIF block is put together value by value, in both
 * byte orders. The fixture writes a small exif.ini into a temporary program folder, since the
 * reader takes its display texts from there, and a test hands a file to setImageFile and then asks
 * for single values or whole lists. Expected results are written out in tables, and raw values are
 * also compared with libexif. Further tests cover files without a usable block and blocks whose
 * offsets or counts point past the bytes that are read.
 */
#include "brisna/image/clsEXIF.h"

#include "brisna/image/tests/ExifFixtures.h"
#include "platform/files/Folders.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/TempHome.h"
#include "platform/text/VbError.h"

#include <gtest/gtest.h>
#include <libexif/exif-data.h>

namespace {

using namespace exif_fixtures;

// Display texts of the tests' own: the orientation texts and nothing for the exposure, so the
// reader's own texts show.
const QByteArray TestIni = "[Retning]\n6=Right-Top\n8=Left-Bottom\n3=Bottom-Right\n"
                           "[Blitz]\nFormat=Blitz: @X\n16=Ingen blitz\n";

// IFD0 and Exif entries with a value of each kind the reader formats.
QByteArray Kamerablokk(bool intel, const QList<Felt>& ekstra = {})
{
    const Blokk b(intel);
    // Tag 318 is written out by hand because brok makes a single fraction and this entry holds
    // two.
    const QList<Felt> ifd0 = {
        b.ascii(271, "Kameramaker"),
        b.ascii(272, "Modell X"),
        b.kort(274, 6),
        b.brok(282, 300, 1),
        b.kort(296, 2),
        {318, Rational, 2, b.u32(313) + b.u32(1000) + b.u32(329) + b.u32(1000)},
    };
    // 3000000000 is larger than a signed 32-bit number can hold, so a reader that used one would
    // show a negative value.
    QList<Felt> exif = {
        b.brok(33434, 1, 250),
        b.brok(33437, 56, 10),
        b.kort(34850, 2),
        b.kort(34855, 200),
        b.udefinert(36864, "0220"),
        b.ascii(36867, "2019:05:17 14:30:00"),
        b.udefinert(37121, QByteArray("\x01\x02\x03\x00", 4)),
        b.fortegnsbrok(37377, 7966, 1000),
        b.brok(37378, 5, 1),
        b.fortegnsbrok(37380, -2, 3),
        b.kort(37385, 16),
        b.brok(37386, 50, 1),
        b.udefinert(37500, QByteArray("Maker\x01\x02note\xff\x7f", 13)),
        b.lang(40962, 3000000000u),
        b.kort(41985, 1),
        b.udefinert(41728, QByteArray("\x03", 1)),
    };
    exif += ekstra;
    return b.exif(ifd0, exif);
}

class clsEXIF : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        // Remembered before brukIni changes it, both for TearDown and for the test that needs the
        // shipped texts.
        programmappe_ = platform::ProgramFolder();
        brukIni(TestIni);
    }
    void TearDown() override
    {
        // The program folder is shared by the whole process, so it is put back before the next
        // test starts.
        platform::SetProgramFolder(programmappe_);
        TempHome::TearDown();
    }

    void brukIni(const QByteArray& ini)
    {
        writeFile("program/exif.ini", ini);
        platform::SetProgramFolder(root() + "/program");
    }

    QString jpeg(const char* navn, const QByteArray& app1)
    {
        return writeFile(
            platform::DecodeFileName(QByteArray("bilder-\xe6/") + navn),
            Blokk::jpeg(app1, image_fixtures::Encoded(image_fixtures::Quarters(16, 16), "jpeg")));
    }

    QString programmappe_;
};

qint64 Verdi(const brisna::clsEXIF& exif, qint32 tag)
{
    // The text is dropped here, as Tekst drops the number. MetaInfo throws when the file has no
    // readable block, which would end the calling test as failed.
    QString tekst;
    return exif.MetaInfo(tag, tekst);
}

QString Tekst(const brisna::clsEXIF& exif, qint32 tag)
{
    QString tekst;
    exif.MetaInfo(tag, tekst);
    return tekst;
}

} // namespace

TEST_F(clsEXIF, BothByteOrdersGiveTheSameTexts)
{
    QString liste[2];
    for (const bool intel : {true, false}) {
        brisna::clsEXIF exif;
        exif.setImageFile(jpeg(intel ? "ii.jpg" : "mm.jpg", Kamerablokk(intel)));
        EXPECT_EQ(exif.IntelByteAlignment(), intel);
        // The values at 37377 and 37378 are exponents: 2^7.966 is about 250, and 2^(5/2) = 5.66
        // gives 5,7. Decimals have a comma. TestIni has texts for 274 and 37385 but none for
        // 33434, which therefore shows as the bare 250. In 37500 the bytes 01, 02 and FF are left
        // out while 7F is kept.
        const struct {
            qint32 tag;
            const char* tekst;
        } tilfeller[] = {
            {271, "Kameramaker"},
            {274, "Right-Top"},
            {282, "300,0"},
            {318, "0,313/0,329"},
            {33434, "250"}, // 1/250: the speed as a whole number
            {33437, "5,6"},
            {34850, "2"},
            {36864, "2.20"}, // "0220"
            {37121, "YCbCr"},
            {37377, "250"},  // APEX 7.966
            {37378, "5,7"},  // APEX aperture 5
            {37380, "-0,7"}, // -2/3
            {37385, "Blitz: Ingen blitz"},
            {37386, "50,0"},
            {37500, "Makernote\x7f"},
            {40962, "3000000000"},
            {41728, "3"},
        };
        for (const auto& t : tilfeller)
            EXPECT_EQ(Tekst(exif, t.tag), QString::fromLatin1(t.tekst)) << t.tag << (intel ? " II" : " MM");
        liste[intel ? 0 : 1] = exif.ListInfo();
    }
    // Equal lists also need equal ExifOffset values, which holds because both blocks have the same
    // layout and differ only in byte order.
    EXPECT_EQ(liste[0], liste[1]);
    EXPECT_TRUE(liste[0].startsWith("Kamera: Kameramaker\r\nModell: Modell X\r\nRetning: Right-Top\r\n"));
    EXPECT_TRUE(liste[0].contains("\r\nExifOffset: "));
    // The entries come in the order of the block, not by number: 41985 stands before 41728. A tag
    // without a name in the table is listed by its number.
    EXPECT_TRUE(liste[0].endsWith("\r\nTag #41985: 1\r\nFileSource: 3\r\n")) << qPrintable(liste[0]);
}

TEST_F(clsEXIF, MetaInfoGivesValuesInTheBlocksByteOrder)
{
    for (const bool intel : {true, false}) {
        brisna::clsEXIF exif;
        exif.setImageFile(jpeg("verdier.jpg", Kamerablokk(intel)));
        const char* orden = intel ? "II" : "MM";
        // A big-endian SHORT 6 is 6, not its 4-byte word 393216.
        EXPECT_EQ(Verdi(exif, 274), 6) << orden;
        EXPECT_EQ(Verdi(exif, 34855), 200) << orden;
        EXPECT_EQ(Verdi(exif, 40962), 3000000000LL) << orden;
        EXPECT_EQ(Verdi(exif, 33437), 6) << orden;  // 5.6 rounded
        // Values are rounded to the nearest whole number, not cut off: -0.667 becomes -1, where
        // cutting would give 0.
        EXPECT_EQ(Verdi(exif, 37380), -1) << orden; // -0.667
        QString tekst;
        // A tag missing from a readable block gives 0 and a text, not an error.
        EXPECT_EQ(exif.MetaInfo(999, tekst), 0);
        EXPECT_EQ(tekst, "Tag 999 ikke funnet.");
    }
}

TEST_F(clsEXIF, AgreesWithLibexifOnTheRawValues)
{
    for (const bool intel : {true, false}) {
        const QString fil = jpeg(intel ? "orakel-ii.jpg" : "orakel-mm.jpg", Kamerablokk(intel));
        brisna::clsEXIF exif;
        exif.setImageFile(fil);

        ExifData* data = exif_data_new_from_file(platform::EncodeFileName(fil).constData());
        ASSERT_NE(data, nullptr);
        const ExifByteOrder orden = exif_data_get_byte_order(data);
        EXPECT_EQ(orden == EXIF_BYTE_ORDER_INTEL, exif.IntelByteAlignment());
        const struct {
            ExifIfd ifd;
            ExifTag tag;
        } heltall[] = {
            {EXIF_IFD_0, EXIF_TAG_ORIENTATION},          {EXIF_IFD_0, EXIF_TAG_RESOLUTION_UNIT},
            {EXIF_IFD_EXIF, EXIF_TAG_ISO_SPEED_RATINGS}, {EXIF_IFD_EXIF, EXIF_TAG_FLASH},
            {EXIF_IFD_EXIF, EXIF_TAG_EXPOSURE_PROGRAM},  {EXIF_IFD_EXIF, EXIF_TAG_PIXEL_X_DIMENSION}};
        for (const auto& h : heltall) {
            ExifEntry* e = exif_content_get_entry(data->ifd[h.ifd], h.tag);
            ASSERT_NE(e, nullptr) << h.tag;
            // The format decides how many bytes are read: a SHORT has two, and reading it as a
            // LONG would take four.
            const qint64 orakel = e->format == EXIF_FORMAT_SHORT ? exif_get_short(e->data, orden)
                                                                 : qint64(exif_get_long(e->data, orden));
            EXPECT_EQ(Verdi(exif, h.tag), orakel) << h.tag;
        }
        const ExifTag rasjonale[] = {EXIF_TAG_X_RESOLUTION, EXIF_TAG_FNUMBER, EXIF_TAG_FOCAL_LENGTH};
        for (const ExifTag tag : rasjonale) {
            ExifEntry* e = exif_data_get_entry(data, tag);
            ASSERT_NE(e, nullptr) << tag;
            const ExifRational r = exif_get_rational(e->data, orden);
            EXPECT_EQ(Tekst(exif, tag),
                      QString::number(double(r.numerator) / r.denominator, 'f', 1).replace('.', ','))
                << tag;
        }
        // The entry's bytes can be read as a C string because Blokk::ascii stores a closing zero
        // byte and counts it.
        ExifEntry* dato = exif_data_get_entry(data, EXIF_TAG_DATE_TIME_ORIGINAL);
        ASSERT_NE(dato, nullptr);
        EXPECT_EQ(Tekst(exif, 36867), QString::fromLatin1(reinterpret_cast<const char*>(dato->data)));
        exif_data_unref(data);
    }
}

TEST_F(clsEXIF, ExposureInSecondsBypassesTheDisplayTexts)
{
    // The format is filled in for 1/250 and 1/3, but exposures of half a second and more must come
    // out as plain seconds. Through the format, 5/10 would read "1/0,5 sek." or similar instead of
    // "0,5 sek.".
    brukIni(TestIni + "[Lukkertid]\nFormat=1/@X sek.\n");
    const struct {
        quint32 teller, nevner;
        const char* tekst;
    } tilfeller[] = {
        {1, 250, "1/250 sek."}, {5, 10, "0,5 sek."},  {2, 1, "2 sek."},
        {1, 3, "1/3 sek."},     {15, 10, "1,5 sek."},
    };
    for (const auto& t : tilfeller) {
        const Blokk b(true);
        brisna::clsEXIF exif;
        exif.setImageFile(
            jpeg("eksponering.jpg", b.exif({b.lang(305, 1)}, {b.brok(33434, t.teller, t.nevner)})));
        EXPECT_EQ(Tekst(exif, 33434), QString::fromUtf8(t.tekst)) << t.teller << "/" << t.nevner;
    }
}

TEST_F(clsEXIF, ListsTheSummaryAndSingleValues)
{
    brisna::clsEXIF exif;
    exif.setImageFile(jpeg("sammendrag.jpg", Kamerablokk(false)));

    // The number of blanks belongs to the line and does not follow from the name's length: Kamera
    // and Modell both have six letters but take 13 and 15. The date is rearranged to day, month
    // and year, with two blanks before the time.
    const struct {
        const char* navn;
        int blanke;
        const char* verdi;
    } linjer[] = {{"Kamera", 13, "Kameramaker"},
                  {"Modell", 15, "Modell X"},
                  {"Eksponert", 9, "17.05.2019  14:30:00"},
                  {"Program", 12, "2"},
                  {"Lukkertid", 10, "250"},
                  {"Blender", 13, "5,6"},
                  {"ISO", 19, "200"},
                  {"Brennvidde", 7, "50,0"},
                  {"Blitz", 19, "Blitz: Ingen blitz"}};
    QString forventet;
    for (const auto& l : linjer)
        forventet += QString::fromLatin1(l.navn) + ": " + QString(l.blanke, ' ') + l.verdi + "\r\n";
    EXPECT_EQ(exif.ListInfoSimple(), forventet);
    // The description puts the tag's name and one blank before the value. Unlike in the summary,
    // the date at 14 keeps the form it has in the file. A number that yields nothing, such as 17
    // or -1, gives an empty text.
    const struct {
        int info;
        bool beskrivelse;
        const char* tekst;
    } tilfeller[] = {
        {0, false, "Right-Top"},
        {0, true, "Retning Right-Top"},
        {1, false, "2"},
        {10, false, "250"},
        {14, false, "2019:05:17 14:30:00"},
        {15, true, "Kamera Kameramaker"},
        {16, false, "Modell X"},
        {3, false, ""},
        {17, false, ""},
        {-1, false, ""},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(exif.ListInfoSpesific(t.info, t.beskrivelse), QString::fromLatin1(t.tekst)) << t.info;
}

TEST_F(clsEXIF, TheShippedTextsNameTheOrientationsOthersCompareWith)
{
    // Leaves the fixture's ini for the program's own exif.ini. ExifVendinger recognises exactly
    // these orientation texts, so changing one in the ini would stop the pictures with that
    // orientation from being turned.
    platform::SetProgramFolder(programmappe_);
    const struct {
        quint16 retning;
        const char* tekst;
    } tilfeller[] = {{6, "Right-Top"}, {8, "Left-Bottom"}, {3, "Bottom-Right"}};
    for (const auto& t : tilfeller) {
        const Blokk b(false);
        brisna::clsEXIF exif;
        exif.setImageFile(jpeg("retning.jpg", b.exif({b.kort(274, t.retning)}, {b.brok(33434, 1, 250)})));
        EXPECT_EQ(exif.ListInfoSpesific(0), t.tekst);
        EXPECT_EQ(exif.ListInfoSpesific(10), "1/250 sek.");
    }
}

TEST_F(clsEXIF, FilesWithoutABlockOrUnreadable)
{
    // Error 10 means that the file was read but has no EXIF block, 11 that the file or its block
    // could not be read. A single bad value, such as an unknown type or a denominator of 0, makes
    // the whole block unreadable: asking for 274 then gives error 11, not "ikke funnet".
    const struct {
        const char* hva;
        QString fil;
        int feil;
        const char* beskrivelse;
    } tilfeller[] = {
        {"JPEG uten EXIF",
         writeFile("uten.jpg", image_fixtures::Encoded(image_fixtures::Quarters(8, 8), "jpeg")), 10,
         "Finner ikke EXIF informasjon."},
        {"PNG", writeFile("bilde.png", image_fixtures::Encoded(image_fixtures::Quarters(8, 8), "png")), 10,
         "Finner ikke EXIF informasjon."},
        {"tom fil", writeFile("tom.jpg", ""), 11, "Error parsing the file."},
        {"borte", root() + "/borte.jpg", 11, "Error parsing the file."},
        {"komponent 7",
         jpeg("komponent.jpg", Blokk(true).exif({Blokk(true).udefinert(37121, "\x01\x02\x07\x00")})), 11,
         "Error parsing the file."},
        {"brøk med nevner 0", jpeg("null.jpg", Blokk(true).exif({{318, Rational, 2, QByteArray(16, '\0')}})),
         11, "Error parsing the file."},
        {"ukjent type", jpeg("type.jpg", Blokk(true).exif({{274, 13, 1, QByteArray(4, '\0')}})), 11,
         "Error parsing the file."},
    };
    for (const auto& t : tilfeller) {
        brisna::clsEXIF exif;
        // Does not throw for these files; the error appears when MetaInfo is called, while the
        // lists answer with a text.
        exif.setImageFile(t.fil);
        EXPECT_EQ(exif.ImageFile(), t.fil);
        EXPECT_EQ(exif.ListInfoSpesific(0), "-1") << t.hva;
        EXPECT_EQ(exif.ListInfo(), "Finner ikke EXIF informasjon.") << t.hva;
        EXPECT_EQ(exif.ListInfoSimple(), "Finner ikke EXIF informasjon.") << t.hva;
        try {
            QString tekst;
            exif.MetaInfo(274, tekst);
            ADD_FAILURE() << t.hva << ": no error";
        } catch (const platform::VbError& feil) {
            EXPECT_EQ(feil.number(), t.feil) << t.hva;
            EXPECT_EQ(feil.description(), t.beskrivelse) << t.hva;
        }
    }
}

TEST_F(clsEXIF, ReadsOnlyIfd0WhenItPointsToNoExifDirectory)
{
    const Blokk b(true);
    brisna::clsEXIF exif;
    // The block gets an ExifOffset entry only when Exif entries are passed, so the list is exactly
    // these two lines.
    exif.setImageFile(jpeg("ifd0.jpg", b.exif({b.ascii(271, "Kamera A"), b.kort(274, 8)})));
    EXPECT_EQ(exif.ListInfo(), "Kamera: Kamera A\r\nRetning: Left-Bottom\r\n");
}

TEST_F(clsEXIF, DataPastTheFirst4096BytesReadsAsZero)
{
    const Blokk b(true);
    // Software's text and a SHORT array lie where the 4096 bytes end: only what lies inside counts.
    QByteArray app1 = b.exif({b.ascii(305, "PLASSHOLDER"),
                              {318, Short, 10, QByteArray(20, '\x01')},
                              {270, Ascii, 0xFFFFFFFFu, QByteArray(8, 'x')}});
    const QByteArray tail = image_fixtures::Encoded(image_fixtures::Quarters(16, 16), "jpeg");
    QByteArray fil = Blokk::jpeg(app1, tail);
    // Offsets in the block count from the TIFF header, which follows the six bytes of "Exif" and
    // two zeros. It starts at 12 in this file, so position 4093 is stored as 4081.
    const qint64 t = fil.indexOf(QByteArray("Exif\0", 5)) + 6;
    // The file goes on well past 4096, so a zero read there comes from the limit and not from the
    // end of the file.
    fil.append(QByteArray(5000 - fil.size(), ' '));
    // XYZ fills the last three bytes inside the limit and the 02 02 after it lies just outside;
    // read anyway, it would show as 514. Each replacement is as long as what it replaces, so no
    // position moves.
    fil.replace(4093, 3, "XYZ");
    fil.replace(4096, 8, "\x02\x02QQQQQQ");
    const auto settOffset = [&](int entry, qint64 posisjon) {
        qToLittleEndian<quint32>(quint32(posisjon - t), fil.data() + t + 8 + 2 + 12 * entry + 8);
    };
    // The entry numbers follow the order in the call to exif above: 305, 318 and 270.
    settOffset(0, 4093);
    settOffset(1, 4096);
    settOffset(2, 4000);
    fil.replace(4000, 9, "Langtekst");

    brisna::clsEXIF exif;
    exif.setImageFile(writeFile("lang.jpg", fil));

    EXPECT_EQ(Tekst(exif, 305), "XYZ");
    EXPECT_EQ(Tekst(exif, 318), "0");
    EXPECT_TRUE(Tekst(exif, 270).startsWith("Langteks")) << qPrintable(Tekst(exif, 270));
    // Tag 270 claims 4294967295 characters from position 4000 on; a Q in its text would mean that
    // reading went past 4096.
    EXPECT_FALSE(Tekst(exif, 270).contains('Q'));
}

TEST_F(clsEXIF, ACountPastTheWindowListsNoInventedEntries)
{
    const Blokk b(false);
    QByteArray app1 = b.exif({b.kort(274, 6)});
    // IFD0 claims 65535 entries; only the one inside the bytes is real.
    app1[6 + 8] = char(0xFF);
    app1[6 + 9] = char(0xFF);
    brisna::clsEXIF exif;
    // LesBytes takes the block itself, without a JPEG around it. The count changed above stands
    // after the six bytes of the "Exif" header and the eight of the TIFF header.
    exif.LesBytes(app1);
    EXPECT_TRUE(exif.ListInfo().startsWith("Retning: Right-Top\r\n"));
    // Leaves room for at most one line besides the orientation, far from the 65535 claimed.
    EXPECT_LT(exif.ListInfo().count("\r\n"), 3);
}

TEST_F(clsEXIF, NamesTagsByTheTable)
{
    // No file is set: the names come from the table alone.
    brisna::clsEXIF exif;
    EXPECT_EQ(exif.GetTagName(34665), "ExifOffset");
    EXPECT_EQ(exif.GetTagName(33434), "Lukkertid");
    EXPECT_EQ(exif.GetTagName(41730), "CFAPattern");
    EXPECT_EQ(exif.GetTagName(41985), "Tag #41985");
}
