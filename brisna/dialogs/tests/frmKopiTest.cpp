#include "brisna/dialogs/frmKopi.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/frmTooltip.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/dialogs/tests/Hjelpsider.h"

#include "controls/filelist/DragFiles.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/text/Format.h"
#include "platform/text/Settings.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractItemView>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using brisna::Tilstand;

// The main window as the copy dialog sees it: an owner, the folder tree whose folder is
// handed over, and the list check and the status counts it asks for after a move.
class KopiHovedvindu : public brisna_test::FalskHovedvindu {
public:
    QWidget* Eier() override { return &eier; }
    zqTree* Mappetre() override { return &tre; }
    void SjekkListe(qint16 bBareFinnes) override { sjekket.append(bBareFinnes); }
    void OppdaterInnhold() override { ++innhold; }
    void ForhandsvisningTom() override { ++forhandsvisningTom; }
    // The favourites menu offers one folder, as the main window fills it.
    void FavoritterMeny(QWidget* frm, int) override
    {
        QMenu* meny = frm->findChild<QMenu*>(QStringLiteral("mnuFav"));
        meny->clear();
        meny->addAction(QStringLiteral("    favoritt"))->setData(favoritt);
    }

    QWidget eier;
    zqTree tre;
    QList<qint16> sjekket;
    int innhold = 0;
    int forhandsvisningTom = 0;
    QString favoritt;
};

class frmKopiTest : public brisna_test::Hjelpsider {
protected:
    void SetUp() override
    {
        Hjelpsider::SetUp();
        kilde_ = root() + u'/' + platform::DecodeFileName("kild\xe9");
        maal_ = root() + QStringLiteral("/maal");
        platform::MakeFolderPath(kilde_);
        platform::MakeFolderPath(maal_);
        hoved_.tre.setGoToPath(kilde_);
        hoved_.tre.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return hoved_.tre.Path() == kilde_; }));
        apner_ = brisna::KopiApner();
    }
    void TearDown() override
    {
        apner_.LukkOmApen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Hjelpsider::TearDown();
    }

    // Opens the dialog as the main window's command does, with its request.
    brisna::frmKopi& Apne(bool flytt, bool heleMappen, const QStringList& filer = {})
    {
        apner_.apne(hoved_, brisna::KopiBestilling{filer, flytt, heleMappen});
        auto* vindu = static_cast<brisna::frmKopi*>(apner_.vindu());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(vindu));
        return *vindu;
    }

    static zqTree& Tre(brisna::frmKopi& vindu)
    {
        return *vindu.findChild<zqTree*>(QStringLiteral("zqTree1"));
    }
    static zqTButton& Knapp(brisna::frmKopi& vindu, int i)
    {
        return *vindu.findChild<zqTButton*>(QStringLiteral("zqbTopp(%1)").arg(i));
    }

    static void GaTil(brisna::frmKopi& vindu, const QString& mappe)
    {
        Tre(vindu).setGoToPath(mappe);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Tre(vindu).Path() == mappe; }));
    }

    QString Fil(const QString& mappe, const QByteArray& navn, const QByteArray& innhold = "data") const
    {
        const QString sti = mappe + u'/' + platform::DecodeFileName(navn);
        platform::WriteFileAtomically(sti, innhold);
        return sti;
    }

    // Files dragged from elsewhere and dropped at the point, with the keys held.
    static void Slipp(QWidget* mottaker, const QPoint& punkt, const QStringList& filer,
                      Qt::KeyboardModifiers taster)
    {
        QMimeData data;
        DragFiles::Add(data, filer);
        const Qt::DropActions handlinger = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent inn(punkt, handlinger, &data, Qt::LeftButton, taster);
        QCoreApplication::sendEvent(mottaker, &inn);
        QDragMoveEvent over(punkt, handlinger, &data, Qt::LeftButton, taster);
        QCoreApplication::sendEvent(mottaker, &over);
        QDropEvent slipp(QPointF(punkt), handlinger, &data, Qt::LeftButton, taster);
        QCoreApplication::sendEvent(mottaker, &slipp);
    }

    KopiHovedvindu hoved_;
    brisna::Bestillingsapner<brisna::KopiBestilling> apner_;
    QString kilde_;
    QString maal_;
    testing_support::QuietOffscreenNotices stille_;
    platform::ScopedDialogAnswerer svar_;
};

