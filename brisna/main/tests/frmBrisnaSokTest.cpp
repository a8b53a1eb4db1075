/*
 * Drives the main window through searches, search criteria, folder sizes and refresh on a small
 * generated tree, and compares lists, captions and the shared flags in Tilstand(). A search test
 * opens a search tab with Sokefane and clicks zqbSok(0). That click returns only when the search
 * has ended, so whatever must happen midway is laid ready first, on a zero-interval timer that
 * watches SeekPagar. The list is then read as lines of text, which also lets two states of it be
 * compared row by row.
 */
#include "brisna/main/tests/Brisnastart.h"
#include "platform/testing/OffscreenNotices.h"

#include "brisna/core/modZQFunk.h"
#include "common/Favorittfil.h"
#include "controls/GdiPaint.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTreeView.h"
#include "controls/zqCalendar.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "controls/zqTimePicker.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

namespace brisna {

// Brisna opened on a generated tree, with the routines of the search and the folder sizes
// that the window runs from its menus at hand.
class frmBrisnaSokTest : public brisna_test::Brisnastart {
protected:
    void SetUp() override
    {
        // The base goes first, as the tree is placed under its root().
        Brisnastart::SetUp();
        tre_ = root() + QStringLiteral("/tre");
        // The expected numbers below rest on this tree: eight files match *.txt, and fem holds 1 +
        // 2 + 3 + 4 + 1024 = 1034 bytes in five files. Names that end in a slash are folders. A
        // change here changes the counts and sizes in several tests.
        filejob_tests::WriteTree(tre_, {{"a.txt", "hello"},
                                        {platform::DecodeFileName("bl\xe5.txt"), "x"},
                                        {"b.bin", QByteArray(2048, 'b')},
                                        {"en/c.txt", "c"},
                                        {"en/to/", ""},
                                        {"fem/1.txt", "1"},
                                        {"fem/2.txt", "22"},
                                        {"fem/3.txt", "333"},
                                        {"fem/x/4.txt", "4444"},
                                        {"fem/y/5.txt", QByteArray(1024, '5')},
                                        {"tom/", ""}});
    }

    void TearDown() override
    {
        // A menu that a test left open is closed before the base takes its turn.
        if (QWidget* meny = QApplication::activePopupWidget())
            meny->close();
        Brisnastart::TearDown();
    }

    template <typename T> static T* Barn(frmBrisna& v, const QString& navn)
    {
        // A missing child is reported by name and nullptr is still returned: ASSERT_NE cannot be
        // used here, as it needs a function that returns void.
        T* barn = v.findChild<T*>(navn);
        EXPECT_NE(barn, nullptr) << navn.toStdString();
        return barn;
    }

