#include "brisna/main/tests/Brisnastart.h"
#include "platform/testing/OffscreenNotices.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>
#include <functional>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace frm_brisna_tastatur_test {

namespace {

using brisna::frmBrisna;

// One stop of the keyboard's way through the window, and the control that holds it.
struct Stopp {
    const char* navn;
    std::function<QWidget*(frmBrisna&)> kontroll;
};

QWidget* Treet(frmBrisna& v)
{
    return v.Mappetreruten().zqTree1()->hWnd();
}
QWidget* Boks(frmBrisna& v, const char* navn)
{
    return v.findChild<QComboBox*>(navn);
}

// The ways, each from the list that has the keyboard round to it again: a folder tab shows
// the quick filter below its list, a search tab its two search fields.
const Stopp Filfane[] = {
    {"cbo1", [](frmBrisna& v) { return Boks(v, "cbo1"); }},
    {"zqTree1", Treet},
    {"chkFaneA(0)", [](frmBrisna& v) -> QWidget* { return v.Faner().chkFaneA(0); }},
    {"lsvRapportA(0)", [](frmBrisna& v) -> QWidget* { return v.Faner().lsvRapportA(0)->hWnd(); }},
};
const Stopp Sokefane[] = {
    {"cboSok", [](frmBrisna& v) { return Boks(v, "cboSok"); }},
    {"cboSok1", [](frmBrisna& v) { return Boks(v, "cboSok1"); }},
    {"zqTree1", Treet},
    {"chkFaneA(1)", [](frmBrisna& v) -> QWidget* { return v.Faner().chkFaneA(1); }},
    {"lsvRapportA(1)", [](frmBrisna& v) -> QWidget* { return v.Faner().lsvRapportA(1)->hWnd(); }},
};

// The keyboard driven through the window as a user does it; the same cases run once more
// on a real X server.
class frmBrisnaTastaturTest : public brisna_test::Brisnastart {
protected:
    frmBrisna& StartAktiv()
    {
        frmBrisna& v = Start();
        v.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
        return v;
    }

    // The named control the keyboard is in, for the messages.
    static std::string Fokusnavn()
    {
        const QWidget* w = QApplication::focusWidget();
        while (w != nullptr && w->objectName().isEmpty())
            w = w->parentWidget();
        return w != nullptr ? w->objectName().toStdString() : "(none)";
    }
    static bool Holder(QWidget* kontroll)
    {
        QWidget* fokus = QApplication::focusWidget();
        return kontroll != nullptr && fokus != nullptr &&
               (kontroll == fokus || kontroll->isAncestorOf(fokus));
    }
    // The stop and the pixels around it as the window shows them.
    static QImage Utsnitt(frmBrisna& v, QWidget* kontroll)
    {
        const QRect sted(kontroll->mapTo(&v, QPoint(0, 0)), kontroll->size());
        return v.grab(sted.adjusted(-3, -3, 3, 3)).toImage();
    }

    // Tab walks the stops in order and round again, each showing that it has the keyboard;
    // Shift+Tab walks them back.
    void Gaa(frmBrisna& v, const Stopp* stopp, int antall)
    {
        // Each stop as it looks without the keyboard: the others while the list has it, the
        // list once the keyboard has gone on from it.
        QList<QImage> uten;
        for (int i = 0; i < antall - 1; ++i)
            uten << Utsnitt(v, stopp[i].kontroll(v));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        uten << Utsnitt(v, stopp[antall - 1].kontroll(v));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(Holder(stopp[antall - 1].kontroll(v))) << Fokusnavn();
        for (int runde = 0; runde < 2; ++runde) {
            for (int i = 0; i < antall; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* kontroll = stopp[i].kontroll(v);
                ASSERT_TRUE(Holder(kontroll))
                    << "Tab " << i + 1 << " reached " << Fokusnavn() << ", not " << stopp[i].navn;
                if (runde == 0) {
                    EXPECT_NE(Utsnitt(v, kontroll), uten[i]) << stopp[i].navn << " shows no focus";
                }
            }
        }
        for (int i = antall - 2; i >= -1; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            const Stopp& forrige = stopp[(i + antall) % antall];
            ASSERT_TRUE(Holder(forrige.kontroll(v)))
                << "Shift+Tab reached " << Fokusnavn() << ", not " << forrige.navn;
        }
    }

    testing_support::QuietOffscreenNotices skjermmeldinger_;
};

TEST_F(frmBrisnaTastaturTest, TheLoadedWindowHasTheKeyboardInTheFirstList)
{
    frmBrisna& v = StartAktiv();
    EXPECT_TRUE(Holder(v.Faner().lsvRapportA(0)->hWnd())) << Fokusnavn();
}

TEST_F(frmBrisnaTastaturTest, TabWalksTreeTabListAndQuickFilterOfAFolderTab)
{
    frmBrisna& v = StartAktiv();
    ASSERT_TRUE(Holder(v.Faner().lsvRapportA(0)->hWnd())) << Fokusnavn();
    Gaa(v, Filfane, int(std::size(Filfane)));
}

TEST_F(frmBrisnaTastaturTest, TabWalksTreeTabListAndSearchFieldsOfASearchTab)
{
    frmBrisna& v = StartAktiv();
    QTest::keyClick(&v, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(brisna::Tilstand().ListeType, QStringLiteral("søk"));
    v.Faner().lsvRapportA(1)->hWnd()->setFocus();
    Gaa(v, Sokefane, int(std::size(Sokefane)));
}

} // namespace

} // namespace frm_brisna_tastatur_test