struct Overlevering {
    bool flytt;
    bool heleMappen;
    QString tittel;
    int trykket;
    QString starttips;
};

TEST_F(frmKopiTest, TittelOgValgFolgerOverleveringen)
{
    const QString mappe = platform::DisplayName(kilde_.mid(kilde_.lastIndexOf(u'/') + 1));
    const Overlevering tilfeller[] = {
        {false, false, QStringLiteral("KOPIER merkede objekter til..."), 1,
         QStringLiteral("Start kopiering")},
        {true, false, QStringLiteral("FLYTT merkede objekter til..."), 2, QStringLiteral("Start flytting")},
        {false, true, QStringLiteral("KOPIER MAPPEN ") + mappe + QStringLiteral(" til..."), 1,
         QStringLiteral("Start kopiering")},
        {true, true, QStringLiteral("FLYTT MAPPEN ") + mappe + QStringLiteral(" til..."), 2,
         QStringLiteral("Start flytting")},
    };
    for (const Overlevering& t : tilfeller) {
        SCOPED_TRACE(t.tittel.toStdString());
        brisna::frmKopi& vindu = Apne(t.flytt, t.heleMappen);
        EXPECT_EQ(vindu.windowTitle(), t.tittel);
        EXPECT_TRUE(Knapp(vindu, t.trykket).Value());
        EXPECT_FALSE(Knapp(vindu, 3 - t.trykket).Value());
        EXPECT_EQ(Knapp(vindu, 0).zqToolTip(), t.starttips);
        EXPECT_EQ(apner_.vindu(), &vindu);
    }
}

// Start copies or moves the handed-over files into the tree's folder and releases the
// window; the next opening starts at that folder.
TEST_F(frmKopiTest, StartKopiererEllerFlytterOgHuskerMaalet)
{
    for (const bool flytt : {false, true}) {
        SCOPED_TRACE(flytt);
        Tilstand().ListeType = QStringLiteral("sok");
        const QStringList filer = {Fil(kilde_, "bl\xe5"
                                               "b\xe6r.jpg"),
                                   Fil(kilde_, "b.txt")};
        brisna::frmKopi& vindu = Apne(flytt, false, filer);
        GaTil(vindu, maal_);
        const int bredde = vindu.width();
        QTest::mouseClick(&Knapp(vindu, 0), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return apner_.vindu() == nullptr; }));

        for (const QString& fil : filer) {
            EXPECT_TRUE(platform::PathExists(maal_ + fil.mid(fil.lastIndexOf(u'/'))));
            EXPECT_EQ(platform::PathExists(fil), !flytt);
        }
        EXPECT_EQ(apner_.vindu(), nullptr);
        EXPECT_EQ(Tilstand().KopiMaalMappe, maal_ + u'/');
        EXPECT_EQ(hoved_.sjekket, !flytt ? QList<qint16>() : QList<qint16>({-1}));
        EXPECT_EQ(platform::GetSetting(brisna::ProgramTittel, QStringLiteral("KopiVindu"),
                                       QStringLiteral("Bredde")),
                  QString::number(platform::PixelsToTwips(bredde)));

        brisna::frmKopi& neste = Apne(false, false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Tre(neste).Path() == maal_; }));
        neste.close();
        filejob_tests::RemoveTree(maal_);
        platform::MakeFolder(maal_);
        Tilstand().KopiMaalMappe.clear();
    }
}

// After a move the main window lets go of the moved files wherever it showed them: its
// current file and the preview on every tab, the rows on a search or selection tab.
TEST_F(frmKopiTest, EtterFlyttingSlipperHovedvinduetFilene)
{
    const struct {
        const char* listeType;
        bool flytt;
        QList<qint16> sjekket;
        int tomt;
    } tilfeller[] = {
        {"filer", true, {}, 1},
        {"sok", true, {-1}, 1},
        {"filer", false, {}, 0},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(std::string(t.listeType) + (t.flytt ? " flytt" : " kopi"));
        hoved_.sjekket.clear();
        hoved_.forhandsvisningTom = 0;
        Tilstand().ListeType = QString::fromUtf8(t.listeType);
        Tilstand().AktivFil = QStringLiteral("a.txt");
        const QString fil = Fil(kilde_, "a.txt");
        brisna::frmKopi& vindu = Apne(t.flytt, false, {fil});
        GaTil(vindu, maal_);
        QTest::mouseClick(&Knapp(vindu, 0), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return apner_.vindu() == nullptr; }));
        EXPECT_EQ(hoved_.forhandsvisningTom, t.tomt);
        EXPECT_EQ(hoved_.sjekket, t.sjekket);
        EXPECT_EQ(Tilstand().AktivFil.isEmpty(), t.flytt);
        platform::RemoveFile(maal_ + QStringLiteral("/a.txt"));
    }
}

