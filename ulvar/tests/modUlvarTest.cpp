/*
 * Drives listing, extraction, overwrite questions and password prompts against small archives
 * built for each test. The calls share one state, reached through Unzip(): the member counter, the
 * option fields and the flag that ends password prompts live on from one call to the next, and
 * several tests check just that. An extraction is first prepared with ForberedTempUtpakking or
 * ForberedMappeUtpakking and then run with KjorUnzip. Dialog answers are queued on svar_ before
 * the run, and the resulting folder is compared as a whole with ReadTree.
 */
#include "ulvar/modUlvar.h"

#include "ulvar/PassordBoks.h"
#include "ulvar/tests/Ulvarhjelp.h"

#include "platform/testing/FileTreeSupport.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using filejob_tests::ReadTree;
using filejob_tests::Tree;
using filejob_tests::WriteTree;
using ulvar::Unzip;
using zip_fixtures::File;
using zip_fixtures::Member;

class modUlvar : public ulvar_test::UlvarTest {
protected:
    // Three members of 3, 4 and 1000 bytes. The line counts and the counter value in the header
    // test rest on there being exactly three.
    QString tre()
    {
        return arkiv(
            {File("a.txt", "aaa"), File("mappe/b.txt", "bbbb"), File("c.txt", QByteArray(1000, 'c'))});
    }
};

const QString kHode = QStringLiteral("Filename\tSize\tCompressed\tDate\tTime\t%");

TEST_F(modUlvar, HeaderIsWrittenOnceInTheLifeOfTheProgram)
{
    const QString fil = tre();

    const QStringList forste = list(fil).split(u'\n');
    // One header and three member lines.
    ASSERT_EQ(forste.size(), 4);
    EXPECT_EQ(forste[0], kHode);
    EXPECT_TRUE(forste[1].startsWith("a.txt\t3\t"));
    EXPECT_TRUE(forste[2].startsWith("mappe/b.txt\t4\t"));

    const QStringList andre = list(fil).split(u'\n');
    ASSERT_EQ(andre.size(), 4);
    // The second listing has an empty first line where the header stood, so it still splits into
    // four parts.
    EXPECT_EQ(andre[0], QString());
    EXPECT_EQ(andre.mid(1), forste.mid(1));
    // The counter is not reset between listings: 3 + 3 = 6.
    EXPECT_EQ(Unzip().UnzipTeller, 6);
    EXPECT_TRUE(svar_->questions().isEmpty());
}

TEST_F(modUlvar, EmptyArchiveLeavesTheTextEmptyAndTheHeaderForLater)
{
    // An archive without members is its end record alone.
    const QString tomt = writeFile("tomt.zip", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));

    EXPECT_EQ(list(tomt), QString());
    // With nothing counted and no header written, the next listing still opens with the header.
    EXPECT_EQ(Unzip().UnzipTeller, 0);
    EXPECT_TRUE(svar_->questions().isEmpty());

    EXPECT_TRUE(list(tre()).startsWith(kHode + u'\n'));
}

TEST_F(modUlvar, MemberLineCarriesDateAndTimeAsTheLibraryGivesThem)
{
    Member tidlig = File("tidlig.txt", QByteArray(2000, 'x'));
    tidlig.modified = QDateTime(QDate(2019, 3, 7), QTime(9, 5));
    // A stored member is not compressed, so both size columns are equal and the ratio is 0%
    // whatever zlib would have done.
    tidlig.method = ZIP_CM_STORE;
    Member sent = File("sent.txt", "y");
    sent.modified = QDateTime(QDate(2031, 11, 23), QTime(23, 59));
    sent.method = ZIP_CM_STORE;

    const QStringList linjer = list(arkiv({tidlig, sent})).split(u'\n');

    ASSERT_EQ(linjer.size(), 3);
    // The date is month, day and two-digit year, so 7 March 2019 is 03/07/19. The hour is padded
    // with a space, not a zero.
    EXPECT_EQ(linjer[1], "tidlig.txt\t2000\t2000\t03/07/19\t 9:05\t0%");
    EXPECT_EQ(linjer[2], "sent.txt\t1\t1\t11/23/31\t23:59\t0%");
}

