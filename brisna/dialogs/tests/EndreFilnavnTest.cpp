/*
 * Renames real files in a temporary folder and compares the outcome on disk, in the rows of the
 * file list and in the texts of the message boxes. The fixture's Lag builds the folder, lists it
 * and marks the rows; a test then queues its answers, runs an operation on that list and reads
 * back the names, rows and recorded questions. Tables hold the batch modes and the single rename,
 * while separate tests cover collisions, files whose attributes change during a question, and
 * refused access. Lag must run before an operation, since it creates the list the operation works
 * on, and answers must be queued first because the boxes open during the call.
 */
#include "brisna/dialogs/EndreFilnavn.h"

#include "brisna/core/Tilstand.h"
#include "brisna/image/tests/ExifFixtures.h"

#include "controls/filelist/zqFileList.h"

#include "platform/files/Attributes.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace endre_filnavn_test {

namespace {

using brisna::EndreFelt;
using brisna::EndreValg;
using platform::vbCancel;
using platform::vbNo;
using platform::vbOK;
using platform::vbYes;

const QString kFinnes = QStringLiteral("Filen finnes fra før, velg et annet navn.");
// The recorded texts are compared as a whole, so the line breaks and the double blanks in these
// constants count as much as the words.
const char* const kSerieSporsmal =
    "Er du sikker på at du vil endre navnet på alle\nmerkede filer slik at de får samme navn + løpenummer?"
    "\n\nF.eks. Bilde0001.JPG,  Bilde0002.JPG,  Bilde0003.JPG osv.\n\nOBS: Ingen angremulighet !";
const char* const kInnsettSporsmal = "Er du sikker på at du vil tilføye denne teksten som en del\n"
                                     "av filnavnet på alle merkede filer?\n\nOBS: Ingen angremulighet !";
const char* const kFilnavnSporsmal =
    "Er du sikker på at du vil endre filnavnet på alle merkede filer?\n\nOBS: Ingen angremulighet !";
const char* const kEndelseSporsmal =
    "Er du sikker på at du vil endre filendelsen på alle merkede filer?\n\nHusk at om filendelsen er feil i "
    "forhold til filtypen oppstår det feil når man prøver å åpne filen senere.\n\nOBS: Ingen angremulighet !";
const char* const kCaseSporsmal =
    "Er du sikker på at du vil endre bokstavstørrelsen på alle merkede filer?\n\nOBS: Ingen angremulighet !";
const char* const kExifSporsmal =
    "Er du sikker på at du vil endre filnavnet på alle merkede bilder?\n\nOBS: Ingen angremulighet !";
// The two texts differ in what they ask for: this one is expected for the series name and the
// single new name, the next one for the extension and also for the replacement text.
const char* const kUgyldigNavn = "Skriv inn et gyldig filnavn uten karakterene \\ / : * ? < > \" |";
const char* const kUgyldigEndelse = "Skriv inn en gyldig filendelse uten karakterene \\ / : * ? < > \" |";

// One run of an operation over a fixture folder. A file is written with its own name as its
// contents; "name/" is a folder, "!name" a read-only file, "-name" a row left unmarked, and
// "@name" a JPEG taken on 9 July 2004 at 16:39:02. Expected names and texts are bytes; "%1" in
// a text stands for the folder's path with its "/".
struct Tilfelle {
    // Becomes part of the gtest test name, so it must be unique in the table and hold only ASCII
    // letters, digits and underscores.
    const char* navn;
    std::vector<const char*> filer;
    int modus;
    EndreValg valg;
    // Buttons pressed, in the order the boxes open. A plain message takes an answer too, here
    // vbOK, and the test fails when an answer is left over.
    std::vector<int> svar;
    // Names expected afterwards both on disk and in the rows, unmarked and skipped files included.
    // They may stand in any order, since Navn sorts them.
    std::vector<const char*> etter;
    std::vector<const char*> sporsmal;
    // The defaults suit a run that ends with the window closing. A case that expects it to stay
    // open gives false together with the field that should get the focus.
    bool lukk = true;
    EndreFelt fokus = EndreFelt::Ingen;
};

// The builders below set only the fields of one mode and leave the rest of EndreValg at its
// defaults. Here siffer is a least width: start 8 with 3 digits gives 008, 009, 010, while start 9
// with 1 digit gives 9, 10, 11.
EndreValg Serie(const char* navn, int start, int siffer)
{
    EndreValg v;
    v.SerieNavn = QString::fromUtf8(navn);
    v.Start = start;
    v.Siffer = siffer;
    return v;
}

// The blank goes between the text and the name, on the side chosen by foran: "2024" with Bilde
// gives "2024 Bilde" or "Bilde 2024". The case with " 2024" expects the leading blank of the typed
// text to be dropped.
EndreValg Innsett(const char* tekst, bool foran, bool mellomrom)
{
    EndreValg v;
    v.Innsett = QString::fromUtf8(tekst);
    v.Foran = foran;
    v.Mellomrom = mellomrom;
    return v;
}

// Positions count from 1, and from the end when fraBegynnelsen is false. For abcdef, start 2 and
// count 2 from the end take e and d, leaving abcf; a start beyond the name, such as 5 for ab,
// changes nothing.
EndreValg Fjern(bool fraBegynnelsen, int startpunkt, int antall)
{
    EndreValg v;
    v.FraBegynnelsen = fraBegynnelsen;
    v.Startpunkt = startpunkt;
    v.AntallTegn = antall;
    return v;
}

// The search respects case and replaces each occurrence in a name: IMG to B turns IMG_IMG into
// B_B. The closing message counts files, not occurrences, so that file adds one.
EndreValg Erstatt(const char* finn, const char* erstatt)
{
    EndreValg v;
    v.Finn = QString::fromUtf8(finn);
    v.Erstatt = QString::fromUtf8(erstatt);
    return v;
}

// Blanks around the extension are dropped but its case is kept, so " TxT " gives a.TxT. An empty
// text takes the extension away, and a file without one gains the new one.
EndreValg Filtype(const char* endelse)
{
    EndreValg v;
    v.Filtype = QString::fromUtf8(endelse);
    return v;
}

// Name and extension have separate case choices, so "mIN fil.Jpeg" can become "Min fil.JPEG". A
// folder has no extension in this sense: My.Folder with upper case for names and lower for
// extensions becomes MY.FOLDER.
EndreValg Bokstaver(int navn, int endelse)
{
    EndreValg v;
    v.NavnCase = navn;
    v.EndelseCase = endelse;
    return v;
}

const Tilfelle kTilfeller[] = {
    {"SerieKeepsTheWidthAndLowersTheExtension",
     {"a.JPG", "b.jpg", "c.png"},
     brisna::ModusSerie,
     Serie("Ferie", 8, 3),
     {vbYes},
     {"Ferie008.jpg", "Ferie009.jpg", "Ferie010.png"},
     {kSerieSporsmal}},
    {"SerieNeverCutsANumber",
     {"a.jpg", "b.jpg", "c.jpg"},
     brisna::ModusSerie,
     Serie("", 9, 1),
     {vbYes},
     {"10.jpg", "11.jpg", "9.jpg"},
     {kSerieSporsmal}},
    {"SerieDropsLeadingBlanksOfTheName",
     {"a.jpg"},
     brisna::ModusSerie,
     Serie("  Tur", 1, 2),
     {vbYes},
     {"Tur01.jpg"},
     {kSerieSporsmal}},
    {"SerieOntoAnExistingNameKeepsEarlierRenamesAndCloses",
     {"a.jpg", "b.jpg", "c.jpg", "-Ferie2.jpg"},
     brisna::ModusSerie,
     Serie("Ferie", 1, 1),
     {vbYes, vbOK},
     {"Ferie1.jpg", "Ferie2.jpg", "b.jpg", "c.jpg"},
     {kSerieSporsmal, "%1b.jpg\nFilen finnes fra før, velg et annet navn."}},
    {"SerieAnsweredNoStaysInTheNameBox",
     {"a.jpg"},
     brisna::ModusSerie,
     Serie("Ferie", 1, 1),
     {vbNo},
     {"a.jpg"},
     {kSerieSporsmal},
     false,
     EndreFelt::SerieNavn},
    {"SerieCancelledCloses",
     {"a.jpg"},
     brisna::ModusSerie,
     Serie("Ferie", 1, 1),
     {vbCancel},
     {"a.jpg"},
     {kSerieSporsmal}},
    {"SerieWithAnInvalidNameAsksNothing",
     {"a.jpg"},
     brisna::ModusSerie,
     Serie("Fe/rie", 1, 1),
     {vbOK},
     {"a.jpg"},
     {kUgyldigNavn},
     false,
     EndreFelt::SerieNavn},
    {"SerieSkipsAReadOnlyFileAnsweredNoWithoutUsingItsNumber",
     {"!a.jpg", "b.jpg"},
     brisna::ModusSerie,
     Serie("F", 1, 1),
     {vbYes, vbNo},
     {"F1.jpg", "a.jpg"},
     {kSerieSporsmal,
      "%1a.jpg\n\nDette er en skrivebeskyttet fil.\nEr du sikker på at du vil endre navn på den?"}},
    {"SerieAsksAboutEachReadOnlyFileAmongUnmarkedOnes",
     {"a.jpg", "-b.txt", "!c.jpg", "d.jpg", "-e.txt", "!f.jpg"},
     brisna::ModusSerie,
     Serie("F", 1, 1),
     {vbYes, vbNo, vbYes},
     {"F1.jpg", "F2.jpg", "F3.jpg", "b.txt", "c.jpg", "e.txt"},
     {kSerieSporsmal,
      "%1c.jpg\n\nDette er en skrivebeskyttet fil.\nEr du sikker på at du vil endre navn på den?",
      "%1f.jpg\n\nDette er en skrivebeskyttet fil.\nEr du sikker på at du vil endre navn på den?"}},
    {"InsertBeforeWithBlank",
     {"Bilde.JPG"},
     brisna::ModusInnsett,
     Innsett(" 2024", true, true),
     {vbYes},
     {"2024 Bilde.jpg"},
     {kInnsettSporsmal}},
    {"InsertAfterWithBlank",
     {"Bilde.JPG"},
     brisna::ModusInnsett,
     Innsett("2024", false, true),
     {vbYes},
     {"Bilde 2024.jpg"},
     {kInnsettSporsmal}},
    {"InsertBeforeWithoutBlank",
     {"Bilde.JPG"},
     brisna::ModusInnsett,
     Innsett("2024", true, false),
     {vbYes},
     {"2024Bilde.jpg"},
     {kInnsettSporsmal}},
    {"InsertAfterWithoutBlank",
     {"Bilde.JPG"},
     brisna::ModusInnsett,
     Innsett("2024", false, false),
     {vbYes},
     {"Bilde2024.jpg"},
     {kInnsettSporsmal}},
    {"InsertKeepsTheBytesOfALatin1Name",
     {"bl\xe5.JPG", "-andre.txt"},
     brisna::ModusInnsett,
     Innsett("2024", true, true),
     {vbYes},
     {"2024 bl\xe5.jpg", "andre.txt"},
     {kInnsettSporsmal}},
    {"InsertReadOnlyAnsweredNoRenamesNothing",
     {"!Bilde.jpg"},
     brisna::ModusInnsett,
     Innsett("2024", true, true),
     {vbYes, vbNo},
     {"Bilde.jpg"},
     {kInnsettSporsmal,
      "%1Bilde.jpg\n\nDette er en skrivebeskyttet fil.\nEr du sikker på at du vil endre navn på den?"}},
    {"RemoveFromTheStart",
     {"IMG_0001.jpg"},
     brisna::ModusFjern,
     Fjern(true, 1, 4),
     {vbYes},
     {"0001.jpg"},
     {kFilnavnSporsmal}},
    {"RemoveFromTheEnd",
     {"IMG_0001.jpg"},
     brisna::ModusFjern,
     Fjern(false, 1, 5),
     {vbYes},
     {"IMG.jpg"},
     {kFilnavnSporsmal}},
    {"RemoveInTheMiddleFromTheEnd",
     {"abcdef.txt"},
     brisna::ModusFjern,
     Fjern(false, 2, 2),
     {vbYes},
     {"abcf.txt"},
     {kFilnavnSporsmal}},
    {"RemoveBeyondTheNameLeavesItAlone",
     {"ab.txt"},
     brisna::ModusFjern,
     Fjern(true, 5, 2),
     {vbYes},
     {"ab.txt"},
     {kFilnavnSporsmal}},
    {"RemoveWithACountBelowOneAsksNothing",
     {"ab.txt"},
     brisna::ModusFjern,
     Fjern(true, 1, 0),
     {vbOK},
     {"ab.txt"},
     {"Ugyldige inndata, sjekk verdiene og prøv igjen."},
     false,
     EndreFelt::Startpunkt},
    {"ReplaceComparesCase",
     {"IMG_1.jpg"},
     brisna::ModusErstatt,
     Erstatt("img", "Bilde"),
     {vbYes, vbOK},
     {"IMG_1.jpg"},
     {kFilnavnSporsmal, "Fant ingen filer som oppfylte søkekriteriet."}},
    {"ReplaceCountsTheRenamedFiles",
     {"IMG_1.jpg", "IMG_IMG.JPG", "foto.jpg"},
     brisna::ModusErstatt,
     Erstatt("IMG", "B"),
     {vbYes, vbOK},
     {"B_1.jpg", "B_B.jpg", "foto.jpg"},
     {kFilnavnSporsmal, "Har nå endret navnet på 2 filer som oppfylte søkekriteriet."}},
    {"ReplaceWithoutSearchTextAsksNothing",
     {"a.jpg"},
     brisna::ModusErstatt,
     Erstatt("", "b"),
     {vbOK},
     {"a.jpg"},
     {"Du har ikke skrevet noe å søke etter ennå."},
     false,
     EndreFelt::Finn},
    {"ReplaceWithAnInvalidTextAsksNothing",
     {"a.jpg"},
     brisna::ModusErstatt,
     Erstatt("a", "b?"),
     {vbOK},
     {"a.jpg"},
     {kUgyldigEndelse},
     false,
     EndreFelt::Erstatt},
    {"EmptyExtensionRemovesIt",
     {"notes.txt"},
     brisna::ModusFilendelse,
     Filtype(""),
     {vbYes},
     {"notes"},
     {kEndelseSporsmal}},
    {"ExtensionAsTyped",
     {"a.md", "b"},
     brisna::ModusFilendelse,
     Filtype(" TxT "),
     {vbYes},
     {"a.TxT", "b.TxT"},
     {kEndelseSporsmal}},
    {"ExtensionWithAnInvalidTextAsksNothing",
     {"a.md"},
     brisna::ModusFilendelse,
     Filtype("t*t"),
     {vbOK},
     {"a.md"},
     {kUgyldigEndelse},
     false,
     EndreFelt::Filtype},
    {"CaseCapitalisedNameAndUpperExtension",
     {"mIN fil.Jpeg"},
     brisna::ModusCase,
     Bokstaver(brisna::CaseStorForbokstav, brisna::CaseStore),
     {vbYes},
     {"Min fil.JPEG"},
     {kCaseSporsmal}},
    {"CaseOfAFolderTakesItsWholeName",
     {"My.Folder/"},
     brisna::ModusCase,
     Bokstaver(brisna::CaseStore, brisna::CaseSma),
     {vbYes},
     {"MY.FOLDER"},
     {kCaseSporsmal}},
    {"CaseLowerBoth",
     {"ABC.TXT", "def.Txt"},
     brisna::ModusCase,
     Bokstaver(brisna::CaseSma, brisna::CaseSma),
     {vbYes},
     {"abc.txt", "def.txt"},
     {kCaseSporsmal}},
    {"CaseUnchangedRenamesAndReportsNothing",
     {"mIN fil.Jpeg", "!Ro.TXT"},
     brisna::ModusCase,
     Bokstaver(brisna::CaseUendret, brisna::CaseUendret),
     {vbYes},
     {"Ro.TXT", "mIN fil.Jpeg"},
     {kCaseSporsmal}},
    {"ExifEqualTimesGetACounter",
     {"@Img_1901.JPG", "@Img_1902.jpg", "uten.jpg"},
     brisna::ModusExif,
     {},
     {vbYes, vbOK},
     {"20040709_163902.jpg", "20040709_163902_001.jpg", "uten.jpg"},
     {kExifSporsmal, "Har nå endret navnet på 2 bilder som hadde eksponeringstid i Exif-info."}},
    {"ExifWithoutImagesReportsNone",
     {"uten.jpg", "tekst.txt"},
     brisna::ModusExif,
     {},
     {vbYes, vbOK},
     {"tekst.txt", "uten.jpg"},
     {kExifSporsmal, "Fant ingen bilder som oppfylte kriteriet."}},
};

// Each case runs in a folder named by plain bytes and in one named by Latin-1 bytes.
const char* const kMapper[] = {"Mappe", "M\xe5ppe"};

// Goes through the file name codec, not fromUtf8, because a lone Latin-1 byte such as \xe5 is not
// valid UTF-8 and would be lost as a replacement character.
QString Navn(const char* bytes)
{
    return platform::DecodeFileName(QByteArray(bytes));
}

QStringList Navn(const std::vector<const char*>& liste)
{
    QStringList navn;
    for (const char* bytes : liste)
        navn.append(Navn(bytes));
    // The disk names and the rows are compared as sorted lists, so the expected list needs the
    // same order. Sorting is by character code: 10.jpg comes before 9.jpg, and F1.jpg before
    // a.jpg.
    navn.sort();
    return navn;
}

// Each picture made here carries the same time, so two of them in one folder want the same name.
// That is how the Exif case gets 20040709_163902.jpg and then 20040709_163902_001.jpg.
QByteArray ExifJpeg()
{
    const exif_fixtures::Blokk b(true);
    return exif_fixtures::Blokk::jpeg(b.exif({}, {b.ascii(36867, "2004:07:09 16:39:02")}),
                                      image_fixtures::Encoded(image_fixtures::Quarters(16, 16), "jpeg"));
}

// A file list over a fixture folder, its marked rows as the case says, and every question
// answered and recorded.
class EndreFilnavnFixtur : public testing_support::TempHome {
protected:
    // The application state is shared by the whole process, so it is reset before and after each
    // test. The answerer is in place before a test can open a box.
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        svar_ = std::make_unique<platform::ScopedDialogAnswerer>();
    }
    void TearDown() override
    {
        // Undone in the reverse order of the setup: the list goes first, before the base class
        // ends the home that its folder lies in.
        liste_.reset();
        svar_.reset();
        brisna::TilstandNullstill();
        TempHome::TearDown();
    }

