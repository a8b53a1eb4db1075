/*
 * Runs the template list against a template file in a temporary home. A test typically writes raw
 * bytes to the file, loads them with LesMal, then saves, deletes or stamps a template and compares
 * the list, the file's bytes and the questions asked. The answers must be queued before the call
 * that asks, since the questions come up inside it. Tables hold the cases for reading, damage and
 * the save dialogue, and Beskriv flattens templates to text so that one comparison covers all
 * their fields.
 */
#include "sikra/Malliste.h"

#include "platform/files/Folders.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/TempHome.h"
#include "platform/text/Settings.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using platform::ScopedDialogAnswerer;
using sikra::Backupmal;
using Utfall = sikra::Malliste::Utfall;

// A template as one text, flags as -1 or 0: "navn|fra|til|underkat|endrede|sist kjørt|zip".
QString Beskriv(const Backupmal& mal)
{
    // Flags are spelled as the file spells them, so an expected text can be held against the
    // file's bytes.
    auto flagg = [](bool pa) { return pa ? QStringLiteral("-1") : QStringLiteral("0"); };
    // The fields are joined without escaping, so test data must keep `|` out of them: the reading
    // test cuts the name off at the first one.
    return QStringList{mal.Navn,           mal.Fra,       mal.Til,       flagg(mal.Underkat),
                       flagg(mal.Endrede), mal.SistKjort, flagg(mal.Zip)}
        .join(u'|');
}

QStringList Beskriv(const sikra::Malliste& liste)
{
    QStringList maler;
    // Positions start at 1, because index 0 in the picker is the entry for a new template. An
    // empty list skips the loop and gives an empty result.
    for (int posisjon = 1; posisjon <= liste.Antall(); ++posisjon)
        maler.append(Beskriv(liste.Mal(posisjon)));
    return maler;
}

// The file holds Bilder before Arbeid, while the list sorts them. Position 1 is therefore Arbeid
// and position 2 Bilder in the tests that load this file, and a rewrite in list order shows up as
// changed bytes.
const QByteArray kToMaler =
    "\"Bilder\",\"/home/ola/Bilder/\",\"/media/usb/\",\"-1\",\"0\",\"\",\"0\"\r\n"
    "\"Arbeid\",\"/home/ola/Arbeid/\",\"/media/usb/\",\"0\",\"-1\",\"01/02/2024   kl. "
    "10:11:12\",\"-1\"\r\n";
const QStringList kToMalerLest = {"Arbeid|/home/ola/Arbeid/|/media/usb/|0|-1|01/02/2024   kl. 10:11:12|-1",
                                  "Bilder|/home/ola/Bilder/|/media/usb/|-1|0||0"};

// The fixture has the same name as the class it tests. Inside a test a bare `Malliste` means the
// fixture, so the list itself must be written `sikra::Malliste`.
class Malliste : public testing_support::TempHome {
protected:
    // Opening with WriteOnly truncates, so each call replaces the whole file, which the table
    // loops depend on. The file is closed when `fil` goes out of scope, before the caller loads
    // it. A failed ASSERT here leaves only this helper, not the test that called it.
    static void skrivMalfil(const QByteArray& bytes)
    {
        QFile fil(sikra::BackupMalFil());
        ASSERT_TRUE(fil.open(QIODevice::WriteOnly));
        fil.write(bytes);
    }
    static QByteArray malfil() { return readFile(sikra::BackupMalFil()); }

    // The choices to be saved, without a name or a last run: the name comes from the dialogue. The
    // folders differ from those of both templates in kToMaler, so an overwritten template can't be
    // mistaken for an untouched one.
    static Backupmal vist() { return {"", "/data/kilde/", "/backup/", true, false, "", true}; }
};

// A null `etterpa`, written `{}`, means the file must still hold exactly the bytes of `fil`.
struct LeseTilfelle {
    const char* navn;
    QByteArray fil;
    QStringList maler;  // in picker order
    QByteArray etterpa; // the file after reading
};

