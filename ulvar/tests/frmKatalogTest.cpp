#include "ulvar/frmKatalog.h"

#include "ulvar/mod1.h"
#include "ulvar/tests/Ulvarhjelp.h"

#include "common/Favorittmeny.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/text/Settings.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <memory>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace frm_katalog_test {

namespace {

using ulvar::frmKatalog;
using zip_fixtures::File;
using zip_fixtures::Member;

const QString kSeksjon = QStringLiteral("HovedVindu");

// The dialog over an open archive, its stored target a folder of the test's own.
class frmKatalogTest : public ulvar_test::UlvarTest {
protected:
    void SetUp() override
    {
        UlvarTest::SetUp();
        mal_ = path("mål");
        filejob_tests::MakeFolders(mal_);
        platform::SaveSetting("Ulvar", kSeksjon, "PakkUtKatalog", mal_);
    }

    void apneArkiv(const QList<Member>& medlemmer, const QString& navn = "arkiv.zip")
    {
        ulvar::Ulvar().ZipFil = arkiv(medlemmer, navn);
        ulvar::Ulvar().ZipMappe = ulvar::StiUtenFilnavn(ulvar::Ulvar().ZipFil);
    }

    frmKatalog& apne(const QStringList& merkede = {})
    {
        dialog_ = std::make_unique<frmKatalog>(merkede, nullptr);
        dialog_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
        return *dialog_;
    }

    static void klikk(QWidget* kontroll)
    {
        QTest::mouseClick(kontroll, Qt::LeftButton, {}, QPoint(6, kontroll->height() / 2));
    }

    // The files below the target, relative to it, sorted.
    QStringList utpakket() const
    {
        QStringList filer;
        for (const QString& fil : filejob_tests::ReadTree(mal_).keys())
            if (!fil.endsWith(u'/'))
                filer.append(fil);
        return filer;
    }

