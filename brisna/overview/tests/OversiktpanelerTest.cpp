// The overview's side panes on their own: a real folder tree and image-list panel in a plain
// window, the window's layout done by the test as the overview does it, and the mouse reaching
// the splitter strips as the user's does.
#include "brisna/overview/Oversiktpaneler.h"
#include "brisna/overview/tests/Nakneflater.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/overview/OversiktMappetre.h"
#include "brisna/overview/OversiktUtvalg.h"
#include "brisna/overview/Oversiktflater.h"
#include "platform/testing/LayoutCheck.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using brisna::Oversiktpaneler;

constexpr int kBredde = 1000;
constexpr int kMini = 150;
constexpr int kToppKant = 51;

// Hands the strips' events to the panes, as the overview's own event filter does.
class Splitterfilter : public QObject {
public:
    explicit Splitterfilter(std::function<bool(QObject*, QEvent*)> hendelse) : hendelse_(std::move(hendelse))
    {
    }
    bool eventFilter(QObject* objekt, QEvent* hendelse) override { return hendelse_(objekt, hendelse); }

private:
    std::function<bool(QObject*, QEvent*)> hendelse_;
};

// The panes' owners answer the little the panes ask of them while they are laid out.
struct Eier : brisna::iMappetreEier, brisna::iUtvalgEier {
    QString AktivBildefil() const override { return {}; }
    void LesMappe(const QString&) override {}
    void LesMappeINyttVindu(const QString&) override {}
    const QStringList& Merkede() const override { return merkede; }
    void FjernMerking() override {}
    QStringList SideFiler() const override { return {}; }
    void SettMerkede(const QStringList&) override {}
    void VisListe(const QStringList&, const QString&) override {}
    bool Leser() const override { return false; }
    void MerknadSok() override {}
    void Statustekst(const QString&) override {}
    bool EndreFilnavn(const QString&, const QString&) override { return false; }

    QStringList merkede;
};