// Only a six-field line makes reading write the file. One such line is enough to have the whole
// file rewritten in list order with each field quoted, and a missing seventh value becomes "0".
// Bare flags, Boolean words, blank lines and Windows-1252 text are read but left as they stand. In
// the sorting case å comes after Æ and Ø as in the Norwegian alphabet, though its code point is
// the lowest of the three once case is evened out.
const LeseTilfelle kLeseTilfeller[] = {
    {"empty file", "", {}, ""},
    {"rewritten form", kToMaler, kToMalerLest, kToMaler},
    {"appended form with bare flags",
     "\"Bilder\",\"/home/ola/Bilder/\",\"/media/usb/\",-1,0,\"\",0\r\n",
     {"Bilder|/home/ola/Bilder/|/media/usb/|-1|0||0"},
     "\"Bilder\",\"/home/ola/Bilder/\",\"/media/usb/\",-1,0,\"\",0\r\n"},
    {"both forms in one file",
     "\"b\",\"/b/\",\"/t/\",\"-1\",\"-1\",\"\",\"0\"\r\n\"A\",\"/a/\",\"/t/\",0,0,\"i går\",-1\r\n",
     {"A|/a/|/t/|0|0|i går|-1", "b|/b/|/t/|-1|-1||0"},
     "\"b\",\"/b/\",\"/t/\",\"-1\",\"-1\",\"\",\"0\"\r\n\"A\",\"/a/\",\"/t/\",0,0,\"i går\",-1\r\n"},
    {"names sorted without regard to case, Norwegian letters last",
     "\"b\",\"\",\"\",0,0,\"\",0\r\n\"Øst\",\"\",\"\",0,0,\"\",0\r\n\"A\",\"\",\"\",0,0,\"\",0\r\n"
     "\"Ærlig\",\"\",\"\",0,0,\"\",0\r\n\"C\",\"\",\"\",0,0,\"\",0\r\n\"åpen\",\"\",\"\",0,0,\"\",0\r\n",
     {"A|||0|0||0", "b|||0|0||0", "C|||0|0||0", "Ærlig|||0|0||0", "Øst|||0|0||0", "åpen|||0|0||0"},
     {}},
    {"a comma in a quoted name",
     "\"Ferie, 2023\",\"/a,b/\",\"/t/\",-1,0,\"\",0\r\n",
     {"Ferie, 2023|/a,b/|/t/|-1|0||0"},
     {}},
    {"Boolean words read as flags",
     "\"x\",\"/x/\",\"/t/\",True,false,\"\",FALSE\r\n",
     {"x|/x/|/t/|-1|0||0"},
     "\"x\",\"/x/\",\"/t/\",True,false,\"\",FALSE\r\n"},
    {"blank lines and bare line feeds",
     "\r\n\"x\",\"/x/\",\"/t/\",0,0,\"\",0\n   \n\"y\",\"/y/\",\"/t/\",0,0,\"\",0",
     {"x|/x/|/t/|0|0||0", "y|/y/|/t/|0|0||0"},
     {}},
    {"Windows-1252 text",
     "\"S\xF8ndag\",\"/s\xE6r/\",\"/t/\",0,0,\"\",0\r\n",
     {"Søndag|/sær/|/t/|0|0||0"},
     {}},
    {"six-field form upgraded to seven quoted fields",
     "\"b\",\"/b/\",\"/t/\",-1,0,\"sist\"\r\n\"A\",\"/a/\",\"/t/\",0,-1,\"\"\r\n",
     {"A|/a/|/t/|0|-1||0", "b|/b/|/t/|-1|0|sist|0"},
     "\"b\",\"/b/\",\"/t/\",\"-1\",\"0\",\"sist\",\"0\"\r\n\"A\",\"/a/\",\"/t/"
     "\",\"0\",\"-1\",\"\",\"0\"\r\n"},
    {"six- and seven-field lines mixed",
     "\"b\",\"/b/\",\"/t/\",-1,0,\"\"\r\n\"A\",\"/a/\",\"/t/\",0,-1,\"\",-1\r\n",
     {"A|/a/|/t/|0|-1||-1", "b|/b/|/t/|-1|0||0"},
     "\"b\",\"/b/\",\"/t/\",\"-1\",\"0\",\"\",\"0\"\r\n\"A\",\"/a/\",\"/t/\",\"0\",\"-1\",\"\",\"-1\"\r\n"},
};

