/*
 * Drives a real frmVendra window with simulated mouse and keyboard input and checks what it shows,
 * which dialogs it raises and which bytes it leaves on disk. A test writes its list files first
 * and builds the window after them, since the window shows the lists of its folder as soon as it
 * opens. Controls are found by object name, so renaming one in the window breaks the tests that
 * use it. A repair opens dialogs from inside the click that starts it, so the dialog answerer is
 * created, and given its answers, before that click.
 */
#include "vendra/frmVendra.h"

#include "common/Utvalgsliste.h"
#include "platform/files/Attributes.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/TempHome.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "vendra/Mappeliste.h"
#include "vendra/frmMappe.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>
#include <sys/inotify.h>
#include <sys/xattr.h>
#include <unistd.h>

using platform::vbCancel;
using platform::vbNo;
using platform::vbYes;
using vendra::frmVendra;

namespace {

// The two closing messages of a run that reaches its end: the first when at least one list was
// rewritten, the second when none was. A cancelled, failed or refused run shows neither.
const QString kRettet = QStringLiteral("Ok, rettelser ble utført på en eller flere lister.");
const QString kIngenEndret = QStringLiteral("Ok, ingen utvalglister ble endret");

// Builds the exact bytes of a list file: each entry in UTF-8 between quotation marks, ended by CR
// LF. "/a" becomes 6 bytes, an empty entry 4, and an empty list no bytes. Nothing is escaped, so
// an entry with a quotation mark in it cannot be expressed here.
QByteArray Listebytes(const QStringList& oppforinger)
{
    QByteArray bytes;
    for (const QString& oppforing : oppforinger)
        bytes += '"' + oppforing.toUtf8() + "\"\r\n";
    return bytes;
}

// Finds a control at any depth below the window by its object name and type. EXPECT is used
// because the ASSERT macros work only in functions returning void; a missing control is therefore
// reported by name and null is still returned.
template <typename T> T* Kontroll(const QWidget& vindu, const char* navn)
{
    T* kontroll = vindu.findChild<T*>(QLatin1String(navn));
    EXPECT_NE(kontroll, nullptr) << navn;
    return kontroll;
}

// Reads the row texts as displayed, from top to bottom, so a comparison also checks order and
// count. Check marks are not part of the result.
QStringList Rader(const QListWidget* liste)
{
    QStringList rader;
    for (int i = 0; i < liste->count(); ++i)
        rader.append(liste->item(i)->text());
    return rader;
}

// Clicks the middle of a row, away from the check box at its left end, so the row is chosen
// without its tick changing. The scroll comes first because visualItemRect gives viewport
// coordinates, which for a row out of view lie outside the clickable area.
void KlikkRad(QListWidget* liste, int rad)
{
    QListWidgetItem* item = liste->item(rad);
    liste->scrollToItem(item);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(item).center());
}

// Ticks or clears a row by clicking its check box, at the left end of the row.
void KlikkKryss(QListWidget* liste, int rad)
{
    QListWidgetItem* item = liste->item(rad);
    liste->scrollToItem(item);
    const QRect plass = liste->visualItemRect(item);
    // Ten pixels in from the row's left edge lands on the check box. The event goes to the
    // viewport, the child widget in which an item view receives its mouse input.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, QPoint(plass.left() + 10, plass.center().y()));
}

// Clicks a check box on its box, which lies at its left end.
void KlikkBoks(QCheckBox* boks)
{
    QTest::mouseClick(boks, Qt::LeftButton, {}, QPoint(6, boks->height() / 2));
}

