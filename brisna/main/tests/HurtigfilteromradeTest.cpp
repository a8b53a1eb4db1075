/*
 * Tests the quick filters: how a filter text is split into patterns, how saved filters are read
 * from and written to Hurtigfilter.flt, and how the pattern box, the filter button and its menu
 * work on the file list. Most tests write the file first, start Brisna, queue answers for the
 * dialogs and then choose a menu item. They read the result from the file, from the list and from
 * the questions the answerer has recorded. The file has to be written before the start and the
 * answers queued before the menu choice, because a choice runs its dialogs before it returns.
 */
#include "brisna/main/tests/Brisnastart.h"
#include "platform/testing/OffscreenNotices.h"

#include "brisna/core/frmInputBox.h"
#include "brisna/main/Hurtigfilterliste.h"

#include "controls/filelist/zqFileList.h"
#include "controls/zqCheckBox.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/system/ClipboardFiles.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <functional>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace hurtigfilteromrade_test {

namespace {

using brisna::frmBrisna;
using platform::DialogQuestion;

struct Splitting {
    const char* tekst;
    QStringList monstre;
};

class SplittFilterTest : public testing::TestWithParam<Splitting> {};

// A part with a star is kept as it is, and one without gets a star at both ends. A question mark
// doesn't count as a star.
TEST_P(SplittFilterTest, EachPartWithoutAStarFindsNamesHoldingIt)
{
    EXPECT_EQ(brisna::SplittFilter(QString::fromUtf8(GetParam().tekst)), GetParam().monstre);
}

// "ferie;*.JPG" gives "*ferie*" and "*.JPG" with the letters' case kept. An empty text gives no
// pattern, but the empty part after the semicolon in "a;" becomes "**".
INSTANTIATE_TEST_SUITE_P(Filtre, SplittFilterTest,
                         testing::Values(Splitting{"", {}}, Splitting{"jpg", {"*jpg*"}},
                                         Splitting{"*.jpg;*.png", {"*.jpg", "*.png"}},
                                         Splitting{"ferie;*.JPG", {"*ferie*", "*.JPG"}},
                                         Splitting{"bilde?.gif", {"*bilde?.gif*"}},
                                         Splitting{"blåbær", {"*blåbær*"}}, Splitting{"a;", {"*a*", "**"}}));

class frmBrisnaHurtigfilterTest : public brisna_test::Brisnastart {
protected:
    QString Fil() const { return platform::DataFolderPath() + QStringLiteral("/Hurtigfilter.flt"); }

    // To be called before the start, when the filters are loaded.
    void SkrivFil(const QByteArray& innhold)
    {
        filejob_tests::WriteTree(platform::DataFolderPath(), {{QStringLiteral("Hurtigfilter.flt"), innhold}});
    }

    QByteArray LesFil() const { return platform::ReadWholeFile(Fil()); }

    // The answer typed into the next input box; an empty answer cancels it.
    void Svar(const QString& tekst, QString* forslag = nullptr)
    {
        // Runs later, when the box opens. The text is copied into it, but forslag is a pointer and
        // must still be valid then. The cast throws if another kind of dialog turns up.
        answerer->answerExec([tekst, forslag](QDialog& dialog) {
            auto& boks = dynamic_cast<brisna::frmInputBox&>(dialog);
            // The proposed name is read before the answer overwrites it.
            if (forslag != nullptr)
                *forslag = boks.txtInput()->text();
            if (tekst.isEmpty()) {
                boks.cmdCancel_Click();
                return;
            }
            boks.txtInput()->setText(tekst);
            boks.cmdOk_Click();
        });
    }

    // Opens the filter menu with the button and chooses the item.
    void Velg(frmBrisna& v, int knapp, const QString& punkt)
    {
        // The menu is opened first because the filter entries are filled in on opening, so an item
        // found earlier could be out of date.
        v.Hurtigfiltre().HurtigFilterMenu(knapp);
        QAction* valg = v.findChild<QAction*>(punkt);
        // Leaves this helper but not the test that called it.
        ASSERT_NE(valg, nullptr) << punkt.toStdString();
        EXPECT_TRUE(valg->isEnabled()) << punkt.toStdString();
        // The command runs to its end here, dialogs included, so the answers it needs must already
        // be queued.
        valg->trigger();
        v.Menyer().PopupMeny(QStringLiteral("Filter"))->hide();
    }

