#include "brisna/main/tests/Filkommandostart.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/modClipboard.h"
#include "brisna/dialogs/frmSlett.h"
#include "controls/tree/zqTree.h"
#include "controls/tree/zqTreeView.h"
#include "controls/zqCheckBox.h"
#include "platform/files/Trash.h"
#include "platform/system/Desktop.h"

#include <QDialog>
#include <QLabel>

namespace {

using brisna::frmBrisna;
using brisna::Tilstand;
using filejob_tests::ReadTree;

// The rows of the active folder list change by themselves (its watch follows the folder) or
// through a paste: the marking, the status line and the folder tree follow.
class frmBrisnaListeendringTest : public brisna_test::Filkommandostart {
protected:
    void SetUp() override
    {
        Filkommandostart::SetUp();
        auto skrivebord = std::make_unique<platform::FakeDesktop>();
        skrivebord_ = skrivebord.get();
        forrigeSkrivebord_ = platform::Desktop::install(std::move(skrivebord));
    }
    void TearDown() override
    {
        vindu_.reset();
        platform::Desktop::install(std::move(forrigeSkrivebord_));
        Filkommandostart::TearDown();
    }

    QString Status(int n) const
    {
        return vindu_->findChild<QLabel*>(QStringLiteral("lblStatus(%1)").arg(n))->text();
    }

    // The row's place in the list view, for the mouse.
    QPoint Rad(zqFileList* liste, const QString& sti) const
    {
        const qint32 rad = liste->GetFileIndex(sti);
        EXPECT_GT(rad, 0) << sti.toStdString();
        return liste->hWnd()->visualRect(liste->hWnd()->model()->index(rad - 1, 0)).center();
    }

    void Klikk(zqFileList* liste, const QString& sti)
    {
        QTest::mouseClick(liste->hWnd()->viewport(), Qt::LeftButton, {}, Rad(liste, sti));
    }

    platform::FakeDesktop* skrivebord_ = nullptr;
    std::unique_ptr<platform::Desktop> forrigeSkrivebord_;
    platform::ScopedDialogAnswerer svar_;
};

// A marked row whose file goes, deleted here or by another program: no other row takes its
// mark, so a Delete right after takes nothing, and the status line says so.
TEST_F(frmBrisnaListeendringTest, AMarkedRowThatGoesLeavesNothingMarkedAndTheStatusLineSaysSo)
{
    brisna::Vinduer().Slett = brisna::SlettApner();
    brisna::LagreBool(brisna::innstilling::SlettBekreft, true);
    const QString latin = Navn("bl\xe5.txt");
    for (const bool her : {false, true}) {
        SCOPED_TRACE(her ? "deleted here" : "deleted by another program");
        StartI(her ? "her" : "utenfra", {{"a.txt", "a"}, {"b.txt", QByteArray(297, 'b')}, {latin, "l"}});
        ASSERT_EQ(Tilstand().ListeType, QStringLiteral("filer"));
        liste_->hWnd()->setFocus();
        Klikk(liste_, mappe_ + "/b.txt");
        ASSERT_EQ(liste_->GetSelectedCount(), 1);
        EXPECT_EQ(Status(4), QStringLiteral("1 merket. (297 byte)"));
        if (her) {
            svar_->answerExec([](QDialog& vindu) {
                QTest::mouseClick(vindu.findChild<QWidget*>(QStringLiteral("cmdOk")), Qt::LeftButton);
            });
            QTest::keyClick(liste_->hWnd(), Qt::Key_Delete);
        } else {
            platform::RemoveFile(mappe_ + "/b.txt");
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return liste_->GetCount() == 2; }, 5000));
        EXPECT_EQ(liste_->GetSelectedCount(), 0) << "the row that took its place is not marked";
        EXPECT_EQ(liste_->GetFile(liste_->GetSelectedIndex()), mappe_ + u'/' + latin)
            << "the keyboard goes on from the row that took its place";
        EXPECT_TRUE(QTest::qWaitFor([&] { return Status(4).startsWith(QStringLiteral("0 merket.")); }, 5000))
            << Status(4).toStdString();
        EXPECT_EQ(Tilstand().AntallMerket, 0);