class OversiktpanelerTest : public testing_support::TempHome, protected Oversiktpaneler::iVert {
protected:
    Oversiktpaneler::iVert& Vert() { return *this; }

    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        brisna::FargeTemaSett(0);
        brisna::Tilstand().DataMappe = path(QStringLiteral("data"));
        vindu_.resize(kBredde, 600);
        oversikt_test::Nakneflater(flater_, vindu_);
        for (QLabel* strip : {flater_.lblSplitterLeft, flater_.lblSplitterRight})
            strip->installEventFilter(&filter_);
        flater_.picBoksUt->installEventFilter(&filter_);
        NyePaneler();
        vindu_.show();
    }

    void TearDown() override
    {
        paneler_.reset();
        brisna::FargeTemaPalettTom();
        TempHome::TearDown();
    }

    // The panes of a new overview over the same window; the old ones go.
    void NyePaneler()
    {
        paneler_.reset();
        delete tre_;
        delete utvalg_;
        tre_ = new brisna::OversiktMappetre(hoved_, eier_, &vindu_);
        utvalg_ = new brisna::OversiktUtvalg(hoved_, eier_, &vindu_);
        paneler_ = std::make_unique<Oversiktpaneler>(Vert(), flater_, *tre_, *utvalg_);
    }

    // An overview opening with both panes showing.
    void ApneMedBeggePaneler()
    {
        paneler_->LesInnstillinger();
        paneler_->VisTrepanel(true);
        paneler_->VisUtvalgpanel(true);
        hendelser_.clear();
    }

    int MiniBredde() const override { return kMini; }
    void Juster(double dKolonner) override
    {
        hendelser_ << QStringLiteral("Juster(%1)").arg(dKolonner);
        LeggUt();
    }
    void Form_Resize() override
    {
        hendelser_ << QStringLiteral("Form_Resize");
        LeggUt();
    }

    // The grid and the strips between the panes, placed as the overview places them.
    void LeggUt()
    {
        const int tre = paneler_->TreBredde();
        const int utvalg = paneler_->UtvalgBredde();
        const int hoyde = vindu_.height() - kToppKant;
        flater_.picBoksUt->setGeometry(tre + 5, kToppKant, std::max(1, kBredde - tre - utvalg - 10), hoyde);
        flater_.lblSplitterLeft->setGeometry(std::max(0, tre), kToppKant, 5, hoyde);
        flater_.lblSplitterRight->setGeometry(kBredde - std::max(0, utvalg) - 5, kToppKant, 5, hoyde);
        paneler_->HoyreSplitterLagtUt(flater_.lblSplitterRight->x());
    }

    // The button pressed on the strip 2 pixels in, the pointer taken dx to the right in the
    // steps given, the button let go. Each event carries the pointer's place on the strip as
    // it stands then, for the strip follows the pointer while it is dragged.
    static void Dra(QWidget* strip, Qt::MouseButton knapp, const QList<int>& steg)
    {
        const QPointF start = strip->mapToGlobal(QPointF(2, 3));
        const auto send = [strip](QEvent::Type type, QPointF globalt, Qt::MouseButton b,
                                  Qt::MouseButtons holdt) {
            QMouseEvent e(type, strip->mapFromGlobal(globalt), globalt, b, holdt, Qt::NoModifier);
            QApplication::sendEvent(strip, &e);
        };
        send(QEvent::MouseButtonPress, start, knapp, knapp);
        for (int dx : steg)
            send(QEvent::MouseMove, start + QPointF(dx, 0), Qt::NoButton, knapp);
        send(QEvent::MouseButtonRelease, start + QPointF(steg.isEmpty() ? 0 : steg.last(), 0), knapp,
             Qt::NoButton);
    }

    testing_support::QuietOffscreenNotices stille_;
    brisna_test::FalskHovedvindu hoved_;
    Eier eier_;
    QWidget vindu_;
    brisna::Oversiktflater flater_;
    brisna::OversiktMappetre* tre_ = nullptr;
    brisna::OversiktUtvalg* utvalg_ = nullptr;
    std::unique_ptr<Oversiktpaneler> paneler_;
    Splitterfilter filter_{[this](QObject* objekt, QEvent* hendelse) {
        return paneler_ && paneler_->SplitterHendelse(objekt, hendelse);
    }};
    QStringList hendelser_;
};

// A first start: the tree 150 wide, the right strip 200 pixels from the right edge (800), the
// thumbnails 150 wide. A strip follows the left button within its limits; the window lays
// its areas out at each step and the thumbnails take the new width at the release.
TEST_F(OversiktpanelerTest, AStripDraggedWithTheLeftButtonWidensItsPaneWithinItsLimits)
{
    const struct {
        const char* navn;
        bool venstre;
        bool utvalgVises;
        QList<int> steg;
        int treBredde;
        int utvalgBredde;
    } tilfeller[] = {
        {"left strip 40 to the right", true, true, {15, 40}, 190, 195},
        {"left strip to the tree's least width", true, true, {-60, -1000}, 50, 195},
        {"left strip stops a thumbnail left of the right strip", true, true, {300, 1000}, 800 - kMini, 195},
        {"left strip without the right pane stops a thumbnail from the edge",
         true,
         false,
         {2000},
         kBredde - kMini,
         -5},
        {"right strip 100 to the left", false, true, {-30, -100}, 150, 295},
        {"right strip stops 50 from the window's right edge", false, true, {100, 1000}, 150, 45},
        {"right strip stops a thumbnail right of the left strip",
         false,
         true,
         {-1000},
         150,
         kBredde - (150 + kMini) - 5},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        NyePaneler();
        ApneMedBeggePaneler();
        if (!t.utvalgVises) {
            paneler_->VisUtvalgpanel(false);
            hendelser_.clear();
        }
        QLabel* strip = t.venstre ? flater_.lblSplitterLeft : flater_.lblSplitterRight;
        Dra(strip, Qt::LeftButton, t.steg);
        EXPECT_EQ(paneler_->TreBredde(), t.treBredde);
        EXPECT_EQ(paneler_->UtvalgBredde(), t.utvalgBredde);
        EXPECT_EQ(strip->x(), t.venstre ? t.treBredde : kBredde - t.utvalgBredde - 5);
        QStringList ventet(t.steg.size(), QStringLiteral("Form_Resize"));
        ventet << QStringLiteral("Juster(0)");
        EXPECT_EQ(hendelser_, ventet);
    }
}