TEST_F(Malliste, ReadsBothRecordFormsAndUpgradesTheSixFieldForm)
{
    for (const LeseTilfelle& t : kLeseTilfeller) {
        skrivMalfil(t.fil);
        // Stands ready before the load so that a question raised by LesMal is recorded. No answer
        // is queued, as none of these files may lead to a question.
        ScopedDialogAnswerer svar;
        sikra::Malliste liste;
        liste.LesMal();
        EXPECT_EQ(Beskriv(liste), t.maler) << t.navn;
        // The picker is the fixed entry followed by the template names, so a template's position
        // in the list is also its index in the picker.
        QStringList valg = {sikra::NyMal};
        for (const QString& mal : t.maler)
            valg.append(mal.section(u'|', 0, 0));
        EXPECT_EQ(liste.Valg(), valg) << t.navn;
        EXPECT_EQ(malfil(), t.etterpa.isNull() ? t.fil : t.etterpa) << t.navn;
        EXPECT_TRUE(svar->questions().isEmpty()) << t.navn;
    }
}

TEST_F(Malliste, NoFileListsOnlyTheNewTemplateEntryAndCreatesNothing)
{
    sikra::Malliste liste;
    liste.LesMal();
    // The text is spelled out here instead of taken from sikra::NyMal, so a change to the constant
    // is noticed.
    EXPECT_EQ(liste.Valg(), QStringList{"[ Ny mal ]"});
    EXPECT_EQ(liste.Antall(), 0);
    EXPECT_FALSE(QFile::exists(sikra::BackupMalFil()));
}

struct SkadetTilfelle {
    const char* navn;
    QByteArray fil;
    int linje;
    QStringList lest;
};

// The lines that read cleanly are listed; the damaged one is reported.
const SkadetTilfelle kSkadetTilfeller[] = {
    {"a quote left open",
     "\"A\",\"/a/\",\"/t/\",0,0,\"\",0\r\n\"B,\"/b/\",\"/t/\",0,0,\"\",0\r\n",
     2,
     {"A|/a/|/t/|0|0||0"}},
    {"five fields", "\"A\",\"/a/\",\"/t/\",0,0\r\n", 1, {}},
    {"eight fields", "\"A\",\"/a/\",\"/t/\",0,0,\"\",0,0\r\n", 1, {}},
    {"a flag that is no flag", "\"A\",\"/a/\",\"/t/\",2,0,\"\",0\r\n", 1, {}},
    {"a seventh value that is no flag", "\"A\",\"/a/\",\"/t/\",0,0,\"\",\"ja\"\r\n", 1, {}},
    {"six-field file with one damaged line is not upgraded",
     "\"A\",\"/a/\",\"/t/\",0,0,\"\"\r\n\"B\",\"/b/\",\"/t/\",0,0\r\n\"C\",\"/c/\",\"/t/\",-1,0,\"\"\r\n",
     2,
     {"A|/a/|/t/|0|0||0", "C|/c/|/t/|-1|0||0"}},
    {"records split over lines", "\"A\",\"/a/\",\"/t/\",\r\n0,0,\"\",0\r\n", 1, {}},
};

TEST_F(Malliste, DamagedFileIsReportedAndNeverWritten)
{
    for (const SkadetTilfelle& t : kSkadetTilfeller) {
        skrivMalfil(t.fil);
        sikra::Malliste liste;
        {
            // This answerer lives only for the load, so the one question about the damage is
            // counted apart from those the writing attempts raise below.
            ScopedDialogAnswerer svar;
            liste.LesMal();
            EXPECT_EQ(Beskriv(liste), t.lest) << t.navn;
            ASSERT_EQ(svar->questions().size(), 1) << t.navn;
            EXPECT_EQ(svar->questions()[0].style, platform::vbExclamation) << t.navn;
            EXPECT_TRUE(svar->questions()[0].text.contains(QStringLiteral("skadet på linje %1").arg(t.linje)))
                << t.navn << svar->questions()[0].text.toStdString();
        }
        ScopedDialogAnswerer svar;
        // Adding a template is refused as well, though it would only put a line at the end. The OK
        // answers the failure message that follows the name.
        svar->answerInput("Ny").answerMessage(platform::vbOK);
        EXPECT_EQ(liste.LagreMal(vist(), sikra::NyMal).utfall, Utfall::Feilet) << t.navn;
        // Overwriting, deleting and stamping need a listed template, and several cases leave the
        // list empty. Each path first gets the answers that carry it past its own questions, then
        // an OK for the failure message; stamping a last run asks nothing beforehand.
        if (liste.Antall() > 0) {
            svar->answerInput(liste.Mal(1).Navn).answerMessage(platform::vbYes).answerMessage(platform::vbOK);
            EXPECT_EQ(liste.LagreMal(vist(), liste.Mal(1).Navn).utfall, Utfall::Feilet) << t.navn;
            svar->answerMessage(platform::vbYes).answerMessage(platform::vbOK);
            EXPECT_EQ(liste.SlettMal(1, liste.Mal(1).Navn).utfall, Utfall::Feilet) << t.navn;
            svar->answerMessage(platform::vbOK);
            EXPECT_FALSE(liste.LagreSistKjort(1, "nå", "zqbStart_Click")) << t.navn;
        }
        EXPECT_EQ(malfil(), t.fil) << t.navn;
        // The refused changes must not linger in memory either: the list still shows what was
        // read.
        EXPECT_EQ(Beskriv(liste), t.lest) << t.navn;
        // Nothing remaining means that each queued answer was used, so none of the expected
        // messages was left out.
        EXPECT_EQ(svar->remaining(), 0) << t.navn;
        EXPECT_EQ(svar->mismatches(), 0) << t.navn << svar->problems().join("; ").toStdString();
    }
}