TEST_F(modUlvar, NonZipFileIsToldAsADamagedArchive)
{
    const QString fil = writeFile("ikke.zip", "dette er bare tekst");

    EXPECT_EQ(list(fil), QString());

    ASSERT_EQ(svar_->questions().size(), 1);
    const platform::DialogQuestion& boks = svar_->questions()[0];
    EXPECT_EQ(boks.text, "Arkivet er skadet eller kan ikke leses.");
    EXPECT_EQ(boks.title, "Ulvar");
    EXPECT_EQ(boks.style, platform::vbCritical);
}

TEST_F(modUlvar, OverwriteQuestionMapsYesNoCancelToTheLibrarysAnswers)
{
    // No and Cancel must stay apart, as the library has a separate answer for each.
    const struct {
        int knapp;
        int svar;
    } tilfeller[] = {{platform::vbYes, platform::UnzipReplaceYes},
                     {platform::vbNo, platform::UnzipReplaceNo},
                     {platform::vbCancel, platform::UnzipReplaceNone}};
    for (const auto& t : tilfeller) {
        svar_->answerMessage(t.knapp);
        EXPECT_EQ(ulvar::UnzipErstatt("mappe/a.txt"), t.svar);
        // The questions pile up over the rounds, so the last one belongs to this round.
        const platform::DialogQuestion& boks = svar_->questions().constLast();
        EXPECT_EQ(boks.title, "Filen finnes allerede!");
        EXPECT_EQ(boks.text, "Vil du overskrive mappe/a.txt?");
        EXPECT_EQ(boks.style, platform::vbYesNoCancel + platform::vbExclamation);
    }
}

// The dialog extraction after a member was opened: the temporary extraction left "overwrite
// all" set, and a ticked confirmation must still ask.
TEST_F(modUlvar, TickedConfirmationAsksBeforeOverwritingAlsoAfterAMemberWasOpened)
{
    const QString fil = arkiv({File("a.txt", "ny a"), File("b.txt", "ny b")});
    // Cutting the three characters "/.x" leaves the folder without a trailing slash, which is
    // added where ForberedMappeUtpakking is called.
    const QString mappe = path("valgt/.x").chopped(3);
    const QString temp = path("temp/.x").chopped(3);
    // ForberedTempUtpakking is given no archive path. It works on the archive listed last, so this
    // call must come first.
    list(fil);
    ulvar::ForberedTempUtpakking(temp, {"a.txt"});
    ulvar::KjorUnzip();
    EXPECT_EQ(ReadTree(temp), (Tree{{"a.txt", "ny a"}}));
    EXPECT_EQ(Unzip().UnzipOpsjoner[ulvar::FeltOverskrivAlle], 1);

    WriteTree(mappe, {{"a.txt", "gammel a"}, {"b.txt", "gammel b"}});
    // The answers are used in member order: Yes replaces a.txt and No keeps the old b.txt.
    svar_->answerMessage(platform::vbYes).answerMessage(platform::vbNo);
    // The empty name list takes the whole archive. The second of the three flags is the
    // confirmation, the only argument that differs in the repeated run below.
    ulvar::ForberedMappeUtpakking(fil, mappe + u'/', {}, false, true, true);
    ulvar::KjorUnzip();

    EXPECT_EQ(Unzip().UnzipOpsjoner[ulvar::FeltSporOverskriv], 1);
    // The 1 left by the temporary extraction has to be cleared, or the library would overwrite
    // without asking.
    EXPECT_EQ(Unzip().UnzipOpsjoner[ulvar::FeltOverskrivAlle], 0);
    EXPECT_EQ(svar_->questions().size(), 2);
    EXPECT_EQ(ReadTree(mappe), (Tree{{"a.txt", "ny a"}, {"b.txt", "gammel b"}}));

    // Unticked, the same extraction overwrites without a word.
    ulvar::ForberedMappeUtpakking(fil, mappe + u'/', {}, false, false, true);
    ulvar::KjorUnzip();
    EXPECT_EQ(svar_->questions().size(), 2);
    EXPECT_EQ(ReadTree(mappe), (Tree{{"a.txt", "ny a"}, {"b.txt", "ny b"}}));
}