// Only the left button drags, and only the strips: a right-button drag on a strip, a pointer
// passing over it and a left-button drag over the grid move no pane and ask for nothing.
TEST_F(OversiktpanelerTest, NoOtherButtonOrWidgetMovesASplitter)
{
    ApneMedBeggePaneler();
    Dra(flater_.lblSplitterLeft, Qt::RightButton, {60});
    Dra(flater_.lblSplitterRight, Qt::RightButton, {-60});
    QMouseEvent sveve(QEvent::MouseMove, QPointF(80, 3), flater_.lblSplitterLeft->mapToGlobal(QPointF(80, 3)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(flater_.lblSplitterLeft, &sveve);
    Dra(flater_.picBoksUt, Qt::LeftButton, {-90});
    EXPECT_EQ(paneler_->TreBredde(), 150);
    EXPECT_EQ(paneler_->UtvalgBredde(), 195);
    EXPECT_TRUE(hendelser_.isEmpty()) << hendelser_.join(u' ').toStdString();
}

// A pane shown takes a column from the thumbnails, a pane hidden gives one back and counts as
// negative width; a hidden pane comes back at the width it had.
TEST_F(OversiktpanelerTest, ShowingOrHidingAPaneAsksForOneColumnFewerOrMore)
{
    paneler_->LesInnstillinger();
    const struct {
        const char* navn;
        std::function<void(bool)> vis;
        std::function<int()> bredde;
        QWidget* panel;
        QLabel* strip;
        int synligBredde;
    } paneler[] = {
        {"tree", [this](bool b) { paneler_->VisTrepanel(b); }, [this] { return paneler_->TreBredde(); }, tre_,
         flater_.lblSplitterLeft, 150},
        {"image lists", [this](bool b) { paneler_->VisUtvalgpanel(b); },
         [this] { return paneler_->UtvalgBredde(); }, utvalg_, flater_.lblSplitterRight, 195},
    };
    for (const auto& p : paneler) {
        SCOPED_TRACE(p.navn);
        EXPECT_LT(p.bredde(), 0) << "hidden before it is shown";
        for (int gang = 0; gang < 2; ++gang) {
            hendelser_.clear();
            p.vis(true);
            EXPECT_EQ(hendelser_, QStringList{QStringLiteral("Juster(-1)")});
            EXPECT_EQ(p.bredde(), p.synligBredde);
            EXPECT_TRUE(p.panel->isVisible());
            EXPECT_TRUE(p.strip->isVisible());
            hendelser_.clear();
            p.vis(false);
            EXPECT_EQ(hendelser_, QStringList{QStringLiteral("Juster(1)")});
            EXPECT_LT(p.bredde(), 0);
            EXPECT_FALSE(p.panel->isVisible());
            EXPECT_FALSE(p.strip->isVisible());
        }
    }
}

// While the image lists are hidden the window lays the right strip out at its edge: that is no
// place of the splitter's, and the pane shows again at the width it had.
TEST_F(OversiktpanelerTest, AHiddenImageListPaneKeepsItsWidthThroughTheLayout)
{
    ApneMedBeggePaneler();
    Dra(flater_.lblSplitterRight, Qt::LeftButton, {-100});
    paneler_->VisUtvalgpanel(false);
    ASSERT_EQ(flater_.lblSplitterRight->x(), kBredde - 5);
    paneler_->VisUtvalgpanel(true);
    EXPECT_EQ(paneler_->UtvalgBredde(), 295);
    paneler_->LagreInnstillinger();
    EXPECT_EQ(brisna::LesTall(brisna::innstilling::OversiktSplitterRight), 700);
}

// What one overview leaves at its close, the next one opens with.
TEST_F(OversiktpanelerTest, TheSplittersStoredAtCloseComeBackInTheNextOverview)
{
    ApneMedBeggePaneler();
    Dra(flater_.lblSplitterLeft, Qt::LeftButton, {40});
    Dra(flater_.lblSplitterRight, Qt::LeftButton, {-100});
    utvalg_->setSplitterMid(120);
    paneler_->LagreInnstillinger();

    NyePaneler();
    paneler_->LesInnstillinger();
    EXPECT_EQ(tre_->width(), 190);
    EXPECT_EQ(utvalg_->width(), 295);
    EXPECT_EQ(utvalg_->SplitterMid(), 120);
    paneler_->VisTrepanel(true);
    paneler_->VisUtvalgpanel(true);
    EXPECT_EQ(paneler_->TreBredde(), 190);
    EXPECT_EQ(paneler_->UtvalgBredde(), 295);
}

// What is read: the first start's places, and stored places kept to the panes' least sizes.
TEST_F(OversiktpanelerTest, TheSplittersReadKeepThePanesInsideTheirLeastSizes)
{
    const struct {
        const char* navn;
        const char* venstre;
        const char* hoyre;
        const char* midt;
        int tre;
        int utvalg;
        int utvalgMidt;
    } tilfeller[] = {
        {"first start", nullptr, nullptr, nullptr, 150, 195, 80},
        {"stored places", "300", "600", "200", 300, 395, 200},
        {"places past the least sizes", "10", "990", "5", 50, 50, 17},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        for (const auto& [innstilling, verdi] :
             {std::pair{brisna::innstilling::OversiktSplitterLeft, t.venstre},
              std::pair{brisna::innstilling::OversiktSplitterRight, t.hoyre},
              std::pair{brisna::innstilling::OversiktSplitterMid, t.midt}}) {
            if (verdi == nullptr)
                brisna::Slett(innstilling);
            else
                brisna::Lagre(innstilling, QString::fromLatin1(verdi));
        }
        NyePaneler();
        paneler_->LesInnstillinger();
        EXPECT_EQ(tre_->width(), t.tre);
        EXPECT_EQ(utvalg_->width(), t.utvalg);
        EXPECT_EQ(utvalg_->SplitterMid(), t.utvalgMidt);
        paneler_->VisTrepanel(true);
        paneler_->VisUtvalgpanel(true);
        EXPECT_EQ(paneler_->TreBredde(), t.tre);
        EXPECT_EQ(paneler_->UtvalgBredde(), t.utvalg);
    }
}

} // namespace

namespace {

// The heads of both panes at the widths a first overview gives them: each caption whole, and
// none of the heads' buttons over it.
TEST_F(OversiktpanelerTest, ThePaneHeadsShowTheirCaptionsClearOfTheirButtons)
{
    ApneMedBeggePaneler();
    tre_->resize(tre_->width(), 400);
    utvalg_->resize(utvalg_->width(), 400);
    testing_support::SettleLayout();
    ASSERT_EQ(tre_->width(), 150);
    QList<testing_support::LayoutFault> feil;
    for (const testing_support::LayoutFault& f :
         testing_support::ControlsOutsideTheirParents(vindu_, {}, testing_support::LayoutRules::Everything))
        if (f.control.contains(QStringLiteral("shbTopp")))
            feil << f;
    EXPECT_TRUE(feil.isEmpty()) << testing_support::Describe(feil).toStdString();
}

} // namespace