    // Clicks 5 pixels in from the left edge at half height, not in the middle: on a control 20
    // pixels high the point is (5, 10).
    static void Klikk(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2)); }

    // A new search tab with the pattern typed into the tool box.
    frmBrisna& Sokefane(const QString& filter)
    {
        frmBrisna& v = Start(tre_);
        // Start leaves the folder tab as number 0, so the search tab becomes number 1, the index
        // the tests use for its list and head. The first argument picks the kind of tab: 1 for
        // search, 2 for selection.
        v.Faner().FaneNy(1, {}, true, false);
        Barn<QComboBox>(v, "cboSok")->setEditText(filter);
        return v;
    }

    // Runs `underveis` once from the event loop while the search is running.
    static void Underveis(frmBrisna& v, std::function<bool(frmBrisna&)> underveis)
    {
        // With interval 0 the timer fires on each turn of the event loop. While `underveis`
        // returns false it is asked again on the next turn; once it returns true the timer goes.
        // It must be started before the click that runs the search.
        auto* vakt = new QTimer(&v);
        QObject::connect(vakt, &QTimer::timeout, vakt, [vakt, &v, underveis] {
            // SeekPagar is tested first, so `underveis` is not called before the search has begun.
            // The timer is removed with deleteLater because this code runs from the timer's own
            // signal.
            if (Tilstand().SeekPagar && underveis(v))
                vakt->deleteLater();
        });
        vakt->start(0);
    }

    static void Oppdater(frmBrisna& v) { v.Verktoykommandoene().mnuVisOppdater_Click(); }
    // The callers read the rows straight after this, so it has to return with the summing finished
    // or stopped.
    static void Summer(frmBrisna& v) { v.Listeverktoyet().zqbVisMapper_Click(1); }

    // A tree of a hundred folders, each a file deep, to sum.
    void HundreMapperASummere()
    {
        // Adds to the tree that SetUp wrote, below fem, so the top level still has just the three
        // folders en, fem and tom.
        for (int i = 0; i < 100; ++i)
            filejob_tests::WriteTree(tre_, {{QStringLiteral("fem/z/m%1/f.txt").arg(i), "f"}});
    }

    // How many rows of `for_` read otherwise in `naa`.
    static int Endret(const QStringList& for_, const QStringList& naa)
    {
        // Compares by position, so `for_` needs at least as many rows as `naa`. With a, b, c
        // before and a, B, c after, the result is 1.
        int antall = 0;
        for (int i = 0; i < naa.size(); ++i)
            antall += naa[i] != for_[i] ? 1 : 0;
        return antall;
    }

    // The rows of a list as "name|type|size|date|attributes".
    static QStringList Rader(zqFileList* liste)
    {
        QStringList rader;
        // The list counts its rows from 1 and its columns from 0. The last argument is true for
        // column 0 alone, whose text the tests read as a full path.
        for (qint32 i = 1; i <= liste->GetCount(); ++i) {
            QStringList kolonner;
            for (int k = 0; k < 5; ++k)
                kolonner << liste->GetItem(k, i, k == 0);
            rader << kolonner.join(u'|');
        }
        return rader;
    }

    QString tre_;
    platform::ScopedDialogAnswerer svar_;
    testing_support::QuietOffscreenNotices skjermmeldinger_;
};

TEST_F(frmBrisnaSokTest, ASearchFromTheToolBoxFillsTheTabWithARedHeadTurningNormal)
{
    frmBrisna& v = Sokefane("*.txt");
    QString underveis;
    // Takes head caption, colour, bold and button caption as one text while the search runs, since
    // they are changed back before the click returns.
    Underveis(v, [&](frmBrisna& w) {
        zqCheckBox* hode = w.Faner().chkFaneA(1);
        underveis = hode->Caption() + u'/' + QString::number(hode->ForeColor()) + u'/' +
                    QString::number(hode->font().bold()) + u'/' + Barn<zqTButton>(w, "zqbSok(0)")->Caption();
        return true;
    });
    Klikk(Barn<zqTButton>(v, "zqbSok(0)"));
    // 255 is pure red, as red lies in the low byte of the colour number, and the 1 after it means
    // bold.
    EXPECT_EQ(underveis, "Søker (1)/255/1/Stopp");
    zqCheckBox* hode = v.Faner().chkFaneA(1);
    EXPECT_EQ(hode->Caption(), "Søkeresultat (1)");
    EXPECT_FALSE(hode->font().bold());
    EXPECT_NE(hode->ForeColor(), 255u);
    EXPECT_EQ(Barn<zqTButton>(v, "zqbSok(0)")->Caption(), "Start søk");
    EXPECT_TRUE(Barn<QLabel>(v, "lblSeekTreff")->isHidden());
    EXPECT_EQ(Tilstand().SeekPagar, 0);
    zqFileList* liste = v.Faner().lsvRapportA(1);
    EXPECT_TRUE(liste->isVisible());
    QStringList rader = Rader(liste);
    EXPECT_EQ(rader.size(), 8);
    // The 5 bytes of a.txt are 0.005 kb, shown as 0,00. That text is 8 characters long and gets 8
    // blanks in front. Only the start of the row is compared, as the date that follows varies.
    const QString a = tre_ + "/a.txt|TXT|" + QStringLiteral("0,00 kb.").rightJustified(16, u' ') + u'|';
    EXPECT_TRUE(std::any_of(rader.begin(), rader.end(), [&](const QString& r) { return r.startsWith(a); }))
        << rader.join('\n').toStdString();
    EXPECT_TRUE(rader.filter(platform::DecodeFileName("bl\xe5.txt")).size() == 1);
    EXPECT_EQ(Tilstand().Treff, 8);
}