TEST_F(Malliste, FileDamagedAfterLoadingIsNotOverwritten)
{
    skrivMalfil(kToMaler);
    sikra::Malliste liste;
    liste.LesMal();
    const QByteArray skadet = kToMaler + "\"C\",\"/c/\r\n";
    skrivMalfil(skadet);

    ScopedDialogAnswerer svar;
    svar->answerMessage(platform::vbOK);
    EXPECT_FALSE(liste.LagreSistKjort(1, "nå", "zqbStart_Click"));
    ASSERT_EQ(svar->questions().size(), 1);
    EXPECT_TRUE(svar->questions()[0].text.contains("skadet på linje 3"));
    // The new text must not stay in the list when it did not reach the file.
    EXPECT_EQ(liste.Mal(1).SistKjort, "01/02/2024   kl. 10:11:12");
    EXPECT_EQ(malfil(), skadet);
}

TEST_F(Malliste, NewTemplateIsAppendedWithBareFlagsAndSelectedAfterTheReload)
{
    skrivMalfil(kToMaler);
    sikra::Malliste liste;
    liste.LesMal();

    ScopedDialogAnswerer svar;
    // The spaces around the name are dropped before it is saved: the file and the picker get
    // `Bøker`.
    svar->answerInput("  Bøker  ");
    const sikra::Malliste::Resultat resultat = liste.LagreMal(vist(), sikra::NyMal);

    EXPECT_EQ(resultat.utfall, Utfall::Lagret);
    // The position is the one after sorting: Arbeid, Bilder, Bøker.
    EXPECT_EQ(resultat.posisjon, 3);
    EXPECT_EQ(liste.Valg(), QStringList({"[ Ny mal ]", "Arbeid", "Bilder", "Bøker"}));
    EXPECT_EQ(Beskriv(liste.Mal(3)), "Bøker|/data/kilde/|/backup/|-1|0||-1");
    // The old lines keep their bytes and their unsorted order; only the new line has bare flags.
    // One file can thus hold both forms, which is why reading accepts the mixture.
    EXPECT_EQ(malfil(), kToMaler + "\"Bøker\",\"/data/kilde/\",\"/backup/\",-1,0,\"\",-1\r\n");
    ASSERT_EQ(svar->questions().size(), 1);
    EXPECT_EQ(svar->questions()[0].kind, platform::DialogQuestion::Input);
    EXPECT_EQ(svar->questions()[0].text, "Skriv navn på den nye backupmalen.");
    EXPECT_EQ(svar->questions()[0].title, "Backup");
    EXPECT_EQ(svar->questions()[0].proposal, "[ Ny mal ]");
}

TEST_F(Malliste, AppendingKeepsEveryByteOfTheFileAndEndsItsLastLine)
{
    // The last line has no line end. Without the \r\n put in first, the new record would run on
    // from the final 0 and damage both.
    const QByteArray uavsluttet = "\"A\",\"/a/\",\"/t/\",0,0,\"\",0";
    skrivMalfil(uavsluttet);
    sikra::Malliste liste;
    liste.LesMal();
    ScopedDialogAnswerer svar;
    svar->answerInput("B");
    liste.LagreMal(vist(), sikra::NyMal);
    EXPECT_EQ(malfil(), uavsluttet + "\r\n\"B\",\"/data/kilde/\",\"/backup/\",-1,0,\"\",-1\r\n");
}