    static QStringList Navn(int fra, int antall)
    {
        QStringList navn;
        for (int i = fra; i < fra + antall; ++i)
            navn.append(QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0')));
        return navn;
    }

    static QList<Member> Medlemmer(const QStringList& navn)
    {
        QList<Member> medlemmer;
        for (const QString& n : navn)
            medlemmer.append(File(n.toUtf8(), n.toUtf8()));
        return medlemmer;
    }

    QString mal_;
    std::unique_ptr<frmKatalog> dialog_;
};

} // namespace

TEST_F(frmKatalogTest, OpensWithTheDesignChoicesAndTheStoredTarget)
{
    apneArkiv({File("a.txt", "a")});
    frmKatalog& d = apne();
    EXPECT_EQ(d.windowTitle(), "Velg utpakkingsmappe");
    EXPECT_TRUE(d.chkOverskriv()->Value());
    EXPECT_TRUE(d.chkKatalog()->Value());
    EXPECT_FALSE(d.chkSkip()->Value());
    EXPECT_EQ(d.zqTree1()->Path(), mal_);
    EXPECT_TRUE(d.zqTree1()->HotTracking());
    EXPECT_TRUE(d.zqTree1()->FullRowSelect());
    EXPECT_TRUE(d.zqTree1()->ExplorerStyle());
    EXPECT_FALSE(d.zqTree1()->CheckBoxes());
    EXPECT_FALSE(d.zqTree1()->SingleSel());
    EXPECT_TRUE(d.cmdOk()->isEnabled());
    EXPECT_EQ(d.stb1()->toolTip(), mal_);

    // Choices are not remembered: the next opening starts from the design again.
    d.chkKatalog()->setValue(false);
    d.chkSkip()->setValue(true);
    d.reject();
    frmKatalog& igjen = apne();
    EXPECT_TRUE(igjen.chkKatalog()->Value());
    EXPECT_FALSE(igjen.chkSkip()->Value());
}

TEST_F(frmKatalogTest, WithNothingMarkedTheWholeArchiveIsExtracted)
{
    apneArkiv({File("a/b/c.txt", "c"), File("d.txt", "d")});
    frmKatalog& d = apne();
    EXPECT_FALSE(d.optFiler(1)->isEnabled());
    EXPECT_TRUE(d.optFiler(0)->Value());

    klikk(d.cmdOk());

    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(utpakket(), (QStringList{"a/b/c.txt", "d.txt"}));
    EXPECT_EQ(d.UtpakkMappe(), mal_ + "/");
    EXPECT_EQ(platform::GetSetting("Ulvar", kSeksjon, "PakkUtKatalog", {}), mal_ + "/");
    EXPECT_TRUE(svar_->questions().isEmpty());
}

TEST_F(frmKatalogTest, MarkedMembersUpToAHundredAreExtractedAndMoreAreRefused)
{
    apneArkiv(Medlemmer(Navn(0, 102)));
    {
        frmKatalog& d = apne(Navn(0, 100));
        EXPECT_TRUE(d.optFiler(1)->isEnabled());
        EXPECT_TRUE(d.optFiler(1)->Value()) << "marked members are proposed";
        klikk(d.cmdOk());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(utpakket(), Navn(0, 100));
    }
    filejob_tests::RemoveTree(mal_);
    filejob_tests::MakeFolders(mal_);

    frmKatalog& d = apne(Navn(0, 101));
    klikk(d.cmdOk());
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_EQ(svar_->questions()[0].text,
              "Det kan pakkes ut maks 100 merkede filer på en gang,\ndu har merket 101 filer. "
              "Trykk OK slik at du kan merke på nytt.");
    EXPECT_EQ(svar_->questions()[0].style, platform::vbExclamation);
    EXPECT_EQ(svar_->questions()[0].title, "Ulvar");
    EXPECT_TRUE(d.isVisible()) << "the dialog stays so the user can mark anew";
    EXPECT_EQ(d.result(), 0);
    EXPECT_TRUE(utpakket().isEmpty());

    // "Alle filer." has no limit.
    d.optFiler(0)->setValue(true);
    d.optFiler(1)->setValue(false);
    klikk(d.cmdOk());
    EXPECT_EQ(utpakket().size(), 102);
}

TEST_F(frmKatalogTest, TheComputerRootDisablesExtractionAndEmptiesTheStatus)
{
    apneArkiv({File("a.txt", "a")});
    frmKatalog& d = apne();
    // As with OK, the status may come a little after the dialog on a busy machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !d.stb1()->Text().isEmpty(); }, 5000));

    d.zqTree1()->setGoToPath("r1");
    ASSERT_EQ(d.zqTree1()->Path(), "r1");
    EXPECT_FALSE(d.cmdOk()->isEnabled());
    EXPECT_TRUE(d.stb1()->Text().isEmpty());
    d.cmdOk_Click();
    EXPECT_TRUE(d.isVisible());

    const QString annen = path("annen");
    filejob_tests::MakeFolders(annen);
    d.zqTree1()->setGoToPath(annen);
    EXPECT_TRUE(d.cmdOk()->isEnabled());
    EXPECT_EQ(d.stb1()->Text(), ulvar::CompactPath(d.fontMetrics(), annen, d.width() - 24));
}

TEST_F(frmKatalogTest, StoredFolderNamesAreKeptOrDropped)
{
    const struct {
        const char* navn;
        bool brukMappenavn;
        QStringList filer;
    } tilfeller[] = {
        {"with folder names", true, {"a/b/c.txt", "d.txt"}},
        {"without", false, {"c.txt", "d.txt"}},
    };
    apneArkiv({File("a/b/c.txt", "c"), File("d.txt", "d")});
    for (const auto& t : tilfeller) {
        filejob_tests::RemoveTree(mal_);
        filejob_tests::MakeFolders(mal_);
        frmKatalog& d = apne();
        d.chkKatalog()->setValue(t.brukMappenavn);
        klikk(d.cmdOk());
        EXPECT_EQ(utpakket(), t.filer) << t.navn;
    }
}

TEST_F(frmKatalogTest, ExistingFilesAreKeptOrReplacedAsTheBoxesSay)
{
    Member gammel = File("d.txt", "fra arkivet");
    gammel.modified = QDateTime(QDate(2019, 3, 7), QTime(9, 5));
    apneArkiv({gammel});
    const struct {
        const char* navn;
        bool utelatEldre;
        bool bekreft;
        QList<int> svar; // answers to the overwrite question
        QByteArray innhold;
        int sporsmal;
    } tilfeller[] = {
        {"a newer file on disk stays", true, true, {}, "nyere på disk", 0},
        {"overwritten without asking", false, false, {}, "fra arkivet", 0},
        {"asked, and kept on No", false, true, {platform::vbNo}, "nyere på disk", 1},
        {"asked, and replaced on Yes", false, true, {platform::vbYes}, "fra arkivet", 1},
    };
    for (const auto& t : tilfeller) {
        const QString fil = mal_ + "/d.txt";
        platform::WriteFileAtomically(fil, "nyere på disk");
        platform::ScopedDialogAnswerer svar;
        for (const int s : t.svar)
            svar->answerMessage(s);
        frmKatalog& d = apne();
        d.chkSkip()->setValue(t.utelatEldre);
        d.chkOverskriv()->setValue(t.bekreft);
        klikk(d.cmdOk());
        EXPECT_EQ(d.result(), QDialog::Accepted) << t.navn;
        EXPECT_EQ(readFile(fil), t.innhold) << t.navn;
        EXPECT_EQ(svar->questions().size(), t.sporsmal) << t.navn;
    }
}

TEST_F(frmKatalogTest, AFailedExtractionIsToldAndTheDialogStaysOpen)
{
    ulvar::Ulvar().ZipFil = writeFile("ødelagt.zip", "dette er ingen zip-fil");
    frmKatalog& d = apne();
    klikk(d.cmdOk());
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_EQ(svar_->questions()[0].style, platform::vbCritical);
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.stb1()->Text(), ulvar::CompactPath(d.fontMetrics(), mal_, d.width() - 24))
        << "the wait text goes";
}