// From the window's least size up, every control of the search tool box stands inside the
// box and the window with its whole caption, and "Start søk" takes a click at its middle.
TEST_F(frmBrisnaSokTest, ASearchFromTheToolBoxStartsAtEveryWindowSize)
{
    for (const QSize storrelse : {QSize(710, 480), QSize(1024, 768), QSize(1270, 800)}) {
        const std::string ved = std::to_string(storrelse.width()) + "x" + std::to_string(storrelse.height());
        // Each size gets a newly started window, so no list from the round before can cause a
        // question about lost hits.
        frmBrisna& v = Sokefane("a.txt");
        v.resize(storrelse);
        // Lets the resize reach the layout before any position is read.
        QCoreApplication::processEvents();
        auto* boks = Barn<QWidget>(v, "shbToolbox(1)");
        ASSERT_TRUE(boks->isVisible()) << ved;
        // Only direct children are taken, because their geometry() is given in the box's own
        // coordinates and can be held against its rect(). A control further down would be placed
        // relative to another parent.
        const QList<QWidget*> kontroller = boks->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // The plan lists the place and size of the controls and is used only in the failure
        // message.
        QString plan = QStringLiteral("in %1x%2:").arg(boks->width()).arg(boks->height());
        for (QWidget* w : kontroller)
            plan += QStringLiteral(" %1 %2,%3 %4x%5;")
                        .arg(w->objectName())
                        .arg(w->x())
                        .arg(w->y())
                        .arg(w->width())
                        .arg(w->height());
        int synlige = 0;
        for (QWidget* w : kontroller) {
            if (w->isHidden())
                continue;
            ++synlige;
            const QString navn = w->objectName();
            EXPECT_TRUE(boks->rect().contains(w->geometry()))
                << ved << " " << navn.toStdString() << " " << plan.toStdString();
            // Here the place is translated into the window's coordinates: a control can fit in its
            // box while the box itself reaches past the window's edge.
            EXPECT_TRUE(v.rect().contains(QRect(w->mapTo(&v, QPoint(0, 0)), w->size())))
                << ved << " " << navn.toStdString();
            // Has the control drawn once before its caption rectangle is read.
            w->grab();
            if (auto* knapp = qobject_cast<zqTButton*>(w); knapp != nullptr && !knapp->Caption().isEmpty()) {
                const GdiPaint::GdiRect tekst = knapp->captionRect();
                EXPECT_GE(tekst.right - tekst.left,
                          QFontMetrics(knapp->font()).horizontalAdvance(knapp->Caption()))
                    << ved << " " << navn.toStdString();
            } else if (auto* valg = qobject_cast<zqCheckBox*>(w)) {
                EXPECT_GE(valg->captionRect().width(),
                          QFontMetrics(valg->font()).horizontalAdvance(valg->Caption()))
                    << ved << " " << navn.toStdString();
            }
        }
        EXPECT_GE(synlige, 10)
            << ved << ": the fields, the search buttons, the scope boxes and three selection buttons";
        auto* start = Barn<zqTButton>(v, "zqbSok(0)");
        const QPoint midt = start->mapTo(&v, start->rect().center());
        // childAt gives the topmost visible child at the point, so a control lying over the button
        // would be found instead and named in the message.
        QWidget* under = v.childAt(midt);
        ASSERT_EQ(under, start) << ved << ": " << (under ? under->objectName().toStdString() : "nothing")
                                << " lies under the middle of \"Start søk\"";
        // The point is translated back, as mouseClick expects the receiving widget's own
        // coordinates.
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&v, midt));
        EXPECT_EQ(Rader(v.Faner().lsvRapportA(1)).size(), 1) << ved;
    }
}

