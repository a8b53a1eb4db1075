/*
 * Tests the writing of the 128-byte tag record at the end of an MP3 file, and the genre names that
 * go with it. The fixture builds small files of filler sound with or without a record, and a
 * dialog answerer installed in place of the dialog service collects the messages shown. A test
 * writes a tag, then compares the raw bytes of the file, so that field offsets, padding and
 * untouched sound are checked directly and not only through the reader.
 */
#include "brisna/core/ID3Tag.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString Skrivetilgang =
    QStringLiteral("Får ikke skrivetilgang til filen, den er i bruk av andre prosesser.");
const QString UkjentFeil = QStringLiteral("Det oppstod en ukjent feil ved forsøk på å skrive til filen.");

class ID3TagTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        auto svarer = std::make_unique<platform::DialogAnswerer>();
        // The service takes ownership at the install below; this plain pointer is borrowed and is
        // valid until TearDown puts the previous service back.
        svar_ = svarer.get();
        forrige_ = platform::DialogService::install(std::move(svarer));
    }
    void TearDown() override
    {
        platform::DialogService::install(std::move(forrige_));
        TempHome::TearDown();
    }

    // Sound bytes followed by a record with the title "Gammel" and the genre byte; under a
    // Latin-1 name, so the codec reaches the file by its bytes.
    QString Mp3(quint8 sjanger, const char* navn = "l\xe5t.mp3") const
    {
        // The record adds up to 128 bytes: 3 for the mark, 30 for the title, 94 blanks for artist,
        // album, year and comment, and 1 for the genre.
        QByteArray post = QByteArray("TAG") + QByteArray("Gammel").leftJustified(30, '\0') +
                          QByteArray(30 + 30 + 4 + 30, ' ') + char(sjanger);
        return Skriv(navn, QByteArray(400, '\x55') + post);
    }
    QString Skriv(const char* navn, const QByteArray& bytes) const
    {
        const QString sti = path(QStringLiteral("musikk/") + platform::DecodeFileName(navn));
        QFile fil;
        platform::OpenFile(fil, sti, QIODevice::WriteOnly);
        fil.write(bytes);
        // The file is closed, and its bytes flushed, when fil goes out of scope here, so the
        // caller can read or rewrite it at once.
        return sti;
    }
    QStringList Meldinger() const
    {
        QStringList tekster;
        for (const platform::DialogQuestion& q : svar_->questions())
            tekster << q.text;
        return tekster;
    }

    platform::DialogAnswerer* svar_ = nullptr;
    std::unique_ptr<platform::DialogService> forrige_;
};

TEST_F(ID3TagTest, GenreNamesKeepTheirOldSpellingsAndEndAt147)
{
    // The edges are 0 and 147; 148, 255 and -1 lie outside the table and must give an empty
    // string, not a read past its end.
    const std::pair<int, const char*> tilfeller[] = {
        {0, "Blues"},      {14, "R&b"}, {67, "Psychadelic"}, {133, "Negerpunk"},
        {147, "Synthpop"}, {148, ""},   {255, ""},           {-1, ""},
    };
    for (const auto& [nummer, navn] : tilfeller)
        EXPECT_EQ(brisna::MP3GenreTrext(nummer), QString::fromUtf8(navn)) << nummer;
}

TEST_F(ID3TagTest, TheRecordIsWrittenInPlaceOverTheLast128Bytes)
{
    const QString sti = Mp3(14);
    // Each argument tries one rule: a short title is padded, the artist has letters beyond ASCII,
    // 40 letters must fit in 30, a five-digit year must fit in 4, and the comment has a letter
    // with no code page equivalent. Genre 0 replaces 14, so the last byte must change too.
    ASSERT_TRUE(brisna::MP3WriteTag(sti, "Abc", QStringLiteral("Åse Blåbær"), QString(40, u'x'), "19999",
                                    QStringLiteral("Ω"), 0));
    const QByteArray fil = readFile(sti);
    ASSERT_EQ(fil.size(), 528) << "the file neither grows nor shrinks";
    EXPECT_EQ(fil.left(400), QByteArray(400, '\x55')) << "the sound before the record is untouched";
    const QByteArray post = fil.mid(400);
    EXPECT_EQ(post.left(3), "TAG");
    // Padding is blanks, also over the zero bytes that followed the old title, so nothing of the
    // longer "Gammel" remains.
    EXPECT_EQ(post.mid(3, 30), QByteArray("Abc") + QByteArray(27, ' '));
    // The literal is broken after \xe5 because the b that follows is a hexadecimal digit and would
    // be read as part of the escape.
    EXPECT_EQ(post.mid(33, 30), QByteArray("\xc5se Bl\xe5"
                                           "b\xe6r")
                                    .leftJustified(30, ' '))
        << "text in Windows-1252";
    EXPECT_EQ(post.mid(63, 30), QByteArray(30, 'x')) << "cut at the field's width";
    EXPECT_EQ(post.mid(93, 4), "1999");
    EXPECT_EQ(post.mid(97, 30), QByteArray("?").leftJustified(30, ' ')) << "a letter the code page lacks";
    EXPECT_EQ(quint8(post.at(127)), 0);
    EXPECT_TRUE(Meldinger().isEmpty());

    // Read back through the program's own reader, which must turn the Windows-1252 bytes into the
    // same letters again; trimmed() takes off the padding.
    brisna::ID3v1 tag;
    ASSERT_TRUE(brisna::ReadID3Tag(sti, tag));
    EXPECT_EQ(tag.Artist.trimmed(), QStringLiteral("Åse Blåbær"));
}

TEST_F(ID3TagTest, AGenreByteWithoutANameIsWrittenAsGiven)
{
    // 200 lies above 147, the last genre with a name, yet the byte must survive a rewrite of the
    // tag.
    const QString sti = Mp3(200);
    ASSERT_TRUE(brisna::MP3WriteTag(sti, "T", "A", "B", "2000", "K", 200));
    EXPECT_EQ(quint8(readFile(sti).back()), 200);
}

// Writing over the last bytes of a file without a record would overwrite its sound.
TEST_F(ID3TagTest, AFileWithoutARecordOrTooShortIsLeftAsItWas)
{
    // 300 bytes have room for a record but lack the TAG mark; 100 bytes are fewer than the 128 of
    // a record, so there is no valid place to look for one.
    for (const QByteArray& innhold : {QByteArray(300, '\x55'), QByteArray(100, '\x55')}) {
        const QString sti = Skriv("uten.mp3", innhold);
        EXPECT_FALSE(brisna::MP3WriteTag(sti, "Abc", "", "", "", "", 1));
        EXPECT_EQ(readFile(sti), innhold);
    }
    // One message for each refused file, both with the general text and not the one about write
    // access.
    EXPECT_EQ(Meldinger(), (QStringList{UkjentFeil, UkjentFeil}));
}

TEST_F(ID3TagTest, AFileThatMayNotBeWrittenIsToldAndUnchanged)
{
    const QString sti = Mp3(14);
    const QByteArray for_ = readFile(sti);
    // The file loses its write permission and its folder is read-only during the call, so neither
    // writing in place nor replacing the file can succeed.
    QFile::setPermissions(sti, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    testing_support::WithReadOnlyFolder(
        path("musikk"), [&] { EXPECT_FALSE(brisna::MP3WriteTag(sti, "Ny", "", "", "", "", 0)); });
    EXPECT_EQ(readFile(sti), for_);
    EXPECT_EQ(Meldinger(), QStringList{Skrivetilgang});
}

} // namespace