TEST_F(Malliste, AppendingToAWindows1252FileKeepsItsTexts)
{
    skrivMalfil("\"S\xF8ndag\",\"/s\xE6r/\",\"/t/\",0,0,\"\",0\r\n");
    sikra::Malliste liste;
    liste.LesMal();
    ScopedDialogAnswerer svar;
    svar->answerInput("Måndag");
    liste.LagreMal(vist(), sikra::NyMal);

    // A second list reads the file afresh, so the check covers what was stored and not what the
    // first list remembers. Both the old ø and the new å must come back right from the same file.
    sikra::Malliste lest;
    lest.LesMal();
    EXPECT_EQ(Beskriv(lest),
              QStringList({"Måndag|/data/kilde/|/backup/|-1|0||-1", "Søndag|/sær/|/t/|0|0||0"}));
}

// `svar` queues the answers for one case. The exact list in `sporsmal` catches a question too
// many, one too few or one out of order.
struct DialogTilfelle {
    const char* navn;
    std::function<void(platform::DialogAnswerer&)> svar;
    Utfall utfall;
    QStringList maler;    // the list afterwards, picker order
    QStringList sporsmal; // each question's text, in order
};

const QString kSporNavn = QStringLiteral("Skriv navn på den nye backupmalen.");
const QString kSporOverskriv = QStringLiteral("Malen finnes allerede i listen, vil du overskrive den?");
const QString kSporStandard = QStringLiteral("Oppgi et annet navn enn standerverdien.");
const QString kArbeid =
    QStringLiteral("Arbeid|/home/ola/Arbeid/|/media/usb/|0|-1|01/02/2024   kl. 10:11:12|-1");
const QString kBilder = QStringLiteral("Bilder|/home/ola/Bilder/|/media/usb/|-1|0||0");
// Overwriting keeps only the listed name. The folders, the flags and the empty last-run text come
// from vist().
const QString kBilderOverskrevet = QStringLiteral("Bilder|/data/kilde/|/backup/|-1|0||-1");

// A refused name and a No to overwriting both lead back to the name question, while Cancel or a
// blank name ends the save. For example, `bilder`, No, `Bilder 2` asks three questions and saves a
// third template, leaving Bilder alone.
const DialogTilfelle kDialogTilfeller[] = {
    {"the default entry's name in any case is refused and asked again",
     [](auto& s) { s.answerInput("[ ny MAL ]").answerMessage(platform::vbOK).answerInput("Ny"); },
     Utfall::Lagret,
     {kArbeid, kBilder, "Ny|/data/kilde/|/backup/|-1|0||-1"},
     {kSporNavn, kSporStandard, kSporNavn}},
    {"a listed name in another case overwrites it and keeps its name",
     [](auto& s) { s.answerInput("BILDER").answerMessage(platform::vbYes); },
     Utfall::Overskrevet,
     {kArbeid, kBilderOverskrevet},
     {kSporNavn, kSporOverskriv}},
    {"No to overwriting asks for the name again",
     [](auto& s) { s.answerInput("bilder").answerMessage(platform::vbNo).answerInput("Bilder 2"); },
     Utfall::Lagret,
     {kArbeid, kBilder, "Bilder 2|/data/kilde/|/backup/|-1|0||-1"},
     {kSporNavn, kSporOverskriv, kSporNavn}},
    {"Cancel to overwriting changes nothing",
     [](auto& s) { s.answerInput("bilder").answerCancel(); },
     Utfall::Avbrutt,
     {kArbeid, kBilder},
     {kSporNavn, kSporOverskriv}},
    {"cancelling the name changes nothing",
     [](auto& s) { s.answerCancel(); },
     Utfall::Avbrutt,
     {kArbeid, kBilder},
     {kSporNavn}},
    {"cancelling after the default name's warning changes nothing",
     [](auto& s) { s.answerInput("[ Ny mal ]").answerMessage(platform::vbOK).answerCancel(); },
     Utfall::Avbrutt,
     {kArbeid, kBilder},
     {kSporNavn, kSporStandard, kSporNavn}},
    {"a blank name changes nothing",
     [](auto& s) { s.answerInput("   "); },
     Utfall::Avbrutt,
     {kArbeid, kBilder},
     {kSporNavn}},
    {"a name with a double quote is refused and asked again",
     [](auto& s) { s.answerInput("Mine \"beste\"").answerMessage(platform::vbOK).answerCancel(); },
     Utfall::Avbrutt,
     {kArbeid, kBilder},
     {kSporNavn, "Navnet kan ikke inneholde anførselstegn.", kSporNavn}},
};