TEST_F(frmBrisnaSokTest, FoldersAreListedWithTheFolderTypeAndNoSize)
{
    frmBrisna& v = Sokefane("fem");
    // Choice 1 makes the search look for folders instead of files.
    Barn<QComboBox>(v, "cboSok1")->setCurrentIndex(1);
    Klikk(Barn<zqTButton>(v, "zqbSok(0)"));
    QStringList rader = Rader(v.Faner().lsvRapportA(1));
    rader.sort();
    ASSERT_EQ(rader.size(), 1) << rader.join('\n').toStdString();
    // The two bars together are the empty size column between type and date.
    EXPECT_TRUE(rader[0].startsWith(tre_ + "/fem|" + GetFileTypeName(tre_) + "||")) << rader[0].toStdString();
    EXPECT_TRUE(rader[0].endsWith("|d"));
}

TEST_F(frmBrisnaSokTest, EscMidSearchKeepsTheHitsAndTheResultCaption)
{
    // Two hundred folders with a hit each give the search enough turns to be stopped midway.
    for (int i = 0; i < 200; ++i)
        filejob_tests::WriteTree(tre_, {{QStringLiteral("mange/m%1/f.txt").arg(i), "f"}});
    frmBrisna& v = Sokefane("f.txt");
    Underveis(v, [](frmBrisna& w) {
        // Waits for the third hit before pressing Esc, so the list has something to keep.
        if (w.Faner().lsvRapportA(1)->GetCount() < 3)
            return false;
        w.Vindusvakten().Form_KeyUp(Qt::Key_Escape, 0);
        return true;
    });
    Klikk(Barn<zqTButton>(v, "zqbSok(0)"));
    const qint32 antall = v.Faner().lsvRapportA(1)->GetCount();
    EXPECT_GE(antall, 3);
    EXPECT_LT(antall, 200);
    EXPECT_EQ(v.Faner().chkFaneA(1)->Caption(), "Søkeresultat (1)");
    // The stop flag set by Esc must be down again afterwards, or it would still stand when the
    // next search begins.
    EXPECT_EQ(Tilstand().SeekStopp, 0);
}

TEST_F(frmBrisnaSokTest, ClosingDuringASearchIsRefusedOnceAndStopsIt)
{
    for (int i = 0; i < 200; ++i)
        filejob_tests::WriteTree(tre_, {{QStringLiteral("mange/m%1/f.txt").arg(i), "f"}});
    frmBrisna& v = Sokefane("f.txt");
    // Starts as true, so the check below also fails if the close was never tried.
    bool lukket = true;
    Underveis(v, [&](frmBrisna& w) {
        if (w.Faner().lsvRapportA(1)->GetCount() < 2)
            return false;
        // close() returns false when the window refuses. The refusal also stops the search, which
        // the count below 200 shows.
        lukket = w.close();
        return true;
    });
    Klikk(Barn<zqTButton>(v, "zqbSok(0)"));
    EXPECT_FALSE(lukket);
    EXPECT_TRUE(v.isVisible());
    EXPECT_LT(v.Faner().lsvRapportA(1)->GetCount(), 200);
    EXPECT_GE(v.Faner().lsvRapportA(1)->GetCount(), 2);
}

