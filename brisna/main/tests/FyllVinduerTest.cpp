/*
 * Checks that each opener in the global Vinduer() opens the window class meant for it once the
 * program has started. A table pairs every opener with its expected class and with whether it runs
 * modally, and Apne opens, inspects and closes one window at a time. Modal windows are caught by
 * an answer queued beforehand, modeless ones are fetched from the opener afterwards. The sizes in
 * the table are summed against the whole struct, so an opener can't be left out unnoticed.
 */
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
#include "brisna/main/tests/Vindusapning.h"
#include "brisna/media/frmFilm.h"
#include "brisna/overview/frmGrafikkUtskrift.h"
#include "brisna/overview/frmOversikt.h"
#include "brisna/overview/frmVisIkoner.h"

#include "platform/testing/OffscreenNotices.h"

#include <QDialog>

namespace {

using brisna::BrisnaVinduer;
using brisna::Vinduer;
using brisna_test::Av;
using brisna_test::Vindusapning;

// Accepts the class itself and classes derived from it, and gives false for null. Each instance
// has the same signature, so the table can hold it as a plain function pointer.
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
        // The pictures must be in place before the test builds its table, which takes bilder_[0]
        // for some of the orders.
        bilder_ = StartIBilder(Navn("tekst \xe5.txt"));
    }

    // The window the opener opens: a modal one as the dialog service runs it (then cancelled),
    // a modeless one as the opener hands it back (then closed through the opener).
    QString Apne(const Vindusapning& apner, bool modal, bool (*erRiktig)(const QWidget*))
    {
        // A new answerer for each window, so the count of unused answers below belongs to this
        // window alone.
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
            const QWidget* vindu = apner.lukker->vindu();
            if (vindu != nullptr) {
                klasse = QString::fromLatin1(vindu->metaObject()->className());
                riktig = erRiktig(vindu);
            }
            // Some openers also have a typed handle; it must give the same window as the general
            // one.
            if (apner.handtak) {
                EXPECT_EQ(apner.handtak(), vindu) << "the typed handle is filled and gives the open window";
            }
            apner.lukker->LukkOmApen();
            // A window closed with a delayed delete is removed now, so it is gone before the next
            // opener runs.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // If a window listed as modal opened without running modally, its queued answer would
        // still be there and the count would be 1.
        EXPECT_EQ(svar->remaining(), 0) << "the window ran modally: " << modal;
        // A text and not a bool, so a failure names the class that came instead. The name is empty
        // when no window came at all.
        return riktig ? QStringLiteral("riktig") : QStringLiteral("feil vindu: ") + klasse;
    }

    QStringList bilder_;
    testing_support::QuietOffscreenNotices stille_;
};

TEST_F(FyllVinduerTest, EveryOpenerOfTheProgramOpensItsOwnWindow)
{
    const BrisnaVinduer& v = Vinduer();
    const struct {
        const char* navn;
        // Av binds the order an opener takes, such as the picture to show, so every row can be
        // opened with the main window as the one argument.
        Vindusapning apner;
        bool modal;
        bool (*erRiktig)(const QWidget*);
    } apnere[] = {
        {"Forhandsvisning", Av(v.Forhandsvisning), false, Er<brisna::frmVis>},
        {"Lysbildevisning", Av(v.Lysbildevisning), false, Er<brisna::frmHelskjerm>},
        {"Fullskjerm", Av(v.Fullskjerm, brisna::FullskjermBestilling{bilder_[0]}), false,
         Er<brisna::frmSkjermSpar>},
        {"Bildeoversikt", Av(v.Bildeoversikt), false, Er<brisna::frmOversikt>},
        {"Konverter", Av(v.Konverter), true, Er<brisna::frmKonverter>},
        {"Sammenligning", Av(v.Sammenligning), false, Er<brisna::frmCompare>},
        {"Ikonviser", Av(v.Ikonviser), false, Er<brisna::frmVisIkoner>},
        {"KopierFlytt", Av(v.KopierFlytt, brisna::KopiBestilling{bilder_}), false, Er<brisna::frmKopi>},
        {"Slett", Av(v.Slett, brisna::SlettForesporsel{bilder_[0], 1}), true, Er<brisna::frmSlett>},
        {"Egenskaper", Av(v.Egenskaper), false, Er<brisna::frmEgenskaper>},
        {"Masseomdoping", Av(v.Masseomdoping), true, Er<brisna::frmEndre>},
        {"Zip", Av(v.Zip, brisna::ZipBestilling{}), true, Er<brisna::frmZip>},
        {"Mail", Av(v.Mail), true, Er<brisna::frmMail>},
        {"Utvalgsliste", Av(v.Utvalgsliste), false, Er<brisna::frmUtvalg>},
        {"UtvalgLagre", Av(v.UtvalgLagre), true, Er<brisna::frmUtvalgLagre>},
        {"Hjelp", Av(v.Hjelp, brisna::HjelpBestilling{}), false, Er<brisna::frmHjelp>},
        {"Mediaspiller", Av(v.Mediaspiller), false, Er<brisna::frmFilm>},
        {"Utskriftsvalg", Av(v.Utskriftsvalg), true, Er<brisna::frmGrafikkUtskrift>},
        {"Diskoversikt", Av(v.Diskoversikt), true, Er<brisna::frmStasjon>},
        {"Systeminformasjon", Av(v.Systeminformasjon), true, Er<brisna::frmSystem>},
        {"Tilpass", Av(v.Tilpass), true, Er<brisna::frmTilpass>},
        {"Om", Av(v.Om), true, Er<brisna::frmOm>},
        {"Katalog", Av(v.Katalog), true, Er<brisna::frmKatalog>},
    };
    // A new opener in BrisnaVinduer without a row here makes the struct larger than the sum and
    // fails the test. This holds as long as the struct has nothing but openers and no padding
    // between them.
    std::size_t storrelse = 0;
    for (const auto& k : apnere)
        storrelse += k.apner.storrelse;
    EXPECT_EQ(sizeof(BrisnaVinduer), storrelse) << "every opener is in the table";
    for (const auto& k : apnere) {
        SCOPED_TRACE(k.navn);
        // Stops the whole test, because an empty function must not be called in the next line.
        ASSERT_TRUE(k.apner.apne) << "the opener is filled";
        EXPECT_EQ(Apne(k.apner, k.modal, k.erRiktig), QStringLiteral("riktig"));
    }
}

} // namespace
