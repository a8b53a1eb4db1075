/*
 * Runs the overview's commands and keeps track of which list it shows. A tool command comes in
 * through Knapp, goes first to the contact sheets and, if they decline it, to Verktoykommando,
 * which asks vert_ for the work. Commands that show another list reset the reader's page, empty
 * the cells, and then have vert_ read the list held in bilder_. visMerkede_ tells whether the
 * marks alone are on show. Files reach the converter through the shared Tilstand().KonverterFiler,
 * while a selection tab is given the marks directly.
 */
#include "brisna/overview/Oversiktkommandoer.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Utvalgsfane.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/overview/Oversiktbilder.h"
#include "brisna/overview/Oversiktflater.h"
#include "common/Bildetype.h"
#include "controls/zqProgress.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QMenu>

namespace brisna {

using namespace oversiktverktoy;

namespace {

} // namespace

Oversiktkommandoer::Oversiktkommandoer(iVert& vert, iHovedvindu& hoved, Oversiktbilder& bilder,
                                       const Oversiktflater& flater)
    : vert_(vert), hoved_(hoved), bilder_(bilder), flater_(flater)
{
    connect(flater_.mnuVisMerkede, &QAction::triggered, this, &Oversiktkommandoer::mnuVisMerkede_Click);
    KobleKopierTilUtvalg();
    // LesSnart starts this timer. Starting it again within the 10 ms only restarts the wait, so
    // several calls in a row still give a single read.
    tmrScan_.setSingleShot(true);
    tmrScan_.setInterval(10);
    connect(&tmrScan_, &QTimer::timeout, this, [this] {
        Tilstand().IkkeAvmerk = false;
        LesListe();
        vert_.Scan(bilder_.Liste());
    });
}

void Oversiktkommandoer::Knapp(const QString& sKommando)
{
    try {
        if (!vert_.Kontaktarkkommando(sKommando))
            Verktoykommando(sKommando);
    } catch (const platform::VbError& feil) {
        // Number 340 ends the read through Stopp without logging; other VbError numbers are
        // logged. Exceptions of other types pass out of Knapp.
        if (feil.number() == 340)
            vert_.Stopp();
        else
            FeilRegistrer(Oversiktmodul, QStringLiteral("General_Knapp"), feil);
    }
}

void Oversiktkommandoer::Verktoykommando(const QString& sKommando)
{
    if (sKommando == QStringLiteral("skan")) {
        vert_.NullstillSide();
        vert_.VisMerkedeAntall();
        vert_.TomSiden();
        vert_.Scan(bilder_.Liste());
    } else if (sKommando == QStringLiteral("forste")) {
        vert_.NullstillSide();
        flater_.zqbTopp[Forste]->setEnabled(false);
        vert_.TomSiden();
        vert_.Scan(bilder_.Liste());
    } else if (sKommando == QStringLiteral("neste")) {
        vert_.NesteSide();
        flater_.Knapper({Forste, Neste}, false);
        vert_.TomSiden();
        // The next page must come from the same list as the page on show, marks or all, or the
        // page position would count in the wrong list.
        vert_.Scan(visMerkede_ ? bilder_.Merkede() : bilder_.Liste());
        flater_.zqbTopp[Forste]->setEnabled(true);
    } else if (sKommando == QStringLiteral("lagre")) {
        Lagre();
    } else if (sKommando == QStringLiteral("fjern merking")) {
        vert_.FjernMerking();
    } else if (sKommando == QStringLiteral("compare")) {
        vert_.SammenlignBilder();
    } else if (sKommando == QStringLiteral("roter")) {
        vert_.SettAutoRoter(flater_.zqbTopp[Roter]->Value());
    } else if (sKommando == QStringLiteral("krymp")) {
        vert_.SettKrympBildet(flater_.zqbTopp[KrympKnapp]->Value());
    } else if (sKommando == QStringLiteral("mapper")) {
        vert_.VisTrepanel(flater_.zqbTopp[Mapper]->Value());
    } else if (sKommando == QStringLiteral("utvalg")) {
        vert_.VisUtvalgpanel(flater_.zqbTopp[Utvalg]->Value());
    } else if (sKommando == QStringLiteral("egenskaper")) {
        vert_.Egenskaper();
    } else if (sKommando == QStringLiteral("vis")) {
        vert_.Bildevisning();
    } else if (sKommando == QStringLiteral("hjelp")) {
        hoved_.VisHjelp(QStringLiteral("Bildeoversikt.rtf"));
    }
}

// Replaces the list and empties the page but starts no read itself; a Scan has to follow for
// pictures to show.
void Oversiktkommandoer::NyListeFraFilbuffer()
{
    flater_.zqbTopp[Forste]->setEnabled(false);
    vert_.NullstillSide();
    visMerkede_ = false;
    vert_.TomSiden();
    LesListe();
}

// Every step goes on past a failing one.
void Oversiktkommandoer::LesMappe(const QString& sMappe)
{
    vert_.SettAktivBildefil(sMappe);
    const QString mappe = StiUtenFilnavn(sMappe);
    flater_.zqbTopp[Forste]->setEnabled(false);
    vert_.NullstillSide();
    vert_.SettAktivCelle(0);
    vert_.TomSiden();
    BackSlash();
    bilder_.SettListe(vert_.TreeFyllListe(mappe));
    vert_.Scan(bilder_.Liste());
    flater_.vindu->setWindowTitle(QStringLiteral("Oversikt for mappen ") +
                                  platform::DisplayName(FinnMappenavn(mappe)));
}

void Oversiktkommandoer::LesListe()
{
    QStringList liste;
    flater_.pgr1->hide();
    // Order and duplicates in Filbuffer are kept. Entries that aren't files or have no picture
    // type are dropped, so the list can end up empty.
    for (const QString& sti : std::as_const(Tilstand().Filbuffer)) {
        // A folder named like a picture is no picture.
        if (!platform::IsFilePath(sti))
            continue;
        if (common::ErBildetype(common::FinnBildetype(common::BildeEndelse(sti))))
            liste.append(sti);
    }
    bilder_.SettListe(std::move(liste));
}

void Oversiktkommandoer::VisListe(const QStringList& liste, const QString& sTittel)
{
    flater_.zqbTopp[Forste]->setEnabled(false);
    vert_.NullstillSide();
    vert_.TomSiden();
    bilder_.SettListe(liste);
    if (!sTittel.isEmpty())
        flater_.vindu->setWindowTitle(sTittel);
    vert_.Scan(bilder_.Liste());
}

void Oversiktkommandoer::ScanMerknadSok()
{
    flater_.zqbTopp[Forste]->setEnabled(false);
    vert_.FjernMerking();
    visMerkede_ = false;
    // setChecked doesn't emit triggered, so this doesn't run mnuVisMerkede_Click.
    flater_.mnuVisMerkede->setChecked(false);
    vert_.NullstillSide();
    vert_.TomSiden();
    LesListe();
    vert_.Scan(bilder_.Liste());
    hoved_.FaneFjernAktiv();
}

// Switches between the two views. visMerkede_ changes only after Scan returns, so VisMerkede()
// still gives the earlier view while Scan runs.
void Oversiktkommandoer::mnuVisMerkede_Click()
{
    const bool varMerket = visMerkede_;
    vert_.NullstillSide();
    vert_.VisMerkedeAntall();
    vert_.TomSiden();
    if (varMerket) {
        vert_.Scan(bilder_.Liste());
        visMerkede_ = false;
    } else {
        vert_.Scan(bilder_.Merkede());
        visMerkede_ = true;
    }
    flater_.mnuVisMerkede->setChecked(visMerkede_);
}

bool Oversiktkommandoer::FyllKonverterFiler()
{
    // Needs an active image even when there are marks; without one it returns before the clear, so
    // KonverterFiler keeps its earlier contents.
    const QString aktiv = vert_.AktivBildefil();
    if (aktiv.isEmpty())
        return false;
    BrisnaTilstand& t = Tilstand();
    t.KonverterFiler.clear();
    BackSlash();
    // The comparison is case-sensitive, so it relies on BildeEndelse giving upper-case endings
    // without a dot.
    const auto ustottet = [](const QString& sti) {
        static const QStringList endelser = {QStringLiteral("ICO"), QStringLiteral("DIB"),
                                             QStringLiteral("CUR"), QStringLiteral("RLE")};
        return endelser.contains(common::BildeEndelse(sti));
    };
    // With marks, the active image counts only if it is marked itself. Marks ending in JPG, ICO
    // and BMP leave two files; an ICO alone leaves none and gives false without a message.
    if (bilder_.Merkede().isEmpty()) {
        if (ustottet(aktiv)) {
            platform::MsgBox(QStringLiteral("Ustøttet filtype for JPEG-konvertering."), platform::vbOKOnly,
                             {}, flater_.vindu);
            return false;
        }
        t.KonverterFiler.append(aktiv);
    } else {
        for (const QString& sti : bilder_.Merkede())
            if (!ustottet(sti))
                t.KonverterFiler.append(sti);
    }
    return !t.KonverterFiler.isEmpty();
}

void Oversiktkommandoer::Lagre()
{
    if (FyllKonverterFiler())
        Vinduer().Konverter.apne(hoved_);
}

void Oversiktkommandoer::MerkedeTilFane()
{
    TilNyUtvalgsfane(hoved_, bilder_.Merkede());
}

// "Overfør merkede bilder til ny utvalgsfane" of the thumbnail menu, offered with marks only.
void Oversiktkommandoer::KobleKopierTilUtvalg()
{
    // The item must already be in the menu when this object is made, as the lambda below uses the
    // pointer without a check.
    QAction* tilFane = flater_.Menypunkt(QStringLiteral("mnuMenyKopierTilUtvalg"));
    connect(tilFane, &QAction::triggered, this, &Oversiktkommandoer::mnuMenyKopierTilUtvalg_Click);
    connect(flater_.mnuMeny, &QMenu::aboutToShow, this,
            [this, tilFane] { tilFane->setEnabled(!bilder_.Merkede().isEmpty()); });
}

void Oversiktkommandoer::mnuMenyKopierTilUtvalg_Click()
{
    // The item's enabled state is only as fresh as the menu's last opening, so the marks are
    // checked again.
    if (bilder_.Merkede().isEmpty())
        return;
    MerkedeTilFane();
    // The marks are removed last, because MerkedeTilFane reads them from bilder_.
    vert_.FjernMerking();
}

} // namespace brisna