    // Writes the files of the case into the folder, lists it and marks the rows.
    void Lag(const QString& mappe, const std::vector<const char*>& filer)
    {
        // Kept without a closing "/", which the helpers and tests add themselves when they build a
        // path.
        mappe_ = mappe;
        platform::MakeFolder(mappe_);
        QStringList umerket;
        for (const char* fil : filer) {
            QByteArray navn(fil);
            // Needs a name of at least one byte. Just one leading mark is read, so marks can't be
            // combined.
            const char merke = navn.at(0);
            if (merke == '!' || merke == '-' || merke == '@')
                navn.remove(0, 1);
            const QString sti = mappe_ + u'/' + platform::DecodeFileName(navn);
            // The "/" that marks a folder was carried into the path and has to be cut off again
            // before the folder is made.
            if (navn.endsWith('/'))
                platform::MakeFolder(sti.chopped(1));
            else
                platform::WriteFileAtomically(sti, merke == '@' ? ExifJpeg() : navn);
            // Set after the contents are written, since the attribute would otherwise be put on a
            // file that does not exist yet.
            if (merke == '!')
                platform::SetAttr(sti, platform::vbReadOnly);
            // Stored as decoded text without the folder, the form in which the list gives a row's
            // first column, so that the two can be compared below.
            if (merke == '-')
                umerket.append(FinnNavn(sti));
        }
        // Created after the files are on disk, so that setting the path lists the finished folder.
        liste_ = std::make_unique<zqFileList>();
        liste_->setMultiSelect(true);
        liste_->setShowFolders(true);
        liste_->show(); // the columns come with the first showing
        liste_->setPath(mappe_);
        // Rows count from 1 to GetCount inclusive. Marking is the normal case, and folders are
        // marked like files.
        for (qint32 i = 1; i <= liste_->GetCount(); ++i)
            liste_->ListSelect(i, !umerket.contains(liste_->GetItem(0, i)));
    }

