/*
 * Checks brisna's shared routines against real files, a scripted dialog answerer and fakes for the
 * volumes and the desktop. Many of the routines work on one global state instead of arguments, so
 * the fixture resets that state before each test and empties the global window hooks after it. The
 * answerer also records the questions, which lets a test check what the user was told. A test that
 * installs a fake must put the earlier object back, or the tests after it would run on the fake.
 */
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/tests/FalskHovedvindu.h"

#include "platform/files/Folders.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Volumes.h"
#include "platform/system/Desktop.h"
#include "platform/system/Process.h"
#include "platform/testing/TestEnvironment.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/PeFixtures.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace filejob_tests;

namespace {

TEST(FinnBildetypeTest, KindsGoByTheUpperCaseExtension)
{
    // Lower-case jpg gives 3, the same as an unknown or empty extension, so a caller must pass the
    // extension in upper case.
    const QList<QPair<QString, qint16>> tilfeller{{"JPG", 0}, {"jpg", 3}, {"TIFF", 0}, {"EMF", 0},
                                                  {"PSD", 1}, {"3FR", 1}, {"RW2", 1},  {"GIF", 2},
                                                  {"RLE", 2}, {"", 3},    {"TXT", 3}};
    for (const auto& [endelse, type] : tilfeller)
        EXPECT_EQ(brisna::FinnBildetype(endelse), type) << endelse.toStdString();
}

TEST(VersjonTest, TheBuildShowsOnlyWhenItIsNotZero)
{
    // The minor number is filled to two digits and the last two parts to four; the third part is
    // left out when it is zero. So 5, 1, 0, 23 gives 5.01.0023, while 2, 3, 4, 5 keeps all four
    // parts.
    EXPECT_EQ(brisna::VersjonsTekst(5, 1, 0, 23), "5.01.0023");
    EXPECT_EQ(brisna::VersjonsTekst(2, 3, 4, 5), "2.03.0004.0005");
    EXPECT_EQ(brisna::VersjonsTekst(12, 10, 0, 0), "12.10.0000");
}

TEST(SerienummerTest, EightHexDigitsInTwoGroups)
{
    // Seven digits gain a leading zero: 0xA2B3C4D shows as 0A2B-3C4D. Very short numbers are not
    // filled out in this way: 0x12 gives "12-", and 0x1 gives an empty text just as 0 does.
    const QList<QPair<quint32, QString>> tilfeller{
        {0x1A2B3C4Du, "1A2B-3C4D"}, {0xA2B3C4Du, "0A2B-3C4D"}, {0, ""}, {0x1, ""}, {0x12, "12-"},
        {0xFFFFFFFFu, "FFFF-FFFF"}};
    for (const auto& [serie, tekst] : tilfeller)
        EXPECT_EQ(brisna::SerienummerTekst(serie), tekst) << serie;
    EXPECT_EQ(brisna::SerienummerAvUuid("1A2B-3C4D"), 0x1A2B3C4Du) << "FAT";
    // A long UUID gives its first eight hex digits as the serial number, and an empty one gives 0.
    EXPECT_EQ(brisna::SerienummerAvUuid("0b9f2f7e-5d1c-4a3e-9c1e-2f6d8b7a9c10"), 0x0b9f2f7eu);
    EXPECT_EQ(brisna::SerienummerAvUuid(""), 0u);
}

class ProgrammodulTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
    }
    void TearDown() override
    {
        // A hook may hold references to a test's local variables, as the one in the audio CD test
        // does. It must be gone before a later test can call it.
        brisna::Vinduer() = brisna::BrisnaVinduer();
        TempHome::TearDown();
    }
    platform::ScopedDialogAnswerer answerer;
};

