/*
 * Checks the address book window and the group picker, which read the same file,
 * Mail_Adressebok.dat. A test usually writes that file, loads it, edits the lists in memory,
 * saves, and loads again to see what reached the disk. Edits stay in memory until KontakterLagre
 * is called. The fixture supplies the data folder and records the message boxes, which is how
 * refusals are checked.
 */
#include "MailFixtur.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/dialogs/MailAdressebok.h"
#include "brisna/dialogs/MailFiler.h"
#include "brisna/dialogs/MailVelgAdressebok.h"

namespace {

using mail_tests::MailFixtur;

// Each record is group, name and address, ended by CRLF. The group "Venner" is spelled in three
// ways and one contact has no group; the tests on case, deletion and order depend on this.
const QByteArray kBok = "\"Venner\",\"Ola\",\"ola@example.org\"\r\n"
                        "\"Jobb\",\"Sjefen\",\"sjef@example.org\"\r\n"
                        "\"venner\",\"Anne\",\"anne@example.org\"\r\n"
                        "\"\",\"Uten gruppe\",\"ingen@example.org\"\r\n"
                        "\"VENNER\",\"Per\",\"per@example.org\"\r\n";

// Shares its name with the class under test, so that class has to be written
// brisna::MailAdressebok throughout.
class MailAdressebok : public MailFixtur {
protected:
    static QStringList Navn(const QList<brisna::MailKontakt>& kontakter)
    {
        QStringList navn;
        for (const brisna::MailKontakt& k : kontakter)
            navn.append(k.Navn);
        return navn;
    }