    static QString FinnNavn(const QString& sti) { return sti.mid(sti.lastIndexOf(u'/') + 1); }

    // The rows' texts, sorted; each row's path must be its folder and its text.
    QStringList Rader()
    {
        QStringList tekster;
        for (qint32 i = 1; i <= liste_->GetCount(); ++i) {
            const QString tekst = liste_->GetItem(0, i);
            EXPECT_EQ(liste_->GetItem(0, i, true), mappe_ + u'/' + tekst);
            tekster.append(tekst);
        }
        tekster.sort();
        return tekster;
    }

    // Holds confirmations and plain messages alike, in the order they opened, so a test sees both
    // a missing box and one too many.
    QStringList Sporsmal()
    {
        QStringList tekster;
        for (const platform::DialogQuestion& q : (*svar_)->questions())
            tekster.append(q.text);
        return tekster;
    }

    // Dereferences the list, so it may be called only after Lag. A new object is made for each
    // call, working on the same rows.
    brisna::EndreFilnavn Endre() { return brisna::EndreFilnavn(*liste_, nullptr); }

    testing_support::QuietOffscreenNotices stille_;
    std::unique_ptr<platform::ScopedDialogAnswerer> svar_;
    std::unique_ptr<zqFileList> liste_;
    QString mappe_;
};