        const int spurt = int(svar_->questions().size());
        QTest::keyClick(liste_->hWnd(), Qt::Key_Delete);
        EXPECT_EQ(svar_->questions().size(), spurt) << "nothing marked, nothing asked";
        EXPECT_EQ(ReadTree(mappe_).keys(), QStringList({"a.txt", latin}));
        EXPECT_EQ(platform::TrashCount(), her ? 1 : 0);
    }
}

// The count of files and folders follows every change the list takes by itself: rows a paste
// brought and rows of files another program removed.
TEST_F(frmBrisnaListeendringTest, TheStatusLineCountsEveryChangeTheListTakes)
{
    const QString latin = Navn("n\xe6r.txt");
    StartI("filer", {{"a.txt", "a"}, {"b.txt", "b"}, {"c.txt", "c"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Status(3).startsWith(QStringLiteral("3 filer (")); }, 5000))
        << Status(3).toStdString();
    const QString annen = root() + QStringLiteral("/annen");
    filejob_tests::WriteTree(annen, {{"d.txt", "d"}, {latin, "e"}, {"mappe/inne.txt", "i"}});

    brisna::ClipboardCopyFiles({annen + "/d.txt", annen + u'/' + latin});
    Tilstand().Fokuskontroll = 2;
    liste_->ListSelectClear();
    ASSERT_TRUE(Rediger(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste_->GetCount() == 5; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Status(3).startsWith(QStringLiteral("5 filer (")); }, 5000))
        << Status(3).toStdString();
    EXPECT_EQ(Tilstand().AntallFiler, 5);

    platform::RemoveFile(mappe_ + "/a.txt");
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste_->GetCount() == 4; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Status(3).startsWith(QStringLiteral("4 filer (")); }, 5000))
        << Status(3).toStdString();

    // A folder pasted is counted as a folder, and gone again, as nothing.
    brisna::ClipboardCopyFiles({annen + "/mappe"});
    liste_->ListSelectClear();
    ASSERT_TRUE(Rediger(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste_->GetCount() == 5; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Status(3).endsWith(QStringLiteral(", 1 mappe.")); }, 5000))
        << Status(3).toStdString();
    EXPECT_TRUE(Status(3).startsWith(QStringLiteral("4 filer ("))) << Status(3).toStdString();
    filejob_tests::RemoveTree(mappe_ + "/mappe");
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste_->GetCount() == 4; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Status(3).contains(QStringLiteral("mappe")); }, 5000))
        << Status(3).toStdString();
    EXPECT_TRUE(Status(3).startsWith(QStringLiteral("4 filer ("))) << Status(3).toStdString();
}

// A folder pasted into a folder the tree shows is in the tree at once, as a new folder made
// there is: into the list's own folder while the tree keeps it closed, and into a folder
// row of the list.
TEST_F(frmBrisnaListeendringTest, AFolderPastedIntoTheListIsInTheTreeAtOnce)
{
    const QString latin = Navn("m\xe5ned");
    frmBrisna& v = StartI("filer", {{"a.txt", "a"}, {"under/u.txt", "u"}});
    auto* tre = static_cast<zqTreeView*>(v.Mappetreruten().zqTree1()->hWnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tre->node(mappe_ + "/under") != nullptr; }, 5000));
    tre->node(mappe_)->setExpanded(false);
    const QString annen = root() + QStringLiteral("/annen");
    filejob_tests::WriteTree(annen, {{latin + "/inne/x.txt", "x"}, {"kopi/k.txt", "k"}});

    brisna::ClipboardCopyFiles({annen + u'/' + latin});
    Tilstand().Fokuskontroll = 2;
    Merk({mappe_ + "/a.txt"});
    ASSERT_TRUE(Rediger(2));
    ASSERT_NE(tre->node(mappe_ + u'/' + latin), nullptr) << "without waiting for the folder to be entered";
    EXPECT_EQ(zqTreeView::imageOf(tre->node(mappe_ + u'/' + latin)), QStringLiteral("ClosedFolder"));
    EXPECT_FALSE(tre->node(mappe_)->isExpanded());

    // Into the folder row that is current: the tree shows that folder, not selected, too.
    brisna::ClipboardCopyFiles({annen + "/kopi"});
    Merk({mappe_ + "/under"});
    ASSERT_TRUE(Rediger(2));
    ASSERT_TRUE(platform::PathExists(mappe_ + "/under/kopi"));
    EXPECT_NE(tre->node(mappe_ + "/under/kopi"), nullptr);
    EXPECT_EQ(v.Mappetreruten().zqTree1()->Path(), mappe_) << "the tree stays where it was";
}

