#include "brisna/main/Forhandsvisningsdokk.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/main/Hovedmenyer.h"

#include "controls/zqTButton.h"
#include "platform/text/Format.h"

#include <QAction>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using brisna::Tilstand;

// The docking under a window of its own that is no main window, with a plain widget as the
// preview: what the docking asks of its window is written down.
class ForhandsvisningsdokkTest : public ::testing::Test {
protected:
    struct Vindu : brisna_test::FalskHovedvindu, brisna::iHovedmenyer, brisna::Forhandsvisningsdokk::iVert {
        QWidget* Eier() override { return &eier; }
        void KnappeStyring() override { hendelser << "knapper"; }
        void RedigerMenyStyring() override { hendelser << "rediger"; }
        QAction* Meny(const char* navn) const override
        {
            return eier.findChild<QAction*>(QString::fromUtf8(navn));
        }
        void Koble(QAction* punkt, const std::function<void()>& kommando) override
        {
            punkt->setProperty("Tilkoblet", true);
            QObject::connect(punkt, &QAction::triggered, &eier, kommando);
        }
        QMenu* PopupMeny(const QString&) const override { return nullptr; }
        void VisPopupMeny(const brisna::PopupMenyInfo&) override {}

        QWidget eier;
        QStringList hendelser;
    };

    void SetUp() override
    {
        brisna::TilstandNullstill();
        auto& apner = brisna::Vinduer().Forhandsvisning;
        apner.apne = [this](brisna::iHovedvindu&) {
            if (!visning_)
                visning_ = std::make_unique<QWidget>();
        };
        apner.vindu = [this] { return visning_.get(); };
        apner.lukk = [this] { visning_.reset(); };
        vindu_.eier.setGeometry(200, 100, 900, 600);
        knapp_ = new zqTButton(&vindu_.eier);
        knapp_->setMode(zqTButton::ModeToggle);
        dokk_ = std::make_unique<brisna::Forhandsvisningsdokk>(vindu_, vindu_, vindu_, knapp_);
    }

    void TearDown() override
    {
        dokk_.reset();
        visning_.reset();
        brisna::Vinduer() = brisna::BrisnaVinduer();
        brisna::TilstandNullstill();
    }

    QAction* Punkt() const { return vindu_.Meny("mnuVisVisning"); }
    bool Apen() const { return visning_ != nullptr && Tilstand().VisningApen == 1; }

    Vindu vindu_;
    zqTButton* knapp_ = nullptr;
    std::unique_ptr<QWidget> visning_;
    std::unique_ptr<brisna::Forhandsvisningsdokk> dokk_;
};

TEST_F(ForhandsvisningsdokkTest, TheButtonTheViewItemAndThePreviewsOwnClosingKeepOneState)
{
    ASSERT_NE(Punkt(), nullptr);
    EXPECT_EQ(Punkt()->shortcut(), QKeySequence(Qt::Key_F4));

    knapp_->setValue(true);
    EXPECT_TRUE(Apen());
    EXPECT_TRUE(Punkt()->isChecked());
    EXPECT_EQ(vindu_.hendelser, QStringList({"knapper", "rediger"}));

    // The item turns the button over and the preview follows the button.
    Punkt()->trigger();
    EXPECT_FALSE(Apen());
    EXPECT_FALSE(knapp_->Value());
    EXPECT_FALSE(Punkt()->isChecked());
    Punkt()->trigger();
    EXPECT_TRUE(Apen());
    EXPECT_TRUE(knapp_->Value());
    EXPECT_TRUE(Punkt()->isChecked());

    // The preview closed itself: the button comes up and the commands follow once more.
    vindu_.hendelser.clear();
    dokk_->VisningLukket();
    EXPECT_FALSE(Apen());
    EXPECT_FALSE(knapp_->Value());
    EXPECT_FALSE(Punkt()->isChecked());
    EXPECT_EQ(vindu_.hendelser, QStringList({"knapper", "rediger"}));
}

TEST_F(ForhandsvisningsdokkTest, APinnedPreviewKeepsToTheOwnersRightEdgeAndAFreeOneToItsOffset)
{
    const struct {
        bool feste;
        int avstandX;
        int avstandY;
    } tilfeller[] = {{true, 0, 0}, {false, 1500, 450}, {false, -300, 0}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(testing::Message() << t.feste << ' ' << t.avstandX << ' ' << t.avstandY);
        Tilstand().VisningFeste = t.feste;
        Tilstand().VisningAvstandX = t.avstandX;
        Tilstand().VisningAvstandY = t.avstandY;
        const auto ventet = [&] {
            const QWidget& e = vindu_.eier;
            return t.feste ? QPoint(e.x() + e.width() - platform::TwipsToPixels(6700), e.y())
                           : e.pos() + QPoint(platform::TwipsToPixels(t.avstandX),
                                              platform::TwipsToPixels(t.avstandY));
        };
        knapp_->setValue(true);
        ASSERT_TRUE(Apen());
        EXPECT_EQ(visning_->pos(), ventet());
        vindu_.eier.move(vindu_.eier.pos() + QPoint(40, 25));
        dokk_->FolgForhandsvisning();
        EXPECT_EQ(visning_->pos(), ventet());
        knapp_->setValue(false);
        ASSERT_FALSE(Apen());
    }
    // A closed preview is not followed, nor opened by the window's moves.
    dokk_->FolgForhandsvisning();
    EXPECT_EQ(visning_, nullptr);
}

} // namespace