    brisna::MailAdressebok lestBok()
    {
        skriv("Mail_Adressebok.dat", kBok);
        brisna::MailAdressebok bok;
        bok.KontakterLes();
        return bok;
    }
};

TEST_P(MailAdressebok, MissingFileGivesEmptyLists)
{
    brisna::MailAdressebok bok;
    bok.KontakterLes();
    EXPECT_TRUE(bok.lvwKontaktGrupper.isEmpty());
    EXPECT_TRUE(bok.lvwKontakt.isEmpty());
    brisna::MailVelgAdressebok velg;
    velg.LesFil();
    EXPECT_TRUE(velg.cbo1.isEmpty());
    // With no groups there is nothing to select, hence -1. A missing file is also not reported to
    // the user.
    EXPECT_EQ(velg.ListIndex, -1);
    EXPECT_TRUE(meldinger().isEmpty());
}

TEST_P(MailAdressebok, GroupsDifferingInCaseAreOneInTheWindowAndApartInThePicker)
{
    brisna::MailAdressebok bok = lestBok();
    // The three spellings become one group, shown as in the first of its records.
    EXPECT_EQ(bok.lvwKontaktGrupper, QStringList({"Jobb", "Venner"}));
    EXPECT_EQ(bok.valgtGruppe, 0);
    bok.GruppeVelg(1);
    EXPECT_EQ(Navn(bok.lvwKontakt), QStringList({"Anne", "Ola", "Per"})) << "sorted by name";
    EXPECT_EQ(bok.valgtKontakt, 0);

    brisna::MailVelgAdressebok velg;
    velg.LesFil();
    // The picker keeps the spellings apart and sorts by character code, capitals first. Index 2 is
    // therefore "Venner", which holds only Ola.
    EXPECT_EQ(velg.cbo1, QStringList({"Jobb", "VENNER", "Venner", "venner"}));
    velg.GruppeVelg(2);
    EXPECT_EQ(Navn(velg.lvw1), QStringList{"Ola"});
}

TEST_P(MailAdressebok, ContactWithoutGroupStaysInTheFileButInNoGroup)
{
    brisna::MailAdressebok bok = lestBok();
    for (int i = 0; i < bok.lvwKontaktGrupper.size(); ++i) {
        bok.GruppeVelg(i);
        EXPECT_FALSE(Navn(bok.lvwKontakt).contains("Uten gruppe"));
    }
    ASSERT_TRUE(bok.KontakterLagre());
    // Saving sorts the records by group, so the contact without one moves from fourth place to the
    // top of the file.
    EXPECT_TRUE(les("Mail_Adressebok.dat").startsWith("\"\",\"Uten gruppe\",\"ingen@example.org\"\r\n"));
}

TEST_P(MailAdressebok, DeletingAGroupRemovesEveryCaseVariant)
{
    brisna::MailAdressebok bok = lestBok();
    bok.GruppeSlett("venner");
    ASSERT_TRUE(bok.KontakterLagre());
    bok.KontakterLes();
    EXPECT_EQ(bok.lvwKontaktGrupper, QStringList{"Jobb"});
    EXPECT_EQ(les("Mail_Adressebok.dat"),
              "\"\",\"Uten gruppe\",\"ingen@example.org\"\r\n\"Jobb\",\"Sjefen\",\"sjef@example.org\"\r\n");
}

TEST_P(MailAdressebok, DeletingAContactRemovesOnlyTheSelectedOne)
{
    brisna::MailAdressebok bok = lestBok();
    bok.GruppeVelg(1);
    bok.valgtKontakt = 1; // Ola
    bok.KontaktSlett();
    ASSERT_TRUE(bok.KontakterLagre());
    bok.KontakterLes();
    EXPECT_EQ(bok.valgtGruppe, 1) << "the selected group is kept across the reading";
    EXPECT_EQ(Navn(bok.lvwKontakt), QStringList({"Anne", "Per"}));
    // The position in the list is kept too: index 1 was Ola before the deletion and is Per
    // afterwards.
    EXPECT_EQ(bok.valgtKontakt, 1);
}

TEST_P(MailAdressebok, RenamingAGroupTrimsAndCoversEveryCaseVariant)
{
    brisna::MailAdressebok bok = lestBok();
    EXPECT_EQ(bok.GruppeNyttNavn("Venner", "   "), "Venner");
    EXPECT_EQ(bok.GruppeNyttNavn("Venner", "Gode \"venner\""), "Venner");
    // One message after two rejected names: the blank name quietly gives back the old one, and
    // only the double quote is reported.
    EXPECT_EQ(meldinger().size(), 1) << "a double quote is refused where it is typed";
    EXPECT_EQ(bok.GruppeNyttNavn("Venner", "  Familie "), "Familie");
    ASSERT_TRUE(bok.KontakterLagre());
    bok.KontakterLes();
    EXPECT_EQ(bok.lvwKontaktGrupper, QStringList({"Familie", "Jobb"}));
    bok.GruppeVelg(0);
    // Anne, Ola and Per have all moved, although their records spelled the old group differently.
    EXPECT_EQ(bok.lvwKontakt.size(), 3);
}

TEST_P(MailAdressebok, NewContactsAreSortedInAndRefusedWithQuotesOrLineBreaks)
{
    brisna::MailAdressebok bok = lestBok();
    EXPECT_TRUE(bok.KontaktLeggTil({"Naboer", "Nils", "nils@example.org"}));
    EXPECT_FALSE(bok.KontaktLeggTil({"Naboer", "Linje\nskift", "x@example.org"}));
    EXPECT_FALSE(bok.KontaktLeggTil({"Naboer", "Nils", "nils\"@example.org"}));
    // One message for each refused contact; the accepted one gives none.
    EXPECT_EQ(meldinger().size(), 2);
    ASSERT_TRUE(bok.KontakterLagre());
    bok.KontakterLes();
    EXPECT_EQ(bok.lvwKontaktGrupper, QStringList({"Jobb", "Naboer", "Venner"}));
}

TEST_P(MailAdressebok, PickerClampsTheStoredGroup)
{
    skriv("Mail_Adressebok.dat", kBok);
    // Pairs of stored and expected index. The picker has four groups, 0 to 3, so 9 becomes 3 and
    // -3 becomes 0.
    const int tilfeller[][2] = {{0, 0}, {2, 2}, {9, 3}, {-3, 0}};
    for (const auto& [lagret, valgt] : tilfeller) {
        // Has to be stored before LesFil, which takes its selection from this setting.
        brisna::Lagre(brisna::innstilling::LastGroup, lagret);
        brisna::MailVelgAdressebok velg;
        velg.LesFil();
        EXPECT_EQ(velg.ListIndex, valgt) << lagret;
        EXPECT_EQ(velg.valgtKontakt, 0);
    }
}

TEST_P(MailAdressebok, DamagedFileIsNeverSavedOver)
{
    // The last record has two fields instead of three and no line end.
    const QByteArray skadet = kBok + "\"Jobb\",\"Halv\"";
    skriv("Mail_Adressebok.dat", skadet);
    brisna::MailAdressebok bok;
    bok.KontakterLes();
    // The edit itself is accepted in memory; it is the save that fails, leaving the file as it
    // was, byte for byte.
    EXPECT_TRUE(bok.KontaktLeggTil({"Naboer", "Nils", "nils@example.org"}));
    EXPECT_FALSE(bok.KontakterLagre());
    EXPECT_EQ(les("Mail_Adressebok.dat"), skadet);
    ASSERT_EQ(meldinger().size(), 1);
    EXPECT_TRUE(meldinger()[0].contains("Mail_Adressebok.dat")) << meldinger()[0].toStdString();
}

// Runs each test twice, with a data folder named in plain ASCII and with one whose name holds a
// Latin-1 byte.
INSTANTIATE_TEST_SUITE_P(Datamapper, MailAdressebok, ::testing::ValuesIn(mail_tests::kDatamapper));

} // namespace