    static QStringList Tekster(frmBrisna& v, const char* meny)
    {
        // The texts are the raw menu texts, with an ampersand still doubled.
        QStringList tekster;
        for (const QAction* punkt : v.findChild<QMenu*>(QString::fromUtf8(meny))->actions())
            tekster.append(punkt->text());
        return tekster;
    }

    QList<DialogQuestion> Meldinger()
    {
        QList<DialogQuestion> meldinger;
        // The record grows through the test, so a count taken later includes the messages from
        // earlier steps. Input boxes are left out.
        for (const DialogQuestion& q : answerer->questions())
            if (q.kind == DialogQuestion::Message)
                meldinger.append(q);
        return meldinger;
    }

    // Starts in a folder of three files and waits until they are listed.
    frmBrisna& StartIMappe()
    {
        mappe_ = root() + QStringLiteral("/filer");
        filejob_tests::WriteTree(mappe_, {{QStringLiteral("a.jpg"), "a"},
                                          {QStringLiteral("b.png"), "b"},
                                          {platform::DecodeFileName("c\xe5.txt"), "c"}});
        frmBrisna& v = Start(mappe_);
        liste_ = v.Faner().lsvRapportA(0);
        // Waits for the three files so that later counts don't meet a half-filled list. It is an
        // EXPECT because the method returns a reference.
        EXPECT_TRUE(QTest::qWaitFor([&] { return liste_->GetCount(1) == 3; }, 5000));
        cbo1_ = v.findChild<QComboBox*>("cbo1");
        return v;
    }