// Opens a folder by the name shown in the tree, at whatever level it stands. Exactly one item must
// carry that name; otherwise the assertion ends this helper, but not the test that called it.
void DobbeltklikkMappe(vendra::Mappeliste* mappeliste, const QString& navn)
{
    const QList<QTreeWidgetItem*> treff = mappeliste->findItems(navn, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(treff.size(), 1) << navn.toStdString();
    mappeliste->scrollToItem(treff[0]);
    const QPoint punkt = mappeliste->visualItemRect(treff[0]).center();
    // A double-click as the window system delivers it: a click, then the double-click.
    QTest::mouseClick(mappeliste->viewport(), Qt::LeftButton, {}, punkt);
    QTest::mouseDClick(mappeliste->viewport(), Qt::LeftButton, {}, punkt);
}

// Sets a file's modification time. The file must be open for setFileTime to work, and ReadWrite is
// the mode that keeps its content, where WriteOnly alone would empty it.
void SettEndret(const QString& sti, const QDateTime& tid)
{
    QFile fil(sti);
    ASSERT_TRUE(fil.open(QIODevice::ReadWrite));
    ASSERT_TRUE(fil.setFileTime(tid, QFileDevice::FileModificationTime));
}

// Gives each test its own home folder, and with it the list folder below it. A window made in a
// test is a local object there, so it is destroyed before the fixture is torn down.
class frmVendraTest : public testing_support::TempHome {
protected:
    // Writes a list into the list folder and returns its path.
    QString Liste(const QString& filnavn, const QStringList& oppforinger) const
    {
        // The name may include a subfolder, as in "Reiser/Roma.zub", but that folder must exist
        // already because QFile creates none. An existing list is replaced, which the test with
        // several flows uses to restore its lists. The file is closed, and its bytes written out,
        // when fil goes out of scope.
        const QString sti = common::UtvalgMappe() + "/" + filnavn;
        QFile fil(sti);
        EXPECT_TRUE(fil.open(QIODevice::WriteOnly));
        fil.write(Listebytes(oppforinger));
        return sti;
    }
    // A real file below the fixture's root.
    QString Fil(const QString& relativ) const { return writeFile(relativ, "innhold"); }

    // The window is shown at once, since the simulated clicks need visible controls with their
    // final geometry.
    std::unique_ptr<frmVendra> Vindu() const
    {
        auto vindu = std::make_unique<frmVendra>();
        vindu->show();
        return vindu;
    }

    // Ticks the given rows through real clicks. A click toggles, so the rows must be unticked
    // beforehand and none may be given twice: a second click would clear the tick and fail the
    // assertion.
    static void Kryss(frmVendra& vindu, std::initializer_list<int> rader)
    {
        auto* lister = Kontroll<QListWidget>(vindu, "lstLister");
        for (const int rad : rader) {
            KlikkKryss(lister, rad);
            ASSERT_EQ(lister->item(rad)->checkState(), Qt::Checked) << rad;
        }
    }

    // Types both texts into the fields as a user would. Each field is cleared first because typing
    // adds to what is there; an empty text therefore leaves the field empty.
    static void Fyll(frmVendra& vindu, const QString& sok, const QString& erstatt)
    {
        for (const auto& [navn, tekst] : {std::pair{"txtSok", sok}, std::pair{"txtErstatt", erstatt}}) {
            auto* felt = Kontroll<QLineEdit>(vindu, navn);
            felt->clear();
            QTest::keyClicks(felt, tekst);
        }
    }

    // Runs the whole repair: the click returns only after the lists are handled and the dialogs
    // answered, so a test can check files and messages on the next line.
    static void Start(frmVendra& vindu)
    {
        QTest::mouseClick(Kontroll<QPushButton>(vindu, "cmdStart"), Qt::LeftButton);
    }

    // Collects the dialog texts in the order they were raised, so one comparison also catches a
    // missing, extra or misplaced message.
    static QStringList Meldinger(platform::ScopedDialogAnswerer& svar)
    {
        QStringList tekster;
        for (const platform::DialogQuestion& sporsmal : svar->questions())
            tekster.append(sporsmal.text);
        return tekster;
    }
};

// Three of the six names qualify. The extension counts in either case, as "C.ZUM" shows, and is
// left out of the row; the text file, the hidden file and the folder with a list's extension are
// passed over. Sorting ignores case: by character code "C" would come before "b".
TEST_F(frmVendraTest, StartsInTheListFolderWithItsListsByName)
{
    Liste("b.zut", {});
    Liste("A ferie.zub", {});
    Liste("C.ZUM", {});
    Liste("notat.txt", {});
    Liste(".skjult.zut", {});
    QDir(common::UtvalgMappe()).mkdir("Undermappe.zut");

    const auto vindu = Vindu();

    EXPECT_EQ(vindu->windowTitle(), "Reparer utvalgslister");
    EXPECT_EQ(Kontroll<vendra::Mappeliste>(*vindu, "Dir1")->Path(), common::UtvalgMappe());
    EXPECT_EQ(Rader(Kontroll<QListWidget>(*vindu, "lstLister")), QStringList({"A ferie", "b", "C"}));
}

TEST_F(frmVendraTest, ControlsStandWhereTheWindowIsLaidOutInTwipsAtItsFullHeight)
{
    const auto vindu = Vindu();
    // The window may open lower than its full height, so it is sized explicitly before positions
    // are compared. The assertion below fixes the scale: 9180 twips are 612 pixels, 15 to a pixel,
    // which puts cmdStart at 455, 82 with a size of 74 by 27.
    vindu->resize(platform::TwipsToPixels(8055), platform::TwipsToPixels(9180));
    ASSERT_EQ(vindu->height(), 612);
    const struct {
        const char* navn;
        int venstre, topp, bredde, hoyde;
    } plasser[] = {
        {"Dir1", 135, 1245, 2640, 2115},      {"lstLister", 2925, 1245, 3705, 1860},
        {"cmdStart", 6825, 1230, 1110, 405},  {"cmdAvslutt", 6825, 1755, 1110, 405},
        {"txtErstatt", 120, 4365, 7305, 285}, {"cmdMappe", 7470, 4350, 450, 285},
        {"lst1", 120, 5085, 7815, 1620},      {"lstUkjente", 120, 7065, 7815, 1620},
    };
    for (const auto& p : plasser) {
        const QRect ventet(platform::TwipsToPixels(p.venstre), platform::TwipsToPixels(p.topp),
                           platform::TwipsToPixels(p.bredde), platform::TwipsToPixels(p.hoyde));
        EXPECT_EQ(Kontroll<QWidget>(*vindu, p.navn)->geometry(), ventet) << p.navn;
    }
    EXPECT_EQ(Kontroll<QCheckBox>(*vindu, "chkMerk")->text(), "Merk alle.");
    EXPECT_EQ(Kontroll<QLabel>(*vindu, "Label2_2")->text(),
              "Ukjente (klikk fil for å kopiere stien til søk og erstatt feltene)");
}

// A window lower than its full height: the two lists of entries give up the height it lacks
// between them, and the status line stands whole at its bottom; the rest stays where it was.
TEST_F(frmVendraTest, InALowerWindowTheListsGiveWayAndTheStatusLineShows)
{
    const auto vindu = Vindu();
    const auto* lst1 = Kontroll<QWidget>(*vindu, "lst1");
    const auto* etikett = Kontroll<QWidget>(*vindu, "Label2_2");
    const auto* ukjente = Kontroll<QWidget>(*vindu, "lstUkjente");
    const auto* status = Kontroll<QWidget>(*vindu, "txtStatus");
    for (const int hoyde : {558, vindu->minimumHeight()}) {
        SCOPED_TRACE(hoyde);
        vindu->resize(vindu->width(), hoyde);
        ASSERT_EQ(vindu->height(), hoyde);
        // The status line ends at 8775 + 285 = 9060 twips, or 604 pixels, leaving 8 below it at
        // full height, and that gap must hold at any height. QRect::bottom() is the last row
        // inside the rectangle, hence the extra 1: at height 558 the expected value is 549.
        EXPECT_EQ(status->geometry().bottom(), hoyde - 1 - (612 - platform::TwipsToPixels(8775 + 285)));
        EXPECT_LT(lst1->geometry().bottom(), etikett->y());
        EXPECT_LT(etikett->geometry().bottom(), ukjente->y());
        EXPECT_LT(ukjente->geometry().bottom(), status->y());
        // 108 pixels is the full height of each list, 1620 twips. At height 558 the window lacks
        // 54, so each list gives up about 27 and keeps about 81.
        EXPECT_LT(lst1->height(), 108);
        EXPECT_GE(lst1->height(), 40);
        // A difference of one pixel is allowed because an odd loss cannot be halved evenly.
        EXPECT_LE(std::abs(lst1->height() - ukjente->height()), 1) << "they share the loss";
        EXPECT_EQ(Kontroll<QWidget>(*vindu, "txtErstatt")->geometry(),
                  platform::TwipsRect(120, 4365, 7305, 285));
    }
    // The minimum is bounded from both sides. Lists that must keep 40 of their 108 pixels can give
    // up 68 each, 136 together, so the minimum cannot go much below 612 - 136 = 476, and here it
    // must stay under 500.
    EXPECT_LT(vindu->minimumHeight(), 500);
}

// On a screen of 800 x 600 (the suite's own under Xvfb) the window's first size fits the
// screen's available area with its frame: title bar and status line both show.
class VendraSmallScreenXvfbTest : public frmVendraTest {};

TEST_F(VendraSmallScreenXvfbTest, TheFirstWindowFitsTheScreen)
{
    const QRect skjerm = QGuiApplication::primaryScreen()->availableGeometry();
    // On a higher screen the window would fit without adapting, and the test would prove nothing.
    ASSERT_LE(skjerm.height(), 600);
    const auto vindu = Vindu();
    // The window manager adds the frame some time after show(). Until then the frame and the
    // content have the same top edge, and the check below would measure a window without a title
    // bar. Without a window manager the wait runs out after 10 seconds and the test fails.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return vindu->frameGeometry().top() < vindu->geometry().top(); }, 10000));
    // Leaves time for the window to be moved or resized once more after it has got its frame.
    QTest::qWait(300);
    EXPECT_TRUE(skjerm.contains(vindu->frameGeometry()))
        << vindu->frameGeometry().y() << " " << vindu->frameGeometry().height();
    const auto* status = Kontroll<QWidget>(*vindu, "txtStatus");
    EXPECT_LT(status->geometry().bottom(), vindu->height());
}

// An entry counts as existing when its path exists, whether it is a file or a folder; an empty
// entry counts as missing. Both lists keep the order of the file, so the five entries split into 2
// and 3. Clicking the second list replaces the first one's rows, and with nothing missing the
// status drops its second part.
TEST_F(frmVendraTest, ClickingAListShowsExistingAndMissingEntriesApart)
{
    const QString finnes = Fil("filer/Ferie/A.jpg");
    const QString mappe = root() + "/filer";
    Liste("blandet.zut", {finnes, "/borte/x.jpg", mappe, "", root() + "/filer/a.jpg"});
    Liste("hel.zut", {finnes, mappe});
    const auto vindu = Vindu();
    auto* lister = Kontroll<QListWidget>(*vindu, "lstLister");
    auto* lst1 = Kontroll<QListWidget>(*vindu, "lst1");
    auto* lstUkjente = Kontroll<QListWidget>(*vindu, "lstUkjente");
    auto* txtStatus = Kontroll<QLineEdit>(*vindu, "txtStatus");

    KlikkRad(lister, 0);
    EXPECT_EQ(Rader(lst1), QStringList({finnes, mappe}));
    EXPECT_EQ(Rader(lstUkjente), QStringList({"/borte/x.jpg", "", root() + "/filer/a.jpg"}));
    EXPECT_EQ(txtStatus->text(), "2 fil(er) + 3 ukjent(e).");

    KlikkRad(lister, 1);
    EXPECT_EQ(Rader(lstUkjente), QStringList());
    EXPECT_EQ(txtStatus->text(), "2 fil(er).");
}

TEST_F(frmVendraTest, AListThatCannotBeReadShowsNothing)
{
    Liste("god.zut", {"/a"});
    const QString odelagt = common::UtvalgMappe() + "/odelagt.zut";
    writeFile("x", "");
    QFile fil(odelagt);
    ASSERT_TRUE(fil.open(QIODevice::WriteOnly));
    // The first entry is whole and the second lacks its closing quotation mark. The test expects
    // no rows at all, so the readable part is not shown either.
    fil.write("\"/a\"\r\n\"/uten/slutt");
    fil.close();
    const auto vindu = Vindu();
    auto* lister = Kontroll<QListWidget>(*vindu, "lstLister");

    // A readable list is shown first, so that there are rows and a status text for the unreadable
    // one to clear.
    KlikkRad(lister, 0);
    ASSERT_EQ(Kontroll<QLineEdit>(*vindu, "txtStatus")->text(), "0 fil(er) + 1 ukjent(e).");
    KlikkRad(lister, 1);
    EXPECT_EQ(lister->item(1)->text(), "odelagt");
    EXPECT_EQ(Kontroll<QListWidget>(*vindu, "lstUkjente")->count(), 0);
    EXPECT_EQ(Kontroll<QLineEdit>(*vindu, "txtStatus")->text(), "");
}

// The folder part keeps its final "/", so "/Gammel/Mappe/x.jpg" gives "/Gammel/Mappe/". An entry
// without a "/" gives an empty text, which overwrites the search left by the previous click
// instead of keeping it. A path that already ends in "/" comes back whole.
TEST_F(frmVendraTest, ClickingAMissingEntryPutsItsFolderIntoBothFields)
{
    Liste("a.zub", {"/Gammel/Mappe/x.jpg", "uten-mappe.jpg"});
    const auto vindu = Vindu();
    KlikkRad(Kontroll<QListWidget>(*vindu, "lstLister"), 0);
    auto* lstUkjente = Kontroll<QListWidget>(*vindu, "lstUkjente");

    KlikkRad(lstUkjente, 0);
    EXPECT_EQ(Kontroll<QLineEdit>(*vindu, "txtSok")->text(), "/Gammel/Mappe/");
    EXPECT_EQ(Kontroll<QLineEdit>(*vindu, "txtErstatt")->text(), "/Gammel/Mappe/");

    KlikkRad(lstUkjente, 1);
    EXPECT_EQ(Kontroll<QLineEdit>(*vindu, "txtSok")->text(), "");
    EXPECT_EQ(frmVendra::StiUtenFilnavn("/a/b/"), "/a/b/");
}

TEST_F(frmVendraTest, MerkAlleTicksAndClearsEveryList)
{
    Liste("a.zut", {});
    Liste("b.zut", {});
    const auto vindu = Vindu();
    auto* lister = Kontroll<QListWidget>(*vindu, "lstLister");
    auto* chkMerk = Kontroll<QCheckBox>(*vindu, "chkMerk");
    const auto merker = [lister] {
        return QList<Qt::CheckState>({lister->item(0)->checkState(), lister->item(1)->checkState()});
    };

    KlikkBoks(chkMerk);
    EXPECT_EQ(merker(), QList<Qt::CheckState>({Qt::Checked, Qt::Checked}));
    // Clears one row by hand while "Merk alle" stays ticked. The next click on the box must then
    // clear both rows: the rows take the state of the box, whereas inverting each would tick row 0
    // again.
    KlikkKryss(lister, 0);
    KlikkBoks(chkMerk);
    EXPECT_EQ(merker(), QList<Qt::CheckState>({Qt::Unchecked, Qt::Unchecked}));
}

TEST_F(frmVendraTest, AnotherFolderShowsItsListsAndClearsTheRest)
{
    Liste("topp.zut", {"/x"});
    QDir(common::UtvalgMappe()).mkdir("Reiser");
    Liste("Reiser/Roma.zub", {});
    const auto vindu = Vindu();
    auto* chkMerk = Kontroll<QCheckBox>(*vindu, "chkMerk");
    // The window is given a shown list and ticked rows first, so that the change of folder has
    // something to clear. A tick carried over would mark a list in the new folder that the user
    // never chose.
    KlikkRad(Kontroll<QListWidget>(*vindu, "lstLister"), 0);
    KlikkBoks(chkMerk);
    ASSERT_TRUE(chkMerk->isChecked());
    ASSERT_EQ(Kontroll<QListWidget>(*vindu, "lstUkjente")->count(), 1);

    DobbeltklikkMappe(Kontroll<vendra::Mappeliste>(*vindu, "Dir1"), "Reiser");

    EXPECT_EQ(Kontroll<vendra::Mappeliste>(*vindu, "Dir1")->Path(), common::UtvalgMappe() + "/Reiser");
    EXPECT_EQ(Rader(Kontroll<QListWidget>(*vindu, "lstLister")), QStringList({"Roma"}));
    EXPECT_FALSE(chkMerk->isChecked());
    EXPECT_EQ(Kontroll<QListWidget>(*vindu, "lstLister")->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Kontroll<QListWidget>(*vindu, "lstUkjente")->count(), 0);
}

// The byte F8 alone is not valid UTF-8, so such a name has two forms: a decoded one that leads
// back to the file, and a display one with U+FFFD in place of the byte. Rows and folder items show
// the display form, while Path() and the opening of a list must use the decoded one.
TEST_F(frmVendraTest, AFolderWhoseNameIsNotUtf8IsWalkedAndItsListsShown)
{
    const QString mappe = platform::DecodeFileName("m\xf8");
    const QString finnes = Fil("filer/a.jpg");
    // writeFile takes paths relative to the fixture's root, so the root and the "/" after it are
    // cut from the list folder's path.
    const QString relativ = common::UtvalgMappe().mid(root().size() + 1) + "/" + mappe + "/";
    writeFile(relativ + platform::DecodeFileName("b\xe5t.zut"), Listebytes({finnes, "/borte/b.jpg"}));
    writeFile(relativ + "vanlig.zub", Listebytes({}));
    writeFile(relativ + platform::DecodeFileName("under\xe6/dypere.zum"), Listebytes({}));
    const auto vindu = Vindu();
    auto* dir1 = Kontroll<vendra::Mappeliste>(*vindu, "Dir1");
    auto* lister = Kontroll<QListWidget>(*vindu, "lstLister");

    DobbeltklikkMappe(dir1, platform::DisplayName(mappe));

    EXPECT_EQ(dir1->Path(), common::UtvalgMappe() + "/" + mappe);
    EXPECT_EQ(Rader(lister), QStringList({QStringLiteral(u"b\uFFFDt"), "vanlig"}));
    KlikkRad(lister, 0);
    EXPECT_EQ(Rader(Kontroll<QListWidget>(*vindu, "lst1")), QStringList({finnes}));
    EXPECT_EQ(Kontroll<QLineEdit>(*vindu, "txtStatus")->text(), "1 fil(er) + 1 ukjent(e).");

    DobbeltklikkMappe(dir1, QStringLiteral(u"under\uFFFD"));
    EXPECT_EQ(dir1->Path(),
              common::UtvalgMappe() + "/" + mappe + "/" + platform::DecodeFileName("under\xe6"));
    EXPECT_EQ(Rader(lister), QStringList({"dypere"}));
}

TEST_F(frmVendraTest, AFolderWhoseNameIsNotUtf8CannotBecomeTheReplacement)
{
    const QString mappe = root() + "/" + platform::DecodeFileName("m\xf8");
    platform::MakeFolder(mappe);
    const QString forrige = platform::CurrentFolder();
    // The folder dialog opens in the process's current folder, which is how it comes to stand in
    // the folder with the undecodable name. The raw bytes are passed to chdir, and the former
    // folder is restored at the end because the setting is shared by the whole process.
    ASSERT_EQ(::chdir(platform::EncodeFileName(mappe).constData()), 0);
    const auto vindu = Vindu();
    auto* txtErstatt = Kontroll<QLineEdit>(*vindu, "txtErstatt");
    // The replacement is filled in beforehand so that the refusal can be seen to leave it as it
    // was.
    Fyll(*vindu, "/Gammel/", "/Ny/");
    platform::ScopedDialogAnswerer svar;
    svar->answerExec([&](QDialog& dialog) {
        EXPECT_EQ(Kontroll<vendra::Mappeliste>(dialog, "Dir1")->Path(), mappe);
        QTest::mouseClick(Kontroll<QPushButton>(dialog, "OKButton"), Qt::LeftButton);
    });

    QTest::mouseClick(Kontroll<QPushButton>(*vindu, "cmdMappe"), Qt::LeftButton);

    EXPECT_EQ(txtErstatt->text(), "/Ny/");
    // The folder dialog itself is recorded as the first question; the refusal is the second.
    ASSERT_EQ(svar->questions().size(), 2);
    EXPECT_EQ(svar->questions()[1].text, "Navnet på mappen " + platform::DisplayName(mappe) +
                                             " er ikke gyldig UTF-8 og kan ikke stå i en "
                                             "utvalgsliste.");
    ASSERT_EQ(::chdir(platform::EncodeFileName(forrige).constData()), 0);
}

// The search is case-sensitive, so "/GAMMEL/" stays, and every occurrence in an entry is replaced:
// the fourth entry holds the text twice and changes in both places. The empty entry must survive
// as an entry. With one list ticked, the closing message is the only dialog.
TEST_F(frmVendraTest, OneTickedListIsRewrittenWithoutAQuestionAndOnlyTheSearchTextChanges)
{
    const QString sti =
        Liste("Ferie.zub", {"/Gammel/Bilder/Ferie/A.jpg", "/Andre/B.JPG", "/GAMMEL/Bilder/c.jpg",
                            "/Gammel/Bilder/x/Gammel/Bilder/d.jpg", ""});
    const auto vindu = Vindu();
    Kryss(*vindu, {0});
    Fyll(*vindu, "/Gammel/Bilder/", "/ny/Foto/");
    platform::ScopedDialogAnswerer svar;

    Start(*vindu);

    EXPECT_EQ(Meldinger(svar), QStringList({kRettet}));
    EXPECT_EQ(svar->questions()[0].style, platform::vbInformation);
    EXPECT_EQ(readFile(sti), Listebytes({"/ny/Foto/Ferie/A.jpg", "/Andre/B.JPG", "/GAMMEL/Bilder/c.jpg",
                                         "/ny/Foto/x/ny/Foto/d.jpg", ""}));
}

// The entry moves from missing to existing because its new path names a real file. The window has
// to read the shown list again after writing it; otherwise the status would still report one
// missing entry.
TEST_F(frmVendraTest, TheClickedListIsShownAgainAfterItsRepair)
{
    const QString ny = Fil("Foto/A.jpg");
    Liste("a.zub", {"/Borte/A.jpg"});
    const auto vindu = Vindu();
    KlikkRad(Kontroll<QListWidget>(*vindu, "lstLister"), 0);
    ASSERT_EQ(Kontroll<QLineEdit>(*vindu, "txtStatus")->text(), "0 fil(er) + 1 ukjent(e).");
    Kryss(*vindu, {0});
    Fyll(*vindu, "/Borte/", root() + "/Foto/");
    platform::ScopedDialogAnswerer svar;

    Start(*vindu);

    EXPECT_EQ(Rader(Kontroll<QListWidget>(*vindu, "lst1")), QStringList({ny}));
    EXPECT_EQ(Kontroll<QLineEdit>(*vindu, "txtStatus")->text(), "1 fil(er).");
}

// One course of a run with two ticked lists: the answers in the order they are asked for, whether
// each list ends up rewritten, and the texts of all dialogs including the closing one.
struct Flyt {
    const char* navn;
    QList<int> svar;
    bool forsteRettet;
    bool andreRettet;
    QStringList meldinger;
};

const QString kForste = QStringLiteral(
    "Du har merket 2 utvalgslister for retting, vil du bekrefte hver liste før endring utføres?");
// The count is of places where the search text occurs, so list a, with two matching entries,
// reports 2, and list b, with one match in two entries, reports 1.
const QString kSporA = QStringLiteral(
    "Utvalgslisten a\nFant 2 steder hvor søketeksten ble funnet.\nVil du utføre endringene på valgt liste?");
const QString kSporB = QStringLiteral(
    "Utvalgslisten b\nFant 1 steder hvor søketeksten ble funnet.\nVil du utføre endringene på valgt liste?");

// No to the first question means go ahead without asking for each list; it does not stop the run.
// No to a single list skips that list only. Cancel ends the run without a closing message, and a
// list already written stays rewritten. The closing message has no answer of its own in the table.
const Flyt kFlyter[] = {
    {"No: both written without asking", {vbNo}, true, true, {kForste, kRettet}},
    {"Yes, Yes, Yes", {vbYes, vbYes, vbYes}, true, true, {kForste, kSporA, kSporB, kRettet}},
    {"Yes, then No to the second", {vbYes, vbYes, vbNo}, true, false, {kForste, kSporA, kSporB, kRettet}},
    {"Yes, then No to both", {vbYes, vbNo, vbNo}, false, false, {kForste, kSporA, kSporB, kIngenEndret}},
    {"Cancel at the second list", {vbYes, vbYes, vbCancel}, true, false, {kForste, kSporA, kSporB}},
    {"Cancel at the first question", {vbCancel}, false, false, {kForste}},
};

TEST_F(frmVendraTest, ConfirmationFlowsFollowTheAnswers)
{
    const QStringList gammelA = {"/Gammel/1.jpg", "/Gammel/2.jpg"};
    const QStringList gammelB = {"/Gammel/3.jpg", "/Annen/4.jpg"};
    for (const Flyt& flyt : kFlyter) {
        // Each pass writes both lists afresh, since the previous flow may have changed them, and
        // opens a new window with no ticks.
        const QString a = Liste("a.zut", gammelA);
        const QString b = Liste("b.zum", gammelB);
        const auto vindu = Vindu();
        Kryss(*vindu, {0, 1});
        Fyll(*vindu, "/Gammel/", "/Ny/");
        platform::ScopedDialogAnswerer svar;
        for (const int s : flyt.svar)
            svar->answerMessage(s);

        Start(*vindu);

        EXPECT_EQ(Meldinger(svar), flyt.meldinger) << flyt.navn;
        // Nothing remaining means that every prepared answer was used, so a question that was
        // skipped is noticed.
        EXPECT_EQ(svar->remaining(), 0) << flyt.navn;
        EXPECT_EQ(svar->mismatches(), 0) << flyt.navn;
        EXPECT_EQ(svar->questions()[0].style, platform::vbQuestion + platform::vbYesNoCancel) << flyt.navn;
        // With a single answer the run never asks about a list: the second dialog is then the
        // closing message, or there is none after Cancel.
        if (flyt.svar.size() > 1) {
            EXPECT_EQ(svar->questions()[1].style, platform::vbInformation + platform::vbYesNoCancel)
                << flyt.navn;
        }
        EXPECT_EQ(readFile(a),
                  Listebytes(flyt.forsteRettet ? QStringList{"/Ny/1.jpg", "/Ny/2.jpg"} : gammelA))
            << flyt.navn;
        EXPECT_EQ(readFile(b),
                  Listebytes(flyt.andreRettet ? QStringList{"/Ny/3.jpg", "/Annen/4.jpg"} : gammelB))
            << flyt.navn;
    }
}

// List b has near misses only: "/Annen/Gammel.jpg" lacks the "/" after the word, and
// "/gammel/2.jpg" differs in case. Four dialogs are therefore expected: the first question, one
// each for a and c, and the closing message.
TEST_F(frmVendraTest, ListsWithoutAMatchAreLeftUntouchedAndNotAskedAbout)
{
    const QString a = Liste("a.zut", {"/Gammel/1.jpg"});
    const QString b = Liste("b.zut", {"/Annen/Gammel.jpg", "/gammel/2.jpg"});
    const QString c = Liste("c.zut", {"/Gammel/3.jpg"});
    const QDateTime lenge = QDateTime::fromString("2009-06-01T12:00:00", Qt::ISODate);
    // An old modification time and a cleared archive mark reveal even a rewrite with identical
    // bytes, which comparing the content alone would miss.
    SettEndret(b, lenge);
    platform::ClearArchiveMark(b);
    const QByteArray bytesB = readFile(b);
    const auto vindu = Vindu();
    Kryss(*vindu, {0, 1, 2});
    Fyll(*vindu, "/Gammel/", "/Ny/");
    platform::ScopedDialogAnswerer svar;
    svar->answerMessage(vbYes).answerMessage(vbYes).answerMessage(vbYes);

    Start(*vindu);

    EXPECT_EQ(svar->questions().size(), 4);
    EXPECT_FALSE(Meldinger(svar).join("|").contains("Utvalgslisten b"));
    EXPECT_EQ(readFile(b), bytesB);
    EXPECT_EQ(QFileInfo(b).lastModified(), lenge);
    EXPECT_FALSE(platform::HasArchiveMark(b));
    EXPECT_EQ(readFile(c), Listebytes({"/Ny/3.jpg"}));
}

// An empty search text counts as no match at all, although it could be said to occur at every
// position. The list is not written, as its old modification time shows, and the run still ends
// with its ordinary message.
TEST_F(frmVendraTest, AnEmptySearchChangesNothing)
{
    const QString a = Liste("a.zut", {"/Gammel/1.jpg"});
    const QDateTime lenge = QDateTime::fromString("2009-06-01T12:00:00", Qt::ISODate);
    SettEndret(a, lenge);
    const auto vindu = Vindu();
    Kryss(*vindu, {0});
    Fyll(*vindu, "", "/Ny/");
    platform::ScopedDialogAnswerer svar;

    Start(*vindu);

    EXPECT_EQ(Meldinger(svar), QStringList({kIngenEndret}));
    EXPECT_EQ(readFile(a), Listebytes({"/Gammel/1.jpg"}));
    EXPECT_EQ(QFileInfo(a).lastModified(), lenge);
}

// The lists are handled in row order with no question for each: a is rewritten, b stops the run,
// and c is never reached although it has a match. What was done before the failure is kept. List b
// stays byte for byte the same, even though its first entry is readable and matches.
TEST_F(frmVendraTest, AFailureEndsTheRunWithAMessageAndLeavesWholeLists)
{
    const QString a = Liste("a.zut", {"/Gammel/1.jpg"});
    const QString b = common::UtvalgMappe() + "/b.zut";
    const QByteArray odelagt = "\"/Gammel/2.jpg\"\r\n\"/Gammel/uten-slutt";
    const QString c = Liste("c.zut", {"/Gammel/3.jpg"});
    {
        QFile fil(b);
        ASSERT_TRUE(fil.open(QIODevice::WriteOnly));
        fil.write(odelagt);
    }
    const auto vindu = Vindu();
    Kryss(*vindu, {0, 1, 2});
    Fyll(*vindu, "/Gammel/", "/Ny/");
    platform::ScopedDialogAnswerer svar;
    svar->answerMessage(vbNo);

    Start(*vindu);

    // The first question and the failure message only; a failed run does not go on to the closing
    // message.
    ASSERT_EQ(svar->questions().size(), 2);
    const platform::DialogQuestion& feil = svar->questions()[1];
    EXPECT_TRUE(feil.text.startsWith("Utvalgslisten b kunne ikke rettes (feil 62"))
        << feil.text.toStdString();
    EXPECT_EQ(feil.style, platform::vbExclamation);
    EXPECT_EQ(readFile(a), Listebytes({"/Ny/1.jpg"}));
    EXPECT_EQ(readFile(b), odelagt);
    EXPECT_EQ(readFile(c), Listebytes({"/Gammel/3.jpg"}));
    // An override cursor applies to the whole application until it is restored, so a failing run
    // must not leave one behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A replacement the lists cannot hold is refused before any list is written: no entry is lost.
TEST_F(frmVendraTest, AReplacementTheFormatCannotHoldIsRefusedAndNoListChanges)
{
    const QString a = Liste("a.zut", {"/Gammel/1.jpg", "/Annen/2.jpg"});
    const QString b = Liste("b.zut", {"/Gammel/3.jpg"});
    const auto vindu = Vindu();
    Kryss(*vindu, {0, 1});
    // Entries are stored between quotation marks, so this replacement would end an entry early:
    // "/Gammel/1.jpg" would be stored with a closing mark straight after "/Ny ".
    Fyll(*vindu, "/Gammel/", "/Ny \"mappe\"/");
    platform::ScopedDialogAnswerer svar;

    Start(*vindu);

    // Two lists are ticked, yet the question about confirming each one does not come: the
    // replacement is checked before it.
    ASSERT_EQ(svar->questions().size(), 1);
    EXPECT_EQ(svar->questions()[0].text,
              "Teksten i \"Erstatt med\" inneholder anførselstegn eller linjeskift, "
              "som en utvalgsliste ikke kan lagre.\nIngen lister ble endret.");
    EXPECT_EQ(svar->questions()[0].style, platform::vbExclamation);
    EXPECT_EQ(readFile(a), Listebytes({"/Gammel/1.jpg", "/Annen/2.jpg"}));
    EXPECT_EQ(readFile(b), Listebytes({"/Gammel/3.jpg"}));
}

// The list is written as a new file: the user's extended attributes go over to it, while its
// archive mark is set as for any rewritten file.
TEST_F(frmVendraTest, ARewrittenListKeepsItsExtendedAttributes)
{
    const QString a = Liste("a.zut", {"/Gammel/1.jpg"});
    const QByteArray fil = platform::EncodeFileName(a);
    // The length 4 counts bytes: "æ" takes two in UTF-8, and the terminating zero is not stored. A
    // file system without user attributes makes the call fail, and the test is then skipped
    // because there is nothing to preserve.
    if (::setxattr(fil.constData(), "user.merknad", "bær", 4, 0) != 0)
        GTEST_SKIP() << "the test folder's file system keeps no user attributes";
    // The mark is cleared first so that finding it set afterwards can only come from the rewrite.
    platform::ClearArchiveMark(a);
    ASSERT_FALSE(platform::HasArchiveMark(a));
    const auto vindu = Vindu();
    Kryss(*vindu, {0});
    Fyll(*vindu, "/Gammel/", "/Ny/");
    platform::ScopedDialogAnswerer svar;

    Start(*vindu);

    ASSERT_EQ(readFile(a), Listebytes({"/Ny/1.jpg"}));
    // The zero-filled buffer supplies the terminator that the stored attribute lacks, which the
    // string comparison needs.
    char verdi[16] = {};
    EXPECT_EQ(::getxattr(fil.constData(), "user.merknad", verdi, sizeof verdi), 4);
    EXPECT_STREQ(verdi, "bær");
    EXPECT_TRUE(platform::HasArchiveMark(a));
}

// A failure is told in Norwegian, never in the C library's English.
TEST_F(frmVendraTest, AFailureIsToldInNorwegian)
{
    const QString a = Liste("a.zut", {"/Gammel/1.jpg"});
    const auto vindu = Vindu();
    Kryss(*vindu, {0});
    Fyll(*vindu, "/Gammel/", "/Ny/");
    platform::ScopedDialogAnswerer svar;
    // The folder is read-only just while the repair runs. Since a list is replaced by a new file,
    // it is the folder that must be writable, and the old list has to remain whole when that
    // fails.
    testing_support::WithReadOnlyFolder(common::UtvalgMappe(), [&] { Start(*vindu); });

    ASSERT_EQ(svar->questions().size(), 1);
    const QString tekst = svar->questions()[0].text;
    EXPECT_TRUE(tekst.startsWith("Utvalgslisten a kunne ikke rettes (feil 70: Ingen tilgang)."))
        << qPrintable(tekst);
    EXPECT_EQ(readFile(a), Listebytes({"/Gammel/1.jpg"}));
}

// A click reads the list once, with the mouse as with the keyboard.
TEST_F(frmVendraTest, AClickedListIsReadOnce)
{
    Liste("a.zut", {"/Gammel/1.jpg"});
    Liste("b.zut", {"/Gammel/2.jpg"});
    const auto vindu = Vindu();
    auto* lister = Kontroll<QListWidget>(*vindu, "lstLister");
    // Non-blocking, so that reading an empty queue returns an error at once and ends the loop
    // below instead of waiting for an event.
    const int vakt = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(vakt, 0);
    ASSERT_GE(::inotify_add_watch(vakt, platform::EncodeFileName(common::UtvalgMappe()).constData(), IN_OPEN),
              0);
    // Returns the number of files opened since the last call and empties the queue. A watch on a
    // folder also reports openings of the folder itself, but without a name, so only events with a
    // name length above zero are counted.
    const auto apninger = [vakt] {
        int antall = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t lest; (lest = ::read(vakt, buffer, sizeof buffer)) > 0;) {
            // Events vary in size: a fixed header followed by len bytes of name. Stepping by the
            // header alone would land inside a name.
            for (char* p = buffer; p < buffer + lest;
                 p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
                antall += reinterpret_cast<inotify_event*>(p)->len > 0 ? 1 : 0;
        }
        return antall;
    };
    // Discards anything recorded since the watch was set, so that the first count covers the first
    // click only.
    apninger();

    // A mouse click on another row both changes the current row and counts as a click; reacting to
    // each would read the list twice. A click on the row already shown must still read it again,
    // and the Up key moves from row 1 to row 0 without any click.
    KlikkRad(lister, 1);
    EXPECT_EQ(apninger(), 1) << "a click on another list";
    KlikkRad(lister, 1);
    EXPECT_EQ(apninger(), 1) << "a click on the shown list";
    QTest::keyClick(lister, Qt::Key_Up);
    EXPECT_EQ(apninger(), 1) << "the keyboard";
    EXPECT_EQ(Rader(Kontroll<QListWidget>(*vindu, "lstUkjente")), QStringList{"/Gammel/1.jpg"});
    ::close(vakt);
}

// The dialog starts in the current folder, and the chosen path is given a final "/", so that it
// can replace a search text that ends in one.
TEST_F(frmVendraTest, TheFolderButtonPutsTheChosenFolderIntoTheReplacement)
{
    QDir().mkpath(root() + "/start/Ferie");
    const QString forrige = QDir::currentPath();
    QDir::setCurrent(root() + "/start");
    const auto vindu = Vindu();
    auto* txtErstatt = Kontroll<QLineEdit>(*vindu, "txtErstatt");
    platform::ScopedDialogAnswerer svar;
    svar->answerExec([](QDialog& dialog) {
        auto* dir1 = Kontroll<vendra::Mappeliste>(dialog, "Dir1");
        EXPECT_TRUE(dir1->Path().endsWith("/start"));
        DobbeltklikkMappe(dir1, "Ferie");
        QTest::mouseClick(Kontroll<QPushButton>(dialog, "OKButton"), Qt::LeftButton);
    });
    // The second dialog moves to another folder before it is cancelled, so an unchanged field
    // shows that Cancel discards the choice.
    svar->answerExec([](QDialog& dialog) {
        DobbeltklikkMappe(Kontroll<vendra::Mappeliste>(dialog, "Dir1"), "start");
        QTest::mouseClick(Kontroll<QPushButton>(dialog, "CancelButton"), Qt::LeftButton);
    });

    QTest::mouseClick(Kontroll<QPushButton>(*vindu, "cmdMappe"), Qt::LeftButton);
    EXPECT_EQ(txtErstatt->text(), root() + "/start/Ferie/");
    QTest::mouseClick(Kontroll<QPushButton>(*vindu, "cmdMappe"), Qt::LeftButton);
    EXPECT_EQ(txtErstatt->text(), root() + "/start/Ferie/");

    ASSERT_EQ(svar->questions().size(), 2);
    EXPECT_EQ(svar->questions()[0].title, "Velg mappe");
    QDir::setCurrent(forrige);
}

TEST_F(frmVendraTest, AvsluttClosesTheWindow)
{
    const auto vindu = Vindu();
    QTest::mouseClick(Kontroll<QPushButton>(*vindu, "cmdAvslutt"), Qt::LeftButton);
    // Closing only hides the window; the pointer still owns it, so its state can be read here.
    EXPECT_FALSE(vindu->isVisible());
}

} // namespace