TEST_F(Malliste, SaveDialogueAsksForANameAndWhetherToOverwrite)
{
    for (const DialogTilfelle& t : kDialogTilfeller) {
        skrivMalfil(kToMaler);
        sikra::Malliste liste;
        liste.LesMal();
        ScopedDialogAnswerer svar;
        t.svar(*svar);

        // The second argument is only the proposal shown in the name question. The name typed in
        // decides which template is written, as when `Ny` is added while Bilder is proposed.
        const sikra::Malliste::Resultat resultat = liste.LagreMal(vist(), "Bilder");

        EXPECT_EQ(resultat.utfall, t.utfall) << t.navn;
        EXPECT_EQ(Beskriv(liste), t.maler) << t.navn;
        QStringList sporsmal;
        for (const platform::DialogQuestion& q : svar->questions()) {
            sporsmal.append(q.text);
            EXPECT_EQ(q.title, "Backup") << t.navn;
        }
        EXPECT_EQ(sporsmal, t.sporsmal) << t.navn;
        EXPECT_EQ(svar->remaining(), 0) << t.navn;
        EXPECT_EQ(svar->mismatches(), 0) << t.navn << svar->problems().join("; ").toStdString();
        ASSERT_FALSE(svar->questions().isEmpty()) << t.navn;
        EXPECT_EQ(svar->questions()[0].proposal, "Bilder") << t.navn;

        sikra::Malliste lest;
        lest.LesMal();
        EXPECT_EQ(Beskriv(lest), t.maler) << t.navn << ": the file holds what the list shows";
        // Comparing bytes says more than the reload above: kToMaler is unsorted, so even a rewrite
        // with the same contents would show.
        if (t.utfall == Utfall::Avbrutt) {
            EXPECT_EQ(malfil(), kToMaler) << t.navn;
        }
    }
}

TEST_F(Malliste, OverwritingRewritesEveryFieldQuoted)
{
    // Bare flags and unsorted lines to begin with, so the result shows that overwriting one
    // template rewrites the others too: Bilder gets quoted flags and moves below Arbeid. The old
    // last run, `x`, is gone.
    skrivMalfil("\"Bilder\",\"/b/\",\"/t/\",0,0,\"\",0\r\n\"Arbeid\",\"/a/\",\"/t/\",0,0,\"x\",0\r\n");
    sikra::Malliste liste;
    liste.LesMal();
    ScopedDialogAnswerer svar;
    svar->answerInput("arbeid").answerMessage(platform::vbYes);
    const sikra::Malliste::Resultat resultat = liste.LagreMal(vist(), "Arbeid");
    EXPECT_EQ(resultat.utfall, Utfall::Overskrevet);
    EXPECT_EQ(resultat.posisjon, 1);
    ASSERT_EQ(svar->questions().size(), 2);
    EXPECT_EQ(svar->questions()[1].style, platform::vbQuestion + platform::vbYesNoCancel);
    EXPECT_EQ(malfil(), "\"Arbeid\",\"/data/kilde/\",\"/backup/\",\"-1\",\"0\",\"\",\"-1\"\r\n"
                        "\"Bilder\",\"/b/\",\"/t/\",\"0\",\"0\",\"\",\"0\"\r\n");
}

