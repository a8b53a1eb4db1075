/*
 * Checks the balloon text built for a file or folder, whose lines are joined by '#'. The tests
 * write small files under a temporary home, fetch the text through Tips and compare it line by
 * line, including the padding that aligns the values. A fake desktop with a single default program
 * keeps the opening program line independent of the machine. Media, picture and camera facts come
 * from generated fixtures whose durations and sizes give known results.
 */
#include "brisna/main/modFileTooltip.h"

#include "brisna/core/Tilstand.h"
#include "brisna/image/tests/ExifFixtures.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/media/MciInterpreter.h"
#include "platform/system/Desktop.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/MediaFixtures.h"
#include "platform/testing/TempHome.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The lines of a balloon text.
QStringList Linjer(const QString& tekst)
{
    // Empty pieces are kept, so a blank line in the balloon counts as a line of its own.
    return tekst.split(u'#');
}

// Installs the fake desktop for one test at a time and holds the earlier one until TearDown.
class FiltipsTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        auto desktop = std::make_unique<platform::FakeDesktop>();
        platform::DesktopEntry redigerer;
        redigerer.id = "redigerer.desktop";
        redigerer.name = QStringLiteral("Tekstredigering for små notater");
        redigerer.exec = "/usr/bin/tekstredigerer.bin %F";
        // Only plain text has a default program, which is why the sound and picture texts below
        // have no "Åpnes i" line.
        desktop->setDefault("text/plain", redigerer);
        forrige_ = platform::Desktop::install(std::move(desktop));
    }
    void TearDown() override
    {
        platform::Desktop::install(std::move(forrige_));
        TempHome::TearDown();
    }

    // Writes a file below "filer", making its folder when needed, and returns the path.
    QString Skriv(const QByteArray& navn, const QByteArray& innhold) const
    {
        // Names arrive as raw bytes: "\xf8" alone is not valid UTF-8, and an ordinary conversion
        // to QString would lose it.
        const QString sti = root() + "/filer/" + platform::DecodeFileName(navn);
        platform::MakeFolderPath(sti.left(sti.lastIndexOf(u'/')));
        QFile fil;
        platform::OpenFile(fil, sti, QIODevice::WriteOnly);
        fil.write(innhold);
        // The file is closed when fil goes out of scope, so the content is on disk before the
        // caller asks for the text.
        return sti;
    }

    // Gives a null string when no text was made. "uendret" coming back would show a success that
    // never set the text.
    static QString Tips(const QString& sti)
    {
        QString tekst = QStringLiteral("uendret");
        return brisna::GetFileTooltip(sti, tekst) ? tekst : QString();
    }

    std::unique_ptr<platform::Desktop> forrige_;
};

// Thirteen blanks before the date and six after the time belong to the expected line; only the
// digits are free.
const QRegularExpression
    Opprettetlinje(QStringLiteral("^Opprettet: {13}\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d {6}$"));

TEST_F(FiltipsTest, ATextFileTellsItsTypeItsProgramAndWhenItWasMade)
{
    const QStringList linjer = Linjer(Tips(Skriv("n\xf8tat.txt", "hei")));
    ASSERT_EQ(linjer.size(), 3) << linjer.join(u'|').toStdString();
    EXPECT_TRUE(linjer[0].startsWith(QStringLiteral("Filtype: ") + QString(17, u' ')))
        << linjer[0].toStdString();
    // The label and its padding take 9 + 17 = 26 characters, so anything longer has a type name
    // after them.
    EXPECT_GT(linjer[0].size(), 26);
    EXPECT_EQ(linjer[1], QStringLiteral("Åpnes i: ") + QString(16, u' ') + "Tekstredigering for små notater")
        << "the program as the desktop names it, not its executable";
    EXPECT_TRUE(Opprettetlinje.match(linjer[2]).hasMatch()) << linjer[2].toStdString();
}

TEST_F(FiltipsTest, AFolderCountsWhatItHoldsOneLevelDown)
{
    const QString mappe = root() + "/filer/" + platform::DecodeFileName("m\xe5ppe");
    for (const char* navn : {"a.txt", "b.txt", ".skjult"})
        Skriv(QByteArray("m\xe5ppe/") + navn, "x");
    platform::MakeFolder(mappe + "/under");
    Skriv("m\xe5ppe/under/dypt.txt", "x");
    // The hidden file counts, giving 3 files, and "under" is the 1 folder; the file inside it is a
    // level too deep.
    EXPECT_EQ(Tips(mappe), "Innhold i mappens første ledd...#Mapper: 1#Filer: 3");
}

