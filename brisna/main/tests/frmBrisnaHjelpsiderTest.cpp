#include "brisna/core/modZQFunk.h"
#include "brisna/dialogs/frmHjelp.h"
#include "brisna/main/tests/Brisnastart.h"

#include "controls/zqShadeBox.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/testing/OffscreenNotices.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace brisna {

namespace {

// What the help window shows: the page's name in the status bar and its text.
struct Vist {
    QString status;
    QString tekst;
};

Vist HjelpVist()
{
    frmHjelp* hjelp = frmHjelp::Apen();
    if (hjelp == nullptr)
        return {};
    return {hjelp->findChild<zqShadeBox*>(QStringLiteral("shbStatus"))->Text(),
            hjelp->findChild<QTextEdit*>(QStringLiteral("rtfTekst"))->toPlainText()};
}

} // namespace

// Brisna started from a program folder that holds the real help pages, with the real help
// window behind VisHjelp, as the program sets it up.
class frmBrisnaHjelpsiderTest : public brisna_test::Brisnastart {
protected:
    void SetUp() override
    {
        const QString hjelpen = platform::HlpFolder() + u'/';
        Brisnastart::SetUp();
        platform::MakeFolderPath(programmappe_ + QStringLiteral("/Hlp"));
        for (const platform::FolderEntry& side : platform::ReadFolder(hjelpen))
            platform::WriteFileAtomically(programmappe_ + QStringLiteral("/Hlp/") + side.name,
                                          platform::ReadWholeFile(hjelpen + side.name));
        Vinduer().Hjelp = HjelpApner();
    }
    void TearDown() override
    {
        delete frmHjelp::Apen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Brisnastart::TearDown();
    }

    testing_support::QuietOffscreenNotices stille_;
};

TEST_F(frmBrisnaHjelpsiderTest, F1AndTheHelpMenuOpenTheirPagesWithText)
{
    frmBrisna& v = Start();
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    QTest::keyClick(&v, Qt::Key_F1);
    ASSERT_NE(frmHjelp::Apen(), nullptr);
    EXPECT_EQ(HjelpVist().status, QStringLiteral("Hovedvindu"));
    EXPECT_FALSE(HjelpVist().tekst.trimmed().isEmpty());

    const QPair<const char*, const char*> punkter[] = {{"mnuHjelpA(0)", "Hovedvindu"},
                                                       {"mnuHjelpA(1)", "Emner"},
                                                       {"mnuHjelpA(2)", "Viktig"},
                                                       {"mnuHjelpA(3)", "Egenskaper og tips"}};
    for (const auto& [punkt, side] : punkter) {
        SCOPED_TRACE(punkt);
        v.findChild<QAction*>(QString::fromUtf8(punkt))->trigger();
        EXPECT_EQ(HjelpVist().status, QString::fromUtf8(side));
        EXPECT_FALSE(HjelpVist().tekst.trimmed().isEmpty());
    }
}

// The pages Brisna's windows hand to VisHjelp, each beside the window whose help button,
// key or menu item hands it over. Every one is a page of the program folder's help and
// opens with its text, named alone as most windows name it.
TEST_F(frmBrisnaHjelpsiderTest, EveryPageTheWindowsHandOverOpensWithText)
{
    const QPair<const char*, const char*> sider[] = {
        {"frmBrisna: F1, Hjelp..., tab menu", "Hovedvindu.rtf"},
        {"frmBrisna: Emner...", "Emner.rtf"},
        {"frmBrisna: Viktig..., frmOm", "Viktig.rtf"},
        {"frmBrisna: Tips og triks...", "Egenskaper og tips.rtf"},
        {"frmOm", "Takk.rtf"},
        {"frmOversikt", "Bildeoversikt.rtf"},
        {"frmCompare", "Sammenlign bilder.rtf"},
        {"frmHelskjerm", "Bildevisning.rtf"},
        {"frmKonverter", "Bildekonvertering.rtf"},
        {"frmMerknad", "Merknad bilder.rtf"},
        {"frmUtvalg, frmUtvalgLagre", "Utvalg.rtf"},
        {"frmEgenskaper", "Fil egenskaper.rtf"},
        {"frmGrafikkUtskrift", "Grafikkutskrift.rtf"},
        {"frmVisIkoner", "Innkapslede ikoner.rtf"},
        {"frmZip", "Lag Zipfil.rtf"},
        {"frmMail", "Epost.rtf"},
        {"frmKopi", "Kopiere filer.rtf"},
        {"frmEndre", "Endre filnavn.rtf"},
        {"frmTilpass", "Tilpass.rtf"},
        {"frmSystem", "Systeminformasjon.rtf"},
        {"frmStasjon", "Diskoversikt.rtf"},
    };
    frmBrisna& v = Start();
    for (const auto& [vindu, side] : sider) {
        SCOPED_TRACE(vindu);
        const QString navn = QString::fromUtf8(side);
        EXPECT_TRUE(platform::IsFilePath(programmappe_ + QStringLiteral("/Hlp/") + navn)) << side;
        brisna::VisHjelp(v.Hovedvindu(), &v, navn, false, {}, false);
        EXPECT_EQ(HjelpVist().status, navn.chopped(4));
        EXPECT_FALSE(HjelpVist().tekst.trimmed().isEmpty());
    }
}

} // namespace brisna