// The file is UTF-8 text without quotes in its fields: a folder it cannot carry as it is (a
// quote, or a Latin-1 name from an old disk, which would come back as another folder) leaves
// the template unsaved, and the user is told why.
TEST_F(Malliste, FolderTheFileCannotHoldIsToldAndNothingIsSaved)
{
    // `felt` points to the member the case spoils, so the same loop can test the source and the
    // target folder.
    struct Tilfelle {
        const char* hva;
        QString Backupmal::*felt;
        QString mappe;
        QString melding;
    };
    // The bytes \xf8 and \xe5 are not valid UTF-8 where they stand, and the message shows each as
    // U+FFFD.
    const Tilfelle tilfeller[] = {
        {"quote", &Backupmal::Fra, "/data/\"sitat\"/", "anførselstegn eller linjeskift"},
        {"Latin-1 source", &Backupmal::Fra, platform::DecodeFileName("/data/m\xf8/"),
         QStringLiteral(u"navnet på mappen /data/m\uFFFD/ inneholder tegn som ikke kan skrives i malfilen")},
        {"Latin-1 target", &Backupmal::Til, platform::DecodeFileName("/backup/bl\xe5/"),
         QStringLiteral(u"navnet på mappen /backup/bl\uFFFD/ inneholder tegn")},
    };
    skrivMalfil(kToMaler);
    sikra::Malliste liste;
    liste.LesMal();
    for (const Tilfelle& t : tilfeller) {
        Backupmal mal = vist();
        mal.*t.felt = t.mappe;
        // `Ny` takes the path that appends a line and `Bilder` the one that rewrites the file.
        // Both must refuse the folder, and only the second asks about overwriting first, hence the
        // extra Yes.
        for (const char* navn : {"Ny", "Bilder"}) {
            ScopedDialogAnswerer svar;
            svar->answerInput(navn);
            if (liste.Posisjon(navn) > 0)
                svar->answerMessage(platform::vbYes);
            svar->answerMessage(platform::vbOK);
            EXPECT_EQ(liste.LagreMal(mal, "Bilder").utfall, Utfall::Feilet) << t.hva << navn;
            EXPECT_EQ(svar->mismatches(), 0) << svar->problems().join("; ").toStdString();
            EXPECT_TRUE(svar->questions().last().text.contains(t.melding))
                << t.hva << navn << svar->questions().last().text.toStdString();
            EXPECT_EQ(malfil(), kToMaler) << t.hva << navn;
            EXPECT_EQ(Beskriv(liste), kToMalerLest) << t.hva << navn;
        }
    }
}

TEST_F(Malliste, FailedWriteIsToldAndKeepsFileAndList)
{
    skrivMalfil(kToMaler);
    sikra::Malliste liste;
    liste.LesMal();
    testing_support::WithReadOnlyFolder(platform::DataFolder(), [&] {
        ScopedDialogAnswerer svar;
        svar->answerInput("Bilder").answerMessage(platform::vbYes).answerMessage(platform::vbOK);
        EXPECT_EQ(liste.LagreMal(vist(), "Bilder").utfall, Utfall::Feilet);
        svar->answerMessage(platform::vbYes).answerMessage(platform::vbOK);
        EXPECT_EQ(liste.SlettMal(2, "Bilder").utfall, Utfall::Feilet);
        svar->answerInput("Ny").answerMessage(platform::vbOK);
        EXPECT_EQ(liste.LagreMal(vist(), "Bilder").utfall, Utfall::Feilet);
        EXPECT_EQ(svar->remaining(), 0);
        EXPECT_EQ(svar->mismatches(), 0) << svar->problems().join("; ").toStdString();
        // Overwriting asks three questions, deleting two and adding two. The failure message is
        // the last of each group, which puts it at indexes 2, 4 and 6.
        ASSERT_EQ(svar->questions().size(), 7);
        for (const int i : {2, 4, 6})
            EXPECT_TRUE(
                svar->questions()[i].text.startsWith("Kunne ikke lagre filen " + sikra::BackupMalFil()))
                << svar->questions()[i].text.toStdString();
    });
    EXPECT_EQ(malfil(), kToMaler);
    EXPECT_EQ(Beskriv(liste), kToMalerLest);
    // The failure is told in the dialog only; no error file is left in the data folder.
    EXPECT_FALSE(QFile::exists(platform::DataFolder() + "/Error_Backup.txt"));
}