// The parameter is a pair of case and folder name, so each case also runs below a folder whose
// path has a byte outside ASCII.
class EndreFilnavnTabell : public EndreFilnavnFixtur,
                           public ::testing::WithParamInterface<std::tuple<Tilfelle, const char*>> {};

TEST_P(EndreFilnavnTabell, RenamesOnDiskAndInTheRows)
{
    const auto& [t, mappe] = GetParam();
    Lag(root() + u'/' + Navn(mappe), t.filer);
    // Queued before the run, because the operation opens its boxes and takes the answers inside
    // the call to Kjor.
    for (int svar : t.svar)
        (*svar_)->answerMessage(svar);

    // Goes through Kjor with the mode as a number, so the choice of operation is tested too. The
    // tests further down call EndreSerie and EndreEnkel directly.
    const brisna::EndreUtfall utfall = Endre().Kjor(t.modus, t.valg);

    const QStringList etter = Navn(t.etter);
    // Disk and rows are checked apart: a file renamed without its row being updated, or the
    // reverse, fails one of the two.
    EXPECT_EQ(filejob_tests::SortedNames(mappe_), etter);
    EXPECT_EQ(Rader(), etter);
    QStringList sporsmal;
    // Turns "%1b.jpg" into the full path of b.jpg, which is known only once the fixture folder has
    // been made.
    for (const char* tekst : t.sporsmal)
        sporsmal.append(QString::fromUtf8(tekst).replace(QStringLiteral("%1"), mappe_ + u'/'));
    EXPECT_EQ(Sporsmal(), sporsmal);
    // Together these show that the answers fitted the boxes: none was left over, and the answerer
    // noted no mismatch.
    EXPECT_EQ((*svar_)->remaining(), 0);
    EXPECT_EQ((*svar_)->mismatches(), 0) << (*svar_)->problems().join(u'\n').toStdString();
    EXPECT_EQ(utfall.lukk, t.lukk);
    EXPECT_EQ(utfall.fokus, t.fokus);
}