    QString mappe_;
    zqFileList* liste_ = nullptr;
    // Set by StartIMappe. Tests that call Start directly have null here and look the box up
    // themselves.
    QComboBox* cbo1_ = nullptr;
    platform::ScopedDialogAnswerer answerer;
    testing_support::QuietOffscreenNotices skjermmeldinger_;
};

TEST_F(frmBrisnaHurtigfilterTest, LoadingKeepsTheFirstOfTwoNamesAndSortsByName)
{
    // The second "bilder" is dropped together with its *.png, so two filters remain and the box
    // has three rows with the one for no filter.
    SkrivFil("\"bilder\",\"*.jpg\"\r\n\"Avis\",\"*.pdf\"\r\n\"bilder\",\"*.png\"\r\n");
    frmBrisna& v = Start();
    auto* cbo1 = v.findChild<QComboBox*>("cbo1");
    ASSERT_EQ(cbo1->count(), 3);
    EXPECT_EQ(cbo1->model()->index(0, 0).data().toString(), QStringLiteral("[ INGEN FILTER ]"));
    EXPECT_EQ(cbo1->model()->index(1, 0).data().toString(), QStringLiteral("Avis"));
    EXPECT_EQ(cbo1->model()->index(2, 0).data().toString(), QStringLiteral("bilder"));
    // Button 4 lists patterns in place of names, still in the order of the names: *.pdf belongs to
    // Avis and so comes first.
    v.Hurtigfiltre().HurtigFilterMenu(4);
    EXPECT_EQ(Tekster(v, "mnuFilterD"), QStringList({"*.pdf", "*.jpg"}));
    // A repeated name in the file is dropped without asking.
    EXPECT_EQ(answerer->questions().size(), 0);
}

TEST_F(frmBrisnaHurtigfilterTest, TheLeftButtonShowsNamesAnotherThePatternsAndTheRightNothing)
{
    SkrivFil("\"A & B\",\"*.a;*.b\"\r\n\"C\",\"*.c\"\r\n\"D\",\"*.d\"\r\n\"E\",\"*.e\"\r\n");
    frmBrisna& v = Start();
    QMenu* meny = v.Menyer().PopupMeny(QStringLiteral("Filter"));
    // 2 is the right button here, 1 the left and 4 the middle one.
    v.Hurtigfiltre().HurtigFilterMenu(2);
    EXPECT_FALSE(meny->isVisible());

    v.Hurtigfiltre().HurtigFilterMenu(1);
    EXPECT_TRUE(meny->isVisible());
    meny->hide();
    // Qt takes a single ampersand in a menu text as the mark of a shortcut letter, so the name "A
    // & B" has to be doubled to be shown as it is.
    EXPECT_EQ(Tekster(v, "mnuFilterD2"), QStringList({"A && B", "C", "D", "E"}));
    EXPECT_EQ(Tekster(v, "mnuFilterD"), Tekster(v, "mnuFilterD2"));
    v.Hurtigfiltre().HurtigFilterMenu(4);
    meny->hide();
    EXPECT_EQ(Tekster(v, "mnuFilterD"), QStringList({"*.a;*.b", "*.c", "*.d", "*.e"}));
    // The item's data holds the pattern as well as its text.
    EXPECT_EQ(v.findChild<QAction*>("mnuFilterD(0)")->data().toString(), QStringLiteral("*.a;*.b"));

    // One deleted since the last opening: exactly three entries in each submenu.
    answerer->answerMessage(platform::vbOK);
    // This submenu deletes. The index counts from 0 in name order, so 1 is C.
    Velg(v, 1, QStringLiteral("mnuFilterD(1)"));
    v.Hurtigfiltre().HurtigFilterMenu(1);
    meny->hide();
    EXPECT_EQ(Tekster(v, "mnuFilterD"), QStringList({"A && B", "D", "E"}));
    EXPECT_EQ(Tekster(v, "mnuFilterD2"), QStringList({"A && B", "D", "E"}));
    // The file is rewritten as soon as the filter is deleted, with the name's single ampersand.
    EXPECT_EQ(LesFil(), QByteArray("\"A & B\",\"*.a;*.b\"\r\n\"D\",\"*.d\"\r\n\"E\",\"*.e\"\r\n"));
    ASSERT_EQ(Meldinger().size(), 1);
    EXPECT_EQ(Meldinger()[0].text, QStringLiteral("Vil du slette dette filteret?\nC"));
    EXPECT_EQ(Meldinger()[0].style, platform::vbQuestion | platform::vbOKCancel);
}

TEST_F(frmBrisnaHurtigfilterTest, TheMenuOffersOnlyWhatThereIsToDo)
{
    frmBrisna& v = Start();
    // With no saved filter and an empty box there is nothing to save, rename or delete.
    v.Hurtigfiltre().HurtigFilterMenu(1);
    v.Menyer().PopupMeny(QStringLiteral("Filter"))->hide();
    for (const char* punkt : {"mnuFilterLagre", "mnuFilterRename", "mnuFilterSlette", "mnuFilterSletteAlle"})
        EXPECT_FALSE(v.findChild<QAction*>(punkt)->isEnabled()) << punkt;
    v.findChild<QComboBox*>("cbo1")->setEditText(QStringLiteral("*.txt"));
    Svar(QStringLiteral("Tekst"));
    Velg(v, 1, QStringLiteral("mnuFilterLagre"));
    EXPECT_EQ(LesFil(), QByteArray("\"Tekst\",\"*.txt\"\r\n"));
    // The items are switched on and off when the menu opens, so it is opened again after the save.
    v.Hurtigfiltre().HurtigFilterMenu(1);
    v.Menyer().PopupMeny(QStringLiteral("Filter"))->hide();
    for (const char* punkt : {"mnuFilterRename", "mnuFilterSlette", "mnuFilterSletteAlle"})
        EXPECT_TRUE(v.findChild<QAction*>(punkt)->isEnabled()) << punkt;
}

struct Overskriving {
    const char* navn;
    int svar;
    QByteArray etter; // empty: the file as it was
};

// The parameter comes in through WithParamInterface because the fixture already descends from
// testing::Test; TestWithParam would bring in a second one.
class frmBrisnaHurtigfilterOverskrivTest : public frmBrisnaHurtigfilterTest,
                                           public testing::WithParamInterface<Overskriving> {};

TEST_P(frmBrisnaHurtigfilterOverskrivTest, SavingUnderATakenNameAsksWhetherToOverwrite)
{
    const QByteArray for_ = "\"Bilder\",\"*.jpg\"\r\n\"Video\",\"*.mp4\"\r\n";
    SkrivFil(for_);
    frmBrisna& v = Start();
    v.findChild<QComboBox*>("cbo1")->setEditText(QStringLiteral("*.png"));
    // Differs from "Bilder" in its first letter's case alone and still counts as taken.
    Svar(QStringLiteral("bilder"));
    answerer->answerMessage(GetParam().svar);
    // After No the program asks for a name once more, so a third answer is queued. The order is
    // name, message, name.
    if (GetParam().svar == platform::vbNo)
        Svar(QStringLiteral("Nye"));
    Velg(v, 1, QStringLiteral("mnuFilterLagre"));

    EXPECT_EQ(LesFil(), GetParam().etter.isEmpty() ? for_ : GetParam().etter);
    ASSERT_GE(Meldinger().size(), 1);
    EXPECT_EQ(Meldinger()[0].text, QStringLiteral("Filternavnet finnes fra før, vil du overskrive?."));
    EXPECT_EQ(Meldinger()[0].style, platform::vbQuestion | platform::vbYesNoCancel);
    // No answer left over and none met by the wrong kind of dialog, so the questions came just as
    // they were queued.
    EXPECT_EQ(answerer->remaining(), 0);
    EXPECT_EQ(answerer->mismatches(), 0);
}

// Yes keeps the old spelling "Bilder" and changes the pattern. No saves "Nye", which lands between
// Bilder and Video because the file is kept in name order. Cancel has an empty result and so
// expects the old file.
INSTANTIATE_TEST_SUITE_P(
    Svar, frmBrisnaHurtigfilterOverskrivTest,
    testing::Values(Overskriving{"YesReplacesThePattern", platform::vbYes,
                                 "\"Bilder\",\"*.png\"\r\n\"Video\",\"*.mp4\"\r\n"},
                    Overskriving{"NoAsksForANameAgain", platform::vbNo,
                                 "\"Bilder\",\"*.jpg\"\r\n\"Nye\",\"*.png\"\r\n\"Video\",\"*.mp4\"\r\n"},
                    Overskriving{"CancelLeavesTheFile", platform::vbCancel, {}}),
    [](const testing::TestParamInfo<Overskriving>& info) { return info.param.navn; });

struct Anforsel {
    const char* navn;
    const char* filter;
    const char* filternavn;
};

class frmBrisnaHurtigfilterAnforselTest : public frmBrisnaHurtigfilterTest,
                                          public testing::WithParamInterface<Anforsel> {};

// The file puts each field in double quotes, so a quote inside a pattern or a name would break the
// line apart. It is refused in either field and the file stays as it was.
TEST_P(frmBrisnaHurtigfilterAnforselTest, ADoubleQuoteIsRefusedWithAMessage)
{
    const QByteArray for_ = "\"Bilder\",\"*.jpg\"\r\n";
    SkrivFil(for_);
    frmBrisna& v = Start();
    v.findChild<QComboBox*>("cbo1")->setEditText(QString::fromUtf8(GetParam().filter));
    Svar(QString::fromUtf8(GetParam().filternavn));
    answerer->answerMessage(platform::vbOK);
    Velg(v, 1, QStringLiteral("mnuFilterLagre"));
    EXPECT_EQ(LesFil(), for_);
    ASSERT_EQ(Meldinger().size(), 1);
    // Looking for this one word lets the same test serve both fields.
    EXPECT_TRUE(Meldinger()[0].text.contains(QStringLiteral("anførselstegn")));
    EXPECT_EQ(Meldinger()[0].style, platform::vbExclamation);
}

INSTANTIATE_TEST_SUITE_P(Felt, frmBrisnaHurtigfilterAnforselTest,
                         testing::Values(Anforsel{"InThePattern", "*\"x", "Sitat"},
                                         Anforsel{"InTheName", "*.png", "Si \"hei\""}),
                         [](const testing::TestParamInfo<Anforsel>& info) { return info.param.navn; });

TEST_F(frmBrisnaHurtigfilterTest, ARenameToAnotherFiltersNameOrWithAQuoteIsRefused)
{
    const QByteArray for_ = "\"Avis\",\"*.pdf\"\r\n\"Bilder\",\"*.jpg\"\r\n";
    SkrivFil(for_);
    frmBrisna& v = Start();
    QString forslag;
    Svar(QStringLiteral("bilder"), &forslag);
    answerer->answerMessage(platform::vbOK);
    // This submenu renames, and entry 0 is Avis. The wanted name "bilder" clashes with "Bilder"
    // although the case differs.
    Velg(v, 1, QStringLiteral("mnuFilterD2(0)"));
    // The rename box starts out with the filter's present name.
    EXPECT_EQ(forslag, QStringLiteral("Avis"));
    EXPECT_EQ(LesFil(), for_);
    ASSERT_EQ(Meldinger().size(), 1);
    EXPECT_EQ(Meldinger()[0].text,
              QStringLiteral("Det finnes allerede et hurtigfilter som heter bilder. Velg et annet navn."));

    Svar(QStringLiteral("\"Aviser\""));
    answerer->answerMessage(platform::vbOK);
    Velg(v, 1, QStringLiteral("mnuFilterD2(0)"));
    EXPECT_EQ(LesFil(), for_);
    // Two in all: the message of the first try is still in the record.
    EXPECT_EQ(Meldinger().size(), 2);

    // Its own name in other letters, and a free name, are taken.
    Svar(QStringLiteral("AVIS"));
    // A filter doesn't clash with itself, so changing just the case of its own name goes through
    // without a message.
    Velg(v, 1, QStringLiteral("mnuFilterD2(0)"));
    EXPECT_EQ(LesFil(), QByteArray("\"AVIS\",\"*.pdf\"\r\n\"Bilder\",\"*.jpg\"\r\n"));
    Svar(QStringLiteral("Foto"));
    Velg(v, 1, QStringLiteral("mnuFilterD2(1)"));
    EXPECT_EQ(LesFil(), QByteArray("\"AVIS\",\"*.pdf\"\r\n\"Foto\",\"*.jpg\"\r\n"));

    // Saving under the new name now asks to overwrite the filter that bears it.
    v.findChild<QComboBox*>("cbo1")->setEditText(QStringLiteral("*.gif"));
    // Shows that the check knows the renamed filter and not just the names loaded at the start.
    Svar(QStringLiteral("foto"));
    answerer->answerMessage(platform::vbCancel);
    Velg(v, 1, QStringLiteral("mnuFilterLagre"));
    EXPECT_EQ(Meldinger().last().text, QStringLiteral("Filternavnet finnes fra før, vil du overskrive?."));
    EXPECT_EQ(answerer->remaining(), 0);
}

TEST_F(frmBrisnaHurtigfilterTest, DeletingAllAsksFirst)
{
    const QByteArray for_ = "\"Avis\",\"*.pdf\"\r\n\"Bilder\",\"*.jpg\"\r\n";
    SkrivFil(for_);
    frmBrisna& v = Start();
    answerer->answerMessage(platform::vbCancel);
    // The first try is cancelled and must leave the file and the menu item as they were, since the
    // same item is chosen again below.
    Velg(v, 1, QStringLiteral("mnuFilterSletteAlle"));
    EXPECT_EQ(LesFil(), for_);
    answerer->answerMessage(platform::vbOK);
    Velg(v, 1, QStringLiteral("mnuFilterSletteAlle"));
    EXPECT_EQ(LesFil(), QByteArray());
    EXPECT_EQ(Meldinger()[0].text, QStringLiteral("Vil du slette alle hurtigfiltre ?"));
    // The row for no filter remains.
    EXPECT_EQ(v.findChild<QComboBox*>("cbo1")->count(), 1);
}

TEST_F(frmBrisnaHurtigfilterTest, TheFolderTabsBoxFiltersTheListAsItIsTyped)
{
    // The filter is named "jp" so that typing "jp" could be mistaken for choosing it. If it were
    // chosen, the box would hold *.png and the list would show b.png in place of a.jpg.
    SkrivFil("\"jp\",\"*.png\"\r\n");
    frmBrisna& v = StartIMappe();
    QTest::keyClicks(cbo1_->lineEdit(), QStringLiteral("jp"));
    QTest::keyClick(cbo1_->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(cbo1_->currentText(), QStringLiteral("jp"));
    EXPECT_EQ(liste_->GetCount(1), 1);
    EXPECT_TRUE(liste_->ListItemExist(QStringLiteral("a.jpg")));
    // A change to the box's text filters at once, without Return. *.TXT finds the file ending in
    // .txt, so letter case doesn't matter and two files remain.
    cbo1_->setEditText(QStringLiteral("*.png;*.TXT"));
    EXPECT_EQ(liste_->GetCount(1), 2);
    EXPECT_EQ(liste_->Pattern(), QStringLiteral("*.png;*.TXT"));
    // The tab keeps the pattern too, which is how each tab can have its own.
    EXPECT_EQ(v.Faner().chkFaneA(0)->Tag3(), QStringLiteral("*.png;*.TXT"));

    // The icon part of the filter button empties the box, and the list shows all again.
    auto* knapp = v.findChild<zqTButton*>("zqbFilFiltre");
    QTest::mouseClick(knapp, Qt::LeftButton, {}, QPoint(3, knapp->height() / 2));
    EXPECT_EQ(cbo1_->currentText(), QString());
    EXPECT_EQ(liste_->GetCount(1), 3);
}

TEST_F(frmBrisnaHurtigfilterTest, ChoosingAFilterPutsItsPatternInTheBoxAndProposesItsNameOnSave)
{
    SkrivFil("\"Bilder\",\"*.jpg;*.png\"\r\n\"Tekst\",\"*.txt\"\r\n");
    frmBrisna& v = StartIMappe();
    // The first step down from no filter reaches Bilder. The box then holds the pattern and not
    // the name.
    QTest::keyClick(cbo1_, Qt::Key_Down);
    EXPECT_EQ(cbo1_->currentText(), QStringLiteral("*.jpg;*.png"));
    EXPECT_EQ(liste_->GetCount(1), 2);

    QString forslag;
    // Cancels the save, as it is the proposed name that matters here.
    Svar({}, &forslag);
    Velg(v, 1, QStringLiteral("mnuFilterLagre"));
    EXPECT_EQ(forslag, QStringLiteral("Bilder"));

    // "[ INGEN FILTER ]" empties the box.
    QTest::keyClick(cbo1_, Qt::Key_Up);
    EXPECT_EQ(cbo1_->currentText(), QString());
    EXPECT_EQ(liste_->GetCount(1), 3);
    EXPECT_EQ(answerer->remaining(), 0);
}

// The dark red status text's pixels in the tool box below the pattern box.
int Statuspunkter(frmBrisna& v)
{
    // Rows are counted from the lower edge of the pattern box, so text typed in it is left out.
    // The limits let darker and lighter shades of red through, which makes the number good for
    // comparing two texts but not for an exact value.
    auto* boks = v.findChild<QWidget*>("shbToolbox(0)");
    auto* cbo1 = v.findChild<QComboBox*>("cbo1");
    const QImage bilde = boks->grab().toImage();
    int punkter = 0;
    for (int y = cbo1->y() + cbo1->height(); y < bilde.height(); ++y)
        for (int x = 0; x < bilde.width(); ++x) {
            const QColor farge = bilde.pixelColor(x, y);
            punkter += farge.red() > 100 && farge.green() < 60 && farge.blue() < 60 ? 1 : 0;
        }
    return punkter;
}

// True when the widget paints a pixel of the colour.
bool Viser(QWidget* w, Qt::GlobalColor farge)
{
    // Asks for an exact match, which works because the test pictures are one flat colour; stops at
    // the first hit.
    const QImage bilde = w->grab().toImage();
    for (int y = 0; y < bilde.height(); ++y)
        for (int x = 0; x < bilde.width(); ++x)
            if (bilde.pixelColor(x, y) == QColor(farge))
                return true;
    return false;
}

// The filter button's two pictures in plain colours: green while no filter is on, blue while one is.
void LagFilterbilde(const QString& sti, Qt::GlobalColor farge)
{
    QImage bilde(16, 16, QImage::Format_ARGB32);
    bilde.fill(farge);
    // PNG keeps the colour exactly, as the search for it needs.
    bilde.save(sti);
}

TEST_F(frmBrisnaHurtigfilterTest, TheStatusNamesTheActiveFilterAndTheButtonShowsThatOneIsOn)
{
    // The pictures are written before the start so that they are there when the button loads them.
    LagFilterbilde(programmappe_ + QStringLiteral("/Res/Filter.png"), Qt::green);
    LagFilterbilde(programmappe_ + QStringLiteral("/Res/FilterOff.png"), Qt::blue);
    SkrivFil("\"Bilder\",\"*.jpg\"\r\n");
    frmBrisna& v = StartIMappe();
    // One size for the whole test, so the pixel counts can be compared with each other.
    v.resize(1000, 700);
    auto* knapp = v.findChild<zqTButton*>("zqbFilFiltre");

    // Matches the saved "*.jpg" in spite of the case, so the status gives the filter's name; *.gif
    // below belongs to no saved filter.
    cbo1_->setEditText(QStringLiteral("*.JPG"));
    const int lagret = Statuspunkter(v);
    EXPECT_TRUE(Viser(knapp, Qt::blue));
    cbo1_->setEditText(QStringLiteral("*.gif"));
    const int egendefinert = Statuspunkter(v);
    cbo1_->setEditText(QString());
    EXPECT_TRUE(Viser(knapp, Qt::green));
    EXPECT_FALSE(Viser(knapp, Qt::blue));

    EXPECT_GT(lagret, 0);
    // "Egendefinert, ikke lagret." is the longer text.
    EXPECT_GT(egendefinert, lagret);
    EXPECT_EQ(Statuspunkter(v), 0);
}

// One button serves the folder and the search tabs: switching tabs shows the picture of the
// pattern the tab shown has, each way.
TEST_F(frmBrisnaHurtigfilterTest, EachTabsFilterButtonShowsItsOwnPatternsState)
{
    LagFilterbilde(programmappe_ + QStringLiteral("/Res/Filter.png"), Qt::green);
    LagFilterbilde(programmappe_ + QStringLiteral("/Res/FilterOff.png"), Qt::blue);
    frmBrisna& v = StartIMappe();
    auto* knapp = v.findChild<zqTButton*>("zqbFilFiltre");
    auto* cboSok = v.findChild<QComboBox*>("cboSok");
    // Adds a search tab as number 1, whose pattern is typed in cboSok while the folder tab uses
    // cbo1.
    v.Faner().FaneNy(1, {}, true, false);
    const auto til = [&](int fane) {
        v.Faner().chkFaneA(fane)->setValue(true);
        EXPECT_EQ(brisna::Tilstand().AktivFane, fane);
    };
    // The steps build on each other: each leaves its pattern in its tab, and a later one comes
    // back to it. Going to tab 0 in the second step must show no filter while tab 1 still holds
    // "jpg".
    const struct {
        const char* steg;
        std::function<void()> gjor;
        bool filterPa;
    } tilfeller[] = {
        {"a pattern typed in the search tab",
         [&] { QTest::keyClicks(cboSok->lineEdit(), QStringLiteral("jpg")); }, true},
        {"to the folder tab without a pattern", [&] { til(0); }, false},
        {"back to the search tab", [&] { til(1); }, true},
        {"the search tab's pattern emptied", [&] { cboSok->setEditText(QString()); }, false},
        {"to the folder tab, given a pattern",
         [&] {
             til(0);
             cbo1_->setEditText(QStringLiteral("*.png"));
         },
         true},
        {"to the search tab without one", [&] { til(1); }, false},
        {"back to the folder tab", [&] { til(0); }, true},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.steg);
        t.gjor();
        // Both colours are checked, so a button with no picture or an old one fails too.
        EXPECT_EQ(Viser(knapp, Qt::blue), t.filterPa);
        EXPECT_EQ(Viser(knapp, Qt::green), !t.filterPa);
    }
}

TEST_F(frmBrisnaHurtigfilterTest, TheArrowOfTheFilterButtonOpensTheMenuForTheLeftAndMiddleButtons)
{
    SkrivFil("\"Bilder\",\"*.jpg\"\r\n");
    frmBrisna& v = Start();
    auto* knapp = v.findChild<zqTButton*>("zqbFilFiltre");
    QMenu* meny = v.Menyer().PopupMeny(QStringLiteral("Filter"));
    // Three pixels in from the right edge, on the arrow; the icon part at the left would empty the
    // box instead.
    const QPoint pil(knapp->width() - 3, knapp->height() / 2);
    QTest::mouseClick(knapp, Qt::RightButton, {}, pil);
    EXPECT_FALSE(meny->isVisible());
    QTest::mouseClick(knapp, Qt::MiddleButton, {}, pil);
    EXPECT_TRUE(meny->isVisible());
    meny->hide();
    // For the middle button the rename submenu also lists patterns, and the left click below turns
    // it back to names.
    EXPECT_EQ(Tekster(v, "mnuFilterD2"), QStringList({"*.jpg"}));
    QTest::mouseClick(knapp, Qt::LeftButton, {}, pil);
    EXPECT_TRUE(meny->isVisible());
    meny->hide();
    EXPECT_EQ(Tekster(v, "mnuFilterD2"), QStringList({"Bilder"}));
}

// What a drag over the box and a release on it deliver.
void Slipp(QWidget* felt, const QMimeData* data)
{
    // The events are made by hand and sent straight to the field. The entering one must be
    // accepted, because in a real drag Qt drops on a widget that has taken the drag. The data
    // stays with the caller and must outlive both.
    QDragEnterEvent inn(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(felt, &inn);
    EXPECT_TRUE(inn.isAccepted());
    QDropEvent slipp(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(felt, &slipp);
}

TEST_F(frmBrisnaHurtigfilterTest, FilesDroppedOnTheBoxGiveTheirNamesJoined)
{
    StartIMappe();
    const QStringList filer = {mappe_ + QStringLiteral("/a.jpg"), mappe_ + QStringLiteral("/b.png"),
                               mappe_ + u'/' + platform::DecodeFileName("c\xe5.txt")};
    // The caller takes over the data object, hence the unique_ptr.
    std::unique_ptr<QMimeData> data(platform::FileListMimeData(filer, false));
    Slipp(cbo1_->lineEdit(), data.get());
    // Just the names are taken, without their folders, joined by semicolons. Each name has no star
    // and so finds itself, which leaves three files in the list.
    EXPECT_EQ(cbo1_->currentText(), QStringLiteral("a.jpg;b.png;") + platform::DecodeFileName("c\xe5.txt"));
    EXPECT_EQ(liste_->GetCount(1), 3);

    QMimeData tekst;
    tekst.setText(QStringLiteral("*.png"));
    Slipp(cbo1_->lineEdit(), &tekst);
    // Dropped text replaces what the box held and isn't added to it, so the list goes from three
    // files to one.
    EXPECT_EQ(cbo1_->currentText(), QStringLiteral("*.png"));
    EXPECT_EQ(liste_->GetCount(1), 1);
}

} // namespace

} // namespace hurtigfilteromrade_test
