/*
 * Drives the selection list window against files on disk, mostly by calling its handlers directly,
 * and reads the outcome from its controls, from the main window object hoved and from the state in
 * Tilstand(). A test writes its lists first, then calls Apne, which waits until the tree stands in
 * the list folder; tests of a list's contents go on with Velg, which marks the list and shows what
 * it holds. Tilstand(), the active list folder and the volume model outlive a single window, so
 * the tests that loop over cases set what they depend on again before opening the next window.
 */
#include "brisna/dialogs/frmUtvalg.h"
#include "brisna/core/UtvalgPanel.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/tests/UtvalgFixtur.h"

#include "controls/filelist/DragFiles.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/tree/zqTreeView.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "platform/files/Volumes.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QTest>

namespace {

using utvalg_test::UtvalgFixtur;

// An OLE colour keeps red in its lowest byte, so 0x0000FF is pure red, not blue.
constexpr zqKontrollerFelles::OleColor kRod = 0x0000FF;
// Compared as a whole with the recorded question, so the line break and punctuation count too.
const QString kTilfoye = QStringLiteral(
    "Vil du tilføye dette utvalget i utvalgsfanen som nå er aktiv?\nTrykk Nei for å åpne i ny fane.");

// An overview in the window register, counting the times its marks were cleared.
class Oversikt : public QWidget {
    Q_OBJECT
public:
    int fjernet = 0;
public slots:
    void FjernMerking() { ++fjernet; }
};

// The window over the list folder (the last folder used), shown, its tree gone there.
class frmUtvalgTest : public UtvalgFixtur {
protected:
    void SetUp() override
    {
        UtvalgFixtur::SetUp();
        // Must be set before Apne runs, since Apne waits for the tree to arrive at this folder.
        common::SettAktivUtvalgMappe(mappe);
    }
    void TearDown() override
    {
        // The window goes first, while the main window it was built on and the installed volume
        // model still exist.
        vindu_.reset();
        if (forrigeVolumer_)
            platform::VolumeModel::install(std::move(forrigeVolumer_));
        UtvalgFixtur::TearDown();
    }
    // A second call replaces the window, so a reference from an earlier call must not be used
    // afterwards. The new window is built before the old one is destroyed.
    brisna::frmUtvalg& Apne()
    {
        vindu_ = std::make_unique<brisna::frmUtvalg>(hoved);
        vindu_->show();
        // The tree reaches its folder while the event loop turns, so the path cannot be read
        // straight after show().
        EXPECT_TRUE(QTest::qWaitFor([this] { return vindu_->Panel()->zqTree1()->Path() == mappe; }));
        return *vindu_;
    }
    // A file below the test's root.
    QString fil(const char* navn) const { return writeFile(QString::fromUtf8(navn), "x"); }
    // A folder below the test's root.
    QString undermappe() const
    {
        // Makes the folder on the first call only, so tests can call this again just to get the
        // path they expect.
        const QString sti = root() + QStringLiteral("/mappe");
        if (!platform::PathExists(sti))
            platform::MakeFolder(sti);
        return sti;
    }
    // Ten entries: six files and a folder that exist, three that are gone.
    QString Tiliste()
    {
        // The order matters to the tests: counted from 1, row 2 is "bå.jpg" and row 7, the last
        // that exists, is the folder.
        QStringList oppforinger;
        for (const char* navn : {"a.jpg", "bå.jpg", "c.txt", "d.mp3", "e.png", "f.doc"})
            oppforinger << fil(navn);
        oppforinger << undermappe();
        for (const char* navn : {"/borte/x.jpg", "/borte/yø.jpg", "/borte/z.jpg"})
            oppforinger << QString::fromUtf8(navn);
        return liste(QStringLiteral("Ferie.zub"), oppforinger);
    }
    // Takes the name as the list view shows it, without extension. Marking the row does not stand
    // alone here: VisInnhold is then called with the chosen list to fill the contents.
    void Velg(brisna::frmUtvalg& vindu, const QString& navn)
    {
        velg(vindu.Panel()->lvw1(), {navn});
        vindu.VisInnhold(vindu.Panel()->ValgtListe());
    }
    void Volumer(const QList<QString>& rotter)
    {
        QList<platform::Volume> volumer;
        for (const QString& rot : rotter) {
            platform::Volume volum;
            // Taken before the volume is appended, so the indexes run 0, 1, 2 in the order of the
            // roots.
            volum.index = int(volumer.size());
            volum.root = rot;
            volumer << volum;
        }
        forrigeVolumer_ =
            platform::VolumeModel::install(std::make_unique<platform::FakeVolumeModel>(volumer));
    }

