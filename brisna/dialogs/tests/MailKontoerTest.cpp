/*
 * Round-trips mail accounts through Mail_Konto.ini and checks both the bytes on disk and the
 * accounts read back. A test fills lvwKonto, calls KontoLagre, then looks at the file through
 * les() or loads it again with KontoLes. Message boxes gather in meldinger() during a test, so
 * later counts include earlier boxes. The whole set runs once for each value in kDatamapper.
 */
#include "MailFixtur.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/dialogs/MailFiler.h"
#include "brisna/dialogs/MailKontoer.h"

#include <sys/stat.h>

namespace {

using mail_tests::MailFixtur;

// Has the same name as the class under test, so the tests must write brisna::MailKontoer in full;
// the bare name means this fixture.
class MailKontoer : public MailFixtur {
protected:
    static brisna::MailKonto Konto(const QString& id, const QString& passord)
    {
        return {id,      "Kari " + id,       "kari@example.org", "True",
                "False", "smtp.example.org", "pop.example.org",  "kari",
                passord};
    }

    mode_t modus() const { return platform::PathStatus(brisna::MailKontoFil())->st_mode & 0777; }
};

TEST_P(MailKontoer, MissingFileGivesNoAccountsAndNoError)
{
    brisna::MailKontoer kontoer;
    kontoer.KontoLes();
    EXPECT_TRUE(kontoer.lvwKonto.isEmpty());
    EXPECT_EQ(kontoer.ListIndex, -1);
    EXPECT_TRUE(meldinger().isEmpty());
}

TEST_P(MailKontoer, AccountsComeBackSortedByNameWithTheirPasswords)
{
    brisna::MailKontoer kontoer;
    kontoer.lvwKonto = {Konto("jobb", "æøå€"), Konto("Hjemme", "hemmelig"), Konto("annen", "")};
    ASSERT_TRUE(kontoer.KontoLagre());

    const QList<QByteArray> linjer = les("Mail_Konto.ini").split('\n');
    // Three records, each ended by CR LF, split at the line feed into three lines and an empty
    // fourth.
    ASSERT_EQ(linjer.size(), 4);
    // The file keeps the order of the list: "jobb" comes first here and last once KontoLes has
    // sorted the accounts.
    EXPECT_TRUE(
        linjer[0].startsWith(R"("jobb","Kari jobb","kari@example.org","True","False","smtp.example.org",)"
                             R"("pop.example.org","kari",")"))
        << linjer[0].constData();
    EXPECT_TRUE(linjer[2].endsWith(",\"\"\r")) << "an empty password is stored empty";
    for (const QByteArray& linje : linjer.mid(0, 3)) {
        // Strips the CR, then the opening and the closing quote. A comma lies below ';', so the
        // expected stored form cannot hold one and the split leaves it whole.
        const QByteArray passord = linje.split(',').last().chopped(1).mid(1).chopped(1);
        for (const char c : passord)
            EXPECT_TRUE(c >= ';' && c <= 'z') << linje.constData();
    }

    brisna::MailKontoer lest;
    lest.KontoLes();
    // Sorting ignores case; by character code "Hjemme" would come before "annen".
    ASSERT_EQ(lest.cboKonto(), QStringList({"annen", "Hjemme", "jobb"}));
    EXPECT_EQ(lest.lvwKonto[0].Passord, "");
    EXPECT_EQ(lest.lvwKonto[1].Passord, "hemmelig");
    EXPECT_EQ(lest.lvwKonto[2].Passord, "æøå€");
    EXPECT_EQ(lest.lvwKonto[2].POP3, "pop.example.org");
    EXPECT_EQ(lest.ListIndex, 0);
}

TEST_P(MailKontoer, StoredAccountPositionIsClampedToTheAccounts)
{
    brisna::MailKontoer kontoer;
    kontoer.lvwKonto = {Konto("a", "1"), Konto("b", "2"), Konto("c", "3")};
    ASSERT_TRUE(kontoer.KontoLagre());
    // Pairs of stored and expected position. With three accounts, 3 and 99 fall back to the first
    // account, not the last, while -1 stays as no choice.
    const int tilfeller[][2] = {{0, 0}, {2, 2}, {3, 0}, {99, 0}, {-1, -1}};
    for (const auto& [lagret, valgt] : tilfeller) {
        brisna::Lagre(brisna::innstilling::SisteKonto, lagret);
        kontoer.KontoLes();
        EXPECT_EQ(kontoer.ListIndex, valgt) << lagret;
    }
}

TEST_P(MailKontoer, FileIsForItsOwnerOnly)
{
    // Starts from an existing file with mode 0644, so the save has to tighten it. The later steps
    // cover a file created by KontoLagre and one created by MailFilerOpprett.
    skriv("Mail_Konto.ini", "");
    ::chmod(platform::EncodeFileName(brisna::MailKontoFil()).constData(), 0644);
    brisna::MailKontoer kontoer;
    kontoer.lvwKonto = {Konto("a", "hemmelig")};
    ASSERT_TRUE(kontoer.KontoLagre());
    EXPECT_EQ(modus(), 0600u);

    platform::RemoveFile(brisna::MailKontoFil());
    ASSERT_TRUE(kontoer.KontoLagre());
    EXPECT_EQ(modus(), 0600u);

    platform::RemoveFile(brisna::MailKontoFil());
    brisna::MailFilerOpprett();
    EXPECT_EQ(modus(), 0600u);
    EXPECT_TRUE(les("Mail_Konto.ini").isEmpty());
    EXPECT_TRUE(les("Mail_Adressebok.dat").isEmpty());
}

TEST_P(MailKontoer, DamagedFileIsNeverSavedOver)
{
    // The second record has three fields where a full one has nine.
    const QByteArray skadet =
        "\"a\",\"Kari\",\"kari@example.org\",\"True\",\"False\",\"smtp\",\"pop\",\"kari\",\"\\\\]^P\"\r\n"
        "\"b\",\"Per\",\"per@example.org\"\r\n";
    skriv("Mail_Konto.ini", skadet);
    brisna::MailKontoer kontoer;
    kontoer.KontoLes();
    EXPECT_EQ(kontoer.ListIndex, -1);
    ASSERT_EQ(meldinger().size(), 1) << "the error box of the log";

    kontoer.lvwKonto = {Konto("ny", "x")};
    EXPECT_FALSE(kontoer.KontoLagre());
    EXPECT_EQ(les("Mail_Konto.ini"), skadet);
    ASSERT_EQ(meldinger().size(), 2);
    EXPECT_TRUE(meldinger()[1].contains("Mail_Konto.ini")) << meldinger()[1].toStdString();
}

TEST_P(MailKontoer, AccountTheFileCannotHoldIsLeftOutWithoutSpoilingTheOthers)
{
    brisna::MailKontoer kontoer;
    kontoer.lvwKonto = {Konto("a", "første"), Konto("b \"sitat\"", "andre"), Konto("c", "Łódź"),
                        Konto("d", "fjerde")};
    // Leaving accounts out still counts as a successful save, with one box for each: a quote in
    // the id, and letters outside Windows-1252 in the password.
    ASSERT_TRUE(kontoer.KontoLagre());
    EXPECT_EQ(meldinger().size(), 2);
    EXPECT_TRUE(meldinger()[0].contains("b \"sitat\""));

    kontoer.KontoLes();
    ASSERT_EQ(kontoer.cboKonto(), QStringList({"a", "d"}));
    EXPECT_EQ(kontoer.lvwKonto[0].Passord, "første");
    // Deciphering depends on what came before, so "fjerde" comes back only if the accounts left
    // out used none of the key stream.
    EXPECT_EQ(kontoer.lvwKonto[1].Passord, "fjerde");
}

TEST_P(MailKontoer, KeyIsASettingThatDefaultsToTheChosenKey)
{
    EXPECT_EQ(brisna::MailNokkel(), "Brisna*Post7q");
    brisna::MailKontoer kontoer;
    kontoer.lvwKonto = {Konto("a", "hemmelig")};
    ASSERT_TRUE(kontoer.KontoLagre());
    const QByteArray medStandard = les("Mail_Konto.ini");

    brisna::Lagre(brisna::innstilling::KeyString, QStringLiteral("Egen nøkkel 1"));
    ASSERT_TRUE(kontoer.KontoLagre());
    // Without this check the round trip below would also pass if the setting were ignored.
    EXPECT_NE(les("Mail_Konto.ini"), medStandard);
    kontoer.KontoLes();
    EXPECT_EQ(kontoer.lvwKonto[0].Passord, "hemmelig");
}

INSTANTIATE_TEST_SUITE_P(Datamapper, MailKontoer, ::testing::ValuesIn(mail_tests::kDatamapper));

} // namespace
