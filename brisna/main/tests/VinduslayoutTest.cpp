#include "brisna/main/FyllVinduer.h"
#include "brisna/main/tests/Filkommandostart.h"

#include "platform/testing/ImageFixtures.h"
#include "platform/testing/LayoutCheck.h"
#include "platform/testing/MediaFixtures.h"
#include "platform/testing/OffscreenNotices.h"

#include <QDialog>
#include <QPointer>

namespace {

using brisna::Tilstand;
using brisna::Vindusapner;
using testing_support::Describe;
using testing_support::LayoutFault;
using testing_support::LayoutFaultsAtDefaultAndMinimumSize;

class VinduslayoutTest : public brisna_test::Filkommandostart {
protected:
    void SetUp() override
    {
        Filkommandostart::SetUp();
        QImage bilde = image_fixtures::Quarters(64, 48);
        filejob_tests::Tree filer;
        for (const char* navn : {"a.jpg", "b.png"}) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            bilde.save(&buffer, QByteArray(navn).endsWith("jpg") ? "JPG" : "PNG");
            filer.insert(QString::fromLatin1(navn), bytes);
        }
        filer.insert(QStringLiteral("c.txt"), QByteArray("tekst"));
        StartI(QStringLiteral("bilder"), filer);
        brisna::FyllVinduer();
        bilder_ = {mappe_ + QStringLiteral("/a.jpg"), mappe_ + QStringLiteral("/b.png")};
        Merk({bilder_[0]});
        brisna::BrisnaTilstand& t = Tilstand();
        t.AktivFil = bilder_[0];
        t.Filbuffer = bilder_;
        t.KonverterFiler = bilder_;
        t.KopierFiler = bilder_;
        t.Vedlegg = bilder_;
        t.SlettNavn = bilder_[0];
        t.FullskjermFil = bilder_[0];
    }

    // Opens the window through its opener and checks it while it is open; a modal window is
    // checked inside its run, a modeless one after the opener returns. The window is closed
    // again through the opener.
    QList<LayoutFault> Kontroller(const Vindusapner& apner, bool modal)
    {
        QList<LayoutFault> feil;
        platform::ScopedDialogAnswerer svar;
        if (modal)
            svar->answerExec([&feil](QDialog& dialog) {
                feil = LayoutFaultsAtDefaultAndMinimumSize(dialog);
                dialog.done(QDialog::Rejected);
            });
        apner.apne(vindu_->Hovedvindu());
        if (!modal) {
            QWidget* vindu = apner.vindu();
            EXPECT_NE(vindu, nullptr);
            if (vindu != nullptr)
                feil = LayoutFaultsAtDefaultAndMinimumSize(*vindu);
            apner.LukkOmApen();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(svar->remaining(), 0) << "the window ran modally: " << modal;
        return feil;
    }

    QStringList bilder_;
    testing_support::QuietOffscreenNotices stille_;
};

TEST_F(VinduslayoutTest, TheMainWindowsControlsLieInsideItAtTheDefaultAndTheMinimumSize)
{
    const auto feil = LayoutFaultsAtDefaultAndMinimumSize(*vindu_);
    EXPECT_TRUE(feil.isEmpty()) << Describe(feil).toStdString();
}

TEST_F(VinduslayoutTest, EveryWindowTheOpenersOpenHasItsControlsInsideIt)
{
    brisna::BrisnaVinduer& v = brisna::Vinduer();
    const struct {
        const char* navn;
        const Vindusapner& apner;
        bool modal;
    } vinduer[] = {
        {"Forhandsvisning", v.Forhandsvisning, false},
        {"Lysbildevisning", v.Lysbildevisning, false},
        {"Bildeoversikt", v.Bildeoversikt, false},
        {"Konverter", v.Konverter, true},
        {"Sammenligning", v.Sammenligning, false},
        {"Ikonviser", v.Ikonviser, false},
        {"KopierFlytt", v.KopierFlytt, false},
        {"Slett", v.Slett, true},
        {"Egenskaper", v.Egenskaper, false},
        {"Masseomdoping", v.Masseomdoping, true},
        {"Zip", v.Zip, true},
        {"Mail", v.Mail, true},
        {"Utvalgsliste", v.Utvalgsliste, false},
        {"UtvalgLagre", v.UtvalgLagre, true},
        {"Hjelp", v.Hjelp, false},
        {"Mediaspiller", v.Mediaspiller, false},
        {"Utskriftsvalg", v.Utskriftsvalg, true},
        {"Diskoversikt", v.Diskoversikt, true},
        {"Systeminformasjon", v.Systeminformasjon, true},
        {"Tilpass", v.Tilpass, true},
        {"Om", v.Om, true},
        {"Katalog", v.Katalog, true},
    };
    for (const auto& vindu : vinduer) {
        SCOPED_TRACE(vindu.navn);
        const auto feil = Kontroller(vindu.apner, vindu.modal);
        EXPECT_TRUE(feil.isEmpty()) << Describe(feil).toStdString();
    }
}

// The single-image full-screen view fills the screen and has no size of its own to shrink to.
TEST_F(VinduslayoutTest, TheFullScreenViewHasItsControlsInsideIt)
{
    const Vindusapner& apner = brisna::Vinduer().Fullskjerm;
    apner.apne(vindu_->Hovedvindu());
    QWidget* vindu = apner.vindu();
    ASSERT_NE(vindu, nullptr);
    testing_support::SettleLayout();
    const auto feil = testing_support::ControlsOutsideTheirParents(*vindu);
    EXPECT_TRUE(feil.isEmpty()) << Describe(feil).toStdString();
    apner.LukkOmApen();
}

} // namespace