INSTANTIATE_TEST_SUITE_P(Tabell, EndreFilnavnTabell,
                         ::testing::Combine(::testing::ValuesIn(kTilfeller), ::testing::ValuesIn(kMapper)),
                         [](const auto& info) {
                             // Combine runs through its last list fastest, so even indexes have
                             // the first folder name and odd ones the second. This holds only
                             // while kMapper has two entries; a third would give wrong and
                             // repeated names.
                             return std::string(std::get<0>(info.param).navn) +
                                    (info.index % 2 == 0 ? "_plain" : "_latin1");
                         });

using EndreFilnavnTest = EndreFilnavnFixtur;

// A collision must leave the file that had the name as it was.
TEST_F(EndreFilnavnTest, SerieCollisionLeavesTheExistingFileUntouched)
{
    // Each file holds its own first name as contents, which shows where it went: Ferie1.jpg must
    // now contain "a.jpg", while Ferie2.jpg and b.jpg still contain their own names.
    Lag(root() + QStringLiteral("/Mappe"), {"a.jpg", "b.jpg", "-Ferie2.jpg"});
    (*svar_)->answerMessage(vbYes).answerMessage(vbOK);
    Endre().EndreSerie(Serie("Ferie", 1, 1));
    EXPECT_EQ(readFile(mappe_ + QStringLiteral("/Ferie2.jpg")), QByteArray("Ferie2.jpg"));
    EXPECT_EQ(readFile(mappe_ + QStringLiteral("/Ferie1.jpg")), QByteArray("a.jpg"));
    EXPECT_EQ(readFile(mappe_ + QStringLiteral("/b.jpg")), QByteArray("b.jpg"));
}

