#include "brisna/dialogs/frmEgenskaper.h"
#include "brisna/dialogs/frmEndre.h"
#include "brisna/dialogs/frmHjelp.h"
#include "brisna/dialogs/frmKopi.h"
#include "brisna/dialogs/frmMail.h"
#include "brisna/dialogs/frmSlett.h"
#include "brisna/dialogs/frmUtvalg.h"
#include "brisna/dialogs/frmUtvalgLagre.h"
#include "brisna/dialogs/frmZip.h"
#include "brisna/image/frmCompare.h"
#include "brisna/image/frmHelskjerm.h"
#include "brisna/image/frmKonverter.h"
#include "brisna/image/frmSkjermSpar.h"
#include "brisna/image/frmVis.h"
#include "brisna/main/frmKatalog.h"
#include "brisna/main/frmOm.h"
#include "brisna/main/frmStasjon.h"
#include "brisna/main/frmSystem.h"
#include "brisna/main/frmTilpass.h"
#include "brisna/main/tests/Filkommandostart.h"
#include "brisna/media/frmFilm.h"
#include "brisna/overview/frmGrafikkUtskrift.h"
#include "brisna/overview/frmOversikt.h"
#include "brisna/overview/frmVisIkoner.h"

#include "platform/testing/OffscreenNotices.h"

#include <QDialog>

namespace {

using brisna::BrisnaVinduer;
using brisna::Vindusapner;

template <class Vindu> bool Er(const QWidget* vindu)
{
    return dynamic_cast<const Vindu*>(vindu) != nullptr;
}

// Brisna as the program starts it, over a folder of two pictures and a text, with every
// hand-over value a window reads on opening pointing at those files.
class FyllVinduerTest : public brisna_test::Filkommandostart {
protected:
    void SetUp() override
    {
        Filkommandostart::SetUp();
        StartIBilder(Navn("tekst \xe5.txt"));
    }

    // The window the opener opens: a modal one as the dialog service runs it (then cancelled),
    // a modeless one as the opener hands it back (then closed through the opener).
    QString Apne(const Vindusapner& apner, bool modal, bool (*erRiktig)(const QWidget*))
    {
        platform::ScopedDialogAnswerer svar;
        QString klasse;
        bool riktig = false;
        if (modal)
            svar->answerExec([&](QDialog& dialog) {
                klasse = QString::fromLatin1(dialog.metaObject()->className());
                riktig = erRiktig(&dialog);
                dialog.done(QDialog::Rejected);
            });
        apner.apne(vindu_->Hovedvindu());
        if (!modal) {
            const QWidget* vindu = apner.vindu();
            if (vindu != nullptr) {
                klasse = QString::fromLatin1(vindu->metaObject()->className());
                riktig = erRiktig(vindu);
            }
            apner.LukkOmApen();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(svar->remaining(), 0) << "the window ran modally: " << modal;
        return riktig ? QStringLiteral("riktig") : QStringLiteral("feil vindu: ") + klasse;
    }

    testing_support::QuietOffscreenNotices stille_;
};

TEST_F(FyllVinduerTest, EveryOpenerOfTheProgramOpensItsOwnWindow)
{
    const struct {
        const char* navn;
        Vindusapner BrisnaVinduer::*apner;
        bool modal;
        bool (*erRiktig)(const QWidget*);
    } apnere[] = {
        {"Forhandsvisning", &BrisnaVinduer::Forhandsvisning, false, Er<brisna::frmVis>},
        {"Lysbildevisning", &BrisnaVinduer::Lysbildevisning, false, Er<brisna::frmHelskjerm>},
        {"Fullskjerm", &BrisnaVinduer::Fullskjerm, false, Er<brisna::frmSkjermSpar>},
        {"Bildeoversikt", &BrisnaVinduer::Bildeoversikt, false, Er<brisna::frmOversikt>},
        {"Konverter", &BrisnaVinduer::Konverter, true, Er<brisna::frmKonverter>},
        {"Sammenligning", &BrisnaVinduer::Sammenligning, false, Er<brisna::frmCompare>},
        {"Ikonviser", &BrisnaVinduer::Ikonviser, false, Er<brisna::frmVisIkoner>},
        {"KopierFlytt", &BrisnaVinduer::KopierFlytt, false, Er<brisna::frmKopi>},
        {"Slett", &BrisnaVinduer::Slett, true, Er<brisna::frmSlett>},
        {"Egenskaper", &BrisnaVinduer::Egenskaper, false, Er<brisna::frmEgenskaper>},
        {"Masseomdoping", &BrisnaVinduer::Masseomdoping, true, Er<brisna::frmEndre>},
        {"Zip", &BrisnaVinduer::Zip, true, Er<brisna::frmZip>},
        {"Mail", &BrisnaVinduer::Mail, true, Er<brisna::frmMail>},
        {"Utvalgsliste", &BrisnaVinduer::Utvalgsliste, false, Er<brisna::frmUtvalg>},
        {"UtvalgLagre", &BrisnaVinduer::UtvalgLagre, true, Er<brisna::frmUtvalgLagre>},
        {"Hjelp", &BrisnaVinduer::Hjelp, false, Er<brisna::frmHjelp>},
        {"Mediaspiller", &BrisnaVinduer::Mediaspiller, false, Er<brisna::frmFilm>},
        {"Utskriftsvalg", &BrisnaVinduer::Utskriftsvalg, true, Er<brisna::frmGrafikkUtskrift>},
        {"Diskoversikt", &BrisnaVinduer::Diskoversikt, true, Er<brisna::frmStasjon>},
        {"Systeminformasjon", &BrisnaVinduer::Systeminformasjon, true, Er<brisna::frmSystem>},
        {"Tilpass", &BrisnaVinduer::Tilpass, true, Er<brisna::frmTilpass>},
        {"Om", &BrisnaVinduer::Om, true, Er<brisna::frmOm>},
        {"Katalog", &BrisnaVinduer::Katalog, true, Er<brisna::frmKatalog>},
    };
    EXPECT_EQ(sizeof(BrisnaVinduer), std::size(apnere) * sizeof(Vindusapner))
        << "every opener is in the table";
    for (const auto& k : apnere) {
        SCOPED_TRACE(k.navn);
        const Vindusapner& apner = brisna::Vinduer().*k.apner;
        ASSERT_TRUE(apner.apne) << "the opener is filled";
        EXPECT_EQ(Apne(apner, k.modal, k.erRiktig), QStringLiteral("riktig"));
    }
}

} // namespace