TEST_F(frmBrisnaSokTest, ANewSearchAsksBeforeTheHitsAreLost)
{
    frmBrisna& v = Sokefane("a.txt");
    Klikk(Barn<zqTButton>(v, "zqbSok(0)"));
    ASSERT_EQ(v.Faner().lsvRapportA(1)->GetCount(), 1);
    Barn<QComboBox>(v, "cboSok")->setEditText("*.bin");
    // Cancel leaves the old hits alone, though the field already reads *.bin.
    svar_->answerMessage(platform::vbCancel);
    Klikk(Barn<zqTButton>(v, "zqbSok(0)"));
    // Exactly one question so far also shows that the first search, into an empty list, asked
    // nothing.
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_TRUE(svar_->questions()[0].text.startsWith("Ved nytt søk vil du miste innholdet i denne listen,"));
    EXPECT_EQ(Rader(v.Faner().lsvRapportA(1)).first().section('|', 0, 0), tre_ + "/a.txt");
    svar_->answerMessage(platform::vbOK);
    Klikk(Barn<zqTButton>(v, "zqbSok(0)"));
    EXPECT_EQ(Rader(v.Faner().lsvRapportA(1)).first().section('|', 0, 0), tre_ + "/b.bin");
}

TEST_F(frmBrisnaSokTest, CriteriaBoxesKeepTheirBitsAndEnableTheirRows)
{
    frmBrisna& v = Sokefane("");
    auto* dato = Barn<zqCheckBox>(v, "chkSeekDate");
    auto* tekst = Barn<zqCheckBox>(v, "chkSeekString");
    auto* storrelse = Barn<zqCheckBox>(v, "chkSeekSize");
    auto* attributter = Barn<zqCheckBox>(v, "chkSeekAttr");
    EXPECT_FALSE(Barn<QWidget>(v, "tmpSeekFrom(0)")->isEnabled());
    EXPECT_FALSE(Barn<QWidget>(v, "txtSeekString")->isEnabled());
    // The boxes add up as bits: date 1, size 2, text 4, attributes 8. Date and text give 1 + 4 =
    // 5, all four give 15, and a box clicked twice adds nothing.
    const struct {
        std::vector<zqCheckBox*> klikk;
        int kriterier;
    } tilfeller[] = {
        {{dato, dato}, 0},
        {{dato, tekst}, 5},
        {{dato, tekst, storrelse, attributter}, 15},
        {{storrelse, storrelse, attributter, attributter}, 0},
    };
    for (const auto& t : tilfeller) {
        // Unticks what the round before left ticked, so that each case counts from 0.
        for (zqCheckBox* boks : {dato, tekst, storrelse, attributter})
            if (boks->Value())
                Klikk(boks);
        EXPECT_EQ(Tilstand().Kriterier, 0);
        for (zqCheckBox* boks : t.klikk)
            Klikk(boks);
        EXPECT_EQ(Tilstand().Kriterier, t.kriterier);
        EXPECT_EQ(v.Soking().KriterierValgt(), t.kriterier != 0);
        EXPECT_EQ(Barn<QWidget>(v, "tmpSeekFrom(1)")->isEnabled(), (t.kriterier & 1) != 0);
        EXPECT_EQ(Barn<QWidget>(v, "txtSeekString")->isEnabled(), (t.kriterier & 4) != 0);
        EXPECT_EQ(Barn<QWidget>(v, "updSeekSizeFrom(0)")->isEnabled(), (t.kriterier & 2) != 0);
        EXPECT_EQ(Barn<QWidget>(v, "chkSeekAttrValg(3)")->isEnabled(), (t.kriterier & 8) != 0);
    }
    // The last case left this box clear, so one click ticks it and enables the attribute boxes
    // clicked below.
    Klikk(attributter);
    Barn<QLineEdit>(v, "txtSeekString")->setText("NÅL");
    // The text is kept in lower case, the Norwegian letter included.
    EXPECT_EQ(Tilstand().SokTekst, "nål");
    Klikk(Barn<zqCheckBox>(v, "chkSeekAttrValg(0)"));
    Klikk(Barn<zqCheckBox>(v, "chkSeekAttrValg(1)"));
    // The two boxes together give 33, that is 1 + 32.
    EXPECT_EQ(Tilstand().Attributter, 33);
    Klikk(Barn<zqCheckBox>(v, "chkAndOr(1)"));
    EXPECT_FALSE(Tilstand().KriterierOg);
}