// Answers as scripted; while its `ved`-th message box is open the user does `underveis`.
class SvarUnderveis : public platform::DialogAnswerer {
public:
    // Counted down by one per box and fires on reaching 0, so 1 means the first box. Left at 0 it
    // drops to -1 at once and the action does not run.
    int ved = 0;
    std::function<void()> underveis;

    int msgBox(QWidget* eier, const QString& tekst, int stil, const QString& tittel) override
    {
        // The action runs before the answer is given, so the operation finds the changed files
        // when the box returns.
        if (--ved == 0)
            underveis();
        return DialogAnswerer::msgBox(eier, tekst, stil, tittel);
    }
};

// A file made read-only while the question about another is open is asked about in its turn,
// and a file made writable again is renamed without a question.
TEST_F(EndreFilnavnTest, AFileChangedWhileAQuestionIsOpenIsTakenAsItIsThen)
{
    // Trace: the first box confirms the series, and the second asks about a.jpg while b.jpg
    // becomes read-only and c.jpg writable. a.jpg becomes F1.jpg, b.jpg is asked about and
    // refused, and c.jpg takes F2.jpg without a question.
    Lag(root() + u'/' + platform::DecodeFileName("Sp\xf8rsm\xe5l"), {"!a.jpg", "b.jpg", "!c.jpg"});
    auto eget = std::make_unique<SvarUnderveis>();
    // Taken before the ownership moves to the service. The object itself stays where it is, so the
    // reference holds for as long as this answerer is installed.
    SvarUnderveis& svar = *eget;
    svar.ved = 2;
    svar.underveis = [this] {
        platform::SetAttr(mappe_ + QStringLiteral("/b.jpg"), platform::vbReadOnly);
        platform::SetAttr(mappe_ + QStringLiteral("/c.jpg"), platform::vbNormal);
    };
    svar.answerMessage(vbYes).answerMessage(vbYes).answerMessage(vbNo);
    // Hands back the fixture's answerer, which is kept so that it can be put back before TearDown.
    std::unique_ptr<platform::DialogService> forrige = platform::DialogService::install(std::move(eget));

    const brisna::EndreUtfall utfall = Endre().EndreSerie(Serie("F", 1, 1));

    const QString linje =
        QStringLiteral("\n\nDette er en skrivebeskyttet fil.\nEr du sikker på at du vil endre navn på den?");
    QStringList sporsmal;
    for (const platform::DialogQuestion& q : svar.questions())
        sporsmal.append(q.text);
    EXPECT_EQ(sporsmal,
              (QStringList{QString::fromUtf8(kSerieSporsmal), mappe_ + QStringLiteral("/a.jpg") + linje,
                           mappe_ + QStringLiteral("/b.jpg") + linje}));
    // Last use of svar: the next line puts the former service back and drops the one returned,
    // which destroys this answerer.
    EXPECT_EQ(svar.remaining(), 0);
    platform::DialogService::install(std::move(forrige));
    EXPECT_EQ(filejob_tests::SortedNames(mappe_), (QStringList{"F1.jpg", "F2.jpg", "b.jpg"}));
    EXPECT_EQ(Rader(), (QStringList{"F1.jpg", "F2.jpg", "b.jpg"}));
    EXPECT_TRUE(utfall.lukk);
}

