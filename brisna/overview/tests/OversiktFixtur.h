#pragma once

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/overview/Oversiktkobling.h"
#include "brisna/overview/frmOversikt.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QPointer>
#include <QSignalSpy>
#include <functional>

// The overview's test fixture: a temporary home with a thumbnail cache, generated pictures,
// and windows opened over them as the main window opens them.
namespace oversikt_test {

using brisna::frmOversikt;

// A main window that keeps what the overview tells it: the tabs it opens (into a real file
// list) and the switching of its self-updating lists.
struct Hovedvindu : brisna_test::FalskHovedvindu {
    QList<int> faner;
    QList<bool> autoOppdatering;
    zqFileList liste;

    void FaneNy(int iType, const QString&, bool, bool) override { faner << iType; }
    zqFileList* AktivListe() override { return &liste; }
    void AutoOppdatering(bool bPa) override { autoOppdatering << bPa; }
    void VisHjelp(const QString& sHjelpefil) override { hjelp << sHjelpefil; }
    QStringList hjelp;
};

// The state every overview test starts from: the first colour theme, a clean shared state, and
// the thumbnail cache and the data folder where the test says.
inline void OversiktStart(const QString& sCache, const QString& sData)
{
    brisna::TilstandNullstill();
    brisna::FargeTemaSett(0);
    brisna::Tilstand().MinibildeMappe = sCache;
    brisna::Tilstand().DataMappe = sData;
    platform::MakeFolderPath(sData);
}

// Opens an overview over the files as the main window's command does, and waits for its first
// page; the window takes its own slot in the register.
inline frmOversikt* ApneOversikt(brisna::iHovedvindu& hoved, const QStringList& filer)
{
    brisna::BrisnaTilstand& t = brisna::Tilstand();
    t.Filbuffer = filer;
    auto* vindu = new frmOversikt(hoved, nullptr);
    vindu->setAttribute(Qt::WA_DeleteOnClose);
    QSignalSpy lest(vindu, &frmOversikt::LestFerdig);
    vindu->show();
    EXPECT_TRUE(lest.wait(20000));
    return vindu;
}

class OversiktFixtur : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        OversiktStart(Rot(), path(QStringLiteral("data")));
    }

    void TearDown() override
    {
        for (const QPointer<frmOversikt>& vindu : std::as_const(vinduer_))
            delete vindu.data();
        brisna::Vinduer().Konverter = {};
        brisna::FargeTemaPalettTom();
        TempHome::TearDown();
    }

    QString Rot() const { return path(QStringLiteral("cache/")); }

    // Small pictures of their own names, in a folder of the test.
    QStringList Bilder(int antall, const char* endelse = "png")
    {
        QStringList filer;
        for (int i = 0; i < antall; ++i)
            filer << writeFile(
                QStringLiteral("bilder/bilde%1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(endelse),
                image_fixtures::Encoded(image_fixtures::Quarters(40, 30), endelse));
        return filer;
    }

    frmOversikt& Apne(const QStringList& filer)
    {
        frmOversikt* vindu = ApneOversikt(hoved_, filer);
        vinduer_ << vindu;
        return *vindu;
    }

    // Runs the command with the action queued for the first time the read lets the event loop
    // run.
    static void UnderLesing(frmOversikt& vindu, const QString& kommando,
                            const std::function<void()>& handling)
    {
        QMetaObject::invokeMethod(&vindu, handling, Qt::QueuedConnection);
        vindu.Knapp(kommando);
    }

    static bool Pa(frmOversikt& vindu, int knapp) { return vindu.Verktoyknapp(knapp)->isEnabled(); }

    testing_support::QuietOffscreenNotices stille_;
    platform::ScopedDialogAnswerer svar_;
    Hovedvindu hoved_;
    QList<QPointer<frmOversikt>> vinduer_;
};

} // namespace oversikt_test