TEST_F(frmBrisnaSokTest, AllDisksTicksSubfoldersWhichStaysTicked)
{
    frmBrisna& v = Sokefane("");
    auto* under = Barn<zqCheckBox>(v, "chkSok(0)");
    auto* alle = Barn<zqCheckBox>(v, "chkSok(1)");
    // The box is ticked from the start, so this click clears it, and the tick seen later comes
    // from the choice of all disks.
    Klikk(under);
    EXPECT_FALSE(under->Value());
    Klikk(alle);
    EXPECT_TRUE(under->Value());
    EXPECT_TRUE(Tilstand().AlleDisker);
    Klikk(alle);
    // Clearing all disks does not bring back the earlier unticked state of the subfolders box.
    EXPECT_TRUE(under->Value());
    EXPECT_FALSE(Tilstand().AlleDisker);
    EXPECT_TRUE(Tilstand().SeekStopp);
}

TEST_F(frmBrisnaSokTest, ADayPickedInTheCalendarFillsTheFieldAndClosesIt)
{
    frmBrisna& v = Sokefane("");
    Klikk(Barn<zqCheckBox>(v, "chkSeekDate"));
    auto* felt = Barn<zqTimePicker>(v, "tmpSeekFrom(1)");
    auto* kalender = Barn<zqCalendar>(v, "calSeekFrom(1)");
    EXPECT_FALSE(Barn<QWidget>(v, "zqbLukk(1)")->isEnabled()) << "both dates are today";
    Klikk(Barn<QWidget>(v, "cmdSeekDate(1)"));
    EXPECT_FALSE(kalender->isHidden());
    // Stays within the current month: the 20th gives the 17th, the 10th gives the 13th. The result
    // always differs from today, which is what enables the button that puts today back.
    const QDate dag = QDate::currentDate().addDays(QDate::currentDate().day() > 15 ? -3 : 3);
    kalender->setValue(dag);
    // The signal is sent by hand with a height of 600, on the header; 1500 further down lies among
    // the days, where a release chooses the date and closes the calendar.
    emit kalender->MouseUp(1, 0, 100, 600);
    EXPECT_FALSE(kalender->isHidden()) << "a release on the header leaves it open";
    emit kalender->MouseUp(1, 0, 100, 1500);
    EXPECT_TRUE(kalender->isHidden());
    EXPECT_EQ(QDate(felt->cYear(), felt->cMonth(), felt->cDay()), dag);
    EXPECT_EQ(Tilstand().DatoTil, dag.toString("yyyy/MM/dd"));
    EXPECT_TRUE(Barn<QWidget>(v, "zqbLukk(1)")->isEnabled());
    Klikk(Barn<QWidget>(v, "zqbLukk(1)"));
    EXPECT_EQ(Tilstand().DatoTil, QDate::currentDate().toString("yyyy/MM/dd"));
    EXPECT_FALSE(Barn<QWidget>(v, "zqbLukk(1)")->isEnabled());
}

TEST_F(frmBrisnaSokTest, AvansertShowsThePanelAndTheSelectionButtonsMoveIn)
{
    frmBrisna& v = Sokefane("");
    auto* panel = Barn<zqShadeBox>(v, "shbSeekBox");
    EXPECT_TRUE(panel->isHidden());
    Klikk(Barn<zqTButton>(v, "zqbSok(1)"));
    EXPECT_FALSE(panel->isHidden());
    Klikk(Barn<QWidget>(v, "zqbLukk(0)"));
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(Barn<zqTButton>(v, "zqbSok(1)")->Value());
    // The same three buttons serve both kinds of tab and change parent with the active one. They
    // are looked up from the window, so they are found whichever box holds them.
    for (const int n : {0, 3, 4})
        EXPECT_EQ(Barn<QWidget>(v, QStringLiteral("zqbUtvalg(%1)").arg(n))->parent(),
                  Barn<QWidget>(v, "shbToolbox(1)"));
    v.Faner().FaneNy(2, {}, true, false);
    for (const int n : {0, 3, 4})
        EXPECT_EQ(Barn<QWidget>(v, QStringLiteral("zqbUtvalg(%1)").arg(n))->parent(),
                  Barn<QWidget>(v, "shbToolbox(2)"));
}