// Refused access skips the row and the batch goes on to the next one.
TEST_F(EndreFilnavnTest, AccessRefusedSkipsTheRowAndGoesOn)
{
    Lag(root() + QStringLiteral("/L\xe5st"), {"a.jpg", "b.jpg"});
    (*svar_)->answerMessage(vbYes).answerMessage(vbOK).answerMessage(vbOK);
    brisna::EndreUtfall utfall;
    // Only the rename runs with the folder read-only, since Lag has to write the files first. The
    // result is assigned inside the lambda and read after the folder is writable again.
    testing_support::WithReadOnlyFolder(mappe_, [&] { utfall = Endre().EndreSerie(Serie("F", 1, 1)); });
    const QString tilgang = QStringLiteral("\nFår ikke tilgang til dette elementet.");
    EXPECT_EQ(Sporsmal(),
              (QStringList{QString::fromUtf8(kSerieSporsmal), mappe_ + QStringLiteral("/a.jpg") + tilgang,
                           mappe_ + QStringLiteral("/b.jpg") + tilgang}));
    // Refused rows don't keep the window open in a batch, unlike the single rename, which stays
    // open on the same refusal.
    EXPECT_TRUE(utfall.lukk);
    EXPECT_EQ(filejob_tests::SortedNames(mappe_), (QStringList{"a.jpg", "b.jpg"}));
}

struct EnkelTilfelle {
    const char* navn;
    const char* fra;
    const char* annen; // a second file in the folder, or nullptr
    // The text as typed, blanks included; the rename is expected to trim it.
    const char* nytt;
    std::vector<const char*> etter;
    std::vector<const char*> sporsmal;
    // The beginning of the first box's title, checked only when a box is expected. An empty text
    // fits any title.
    const char* tittel;
    bool lukk;
};

// The literals are split because a hex escape takes in each hex digit that follows: "\xf8d" would
// be read as one escape, swallowing the d of the name.
const EnkelTilfelle kEnkle[] = {
    {"RenamesAndShowsTheNewType", "a.txt", nullptr, "  b.jpeg ", {"b.jpeg"}, {}, "", true},
    {"KeepsLatin1Bytes", "bl\xe5" ".txt", nullptr, "r\xf8" "d.txt", {"r\xf8" "d.txt"}, {}, "", true},
    {"RefusesAnExistingName",
     "a.txt",
     "b.txt",
     "b.txt",
     {"a.txt", "b.txt"},
     {"Filen finnes fra før, velg et annet navn."},
     "",
     false},
    {"RefusesAnInvalidName", "a.txt", nullptr, "a|b.txt", {"a.txt"}, {kUgyldigNavn}, "", false},
    {"RefusesAnEmptyName",
     "a.txt",
     nullptr,
     "   ",
     {"a.txt"},
     {"Skriv inn et gyldig filnavn."},
     "Ugyldig filnavn",
     false},
};

class EndreEnkelTabell : public EndreFilnavnFixtur, public ::testing::WithParamInterface<EnkelTilfelle> {};