TEST_F(modUlvar, TemporaryExtractionTakesTheNamedMembersWithTheirFolders)
{
    const QString fil = arkiv({File("a/b/c.txt", "c"), File("a/d.txt", "d"), File("e.txt", "e")});
    const QString temp = path("temp/Ulvar/.x").chopped(3);
    // An older copy lies where the member will land. It must be replaced without a question, while
    // a/d.txt, which is not named, must not appear.
    WriteTree(temp, {{"a/b/c.txt", "eldre kopi"}});
    list(fil);

    ulvar::ForberedTempUtpakking(temp, {"a/b/c.txt", "e.txt"});
    ulvar::KjorUnzip();

    EXPECT_EQ(ReadTree(temp), (Tree{{"a/b/c.txt", "c"}, {"e.txt", "e"}}));
    EXPECT_TRUE(svar_->questions().isEmpty());
}

// A damaged member is named with why, and the box still tells the archive is damaged.
TEST_F(modUlvar, DamagedMemberIsNamedBesideTheRunsNumber)
{
    Member lang = File("lang.bin", QByteArray(200000, 'L'));
    const QString fil = path("arkiv.zip");
    ASSERT_TRUE(zip_fixtures::WriteZip(fil, {lang, File("ok.txt", "ok")}));
    // The header now states 1000 bytes for a member that unpacks to 200000, which is the mismatch
    // the box reports. The old bytes are read before the file is written again.
    writeFile("arkiv.zip", zip_fixtures::WithStatedSize(readFile(fil), 1000));
    const QString temp = path("temp/Ulvar/.x").chopped(3);
    list(fil);

    ulvar::ForberedTempUtpakking(temp, {});
    // The error number comes from the damaged member, but the run goes on past it: ok.txt is still
    // extracted, and lang.bin leaves no partial file behind.
    EXPECT_EQ(ulvar::KjorUnzip(), platform::UnzipFormatError);

    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_EQ(svar_->questions()[0].text, "Disse filene ble ikke pakket ut:\n"
                                          "lang.bin: er skadet: innholdet stemmer ikke med størrelsen\n\n"
                                          "Arkivet er skadet eller kan ikke leses.");
    EXPECT_EQ(svar_->questions()[0].style, platform::vbCritical);
    EXPECT_EQ(ReadTree(temp), (Tree{{"ok.txt", "ok"}}));
}

// A box has room for twenty names; the rest are counted.
TEST_F(modUlvar, ManyRefusedMembersAreCountedAfterTheFirstTwenty)
{
    QList<Member> medlemmer;
    for (int i = 0; i < 25; ++i)
        medlemmer.append(File("../" + QByteArray::number(i) + ".txt", "x"));
    const QString fil = arkiv(medlemmer);
    list(fil);

    // Only two characters are cut here, so the slash after "ut" stays.
    ulvar::ForberedMappeUtpakking(fil, path("ut/.x").chopped(2), {}, false, false, true);
    EXPECT_EQ(ulvar::KjorUnzip(), platform::UnzipWarning);

    ASSERT_EQ(svar_->questions().size(), 1);
    const QStringList linjer = svar_->questions()[0].text.split(u'\n');
    // One heading, twenty names and one closing line make 22, and 25 - 20 leaves the 5 in the last
    // line. The warning adds no general error text.
    ASSERT_EQ(linjer.size(), 22);
    EXPECT_EQ(linjer[1], "../0.txt: peker ut av målmappen");
    EXPECT_EQ(linjer[20], "../19.txt: peker ut av målmappen");
    EXPECT_EQ(linjer[21], "... og 5 til.");
}

// ---- Passwords --------------------------------------------------------------------------