TEST_F(frmBrisnaSokTest, FolderSizesIncludeNestedFilesAndNameTheirContent)
{
    frmBrisna& v = Start(tre_);
    // The folders must be rows of the list before they can be summed.
    Klikk(Barn<zqTButton>(v, "zqbVisMapper(0)"));
    zqFileList* liste = v.Faner().lsvRapportA(0);
    Summer(v);
    const QString type = GetFileTypeName(tre_ + "/fem");
    // fem has x and y below it and 1034 bytes, and 1034 / 1024 = 1.0098 is shown as 1,01. The
    // single byte in en rounds to 0,00, and one of a kind takes the singular. The empty folder
    // gets a size but no note of content.
    const struct {
        const char* mappe;
        const char* egen;
        const char* storrelse;
    } tilfeller[] = {
        {"fem", " [2 mapper, 5 filer]", "1,01 kb."},
        {"en", " [1 mappe, 1 fil]", "0,00 kb."},
        {"tom", "", "0,00 kb."},
    };
    for (const auto& t : tilfeller) {
        // The bar after the name keeps out rows whose path merely begins with the same text.
        const QStringList rad = Rader(liste).filter(tre_ + u'/' + t.mappe + u'|');
        ASSERT_EQ(rad.size(), 1) << t.mappe;
        EXPECT_EQ(rad[0].section('|', 1, 1), type + QString::fromUtf8(t.egen)) << t.mappe;
        EXPECT_EQ(rad[0].section('|', 2, 2), QString::fromUtf8(t.storrelse).rightJustified(16, u' '))
            << t.mappe;
    }
    EXPECT_FALSE(Tilstand().SeekPagar);
}

TEST_F(frmBrisnaSokTest, EscWhileSummingKeepsTheRowsSummedSoFar)
{
    HundreMapperASummere();
    frmBrisna& v = Start(tre_);
    Klikk(Barn<zqTButton>(v, "zqbVisMapper(0)"));
    zqFileList* liste = v.Faner().lsvRapportA(0);
    const QStringList for_ = Rader(liste);
    auto* vakt = new QTimer(&v);
    QObject::connect(vakt, &QTimer::timeout, vakt, [&, vakt] {
        // Esc waits until one row has changed, so that at least one folder is summed before the
        // stop.
        if (!Tilstand().SeekPagar || Endret(for_, Rader(liste)) == 0)
            return;
        v.Vindusvakten().Form_KeyUp(Qt::Key_Escape, 0);
        vakt->deleteLater();
    });
    vakt->start(0);
    Summer(v);
    const int summert = Endret(for_, Rader(liste));
    EXPECT_GE(summert, 1);
    // Three folders can change their texts, so fewer than 3 means that at least one was left
    // unsummed.
    EXPECT_LT(summert, 3) << "the folders after the stop keep their texts";
    EXPECT_FALSE(Tilstand().SeekPagar);
}

// A search and a summing started from a handler of another loop (a key or a click during it)
// still take the Esc the user presses on the window.
TEST_F(frmBrisnaSokTest, EscReachesASearchStartedInsideAnotherLoop)
{
    for (int i = 0; i < 200; ++i)
        filejob_tests::WriteTree(tre_, {{QStringLiteral("mange/m%1/f.txt").arg(i), "f"}});
    frmBrisna& v = Sokefane("f.txt");
    // The last function holds once three hits are in. Between 3 and 199 rows afterwards show that
    // the search was cut short and its hits kept.
    InnenforEnAnnenLokke(
        v, [&] { Klikk(Barn<zqTButton>(v, "zqbSok(0)")); },
        [&] { return Tilstand().SeekPagar && v.Faner().lsvRapportA(1)->GetCount() >= 3; });
    const qint32 antall = v.Faner().lsvRapportA(1)->GetCount();
    EXPECT_GE(antall, 3);
    EXPECT_LT(antall, 200);
    EXPECT_EQ(v.Faner().chkFaneA(1)->Caption(), "Søkeresultat (1)");
}