TEST_P(EndreEnkelTabell, RenamesTheSingleRow)
{
    const EnkelTilfelle& t = GetParam();
    std::vector<const char*> filer{t.fra};
    if (t.annen != nullptr)
        filer.push_back(t.annen);
    Lag(root() + QStringLiteral("/Mappe"), filer);
    // Lag has marked each row, while this operation is meant for one, so the marks are cleared and
    // only the row to be renamed is set.
    liste_->ListSelectClear();
    liste_->ListSelect(liste_->GetFileIndex(mappe_ + u'/' + Navn(t.fra)));
    EndreValg valg;
    valg.NyttNavn = Navn(t.nytt);

    const brisna::EndreUtfall utfall = Endre().EndreEnkel(valg);

    EXPECT_EQ(filejob_tests::SortedNames(mappe_), Navn(t.etter));
    EXPECT_EQ(Rader(), Navn(t.etter));
    QStringList sporsmal;
    for (const char* tekst : t.sporsmal)
        sporsmal.append(QString::fromUtf8(tekst));
    EXPECT_EQ(Sporsmal(), sporsmal);
    // Guards first(), which must not be called on an empty list.
    if (!sporsmal.isEmpty()) {
        EXPECT_EQ((*svar_)->questions().first().title.startsWith(QString::fromUtf8(t.tittel)), true);
    }
    EXPECT_EQ(utfall.lukk, t.lukk);
    if (t.lukk) {
        // The row is looked up under its trimmed new name, and its second column must show the new
        // type: "  b.jpeg " gives b.jpeg and JPEG.
        const qint32 rad = liste_->GetFileIndex(mappe_ + u'/' + Navn(t.nytt).trimmed());
        EXPECT_EQ(liste_->GetItem(1, rad), Navn(t.nytt).trimmed().section(u'.', -1).toUpper());
    }
}

INSTANTIATE_TEST_SUITE_P(Tabell, EndreEnkelTabell, ::testing::ValuesIn(kEnkle),
                         [](const auto& info) { return std::string(info.param.navn); });

// The single rename's failures on the disk: a file gone from under a long path, one gone from
// under a short path (logged), and a folder that refuses the rename. The window stays open.
struct EnkelFeil {
    const char* navn;
    int mappelengde; // characters of the fixture's folder name, repeated below the root
    bool fjern;      // the file is gone before the rename
    bool lesbar;     // the folder may only be read
    // A part of the expected text, not the whole, so a logged error can be recognised by its
    // procedure line. "%1" stands for the folder with its "/".
    const char* melding;
};

// With 250 characters the folder name, its \"/\" on either side and a.txt come to 257, beyond the
// 254 named in the message whatever the root is. The short folder gives the other message for the
// same missing file.
const EnkelFeil kEnkelFeil[] = {
    {"GoneUnderALongPath", 250, true, false,
     "Får ikke kontakt med ønsket fil, stien og filnavnet har til sammen\noversteget 254 karakterer. Du kan "
     "prøve å forkorte navnet på noen\nav mappenavnene som fører til denne filen for å få tilgang til den "
     "igjen."},
    {"GoneUnderAShortPath", 5, true, false, "Prosedyre: General_EndreEnkel"},
    {"RefusedByTheFolder", 5, false, true, "%1a.txt\nFår ikke tilgang til dette elementet."},
};

class EndreEnkelFeil : public EndreFilnavnFixtur, public ::testing::WithParamInterface<EnkelFeil> {};

TEST_P(EndreEnkelFeil, StaysOpenWithItsMessage)
{
    const EnkelFeil& t = GetParam();
    Lag(root() + u'/' + QString(t.mappelengde, u'm'), {"a.txt"});
    // Removed after the list was filled, so the marked row still stands there for a file that is
    // gone.
    if (t.fjern)
        platform::RemoveFile(mappe_ + QStringLiteral("/a.txt"));
    EndreValg valg;
    valg.NyttNavn = QStringLiteral("b.txt");
    brisna::EndreUtfall utfall;
    if (t.lesbar)
        testing_support::WithReadOnlyFolder(mappe_, [&] { utfall = Endre().EndreEnkel(valg); });
    else
        utfall = Endre().EndreEnkel(valg);

    EXPECT_FALSE(utfall.lukk);
    // Stops the test here when there is no box, since first() below needs one.
    ASSERT_EQ(Sporsmal().size(), 1);
    EXPECT_TRUE(Sporsmal().first().contains(
        QString::fromUtf8(t.melding).replace(QStringLiteral("%1"), mappe_ + u'/')))
        << Sporsmal().first().toStdString();
    // A failed rename must leave the row with its old name, even where the file itself is gone.
    EXPECT_EQ(liste_->GetItem(0, 1), QStringLiteral("a.txt"));
}

INSTANTIATE_TEST_SUITE_P(Tabell, EndreEnkelFeil, ::testing::ValuesIn(kEnkelFeil),
                         [](const auto& info) { return std::string(info.param.navn); });

} // namespace

} // namespace endre_filnavn_test