TEST_F(ProgrammodulTest, SixteenRecentListsDropTheOldestAndAnOldOneMovesToTheFront)
{
    // Fills the list exactly to its limit, so the next entry is the first that pushes one out.
    for (int i = 1; i <= 15; ++i)
        brisna::SisteUtvalgLeggTil(QStringLiteral("/u/%1.zut").arg(i));
    brisna::SisteUtvalgLeggTil("/u/16.zut");
    // A reference to the live list, so the checks further down see what the second call changed.
    QStringList& liste = brisna::Tilstand().SisteUtvalg;
    ASSERT_EQ(liste.size(), 15);
    EXPECT_EQ(liste.first(), "/u/16.zut");
    EXPECT_FALSE(liste.contains("/u/1.zut"));
    brisna::SisteUtvalgLeggTil("/u/9.zut");
    EXPECT_EQ(liste.size(), 15);
    EXPECT_EQ(liste.first(), "/u/9.zut");
    EXPECT_EQ(liste.count("/u/9.zut"), 1);
}

TEST_F(ProgrammodulTest, BackSlashOnlyForAFolderListAndOnlyOnce)
{
    // BackSlash has no arguments: it reads ListeType and AktivSti from the global state and
    // changes AktivSti in place, so both are set anew for each case.
    brisna::BrisnaTilstand& t = brisna::Tilstand();
    const QList<std::tuple<QString, QString, QString>> tilfeller{{"filer", "/home/a", "/home/a/"},
                                                                 {"filer", "/home/a/", "/home/a/"},
                                                                 {"filer", "/", "/"},
                                                                 {"søk", "/home/a", "/home/a"}};
    for (const auto& [type, inn, ut] : tilfeller) {
        t.ListeType = type;
        t.AktivSti = inn;
        brisna::BackSlash();
        EXPECT_EQ(t.AktivSti, ut);
    }
}

TEST_F(ProgrammodulTest, ARenameOntoAnExistingNameChangesNeitherAndIsReported)
{
    // The second name is in Latin-1 bytes that are not valid UTF-8, so the rename has to carry the
    // raw bytes of the name.
    for (const QString& navn : {QStringLiteral("b.txt"), platform::DecodeFileName("\xe6\xf8\xe5.txt")}) {
        const QString mappe = path("r") + "/";
        // Both rounds use the same folder. A c.txt left by the first round would stand in the way
        // of the second round's rename to that name.
        RemoveTree(mappe);
        WriteTree(mappe, {{"a.txt", "a"}, {navn, "b"}});
        // The failed rename asks the user what to do; Abort ends the attempt, and EndreFilnavn
        // returns false.
        answerer->answerExec(platform::vbAbort);
        EXPECT_FALSE(brisna::EndreFilnavn(mappe + "a.txt", mappe + navn));
        EXPECT_EQ(ReadTree(mappe), (Tree{{"a.txt", "a"}, {navn, "b"}}));
        EXPECT_EQ(answerer->questions().last().title, "Feil ved endring av navn");
        EXPECT_TRUE(brisna::EndreFilnavn(mappe + navn, mappe + "c.txt"));
        EXPECT_EQ(ReadTree(mappe), (Tree{{"a.txt", "a"}, {"c.txt", "b"}}));
    }
    EXPECT_FALSE(brisna::EndreFilnavn(root() + "/borte.txt", root() + "/ny.txt"));
    // A "/" in the new name would move the file elsewhere.
    EXPECT_FALSE(brisna::EndreFilnavn(path("r") + "/a.txt", path("r") + "/../a.txt"));
    // The refused name would have put the file one folder up, so finding it still in r shows that
    // nothing was moved.
    EXPECT_TRUE(QFile::exists(path("r") + "/a.txt"));
}

TEST_F(ProgrammodulTest, AFolderWrittenWithItsSeparatorGoesToTheTrash)
{
    WriteTree(path("s"), {{"mappe/a.txt", "a"}});
    // Yes confirms the deletion. The folder then lies in the trash under its plain name, without
    // the separator it was given with.
    answerer->answerExec(platform::vbYes);
    EXPECT_TRUE(brisna::SlettKatalog(nullptr, path("s") + "/mappe/"));
    EXPECT_FALSE(QFile::exists(path("s") + "/mappe"));
    EXPECT_TRUE(QFile::exists(dataHome() + "/Trash/files/mappe"));

    WriteTree(path("s"), {{"mappe2/a.txt", "a"}});
    // Two answers are needed here: No to the question itself, then OK to the message that the
    // deletion was called off.
    answerer->answerExec(platform::vbNo).answerMessage(platform::vbOK);
    EXPECT_FALSE(brisna::SlettKatalog(nullptr, path("s") + "/mappe2"));
    EXPECT_EQ(answerer->questions().last().text, "Sletting avbrutt.");
    EXPECT_TRUE(QFile::exists(path("s") + "/mappe2/a.txt"));
}