// A folder cut in the tree and pasted into a list: a double click on its row opens that
// folder, and only that; no file of it starts in its program. The list shows the target
// folder after the tree went there, or in a tab of its own while the tree stays on the cut
// folder.
TEST_F(frmBrisnaListeendringTest, ADoubleClickOnAFolderRowJustPastedOpensThatFolderOnly)
{
    const QString latin = Navn("kj\xf8kken");
    for (const bool egenFane : {false, true}) {
        SCOPED_TRACE(egenFane ? "the target in a tab of its own" : "the tree at the target");
        frmBrisna& v = StartI(egenFane ? "fane" : "tre", {{"a.txt", "a"}, {latin + "/", ""}, {"maal/", ""}});
        const QString kilde = mappe_ + u'/' + latin;
        const QString maal = mappe_ + "/maal";
        filejob_tests::WriteTree(kilde, {{"fil1.txt", "1"}, {"fil2.txt", "2"}, {"fil3.txt", "3"}});
        filejob_tests::WriteTree(maal, {{"b.txt", "b"}, {"c.txt", "c"}, {"d.txt", "d"}});
        if (egenFane) {
            v.Faner().FaneNy(0, maal, false, false);
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return v.Faner().lsvRapportA(1)->Path() == maal + u'/'; }, 5000));
        }
        v.Mappetreruten().zqTree1()->setGoToPath(kilde);
        ASSERT_TRUE(QTest::qWaitFor([&] { return liste_->Path() == kilde + u'/'; }, 5000));
        Tilstand().Fokuskontroll = 1;
        ASSERT_TRUE(Rediger(0));
        if (egenFane)
            v.Faner().chkFaneA(1)->setValue(true);
        else
            v.Mappetreruten().zqTree1()->setGoToPath(maal);
        zqFileList* liste = v.Faner().lsvRapportA(Tilstand().AktivFane);
        ASSERT_TRUE(QTest::qWaitFor([&] { return liste->Path() == maal + u'/'; }, 5000));
        liste->hWnd()->setFocus();
        Tilstand().Fokuskontroll = 2;
        liste->ListSelectClear();
        ASSERT_TRUE(Rediger(2));
        const QString flyttet = maal + u'/' + latin;
        ASSERT_TRUE(platform::PathExists(flyttet + "/fil1.txt"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return liste->GetFileIndex(flyttet) > 0; }, 5000));
        const int historikk = int(v.Navigeringen().Historikk(0).size());

        QTest::mouseDClick(liste->hWnd()->viewport(), Qt::LeftButton, {}, Rad(liste, flyttet));
        EXPECT_TRUE(QTest::qWaitFor([&] { return liste->Path() == flyttet + u'/'; }, 5000));
        QTest::qWait(300);
        EXPECT_EQ(platform::PathKey(v.Mappetreruten().zqTree1()->Path()), flyttet);
        EXPECT_EQ(liste->Path(), flyttet + u'/');
        EXPECT_EQ(v.Faner().lsvRapportA(Tilstand().AktivFane), liste);
        EXPECT_TRUE(skrivebord_->launches().isEmpty()) << "no file of it was started";
        EXPECT_TRUE(skrivebord_->urls().isEmpty());
        EXPECT_EQ(v.Navigeringen().Historikk(0).size(), historikk + 1) << "one step into the folder";
        EXPECT_TRUE(svar_->questions().isEmpty());
    }
}

} // namespace
