/*
 * Exercises the about window and the text of its version line. The window is opened through its
 * opener and worked inside a prepared answer, while a fake desktop records the addresses it asks
 * to have opened. Its help and system information buttons go through the shared window table,
 * where the tests put their own callbacks. Settings, shared state and that table outlive a window,
 * so the fixture resets or restores them around each test.
 */
#include "brisna/main/frmOm.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "controls/zqCommand.h"
#include "controls/zqTButton.h"
#include "platform/system/Desktop.h"
#include "platform/testing/TempHome.h"
#include "platform/text/Format.h"
#include "platform/text/Maker.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QLabel>
#include <QTest>
#include <QUrlQuery>
#include <functional>

namespace {

using brisna::frmOm;
using brisna::Tilstand;
using brisna::Vinduer;
namespace innstilling = brisna::innstilling;

class frmOmTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        brisna::FargeTemaPalettTom();
        auto falsk = std::make_unique<platform::FakeDesktop>();
        // The plain pointer is taken before the move, as ownership then passes to the installed
        // desktop. It is valid only until another desktop is installed.
        skrivebord_ = falsk.get();
        forrige_ = platform::Desktop::install(std::move(falsk));
    }

    void TearDown() override
    {
        // Putting the former desktop back also ends the fake's life, so skrivebord_ must not be
        // used after this.
        platform::Desktop::install(std::move(forrige_));
        // Tests leave callbacks in this table that refer to their own locals, which are gone by
        // now; a fresh table drops them.
        Vinduer() = brisna::BrisnaVinduer();
        TempHome::TearDown();
    }

    // Opens the window through its opener and works it as the user would.
    void Om(const std::function<void(frmOm&)>& handling)
    {
        Vinduer().Om = brisna::OmApner();
        svar_->answerExec([&](QDialog& dialog) {
            auto& vindu = static_cast<frmOm&>(dialog);
            vindu.show();
            handling(vindu);
        });
        Vinduer().Om.apne(hoved_);
    }

    static void Klikk(QWidget* kontroll)
    {
        QTest::mouseClick(kontroll, Qt::LeftButton, Qt::NoModifier, QPoint(8, kontroll->height() / 2));
    }

    brisna_test::FalskHovedvindu hoved_;
    platform::FakeDesktop* skrivebord_ = nullptr;
    std::unique_ptr<platform::Desktop> forrige_;
    platform::ScopedDialogAnswerer svar_;
};