TEST_F(ProgrammodulTest, AttributeLettersInTheirOrder)
{
    const QString fil = writeFile(".skjult", "x");
    // The leading dot gives the h and the missing write permission the r.
    QFile::setPermissions(fil, QFile::ReadOwner);
    EXPECT_EQ(brisna::FinnAttributter(fil), "ahr");
    // Without any letters to show, the text is one blank and not empty.
    EXPECT_EQ(brisna::FinnAttributter(root() + "/borte"), " ");
    EXPECT_EQ(brisna::FinnAttributter(path("mappe")), " ");
}

TEST_F(ProgrammodulTest, VolumeFactsOfAPathAndItsRootHandedBack)
{
    platform::Volume usb;
    usb.root = "/media/usb";
    usb.label = "MINNE";
    usb.fileSystem = "vfat";
    // The first group is one digit short. It is still read as 0x0A2B3C4D, so the serial number
    // shows with its leading zero as 0A2B-3C4D.
    usb.uuid = "A2B-3C4D";
    platform::Volume rot;
    rot.root = "/";
    rot.fileSystem = "ext4";
    rot.uuid = "0b9f2f7e-5d1c-4a3e-9c1e-2f6d8b7a9c10";
    // install hands back the model it replaces. It is kept for the end of the test, since later
    // tests would otherwise see these two volumes.
    auto forrige =
        platform::VolumeModel::install(std::make_unique<platform::FakeVolumeModel>(QList{rot, usb}));
    // The path goes both in and out: the first call shortens it to the root of its volume, and the
    // calls after it work on that root.
    QString sti = "/media/usb/bilder/a.jpg";
    EXPECT_EQ(brisna::FinnVolumInfo(sti, 1), "MINNE");
    EXPECT_EQ(sti, "/media/usb");
    EXPECT_EQ(brisna::FinnVolumInfo(sti, 2), "0A2B-3C4D");
    EXPECT_EQ(brisna::FinnVolumInfo(sti, 3), "vfat");
    EXPECT_EQ(brisna::FinnVolumInfo(sti, 4), "");
    // No volume but / holds this path, so the root volume answers, with the first half of its long
    // UUID split into two groups.
    QString hjem = "/home/x";
    EXPECT_EQ(brisna::FinnVolumInfo(hjem, 2), "0B9F-2F7E");
    EXPECT_EQ(hjem, "/");
    platform::VolumeModel::install(std::move(forrige));
}

TEST_F(ProgrammodulTest, OurOwnProgramsGiveTheirCompiledInVersionDataOtherFilesNone)
{
    const testing_support::ScopedProgramFolder programmappe(path("program"));
    // The variable does not hide the namespace of the same name: before "::" the compiler looks
    // only for namespaces and types. The content is just three letters, so the version data below
    // cannot come from the file itself.
    const QString brisna = writeFile("program/Brisna", "ELF");
    const QString holtra = writeFile("program/Holtra", "ELF");
    EXPECT_EQ(brisna::FinnVersjonsnummer(brisna),
              brisna::VersjonsTekst(BRISNA_VERSJON_MAJOR, BRISNA_VERSJON_MINOR, 0, BRISNA_VERSJON_REVISJON));
    for (const QString& program : {brisna, holtra}) {
        EXPECT_EQ(brisna::FinnFirmanavn(program), brisna::Produsentnavn());
        EXPECT_EQ(brisna::FinnOpphavsrett(program), brisna::JuridiskMerknad());
    }
    EXPECT_EQ(brisna::FinnBeskrivelse(brisna), "Filbehandler med bildevisning");
    EXPECT_EQ(brisna::FinnBeskrivelse(holtra), "Viser hvor mye av minnet som er i bruk");
    // The first has the right name but lies outside the program folder, so the name alone does not
    // make a file one of ours.
    for (const QString& annen : {writeFile("annet/Brisna", "ELF"), QStringLiteral("/usr/bin/env"),
                                 writeFile("annet/bilde.jpg", "JFIF")}) {
        EXPECT_EQ(brisna::FinnVersjonsnummer(annen), "");
        EXPECT_EQ(brisna::FinnFirmanavn(annen), "");
        EXPECT_EQ(brisna::FinnOpphavsrett(annen), "");
        EXPECT_EQ(brisna::FinnBeskrivelse(annen), "");
    }
}