// The user learns which members are missing from the target and why.
TEST_F(frmKatalogTest, RefusedMembersAreNamedWithWhyInTheRunsMessage)
{
    Member latin1 = File("../bl\xe5.txt", "b"); // 0xE5 stored without the UTF-8 mark: CP437's "σ"
    latin1.encoding = ZIP_FL_ENC_CP437;
    apneArkiv({File("../../x", "x"), latin1, zip_fixtures::Link("lenke", "/etc"), File("ok.txt", "ok")});
    frmKatalog& d = apne();

    klikk(d.cmdOk());

    ASSERT_EQ(svar_->questions().size(), 1);
    const platform::DialogQuestion& boks = svar_->questions()[0];
    EXPECT_EQ(boks.text, QStringLiteral("Disse filene ble ikke pakket ut:\n"
                                        "../../x: peker ut av målmappen\n"
                                        "../bl\u03c3.txt: peker ut av målmappen\n"
                                        "lenke: er en lenke, og lenker pakkes ikke ut"));
    EXPECT_EQ(boks.title, "Ulvar");
    EXPECT_EQ(boks.style, platform::vbExclamation);
    EXPECT_EQ(utpakket(), QStringList{"ok.txt"});
    EXPECT_FALSE(platform::PathExists(root() + "/x"));
}

TEST_F(frmKatalogTest, ExtractsFromAndIntoFoldersWithLatin1Names)
{
    const QString latin1 = platform::DecodeFileName(QByteArray("Ark\xe5v"));
    apneArkiv({File("a/b.txt", "b")}, latin1 + "/arkiv.zip");
    mal_ = path(platform::DecodeFileName(QByteArray("m\xe5l")));
    filejob_tests::MakeFolders(mal_);
    platform::SaveSetting("Ulvar", kSeksjon, "PakkUtKatalog", mal_);

    frmKatalog& d = apne();
    ASSERT_EQ(d.zqTree1()->Path(), mal_);
    klikk(d.cmdOk());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(readFile(mal_ + "/a/b.txt"), "b");
}

TEST_F(frmKatalogTest, TheSourceButtonGoesToTheArchivesFolder)
{
    apneArkiv({File("a.txt", "a")}, "kilde/arkiv.zip");
    frmKatalog& d = apne();
    d.zqbKildemappe_Click();
    EXPECT_EQ(d.zqTree1()->Path(), path("kilde"));
}

TEST_F(frmKatalogTest, AFavouriteFolderMovesTheTreeAndAVanishedOneIsPassedOver)
{
    apneArkiv({File("a.txt", "a")});
    const QString favoritt = path("Favoritt");
    filejob_tests::MakeFolders(favoritt);
    const QString fil = common::Favorittfil();
    filejob_tests::MakeFolders(ulvar::StiUtenFilnavn(fil).chopped(1));
    platform::WriteFileAtomically(fil, ("\"2\",\"Gruppe\",\"Favoritt\",\"" + favoritt +
                                        "/\"\r\n\"2\",\"Gruppe\",\"Borte\",\"" + root() + "/Borte/\"\r\n")
                                           .toUtf8());
    frmKatalog& d = apne();

    d.zqbFavoritt_MouseUp(1);

    auto* meny = d.findChild<QMenu*>("mnuFav");
    ASSERT_NE(meny, nullptr);
    QStringList tekster;
    QAction* mappe = nullptr;
    for (QAction* valg : meny->actions()) {
        tekster.append(valg->text());
        if (valg->isEnabled())
            mappe = valg;
    }
    EXPECT_EQ(tekster, (QStringList{"Gruppe", "    Favoritt"}));
    ASSERT_NE(mappe, nullptr);
    mappe->trigger();
    meny->close();
    EXPECT_EQ(d.zqTree1()->Path(), favoritt);
    EXPECT_TRUE(svar_->questions().isEmpty());
}

TEST_F(frmKatalogTest, DeleteInTheTreeAsksToDeleteTheSelectedFolder)
{
    apneArkiv({File("a.txt", "a")});
    const QString borte = mal_ + "/borte";
    filejob_tests::MakeFolders(borte);
    frmKatalog& d = apne();
    d.zqTree1()->setGoToPath(borte);
    ASSERT_EQ(d.zqTree1()->Path(), borte);
    svar_->answerExec(QDialog::Rejected);

    QTest::keyClick(d.zqTree1()->hWnd(), Qt::Key_Delete);

    // The tree's own confirmation, then its word that nothing was deleted.
    ASSERT_FALSE(svar_->questions().isEmpty());
    EXPECT_TRUE(svar_->questions()[0].text.contains(QStringLiteral("«borte»")));
    EXPECT_EQ(svar_->questions()[0].title, "Slett mappe");
    EXPECT_TRUE(platform::PathExists(borte)) << "kept when the user says no";
}

} // namespace frm_katalog_test
