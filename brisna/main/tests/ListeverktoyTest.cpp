// The bar above the lists on its own: real lists, one of them of a generated folder, and a
// window that writes down what the bar asks of it.
#include "brisna/main/Listeverktoy.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/main/tests/Brisnastart.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using brisna::Listeverktoy;
using brisna::Tilstand;

// The type of a list is carried in its "Tag" property. It is read as UTF-8 because "søk" has a
// letter outside ASCII. The owner given as parent deletes the list.
zqFileList* LagListe(QWidget* eier, const char* tag)
{
    auto* liste = new zqFileList(eier);
    liste->setProperty("Tag", QString::fromUtf8(tag));
    return liste;
}

struct Vindu : brisna_test::FalskHovedvindu, Listeverktoy::iVert {
    Vindu()
    {
        // Five tabs with a gap at index 2, so the bar has to pass over a null list when it goes
        // through them.
        lister = {LagListe(&eier, "filer"), LagListe(&eier, "søk"), nullptr, LagListe(&eier, "filer"),
                  LagListe(&eier, "utvalg")};
    }
    QWidget* Eier() override { return &eier; }
    zqFileList* AktivListe() override { return lister[0]; }
    void KnappeStyring() override { hendelser << "knapper"; }
    const QList<zqFileList*>& Fanelister() override { return lister; }
    void MappeOpp() override { hendelser << "opp"; }
    void SummerMapper() override { hendelser << "summer"; }
    void Merket() override { hendelser << "merket"; }
    void KatalogInnhold() override { hendelser << "innhold"; }
    void Panelhjelp(int Button, QWidget* panel) override
    {
        hendelser << QStringLiteral("hjelp %1 %2").arg(Button).arg(panel->objectName());
    }

    QWidget eier;
    // Declared after eier and so destroyed before it. A child that is a member has to go first, or
    // its parent would try to delete it.
    QWidget filboks{&eier};
    QList<zqFileList*> lister;
    QStringList hendelser;
};

class ListeverktoyTest : public brisna_test::Brisnagrunn {
protected:
    // Gives the folder setting of each list that exists. The null at index 2 is left out, so five
    // tabs give four values, in the order filer, søk, filer, utvalg.
    QList<bool> Mappevisning() const
    {
        QList<bool> vist;
        for (const zqFileList* liste : vindu_.lister)
            if (liste != nullptr)
                vist << liste->ShowFolders();
        return vist;
    }

    Vindu vindu_;
};

// The toggle shows the folder rows in the folder lists only, and the counts are asked again;
// the content count and the command state only while the window shows.
TEST_F(ListeverktoyTest, TheFolderToggleReachesTheFolderListsAndAsksForTheCounts)
{
    // In the first and third cases the values 1 and 3 of mappevisning are the two folder lists;
    // the search and selection lists stay false whatever the toggle says.
    const struct {
        bool vist;
        bool pa;
        QList<bool> mappevisning;
        QStringList hendelser;
        bool stopp;
    } tilfeller[] = {
        {true, true, {true, false, true, false}, {"innhold", "knapper", "merket"}, false},
        {true, false, {false, false, false, false}, {"innhold", "knapper", "merket"}, true},
        {false, true, {true, false, true, false}, {"merket"}, false},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(testing::Message() << "vist " << t.vist << " på " << t.pa);
        // The state is shared by the whole program, so each case starts by clearing what the one
        // before it left.
        brisna::TilstandNullstill();
        vindu_.eier.setVisible(t.vist);
        Listeverktoy bar(&vindu_.filboks, vindu_, vindu_);
        // The opposite value is set first so that the toggle really changes in the step under
        // test. What this first change causes is thrown away by the clear that follows.
        bar.zqbVisMapper(0)->setValue(!t.pa);
        vindu_.hendelser.clear();
        // Set to false here, after the first change, so that true at the end can come from nothing
        // but the toggle being turned off.
        Tilstand().StoppSummering = false;
        bar.zqbVisMapper(0)->setValue(t.pa);
        EXPECT_EQ(Tilstand().VisUndermapper, t.pa);
        EXPECT_EQ(Mappevisning(), t.mappevisning);
        EXPECT_EQ(vindu_.hendelser, t.hendelser);
        EXPECT_EQ(Tilstand().StoppSummering, t.stopp);
    }
}

// Summing asks the window only where the active list shows folder rows to sum.
TEST_F(ListeverktoyTest, TheSumButtonSumsOnlyWhereFolderRowsShow)
{
    const QString mappe = root() + QStringLiteral("/liste");
    // The folder gives two rows, the file a.txt and the folder under; b.txt lies one level further
    // down and has no row.
    filejob_tests::WriteTree(mappe, {{QStringLiteral("a.txt"), "x"}, {QStringLiteral("under/b.txt"), "y"}});
    zqFileList* liste = vindu_.lister[0];
    liste->setShowFolders(true);
    liste->setPath(mappe + u'/');
    vindu_.eier.show();
    // The list fills while events run, so the rows are waited for. Without the folder row there
    // would be nothing to sum and the cases would say nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste->GetCount() == 2; }));
    // The second case is the one that does not sum: a folder list with folder rows turned off. A
    // search list sums even with the same setting off.
    const struct {
        bool visUndermapper;
        const char* listeType;
        QStringList hendelser;
    } tilfeller[] = {
        {true, "filer", {"summer", "merket"}},
        {false, "filer", {"merket"}},
        {false, "søk", {"summer", "merket"}},
    };
    Listeverktoy bar(&vindu_.filboks, vindu_, vindu_);
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.listeType);
        // The state is changed after the bar is built, so the button has to read it at the click
        // and not keep an earlier value.
        Tilstand().VisUndermapper = t.visUndermapper;
        Tilstand().ListeType = QString::fromUtf8(t.listeType);
        vindu_.hendelser.clear();
        emit bar.zqbVisMapper(1)->Click();
        EXPECT_EQ(vindu_.hendelser, t.hendelser);
    }
}

TEST_F(ListeverktoyTest, TheButtonsStandInTheirOrderAndThePanelExplainsItself)
{
    Listeverktoy bar(&vindu_.filboks, vindu_, vindu_);
    // The buttons exist without this call, since the tests above use them right after
    // construction. It is made here before their places are read.
    bar.LagListeknapper();
    const QList<zqTButton*> knapper = {bar.zqbAutoKolonne(), bar.zqbVisMapper(1), bar.zqbLastDoc(),
                                       bar.zqbParentFolder(), bar.zqbVisMapper(0)};
    for (qsizetype n = 1; n < knapper.size(); ++n) {
        EXPECT_EQ(knapper[n]->parentWidget(), bar.shbBoksB());
        // Each button stands 23 pixels to the right of the one before, so the fifth starts 92
        // pixels after the first.
        EXPECT_EQ(knapper[n]->x(), knapper[n - 1]->x() + 23) << knapper[n]->objectName().toStdString();
    }
    EXPECT_EQ(bar.zqbLastDoc()->objectName(), QStringLiteral("zqbLastDoc"));
    // Button 2 is the right one. The number and the panel's object name are both handed on, which
    // gives "hjelp 2 shbBoksB".
    emit bar.shbBoksB()->MouseUp(2, 0, 0, 0);
    EXPECT_EQ(vindu_.hendelser, QStringList({"hjelp 2 shbBoksB"}));
}

} // namespace