// The computer root is no folder to copy into: Start leaves the files and the window.
TEST_F(frmKopiTest, StartPaDatamaskinGjorIngenting)
{
    const QString fil = Fil(kilde_, "a.txt");
    brisna::frmKopi& vindu = Apne(false, false, {fil});
    GaTil(vindu, QStringLiteral("r1"));
    QTest::mouseClick(&Knapp(vindu, 0), Qt::LeftButton);
    EXPECT_TRUE(vindu.isVisible());
    EXPECT_FALSE(platform::PathExists(QDir::currentPath() + QStringLiteral("/r1")));
    EXPECT_EQ(apner_.vindu(), &vindu);
}

struct Slipping {
    const char* hva;
    bool paListen;
    bool flytt;
    Qt::KeyboardModifiers taster;
    bool flyttet;
};

// On the tree Ctrl chooses moving; on the file list only the window's option does.
TEST_F(frmKopiTest, SlippPaTreOgListe)
{
    const Slipping tilfeller[] = {
        {"treet", false, false, Qt::NoModifier, false},
        {"treet med Ctrl", false, false, Qt::ControlModifier, true},
        {"listen, Kopier, Ctrl", true, false, Qt::ControlModifier, false},
        {"listen, Flytt", true, true, Qt::NoModifier, true},
    };
    Tilstand().KopiVisFiler = true;
    for (const Slipping& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const QString fil = Fil(kilde_, "sl\xf8pp.txt");
        brisna::frmKopi& vindu = Apne(t.flytt, false);
        GaTil(vindu, maal_);
        if (t.paListen) {
            zqFileList* liste = vindu.findChild<zqFileList*>(QStringLiteral("zqFileList1"));
            ASSERT_TRUE(liste->isVisible());
            Slipp(liste->hWnd()->viewport(), QPoint(20, 40), {fil}, t.taster);
            EXPECT_EQ(Tilstand().KopiMaalMappe, maal_ + u'/');
            EXPECT_EQ(vindu.findChild<zqShadeBox*>(QStringLiteral("shbStatus"))->Text(),
                      QStringLiteral("Mappen inneholder 1 filer, + 0 mapper."));
        } else {
            // A drag out of Brisna's own lists brings its feedback window; the drop ends it.
            Tilstand().Filbuffer = {fil};
            brisna::frmTooltip::Vis();
            QTreeWidget* tre = Tre(vindu).hWnd();
            const QRect node = tre->visualItemRect(tre->currentItem());
            Slipp(tre->viewport(), node.center(), {fil}, t.taster);
            EXPECT_EQ(brisna::frmTooltip::Apent(), nullptr);
        }
        const QString kopi = maal_ + fil.mid(fil.lastIndexOf(u'/'));
        EXPECT_TRUE(platform::PathExists(kopi));
        EXPECT_EQ(platform::PathExists(fil), !t.flyttet);
        platform::RemoveFile(kopi);
        vindu.close();
    }
}

// Esc while a new folder is being named ends the naming and keeps the window; Esc again
// hides it, loaded, and the opener shows the same window.
TEST_F(frmKopiTest, EscUnderNavngivingBeholderVinduet)
{
    brisna::frmKopi& vindu = Apne(false, false);
    GaTil(vindu, maal_);
    QWidget* nyMappe = vindu.findChild<QWidget*>(QStringLiteral("zqbKatalog(1)"));
    QTest::mouseClick(nyMappe, Qt::LeftButton);
    ASSERT_TRUE(Tre(vindu).InRenameModus());
    QTest::keyClick(&vindu, Qt::Key_Escape);
    EXPECT_TRUE(vindu.isVisible());
    EXPECT_FALSE(Tre(vindu).InRenameModus());
    EXPECT_TRUE(platform::IsFolderPath(maal_ + QStringLiteral("/Ny mappe")));

    QTest::keyClick(&vindu, Qt::Key_Escape);
    EXPECT_FALSE(vindu.isVisible());
    EXPECT_EQ(apner_.vindu(), &vindu);
    EXPECT_EQ(&Apne(true, false), &vindu);
    EXPECT_TRUE(Knapp(vindu, 2).Value());
}