TEST(frmOmVersjon, MinorInTwoDigitsAndRevisionInFour)
{
    // The widths are minimums: 3 becomes 03 and 90 becomes 0090, while 345 and 12345 are too long
    // to be padded and are written in full.
    const struct {
        int major, minor, revisjon;
        const char* tekst;
    } tilfeller[] = {
        {6, 3, 90, "Versjon:   6.03.0090"},
        {0, 0, 0, "Versjon:   0.00.0000"},
        {12, 345, 12345, "Versjon:   12.345.12345"},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(brisna::OmVersjonTekst(t.major, t.minor, t.revisjon), t.tekst);
}

TEST_F(frmOmTest, FirstOpeningStoresTodayAsTheInstallationDayAndLaterOnesShowIt)
{
    const QString idag =
        platform::Format(QDateTime(QDate::currentDate(), QTime()), QStringLiteral("dd/mm/yyyy"));
    QString forste;
    Om([&](frmOm& v) { forste = v.lblInstallert()->text(); });
    EXPECT_EQ(forste, "Installert: " + idag);
    EXPECT_EQ(brisna::Les(innstilling::Installeringsdato), idag);

    // A day other than today is stored, so a later opening that wrote the date anew would be
    // noticed in both the label and the setting.
    brisna::Lagre(innstilling::Installeringsdato, QStringLiteral("03.02.2011"));
    QString senere;
    Om([&](frmOm& v) {
        senere = v.lblInstallert()->text();
        EXPECT_TRUE(v.lblVersjon()->text().startsWith("Versjon:   "));
        EXPECT_TRUE(v.lblFildato()->text().startsWith("Dato    : "));
    });
    EXPECT_EQ(senere, "Installert: 03.02.2011");
    EXPECT_EQ(brisna::Les(innstilling::Installeringsdato), "03.02.2011");
}

TEST_F(frmOmTest, DoubleClickOnTheHiddenSpotShowsTheStartCount)
{
    // The count is stored before the window opens; the double click then replaces the text of
    // lblFirma with it.
    brisna::Lagre(innstilling::AGS, qint64(25));
    QString for_;
    QString etter;
    Om([&](frmOm& v) {
        for_ = v.lblFirma()->text();
        QTest::mouseDClick(v.AntStartet(), Qt::LeftButton);
        etter = v.lblFirma()->text();
    });
    EXPECT_NE(for_, etter);
    EXPECT_EQ(etter, "Startet 25 ganger.");
}

TEST_F(frmOmTest, SystemInformationOpensThroughItsOpener)
{
    bool pa = false;
    int apnet = 0;
    // A counter takes the place of the real window. Button 1 raises it to 1, and the click on
    // button 2 must leave it there.
    Vinduer().Systeminformasjon.apne = [&](brisna::iHovedvindu&) { ++apnet; };
    Om([&](frmOm& v) {
        pa = v.cmdKnapp(1)->isEnabled();
        Klikk(v.cmdKnapp(1));
        Klikk(v.cmdKnapp(2));
    });
    EXPECT_TRUE(pa);
    EXPECT_EQ(apnet, 1);
}

TEST_F(frmOmTest, HelpButtonsOpenTheirPagesModallyOverTheWindow)
{
    Tilstand().HlpMappe = QStringLiteral("/hlp/");
    QStringList sider;
    Vinduer().Hjelp.apne = [&](brisna::iHovedvindu&, const brisna::HjelpBestilling& b) {
        // The page and the modal flag are joined in one text, so a single list comparison checks
        // the order, the path and the way of opening.
        sider << b.side + (b.modal ? " modal" : "");
    };
    Om([&](frmOm& v) {
        Klikk(v.cmdKnapp(0));
        Klikk(v.cmdKnapp(3));
    });
    EXPECT_EQ(sider, QStringList({"/hlp/Viktig.rtf modal", "/hlp/Takk.rtf modal"}));
}

TEST_F(frmOmTest, LinksOpenTheHomePageAndAMailToTheMakerAndSayWhenNothingOpenedThem)
{
    Om([&](frmOm& v) {
        Klikk(v.zqbWeb());
        Klikk(v.zqbEpost());
    });
    ASSERT_EQ(skrivebord_->urls().size(), 2);
    EXPECT_EQ(skrivebord_->urls()[0], QUrl(QString::fromUtf16(platform::HomePage)));
    // The addresses come in the order of the clicks, so the mail is the second.
    const QUrl post = skrivebord_->urls()[1];
    EXPECT_EQ(post.scheme(), "mailto");
    EXPECT_EQ(post.path(), QString::fromUtf16(platform::SupportAddress));
    EXPECT_EQ(QUrlQuery(post).queryItemValue("subject", QUrl::FullyDecoded), "Melding fra Brisna bruker");
    // The about window itself counts as one question, so a size of 1 means that no message was
    // shown.
    EXPECT_TRUE(svar_->questions().size() == 1);

    skrivebord_->setFailing(true);
    Om([&](frmOm& v) { Klikk(v.zqbWeb()); });
    // The second opening adds the window as number two and the message about the failure as number
    // three, hence index 2.
    ASSERT_EQ(svar_->questions().size(), 3);
    EXPECT_EQ(svar_->questions()[2].text,
              "Fikk ikke åpnet web området.\n" + QString::fromUtf16(platform::HomePage));
    EXPECT_EQ(svar_->questions()[2].style, platform::vbInformation);
}

} // namespace