TEST_F(frmBrisnaSokTest, EscReachesASummingStartedInsideAnotherLoop)
{
    HundreMapperASummere();
    frmBrisna& v = Start(tre_);
    Klikk(Barn<zqTButton>(v, "zqbVisMapper(0)"));
    zqFileList* liste = v.Faner().lsvRapportA(0);
    const QStringList for_ = Rader(liste);
    // Reads the list anew at each call, as it serves both as the condition during the summing and
    // as the count after it.
    const auto summert = [&] { return Endret(for_, Rader(liste)); };
    InnenforEnAnnenLokke(
        v, [&] { Summer(v); }, [&] { return Tilstand().SeekPagar && summert() >= 1; });
    EXPECT_GE(summert(), 1);
    EXPECT_LT(summert(), 3) << "the folders after the stop keep their texts";
    EXPECT_FALSE(Tilstand().SeekPagar);
}

TEST_F(frmBrisnaSokTest, RefreshKeepsTheSelectedRowExpandedGroupsAndSelectedFavourite)
{
    const auto post = [](const QString& type, const QString& gruppe, const QString& navn,
                         const QString& sti) {
        // Makes one line of the favourites file with its four fields in quotes: the join puts ","
        // between them, and the outer quotes and line end are added after. For example:
        // "2","Arbeid","Jobb","/tre/en".
        return QStringList{type, gruppe, navn, sti}.join(QStringLiteral("\",\"")).prepend(u'"') +
               QStringLiteral("\"\r\n");
    };
    filejob_tests::MakeFolders(platform::DataFolder());
    // Lines of type 1 are the groups, lines of type 2 the favourites within them. The file has to
    // be in place before Start for the window to load it.
    platform::WriteFileAtomically(common::Favorittfil(),
                                  (post("1", "Arbeid", "", "") + post("1", "Privat", "", "") +
                                   post("2", "Arbeid", "Jobb", tre_ + "/en") +
                                   post("2", "Privat", "Fem", tre_ + "/fem"))
                                      .toUtf8());
    frmBrisna& v = Start(tre_);
    auto* favoritter = Barn<zqTreeView>(v, "tvw1");
    ASSERT_EQ(favoritter->topLevelItemCount(), 2);
    QTreeWidgetItem* privat = favoritter->topLevelItem(1);
    // The two groups are given opposite states, so a refresh that opened or closed both would be
    // noticed.
    privat->setExpanded(true);
    favoritter->topLevelItem(0)->setExpanded(false);
    favoritter->setCurrentItem(privat->child(0));
    zqFileList* liste = v.Faner().lsvRapportA(0);
    ASSERT_GE(liste->GetCount(), 3);
    const QString valgtRad = liste->GetFile(3);
    liste->ListFind(valgtRad);
    Oppdater(v);
    ASSERT_EQ(favoritter->topLevelItemCount(), 2);
    // The groups are fetched from the tree again, as a refresh may rebuild the items and leave the
    // earlier pointers invalid.
    EXPECT_TRUE(favoritter->topLevelItem(1)->isExpanded());
    EXPECT_FALSE(favoritter->topLevelItem(0)->isExpanded());
    ASSERT_NE(favoritter->currentItem(), nullptr);
    EXPECT_EQ(favoritter->currentItem()->text(0), "Fem");
    EXPECT_EQ(liste->GetSelectedIndex(), 3);
    EXPECT_EQ(liste->GetFile(3), valgtRad);
    EXPECT_TRUE(liste->IsSelected(3));
    // An invalid index takes the current row away, so the next refresh has nothing to restore.
    liste->hWnd()->setCurrentIndex({});
    Oppdater(v);
    EXPECT_EQ(liste->GetSelectedIndex(), 1) << "the first row when none was selected";
}

} // namespace brisna