// Types the password into the box and checks the field hides it.
std::function<void(QDialog&)> Skriv(const QString& passord, bool* skjult = nullptr)
{
    // The password is captured by value, but skjult is a plain pointer, so the caller's variable
    // must live until the dialog has run. A failed ASSERT leaves only this function, before the
    // dialog is accepted.
    return [=](QDialog& dialog) {
        auto* felt = dialog.findChild<QLineEdit*>("txtPassord");
        ASSERT_NE(felt, nullptr);
        if (skjult != nullptr)
            *skjult = felt->echoMode() == QLineEdit::Password;
        felt->setText(passord);
        dialog.accept();
    };
}

TEST_F(modUlvar, PasswordPromptHidesWhatIsTypedAndOpensTheMember)
{
    const QString fil = arkiv({zip_fixtures::Encrypted("hemmelig.txt", "innhold", ZIP_EM_AES_256, "sesam")});
    const QString mappe = path("ut/.x").chopped(3);
    bool skjult = false;
    svar_->answerExec(Skriv("sesam", &skjult));

    ulvar::ForberedMappeUtpakking(fil, mappe + u'/', {}, false, false, true);
    ulvar::KjorUnzip();

    EXPECT_TRUE(skjult);
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_EQ(svar_->questions()[0].title, "Ulvar");
    EXPECT_EQ(svar_->questions()[0].text, "Tast inn riktig passord!");
    EXPECT_EQ(ReadTree(mappe), (Tree{{"hemmelig.txt", "innhold"}}));
}

TEST_F(modUlvar, EmptyPasswordEndsEveryLaterPromptUntilTheProgramEnds)
{
    const QString fil = arkiv({zip_fixtures::Encrypted("a.txt", "a", ZIP_EM_TRAD_PKWARE, "pw"),
                               zip_fixtures::Encrypted("b.txt", "b", ZIP_EM_TRAD_PKWARE, "pw")});
    const QString mappe = path("ut/.x").chopped(3);
    // Two encrypted members but only one prompt is scripted, since the empty password must keep
    // the second from appearing. The OK answers the closing box.
    svar_->answerExec(Skriv(QString())).answerMessage(platform::vbOK);

    ulvar::ForberedMappeUtpakking(fil, mappe + u'/', {}, false, false, true);
    ulvar::KjorUnzip();

    EXPECT_EQ(Unzip().UnzipHopp, 1);
    // One prompt, then the box naming the members and the library's number: no member had a password.
    ASSERT_EQ(svar_->questions().size(), 2);
    EXPECT_EQ(svar_->questions()[1].text, "Disse filene ble ikke pakket ut:\n"
                                          "a.txt: mangler riktig passord\n"
                                          "b.txt: mangler riktig passord\n\n"
                                          "En uventet feil har oppstått. Feil nr. 82");
    EXPECT_EQ(ReadTree(mappe), Tree());

    QByteArray buffer(platform::UnzipPasswordBufferSize, 'x');
    // The flag alone decides now: the call returns 1 with no new prompt, so the question count
    // below stays at 2.
    EXPECT_EQ(ulvar::UnzipPassord(buffer, {}, "c.txt"), 1);
    EXPECT_EQ(svar_->questions().size(), 2);
}

TEST_F(modUlvar, CancelledPasswordPromptCountsAsEmpty)
{
    svar_->answerCancel();
    QByteArray buffer(platform::UnzipPasswordBufferSize, '\0');

    EXPECT_EQ(ulvar::UnzipPassord(buffer, {}, "a.txt"), 1);
    EXPECT_EQ(Unzip().UnzipHopp, 1);
}

TEST_F(modUlvar, LongPasswordIsCutToTheBufferLessOne)
{
    svar_->answerExec(Skriv(QString(100, u'p')));
    // Filled with 'x' so that the closing NUL has to be written by the call. With 10 bytes, 9
    // characters of the password fit before it.
    QByteArray buffer(10, 'x');

    EXPECT_EQ(ulvar::UnzipPassord(buffer, {}, "a.txt"), 0);

    EXPECT_EQ(buffer, QByteArray(9, 'p') + '\0');
}

} // namespace