    std::unique_ptr<brisna::frmUtvalg> vindu_;
    std::unique_ptr<platform::VolumeModel> forrigeVolumer_;
};

TEST_P(frmUtvalgTest, ShowsTheEntriesThatExistAndCountsTheMissingOnesApart)
{
    Tiliste();
    // A second extension, to show that both kinds are listed and that neither extension is part of
    // the row's text.
    liste(QStringLiteral("Hjem.zut"), {undermappe()});
    brisna::frmUtvalg& vindu = Apne();
    EXPECT_EQ(rader(vindu.Panel()->lvw1()), (QStringList{QStringLiteral("Ferie"), QStringLiteral("Hjem")}));

    Velg(vindu, QStringLiteral("Ferie"));
    EXPECT_EQ(vindu.lvwInnhold()->GetCount(), 7);
    EXPECT_EQ(vindu.lvwInnhold()->GetFile(2), path(QStringLiteral("bå.jpg")));
    EXPECT_EQ(vindu.lvwInnhold()->GetFile(7), undermappe());
    // The total counts the missing entries as well: 7 shown and 3 unknown make 10.
    EXPECT_EQ(vindu.shbStatus()->Text(), QStringLiteral("10 filer, hvorav 3 er ukjent."));
    EXPECT_EQ(vindu.shbStatus()->TextColor(), kRod);
    EXPECT_EQ(vindu.lblInnhold()->text(), QStringLiteral("Innhold i utvalgslisten Ferie"));
    EXPECT_TRUE(vindu.cmdApne()->isEnabled());
    ASSERT_TRUE(vindu.cmdUkjente()->isEnabled());

    vindu.cmdUkjente_Click();
    EXPECT_TRUE(vindu.lstUkjente()->isVisible());
    EXPECT_EQ(vindu.lstUkjente()->count(), 3);
    // The list of unknown entries lies exactly over the contents list, so one takes the place of
    // the other.
    EXPECT_EQ(vindu.lstUkjente()->geometry(), vindu.lvwInnhold()->geometry());
    EXPECT_EQ(vindu.lblInnhold()->text(), QStringLiteral("Ukjente i listen (Ferie)"));

    // Choosing another list must undo the view of unknown entries, the red text and the enabled
    // button left by the previous one.
    Velg(vindu, QStringLiteral("Hjem"));
    EXPECT_EQ(vindu.lvwInnhold()->GetCount(), 1);
    EXPECT_FALSE(vindu.lstUkjente()->isVisible());
    EXPECT_EQ(vindu.shbStatus()->Text(), QStringLiteral("1 filer."));
    EXPECT_NE(vindu.shbStatus()->TextColor(), kRod);
    EXPECT_FALSE(vindu.cmdUkjente()->isEnabled());
}

struct Apnesak {
    const char* hva;
    // The kind of tab that is active when the list is opened; only "utvalg" leads to the question.
    QString listetype;
    int svar; // 0: no question expected
    QStringList faner;
    // Rows expected in the main window's list, which starts each case with one row.
    int rader;
    bool lukket;
};

TEST_P(frmUtvalgTest, OpeningAddsTheExistingEntriesToANewOrTheActiveSelectionTab)
{
    const QString ferie = Tiliste();
    const QString ny = QStringLiteral("2|%1|1").arg(ferie);
    // The row counts tell the outcomes apart: 7 means the starting row gave way to the list's
    // entries, 8 means they were added after it (1 + 7), and 1 means nothing was touched. The
    // three missing entries are never added.
    const Apnesak saker[] = {
        {"folder tab", QStringLiteral("filer"), 0, {ny}, 7, true},
        {"selection tab, yes", QStringLiteral("utvalg"), platform::vbYes, {}, 8, true},
        {"selection tab, no", QStringLiteral("utvalg"), platform::vbNo, {ny}, 7, true},
        {"selection tab, cancel", QStringLiteral("utvalg"), platform::vbCancel, {}, 1, false},
    };
    for (const Apnesak& sak : saker) {
        hoved.faner.clear();
        hoved.lagtTil = 0;
        hoved.liste.Clear();
        hoved.liste.AddItem(QStringLiteral("/fra/før.txt"), QStringLiteral("Fil"), {}, {}, {});
        brisna::Tilstand().ListeType = sak.listetype;
        brisna::Tilstand().UtvalgFil.clear();
        brisna::Tilstand().SisteUtvalg.clear();
        // The old answerer is destroyed before the next is made; assigning directly would build
        // the new one while the old one was still in force.
        svar.reset();
        svar = std::make_unique<platform::ScopedDialogAnswerer>();
        if (sak.svar != 0)
            (*svar)->answerMessage(sak.svar);

        brisna::frmUtvalg& vindu = Apne();
        Velg(vindu, QStringLiteral("Ferie"));
        vindu.mnuListeApne_Click();

        EXPECT_EQ(sporsmal(), sak.svar != 0 ? QStringList{kTilfoye} : QStringList{}) << sak.hva;
        EXPECT_EQ(hoved.faner, sak.faner) << sak.hva;
        EXPECT_EQ(hoved.liste.GetCount(), sak.rader) << sak.hva;
        // The folder is the list's last existing entry, so it must sit in the last row, 7 or 8.
        // After a cancel the only row is the starting one.
        if (sak.lukket) {
            EXPECT_EQ(hoved.liste.GetFile(sak.rader), undermappe()) << sak.hva;
        }
        EXPECT_EQ(hoved.lagtTil, sak.lukket ? 1 : 0) << sak.hva;
        EXPECT_EQ(vindu.isVisible(), !sak.lukket) << sak.hva;
        EXPECT_EQ(brisna::Tilstand().UtvalgFil, sak.lukket ? ferie : QString()) << sak.hva;
        EXPECT_EQ(brisna::Tilstand().SisteUtvalg, sak.lukket ? QStringList{ferie} : QStringList{}) << sak.hva;
    }
}

TEST_P(frmUtvalgTest, ListsDroppedOnTheTreeAreCopiedOrWithCtrlMoved)
{
    const QString ferie = liste(QStringLiteral("Ferie.zub"), {QStringLiteral("/a.jpg")});
    // The byte 0xEE followed by "v" is not valid UTF-8, so the copy and the move are tried on a
    // folder name that must be kept byte for byte. The folder is made before the window opens, for
    // the tree to find.
    const QString arkiv = mappe + u'/' + platform::DecodeFileName("Ark\xeev");
    platform::MakeFolder(arkiv);
    brisna::frmUtvalg& vindu = Apne();
    zqTree* tre = vindu.Panel()->zqTree1();
    zqShadeBox* topp = vindu.Panel()->shbTopp(0);

    qint32 effekt = 0;
    // The last argument is the key state, 0 for no key and 2 for Ctrl. The handler answers through
    // effekt: 1 for a copy, 2 for a move.
    vindu.zqTree1_OLEDragOver(effekt, 0);
    EXPECT_EQ(topp->Text(), QStringLiteral("Hold nede CTRL for flytting"));
    EXPECT_EQ(topp->TextColor(), kRod);
    EXPECT_EQ(effekt, 1);
    vindu.zqTree1_OLEDragOver(effekt, 2);
    EXPECT_EQ(effekt, 2);
    emit vindu.Panel()->DraSlutt();
    EXPECT_EQ(topp->Text(), QStringLiteral("Utvalgsmapper"));

    // Nodes appear as the event loop turns. The test stops here if the node never comes, as the
    // lines below use its pointer.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return static_cast<zqTreeView*>(tre->hWnd())->node(arkiv) != nullptr; }));
    QTreeWidgetItem* node = static_cast<zqTreeView*>(tre->hWnd())->node(arkiv);
    // The item's rectangle is relative to the viewport, so the node is scrolled into view before
    // its centre serves as the drop point.
    tre->hWnd()->scrollToItem(node);
    const QPoint punkt = tre->hWnd()->visualItemRect(node).center();
    QMimeData data;
    DragFiles::Add(data, {ferie});

    vindu.zqTree1_OLEDragDrop(&data, effekt, 0, float(punkt.x()), float(punkt.y()));
    EXPECT_EQ(effekt, 1);
    EXPECT_EQ(common::UtvalgLes(arkiv + QStringLiteral("/Ferie.zub")), QStringList{QStringLiteral("/a.jpg")});
    EXPECT_TRUE(platform::PathExists(ferie));
    EXPECT_EQ(rader(vindu.Panel()->lvw1()), QStringList{QStringLiteral("Ferie")});

    // With the copy left in place, finding the file after the move would prove nothing.
    platform::RemoveFile(arkiv + QStringLiteral("/Ferie.zub"));
    vindu.zqTree1_OLEDragDrop(&data, effekt, 2, float(punkt.x()), float(punkt.y()));
    EXPECT_EQ(effekt, 2);
    EXPECT_TRUE(platform::PathExists(arkiv + QStringLiteral("/Ferie.zub")));
    EXPECT_FALSE(platform::PathExists(ferie));
    EXPECT_TRUE(rader(vindu.Panel()->lvw1()).isEmpty());

    // Nowhere near a node nothing happens.
    vindu.zqTree1_OLEDragDrop(&data, effekt, 2, 5000, 5000);
    EXPECT_TRUE(platform::PathExists(arkiv + QStringLiteral("/Ferie.zub")));
    EXPECT_TRUE(sporsmal().isEmpty()) << sporsmal().join(u'\n').toStdString();
}

struct Lukkesak {
    const char* hva;
    bool egetVolum;
    int merket;
    bool husket;
    int fjernet;
};

TEST_P(frmUtvalgTest, ClosingRemembersTheFolderOnlyOnTheDataVolumeAndClearsTheOverviewsMarks)
{
    Oversikt oversikt;
    brisna::Tilstand().Oversikter.Registrer(&oversikt);
    // Two marked items bring one clearing, a single one brings none. The folder is remembered only
    // when it shares the volume of "/".
    const Lukkesak saker[] = {
        {"same volume, many marked", false, 2, true, 1},
        {"other volume, one marked", true, 1, false, 0},
    };
    for (const Lukkesak& sak : saker) {
        oversikt.fjernet = 0;
        brisna::Tilstand().AntallMerket = sak.merket;
        Volumer(sak.egetVolum ? QList<QString>{QStringLiteral("/"), mappe}
                              : QList<QString>{QStringLiteral("/")});
        common::SettAktivUtvalgMappe(mappe);
        brisna::frmUtvalg& vindu = Apne();
        // Changed after opening, so that finding the list folder active again can only come from
        // the closing.
        common::SettAktivUtvalgMappe(QStringLiteral("/før"));
        vindu.close();
        EXPECT_EQ(common::AktivUtvalgMappe(), sak.husket ? mappe : QStringLiteral("/før")) << sak.hva;
        EXPECT_EQ(oversikt.fjernet, sak.fjernet) << sak.hva;
    }
}

TEST_P(frmUtvalgTest, HelpOpensModelessAtTheSelectionListPage)
{
    QStringList hjelp;
    brisna::Vinduer().Hjelp.apne = [&hjelp](brisna::iHovedvindu&, const brisna::HjelpBestilling& b) {
        hjelp << b.side + u'|' + QString::number(b.modal);
    };
    brisna::frmUtvalg& vindu = Apne();
    QTest::keyClick(&vindu, Qt::Key_F1);
    // The hook holds a reference to the local hjelp and must be emptied before that goes out of
    // scope.
    brisna::Vinduer().Hjelp = {};
    EXPECT_EQ(hjelp, QStringList{QStringLiteral("Utvalg.rtf|0")});
}

// A path too long for the contents list keeps the file's name in sight; the folders give way.
TEST_P(frmUtvalgTest, ALongPathShowsItsFileName)
{
    QString dyp = root();
    // Each level adds 23 characters, slash included, so eight make the path 184 longer than the
    // root. A folder must exist before the next is made in it.
    for (int i = 0; i < 8; ++i) {
        dyp += QStringLiteral("/en_ganske_lang_mappe_%1").arg(i);
        platform::MakeFolder(dyp);
    }
    // writeFile takes a path relative to the root, so the root and its slash are cut off first.
    const QString fil = writeFile(dyp.mid(root().size() + 1) + QStringLiteral("/sommer_ferie.jpg"), "x");
    liste(QStringLiteral("Dyp.zub"), {fil});
    brisna::frmUtvalg& vindu = Apne();
    Velg(vindu, QStringLiteral("Dyp"));
    ASSERT_EQ(vindu.lvwInnhold()->GetCount(), 1);
    const QAbstractItemView* visning = vindu.lvwInnhold()->hWnd();
    const QModelIndex rad = visning->model()->index(0, 0);
    const QString tekst = rad.data().toString();
    ASSERT_TRUE(tekst.endsWith(QStringLiteral("sommer_ferie.jpg")));
    const int bredde = visning->visualRect(rad).width();
    // If the text fitted, nothing would be shortened and the check below would pass whatever the
    // elide mode.
    ASSERT_LT(bredde, visning->fontMetrics().horizontalAdvance(tekst))
        << "the path is longer than its column";
    // Shortens the text with the view's own mode and width. Qt's default mode cuts at the right,
    // which would lose the file name.
    const QString vist = visning->fontMetrics().elidedText(tekst, visning->textElideMode(), bredde);
    EXPECT_TRUE(vist.endsWith(QStringLiteral("sommer_ferie.jpg"))) << vist.toStdString();
}

// Runs every test above once for each value in kListemapper.
INSTANTIATE_TEST_SUITE_P(Navn, frmUtvalgTest, ::testing::ValuesIn(utvalg_test::kListemapper));

} // namespace

#include "frmUtvalgTest.moc"
