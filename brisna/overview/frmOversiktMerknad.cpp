// The overview's side of the image notes: the markers on the cells, the note items of the
// thumbnail menu and the page of the images the note search found.
#include "brisna/overview/frmOversikt.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/overview/OversiktMerknad.h"
#include "controls/zqTButton.h"
#include "platform/image/ShippedPicture.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>

namespace brisna {

// Each call adds a new set of connections, so this may run only once per window, or one click
// would run its handler several times. The enabled states are worked out anew at every opening,
// because the active image changes between them.
void frmOversikt::MerknadMenyer()
{
    connect(Menypunkt(QStringLiteral("mnuMenySettMerknad")), &QAction::triggered, merknad_,
            &OversiktMerknad::mnuMenySettMerknad_Click);
    connect(Menypunkt(QStringLiteral("mnuMenyRedigerMerknad")), &QAction::triggered, merknad_,
            &OversiktMerknad::mnuMenyRedigerMerknad_Click);
    connect(Menypunkt(QStringLiteral("mnuMenySlettMerknad")), &QAction::triggered, merknad_,
            &OversiktMerknad::mnuMenySlettMerknad_Click);
    connect(Menypunkt(QStringLiteral("mnuMenySok")), &QAction::triggered, merknad_,
            &OversiktMerknad::MerknadSok);
    connect(mnuMeny_, &QMenu::aboutToShow, this, &frmOversikt::MerknadMenyVises);
}

// Setting is offered for an image without a note, editing and removing for one with a note.
void frmOversikt::MerknadMenyVises()
{
    // VelgCelle has set aktivBildefil_ by the time a right click opens the menu, so the answer
    // concerns the image under the pointer.
    const bool harMerknad = !merknad_->MerknadFinnes(aktivBildefil_).isEmpty();
    Menypunkt(QStringLiteral("mnuMenySettMerknad"))->setEnabled(!harMerknad);
    Menypunkt(QStringLiteral("mnuMenyRedigerMerknad"))->setEnabled(harMerknad);
    Menypunkt(QStringLiteral("mnuMenySlettMerknad"))->setEnabled(harMerknad);
    Menypunkt(QStringLiteral("mnuMenySok"))->setEnabled(!merknad_->Merknader().isEmpty());
}

// Works out the marker of each cell afresh, so it can be run again whenever the notes have
// changed.
void frmOversikt::MerknadMarker()
{
    // The pictures are loaded on the first call and kept for later ones.
    if (imgMerkn_[0].isNull())
        for (int k = 0; k < AntallMerknadmarkorer; ++k)
            imgMerkn_[size_t(k)] =
                platform::ShippedPixmap(Tilstand().ResMappe + QStringLiteral("Merknad%1.png").arg(k));
    const Bildemerknader& merknader = merknad_->Merknader();
    for (int i = 0; i < int(celler_.size()); ++i) {
        // Both a vanished cell and an image without a note end up as -1, which VisCelle takes as
        // no marker.
        const qsizetype n = bilder_.Virker(i) ? MerknadFinn(merknader, bilder_.SideSti(i)) : -1;
        bilder_.SettMerknadmarkor(i, n < 0 ? -1 : MerknadMarkor(merknader[n].Farge));
        VisCelle(i);
    }
}

// Takes the double click on a marker. The cell is selected first because the edit handler gets no
// index.
bool frmOversikt::MerknadHendelse(QObject* objekt, QEvent* hendelse)
{
    if (hendelse->type() != QEvent::MouseButtonDblClick)
        return false;
    for (size_t i = 0; i < celler_.size(); ++i) {
        if (celler_[i].imgMerknad == objekt) {
            VelgCelle(int(i));
            merknad_->mnuMenyRedigerMerknad_Click();
            return true;
        }
    }
    return false;
}

// Scan adds to the cells and to sideAntall_ without clearing them, so the old page must be emptied
// first.
void frmOversikt::ScanMerknadSok()
{
    zqbTopp_[Forste]->setEnabled(false);
    FjernMerking();
    visMerkede_ = false;
    mnuVisMerkede_->setChecked(false);
    NullstillSide();
    TomSiden();
    LesListe();
    Scan(bilder_.Liste());
    hoved_.FaneFjernAktiv();
}

} // namespace brisna