TEST_F(FiltipsTest, SoundFilesAddTheirTagAndPlayingTime)
{
    const QByteArray lyd = [&] {
        // 2500 ms is shown as 0:00:02: the half second is dropped, not rounded up.
        const QString wav = media_fixtures::WriteWav(path("lyd.wav"), 2500);
        return readFile(wav);
    }();
    // Pads with zero bytes, or cuts, to exactly n bytes.
    const auto felt = [](const QByteArray& t, int n) { return t.leftJustified(n, '\0', true); };
    // The fields add up to 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes, the fixed size of an ID3v1
    // tag, which stands at the very end of the file. The title is empty and the album has trailing
    // blanks, to be trimmed.
    const QByteArray tomTittel =
        "TAG" + felt("", 30) + felt("Artisten", 30) + felt("Albumet  ", 30) + "2001" + felt("", 30) + '\0';

    const QString spilletid = "Spilletid:" + QString(17, u' ') + "0:00:02";
    const QStringList utenTag = Linjer(Tips(Skriv("uten.mp3", lyd)));
    ASSERT_EQ(utenTag.size(), 3) << utenTag.join(u'|').toStdString();
    EXPECT_TRUE(Opprettetlinje.match(utenTag[1]).hasMatch());
    EXPECT_EQ(utenTag[2], spilletid) << "no blank line before the playing time";
    // The literal is split because "\xe9d" would be read as one longer hex escape.
    const QStringList medTag = Linjer(Tips(Skriv("m\xe9" "d.mp3", lyd + tomTittel)));
    ASSERT_EQ(medTag.size(), 5) << medTag.join(u'|').toStdString();
    EXPECT_EQ(medTag[2], "Artist:" + QString(20, u' ') + "Artisten") << "an empty title leaves no blank line";
    EXPECT_EQ(medTag[3], "Album:" + QString(19, u' ') + "Albumet");
    EXPECT_EQ(medTag[4], spilletid);

    platform::MciInterpreter mci;
    // The name holds quotes and an alias clause that would change an MCI command if pasted into it
    // unquoted.
    EXPECT_EQ(brisna::GetPlayTime(Skriv("lang \"sang\" alias x.wav", lyd), mci), "0:00:02")
        << "quotes and command words in a name change nothing";
    EXPECT_EQ(brisna::GetPlayTime(Skriv("tull.wav", "ikke lyd"), mci), "");
    const QStringList tull = Linjer(Tips(Skriv("tull2.wav", "ikke lyd")));
    EXPECT_EQ(tull.size(), 2) << "a file the media layer cannot open gives only the general block";
}

TEST_F(FiltipsTest, APlayingTimeLineEndsTheMediaBlock)
{
    const QString wav = media_fixtures::WriteWav(path("filer/tone.wav"), 61500);
    const QStringList linjer = Linjer(Tips(wav));
    ASSERT_EQ(linjer.size(), 3);
    // 61500 ms is 61 whole seconds, so the minute carries over: 0:01:01.
    EXPECT_EQ(linjer.last(), "Spilletid:" + QString(17, u' ') + "0:01:01");
}

TEST_F(FiltipsTest, APictureWithoutExifTellsSizePrintSizeAndResolution)
{
    // 300 pixels at 150 dpi are 2 inches, or 5.08 cm, and 150 pixels are 1 inch, or 2.54 cm; the
    // text uses a decimal comma.
    const QImage bilde = image_fixtures::WithDpi(image_fixtures::Quarters(300, 150), 150);
    const QStringList linjer = Linjer(Tips(Skriv("b\xe5t.png", image_fixtures::Encoded(bilde, "png"))));
    ASSERT_EQ(linjer.size(), 6) << linjer.join(u'|').toStdString();
    EXPECT_TRUE(Opprettetlinje.match(linjer[1]).hasMatch());
    // A picture block is set off by a blank line, unlike the sound block above.
    EXPECT_EQ(linjer[2], "");
    EXPECT_EQ(linjer[3], "Pikselstørrelse:" + QString(6, u' ') + "300 x 150");
    EXPECT_EQ(linjer[4], "Utskriftstørrelse:" + QString(3, u' ') + "5,08 x 2,54 cm.");
    EXPECT_EQ(linjer[5], "DPI:" + QString(24, u' ') + "150");
}

TEST_F(FiltipsTest, CameraFactsFollowThePictureAndTheMakeIsNotRepeated)
{
    using namespace exif_fixtures;
    const Blokk b(true);
    const QByteArray app1 =
        b.exif({b.ascii(271, "Canon"), b.ascii(272, "Canon EOS 5D")},
               {b.ascii(36867, "2004:05:06 12:34:56"), b.kort(34855, 400), b.brok(33437, 56, 10)});
    const QByteArray jpeg =
        Blokk::jpeg(app1, image_fixtures::Encoded(image_fixtures::Quarters(64, 48), "jpeg"));
    const QString tekst = Tips(Skriv("foto.jpg", jpeg));
    // Drops everything up to the first line feed. Without one, indexOf gives -1 and the whole text
    // is kept.
    const QStringList linjer = tekst.mid(tekst.indexOf(u'\n') + 1).split(u'#');
    EXPECT_TRUE(linjer.contains("Kamera:" + QString(17, u' ') + "Canon EOS 5D")) << tekst.toStdString();
    EXPECT_TRUE(linjer.contains("Eksponert:" + QString(13, u' ') + "06.05.2004  12:34:56"))
        << tekst.toStdString();
    // The value's wording comes from exif.ini beside the program ("ISO 400" or "400").
    const QString iso = "ISO:" + QString(24, u' ');
    EXPECT_TRUE(std::any_of(linjer.begin(), linjer.end(),
                            [&](const QString& l) { return l.startsWith(iso) && l.endsWith("400"); }))
        << tekst.toStdString();
}

TEST_F(FiltipsTest, AProgramOfAnotherMakerTellsOnlyWhenItWasMade)
{
    const QString tekst = Tips(Skriv("verkt\xf8y.exe", "MZ"));
    // Here the label is followed by a single blank and nothing trails the time, so the shared
    // Opprettetlinje pattern would not match.
    EXPECT_TRUE(
        QRegularExpression("^Opprettet: \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$").match(tekst).hasMatch())
        << tekst.toStdString();
}

TEST_F(FiltipsTest, ATextIsMadeAgainOnlyAfterTheFileWasWritten)
{
    const QString mappe = root() + "/filer/telles";
    Skriv("telles/en.txt", "x");
    EXPECT_TRUE(Tips(mappe).endsWith("Filer: 1"));
    // A new entry changes the folder's modification time; a text kept from the first call would
    // still say 1.
    Skriv("telles/to.txt", "x");
    EXPECT_TRUE(Tips(mappe).endsWith("Filer: 2")) << "a new entry writes the folder";
}

} // namespace