// A window left open, hidden with Esc or minimized, takes the next request whole: it comes
// back normal, names and presses what is now asked, and Start moves the folder now handed
// over, not the file of the first request.
TEST_F(frmKopiTest, EnNyBestillingErstatterDenForrigeIEtApentVindu)
{
    const struct {
        const char* hva;
        void (*leggBort)(QWidget&);
    } tilfeller[] = {
        {"skjult med Esc", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"minimert", [](QWidget& w) { w.showMinimized(); }},
    };
    const QString navn = platform::DisplayName(kilde_.mid(kilde_.lastIndexOf(u'/') + 1));
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const QString forste = Fil(kilde_, "f\xf8rste.txt");
        const QString undermappe = kilde_ + QStringLiteral("/under");
        platform::MakeFolderPath(undermappe);
        Fil(undermappe, "inni.txt");
        brisna::frmKopi& vindu = Apne(false, false, {forste});
        t.leggBort(vindu);

        EXPECT_EQ(&Apne(true, true, {undermappe}), &vindu);
        EXPECT_TRUE(vindu.isVisible());
        EXPECT_FALSE(vindu.isMinimized());
        EXPECT_EQ(vindu.windowTitle(), QStringLiteral("FLYTT MAPPEN ") + navn + QStringLiteral(" til..."));
        EXPECT_TRUE(Knapp(vindu, 2).Value());
        EXPECT_FALSE(Knapp(vindu, 1).Value());
        GaTil(vindu, maal_);
        QTest::mouseClick(&Knapp(vindu, 0), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return apner_.vindu() == nullptr; }));
        EXPECT_TRUE(platform::PathExists(maal_ + QStringLiteral("/under/inni.txt")));
        EXPECT_FALSE(platform::PathExists(undermappe));
        EXPECT_TRUE(platform::PathExists(forste));
        EXPECT_FALSE(platform::PathExists(maal_ + forste.mid(forste.lastIndexOf(u'/'))));
        filejob_tests::RemoveTree(maal_);
        platform::MakeFolder(maal_);
        Tilstand().KopiMaalMappe.clear();
    }
}

// The option the user presses is what the window keeps: activating it again does not put
// back the request's, and Start acts on the pressed one.
TEST_F(frmKopiTest, ValgtHandlingHoldesNarVinduetAktiveresIgjen)
{
    const QString fil = Fil(kilde_, "a.txt");
    brisna::frmKopi& vindu = Apne(false, false, {fil});
    QTest::mouseClick(&Knapp(vindu, 2), Qt::LeftButton);
    vindu.Form_Activate();
    EXPECT_TRUE(Knapp(vindu, 2).Value());
    EXPECT_EQ(vindu.windowTitle(), QStringLiteral("FLYTT merkede objekter til..."));
    GaTil(vindu, maal_);
    QTest::mouseClick(&Knapp(vindu, 0), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return apner_.vindu() == nullptr; }));
    EXPECT_TRUE(platform::PathExists(maal_ + QStringLiteral("/a.txt")));
    EXPECT_FALSE(platform::PathExists(fil));
}

// A favourite chosen from the menu sends the tree to its folder.
TEST_F(frmKopiTest, FavorittSenderTreetTilMappen)
{
    hoved_.favoritt = maal_;
    brisna::frmKopi& vindu = Apne(false, false);
    QWidget* knapp = vindu.findChild<QWidget*>(QStringLiteral("zqbKatalog(0)"));
    QTest::mouseClick(knapp, Qt::LeftButton);
    QMenu* meny = vindu.findChild<QMenu*>(QStringLiteral("mnuFav"));
    ASSERT_EQ(meny->actions().size(), 1);
    meny->actions().first()->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Tre(vindu).Path() == maal_; }));
}

// The bounds count the whole window, frame included.
TEST_F(frmKopiTest, StorrelsenHoldesInnenforGrensene)
{
    brisna::frmKopi& vindu = Apne(false, false);
    vindu.resize(100, 100);
    EXPECT_EQ(vindu.frameGeometry().size(), QSize(275, 380));
    vindu.resize(1000, 1000);
    EXPECT_EQ(vindu.frameGeometry().size(), QSize(450, 800));
}

} // namespace
