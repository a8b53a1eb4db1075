/*
 * Checks the texts brisna gives for a file's size and dates, and the reading of the ID3v1 record
 * in a file's last 128 bytes, all against real files in a temporary home. The fixtures write files
 * of a chosen size or tail, by default under names that are not valid UTF-8, so path handling is
 * tried along with each result. ID3Test builds on FilTeksterTest and reuses its file writer.
 */
#include "brisna/core/ID3Tag.h"
#include "brisna/core/modBrisna.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/time.h>

namespace {

class FilTeksterTest : public testing_support::TempHome {
protected:
    // A file of the size under a Latin-1 name, so every look at it goes through its bytes.
    QString Fil(qint64 storrelse, const char* navn = "st\xf8rrelse.bin") const
    {
        const QString sti = path(QStringLiteral("filer/") + platform::DecodeFileName(navn));
        QFile fil;
        platform::OpenFile(fil, sti, QIODevice::WriteOnly);
        fil.write(QByteArray(storrelse, 'x'));
        return sti;
    }
};

TEST_F(FilTeksterTest, SizesInBytesKilobytesAndMegabytes)
{
    struct Tilfelle {
        qint64 storrelse;
        int type;
        qint16 enhet;
        const char* tekst;
    };
    // Type 1 scales to KB or MB with a decimal comma, type 0 gives the byte count with no-break
    // spaces between the thousands, and an enhet of 0 drops the unit. 512 / 1024 gives 0,50 KB. An
    // empty file shows no digit at all for type 0, but 0,00 for type 1.
    const Tilfelle tilfeller[] = {
        {1048575, 1, -1, "1,00 MB"}, // 1023.999 KB shows as 1 024,00, so it is a megabyte
        {512, 1, -1, "0,50 KB"},
        {512, 1, 0, "0,50"},
        {0, 1, -1, "0,00 KB"},
        {0, 0, -1, " byte"},
        {0, 0, 0, ""},
        {1234567, 0, -1, "1\u00a0234\u00a0567 byte"},
        {3 * 1048576 + 524288, 1, -1, "3,50 MB"},
    };
    for (const Tilfelle& t : tilfeller)
        EXPECT_EQ(brisna::FinnFilInfo(Fil(t.storrelse), t.type, t.enhet), QString::fromUtf8(t.tekst))
            << t.storrelse << " kind " << t.type;
}

TEST_F(FilTeksterTest, AMissingFileHasNoSizeAndAnUnknownDate)
{
    const QString borte = root() + "/borte.txt";
    // The same texts as for an empty file, so the size text alone cannot tell the two apart.
    EXPECT_EQ(brisna::FinnFilInfo(borte, 0, -1), " byte");
    EXPECT_EQ(brisna::FinnFilInfo(borte, 1, -1), "0,00 KB");
    QDateTime dato(QDate(2001, 2, 3), QTime(4, 5, 6));
    EXPECT_EQ(brisna::FinnFilDato(borte, 0, &dato), "Ukjent");
    EXPECT_EQ(dato, QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6))) << "no time to hand out";
}

TEST_F(FilTeksterTest, DatesAsLongNorwegianTexts)
{
    const QString sti = Fil(10);
    const QDateTime skrevet(QDate(2019, 3, 7), QTime(14, 5, 9));
    // utimes takes the access time first and the write time second. Set a day apart, they show
    // that kind 1 reads the write time (7 March) and kind 2 the access time (8 March).
    const struct timeval tider[2] = {{skrevet.addDays(1).toSecsSinceEpoch(), 0},
                                     {skrevet.toSecsSinceEpoch(), 0}};
    ASSERT_EQ(::utimes(platform::EncodeFileName(sti).constData(), tider), 0);

    QDateTime dato;
    EXPECT_EQ(brisna::FinnFilDato(sti, 1, &dato), "07. mars 2019, 14:05:09");
    EXPECT_EQ(dato, skrevet);
    EXPECT_EQ(brisna::FinnFilDato(sti, 2), "08. mars 2019, 14:05:09");
    // Made now: where the file system keeps no birth time, the last write stands in.
    EXPECT_NE(brisna::FinnFilDato(sti, 0), "Ukjent");
    // Kind 3 is no date: the text is empty and the caller's variable keeps its value.
    QDateTime urort(QDate(2000, 1, 1), QTime(0, 0));
    EXPECT_EQ(brisna::FinnFilDato(sti, 3, &urort), "");
    EXPECT_EQ(urort, QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    EXPECT_FALSE(brisna::FinnFilInfo(sti, 3, 0).isEmpty());
}

class ID3Test : public FilTeksterTest {
protected:
    // Fil makes the empty file, then the second open writes 400 filler bytes and the tail. A tail
    // of 128 bytes is thus exactly the record.
    QString Mp3(const QByteArray& slutt, const char* navn = "s\xe5ng.mp3") const
    {
        const QString sti = Fil(0, navn);
        QFile fil;
        platform::OpenFile(fil, sti, QIODevice::WriteOnly);
        fil.write(QByteArray(400, '\x55') + slutt);
        return sti;
    }
    // Fills with NULs and cuts what is too long, since a field of another length would shift every
    // field after it.
    static QByteArray Felt(const QByteArray& tekst, int lengde)
    {
        return tekst.leftJustified(lengde, '\0', true);
    }
};

TEST_F(ID3Test, TheLastRecordIsReadFieldByFieldFromWindows1252)
{
    // 3 + 4 * 30 + 4 + 1 = 128 bytes. Byte 0x80 is the euro sign in Windows-1252 but a control
    // character in Latin-1, so the title tells the two apart.
    const QByteArray post = "TAG" + Felt("Bl\xe5 \x80-sang", 30) + Felt("Artisten", 30) + Felt("", 30) +
                            "1999" + Felt("kommentar", 30) + "\x11";
    ASSERT_EQ(post.size(), 128);
    brisna::ID3v1 tag;
    ASSERT_TRUE(brisna::ReadID3Tag(Mp3(post), tag));
    EXPECT_EQ(tag.Tag, "TAG");
    EXPECT_TRUE(tag.Tittel.startsWith(QStringLiteral("Blå €-sang")));
    EXPECT_EQ(tag.Tittel.size(), 30);
    EXPECT_TRUE(tag.Artist.startsWith("Artisten\0"));
    EXPECT_EQ(tag.Aar, "1999");
    EXPECT_EQ(tag.Sjanger, 17);
}

TEST_F(ID3Test, NoRecordLeavesBlankFields)
{
    brisna::ID3v1 tag;
    // An old value shows that a failed read blanks the fields instead of leaving them. The tail of
    // T's begins like the marker but is not TAG.
    tag.Tittel = "gammel";
    EXPECT_FALSE(brisna::ReadID3Tag(Mp3(QByteArray(128, 'T')), tag));
    EXPECT_EQ(tag.Tittel, QString(30, u' '));
    EXPECT_FALSE(brisna::ReadID3Tag(Fil(20, "kort.mp3"), tag)) << "shorter than a record";
    EXPECT_FALSE(brisna::ReadID3Tag(root() + "/borte.mp3", tag));
    const QString mappe = root() + "/mappe.mp3";
    platform::MakeFolder(mappe);
    EXPECT_FALSE(brisna::ReadID3Tag(mappe, tag)) << "a folder";
}

} // namespace