// Windows programs and libraries answer from their version resource, whatever their name's
// bytes; one without a version resource, and any other file, with nothing.
TEST_F(ProgrammodulTest, WindowsProgramsGiveTheirVersionResource)
{
    pe_fixtures::Versjon versjon;
    // The third part is not zero, so the version text must show all four: 2.03.0004.0005.
    versjon.fil = {2, 3, 4, 5};
    versjon.tabeller = {{QStringLiteral("040904B0"),
                         {{QStringLiteral("CompanyName"), QStringLiteral("Fjordlys AS")},
                          {QStringLiteral("LegalCopyright"), QStringLiteral("© 2004 Fjordlys")},
                          {QStringLiteral("FileDescription"), QStringLiteral("Bildeverktøy")}}}};
    const QByteArray med = pe_fixtures::PeFil().Versjonsdata(versjon).Bygg();
    // The same image under three names: one with a byte that is not valid UTF-8, one in upper
    // case, and one with the extension of an icon library.
    for (const QByteArray& navn :
         {QByteArray("verkt\xf8y.dll"), QByteArray("PROGRAM.EXE"), QByteArray("samling.icl")}) {
        const QString fil = writeFile(platform::DecodeFileName("pe/" + navn), med);
        EXPECT_EQ(brisna::FinnFirmanavn(fil), "Fjordlys AS") << navn.constData();
        EXPECT_EQ(brisna::FinnOpphavsrett(fil), "© 2004 Fjordlys") << navn.constData();
        EXPECT_EQ(brisna::FinnBeskrivelse(fil), "Bildeverktøy") << navn.constData();
        EXPECT_EQ(brisna::FinnVersjonsnummer(fil), "2.03.0004.0005") << navn.constData();
    }
    const QString uten = writeFile("pe/uten.exe", pe_fixtures::PeFil().Bygg());
    // The same bytes as above, yet they give nothing as .txt: the extension has to fit before the
    // version resource counts.
    const QString annet = writeFile("pe/notat.txt", med);
    for (const QString& fil : {uten, annet, path("pe/borte.dll")}) {
        EXPECT_EQ(brisna::FinnFirmanavn(fil), "");
        EXPECT_EQ(brisna::FinnBeskrivelse(fil), "");
        EXPECT_EQ(brisna::FinnVersjonsnummer(fil), "");
    }
}

TEST_F(ProgrammodulTest, TheMemoryFiguresAreRead)
{
    // Starts outside the range checked below, so a call that never set it would fail. The figures
    // differ from machine to machine, which leaves only their limits and relations to check.
    qint32 last = -1;
    quint64 totalFysisk = 0, ledigFysisk = 0, totalSide = 0, ledigSide = 0, totalVirtuelt = 0,
            ledigVirtuelt = 0;
    ASSERT_TRUE(brisna::MinneStatus(last, totalFysisk, ledigFysisk, totalSide, ledigSide, totalVirtuelt,
                                    ledigVirtuelt));
    EXPECT_GE(last, 0);
    EXPECT_LE(last, 100);
    EXPECT_GT(totalFysisk, 0u);
    EXPECT_LE(ledigFysisk, totalFysisk);
    EXPECT_LE(ledigVirtuelt, totalVirtuelt);
}