TEST_F(Malliste, DeletingAsksAndRewritesTheFile)
{
    skrivMalfil(kToMaler);
    sikra::Malliste liste;
    liste.LesMal();
    {
        ScopedDialogAnswerer svar;
        svar->answerMessage(platform::vbNo);
        EXPECT_EQ(liste.SlettMal(1, "Arbeid").utfall, Utfall::Avbrutt);
        ASSERT_EQ(svar->questions().size(), 1);
        EXPECT_EQ(svar->questions()[0].text, "Vil du slette malen (Arbeid) fra listen?");
        EXPECT_EQ(svar->questions()[0].style, platform::vbQuestion + platform::vbYesNo);
        EXPECT_EQ(malfil(), kToMaler);
    }
    ScopedDialogAnswerer svar;
    svar->answerMessage(platform::vbYes).answerMessage(platform::vbYes);
    const sikra::Malliste::Resultat resultat = liste.SlettMal(1, "Arbeid");
    EXPECT_EQ(resultat.utfall, Utfall::Slettet);
    // Bilder has moved up into the deleted template's place, so position 1 now names it and the
    // next deletion uses the same number.
    EXPECT_EQ(resultat.posisjon, 1);
    EXPECT_EQ(liste.Valg(), QStringList({"[ Ny mal ]", "Bilder"}));
    EXPECT_EQ(malfil(), "\"Bilder\",\"/home/ola/Bilder/\",\"/media/usb/\",\"-1\",\"0\",\"\",\"0\"\r\n");

    EXPECT_EQ(liste.SlettMal(1, "Bilder").utfall, Utfall::Slettet);
    EXPECT_EQ(liste.Valg(), QStringList{"[ Ny mal ]"});
    EXPECT_EQ(malfil(), "");
    EXPECT_EQ(liste.SlettMal(1, "Bilder").utfall, Utfall::Avbrutt) << "nothing left to delete";
    // Still the two confirmations from before: with the list empty, the last call gives up without
    // asking.
    EXPECT_EQ(svar->questions().size(), 2);
}

TEST_F(Malliste, LastRunTextIsStoredInTheFile)
{
    skrivMalfil(kToMaler);
    sikra::Malliste liste;
    liste.LesMal();
    EXPECT_TRUE(liste.LagreSistKjort(2, "05/06/2024   kl. 07:08:09", "zqbStart_Click"));
    EXPECT_EQ(liste.Mal(2).SistKjort, "05/06/2024   kl. 07:08:09");
    sikra::Malliste lest;
    lest.LesMal();
    EXPECT_EQ(Beskriv(lest.Mal(2)), "Bilder|/home/ola/Bilder/|/media/usb/|-1|0|05/06/2024   kl. 07:08:09|0");
}

TEST_F(Malliste, UpgradeThatCannotBeWrittenIsToldAndKeepsTheOldFile)
{
    // Six fields, so LesMal itself tries to write the file. When that fails the template is still
    // listed, with the missing flag as 0, and the user gets one message.
    const QByteArray gammel = "\"A\",\"/a/\",\"/t/\",0,0,\"\"\r\n";
    skrivMalfil(gammel);
    testing_support::WithReadOnlyFolder(platform::DataFolder(), [&] {
        ScopedDialogAnswerer svar;
        sikra::Malliste liste;
        liste.LesMal();
        EXPECT_EQ(Beskriv(liste), QStringList{"A|/a/|/t/|0|0||0"});
        ASSERT_EQ(svar->questions().size(), 1);
        EXPECT_TRUE(svar->questions()[0].text.startsWith("Kunne ikke lagre filen"));
    });
    EXPECT_EQ(malfil(), gammel);
}

TEST_F(Malliste, StoredIndexIsLoweredToTheLastEntry)
{
    // `antallValg` counts the picker's entries with the fixed one, so the highest index is one
    // less: a stored 7 with 3 entries gives 2. Anything below -1 is raised to -1, and a missing or
    // unreadable value gives 0.
    const struct {
        const char* lagret; // nullptr: nothing stored
        int antallValg;
        int indeks;
    } tilfeller[] = {
        {nullptr, 3, 0}, {"2", 3, 2}, {"7", 3, 2}, {"0", 1, 0}, {"-1", 3, -1}, {"-4", 3, -1}, {"tull", 3, 0},
    };
    for (const auto& t : tilfeller) {
        // Clears what the previous case stored; otherwise the case with nothing stored could read
        // an old value.
        platform::DeleteSetting("Backup", "Tilpass");
        if (t.lagret)
            platform::SaveSetting("Backup", "Tilpass", "BackupIndex", t.lagret);
        EXPECT_EQ(sikra::LesBackupIndex(t.antallValg), t.indeks) << (t.lagret ? t.lagret : "none");
    }
    sikra::LagreBackupIndex(2);
    EXPECT_EQ(platform::GetSetting("Backup", "Tilpass", "BackupIndex"), "2");
}

} // namespace