// Runs Rediger and NyttFilmVindu on a fake desktop that records launches, with one editor set for
// plain text and no program for other types.
class RedigerTest : public ProgrammodulTest {
protected:
    void SetUp() override
    {
        ProgrammodulTest::SetUp();
        auto desktop = std::make_unique<platform::FakeDesktop>();
        platform::DesktopEntry editor;
        editor.id = "mousepad.desktop";
        editor.name = "Mousepad";
        editor.exec = "mousepad %F";
        desktop->setDefault("text/plain", editor);
        // Taken before the move, after which the installed desktop owns the fake. The pointer
        // holds until TearDown puts the earlier desktop back and the fake is destroyed.
        desktop_ = desktop.get();
        forrige_ = platform::Desktop::install(std::move(desktop));
    }
    void TearDown() override
    {
        platform::Desktop::install(std::move(forrige_));
        ProgrammodulTest::TearDown();
    }
    platform::FakeDesktop* desktop_ = nullptr;

private:
    std::unique_ptr<platform::Desktop> forrige_;
};

TEST_F(RedigerTest, TextGoesToTheEditorAndRtfToItsOwnProgram)
{
    // The folder name has a blank in it, and the path must still arrive as one argument.
    const QString tekst = writeFile("a b/notat.ini", "[x]\n");
    brisna::Rediger(tekst);
    ASSERT_EQ(desktop_->launches().size(), 1);
    EXPECT_EQ(desktop_->launches().last().arguments, QStringList({"mousepad", tekst}));

    // The mixed case of the extension must not matter: this file is to be treated as RTF in both
    // calls.
    const QString rtf = writeFile("brev.Rtf", "{\\rtf1 hei}");
    // Without a program of its own, RTF is text.
    brisna::Rediger(rtf);
    ASSERT_EQ(desktop_->launches().size(), 2);
    EXPECT_EQ(desktop_->launches().last().arguments, QStringList({"mousepad", rtf}));

    platform::DesktopEntry skriver;
    skriver.id = "writer.desktop";
    skriver.name = "Skriver";
    // There is no field code for the file in this command, unlike the editor's %F, yet the path
    // must still be handed over.
    skriver.exec = "writer";
    // RTF is known under both type names, so the test does not depend on which of them is asked
    // for.
    desktop_->setDefault("text/rtf", skriver);
    desktop_->setDefault("application/rtf", skriver);
    brisna::Rediger(rtf);
    ASSERT_EQ(desktop_->launches().size(), 3);
    EXPECT_EQ(desktop_->launches().last().arguments, QStringList({"writer", rtf}));

    // Nothing may have been asked so far; only then does the single question below belong to the
    // failed start.
    EXPECT_TRUE(answerer->questions().isEmpty());
    desktop_->setFailing(true);
    brisna::Rediger(tekst);
    ASSERT_EQ(answerer->questions().size(), 1);
    EXPECT_EQ(answerer->questions().last().title, "Redigering feilet");
    EXPECT_EQ(answerer->questions().last().text,
              "Finner ikke Mousepad.\n\nSjekk at programmet er installert.");
}

TEST_F(RedigerTest, AnAudioCdTrackOpensInItsProgramNeverInTheMediaPlayer)
{
    bool spillerApnet = false;
    // Takes the place of the media player's window. For a .cda track it must not be called, so the
    // flag stays false.
    brisna::Vinduer().Mediaspiller.apne = [&](brisna::iHovedvindu&) { spillerApnet = true; };
    brisna::BrisnaTilstand& t = brisna::Tilstand();
    // NyttFilmVindu is given only the main window; which file to open comes from the global state.
    t.AktivSti = path("cd") + "/";
    t.AktivFil = "Spor01.cda";
    writeFile("cd/Spor01.cda", "RIFF");
    brisna_test::FalskHovedvindu hoved;
    answerer->answerMessage(platform::vbCancel);
    brisna::NyttFilmVindu(hoved);
    EXPECT_FALSE(spillerApnet);
    EXPECT_EQ(answerer->questions().size(), 1) << "no program for the track: the open question";

    t.AktivFil = "sang.mp3";
    // Error 9 is "subscript out of range" in Visual Basic. NyttFilmVindu catches it and reports
    // the limit on open windows, so no exception gets out to the caller.
    brisna::Vinduer().Mediaspiller.apne = [&](brisna::iHovedvindu&) { throw platform::VbError(9); };
    brisna::NyttFilmVindu(hoved);
    EXPECT_EQ(answerer->questions().last().text, "Maks 6 filmvinduer kan være åpen samtidig.");
}

} // namespace
