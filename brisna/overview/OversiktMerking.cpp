// Marks on the thumbnails: toggling one, all or none, the rubber band, and the buttons and
// menu items that follow the marks.
#include "brisna/overview/OversiktMerking.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/iForhandsvisning.h"
#include "brisna/overview/Oversiktbilder.h"
#include "brisna/overview/Oversiktflater.h"
#include "controls/zqTButton.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRubberBand>

namespace brisna {

using namespace oversiktverktoy;

namespace {

// "2 - 6" compares this many pictures at the most.
constexpr int FlestSammenlignet = 6;

} // namespace

// Ties the band and the menu items to their handlers. The menu items are looked up by name, so the
// names here must match those the surfaces were built with.
OversiktMerking::OversiktMerking(iVert& vert, iHovedvindu& hoved, Oversiktbilder& bilder,
                                 const Oversiktflater& flater)
    : vert_(vert), hoved_(hoved), bilder_(bilder), flater_(flater)
{
    shpSelect_ = new QRubberBand(QRubberBand::Rectangle, flater_.picBoksInn);
    shpSelect_->setObjectName(QStringLiteral("shpSelect"));
    // Lets the mouse through the band, so the area beneath it goes on getting the moves and the
    // release while the band lies under the pointer.
    shpSelect_->setAttribute(Qt::WA_TransparentForMouseEvents);
    shpSelect_->hide();

    // Acts as a left click on the title of the active cell, so menu and title share one way of
    // toggling.
    connect(flater_.Menypunkt(QStringLiteral("mnuMenyMerk")), &QAction::triggered, this,
            [this] { lblTittel_MouseUp(vert_.AktivCelle(), Qt::LeftButton); });
    connect(flater_.Menypunkt(QStringLiteral("mnuMenyMerkAlle")), &QAction::triggered, this,
            &OversiktMerking::MerkAlle);
    QAction* krymp = flater_.Menypunkt(QStringLiteral("mnuMenyKrymp"));
    krymp->setCheckable(true);
    connect(krymp, &QAction::triggered, this, &OversiktMerking::mnuMenyKrymp_Click);
    connect(flater_.mnuMeny, &QMenu::aboutToShow, this, &OversiktMerking::mnuMeny_Apnes);
}

// Works out the state of the items each time the menu opens, so changes to the marks or a running
// read need not update them in between.
void OversiktMerking::mnuMeny_Apnes()
{
    const bool merket = !bilder_.Merkede().isEmpty();
    const bool leser = vert_.Leser();
    const int aktiv = vert_.AktivCelle();
    // The first item speaks of the active image: marking it, or taking its mark away.
    QAction* merk = flater_.Menypunkt(QStringLiteral("mnuMenyMerk"));
    merk->setEnabled(!leser && vert_.Virker(aktiv));
    // The text is changed only for an item that can be used; a disabled one keeps its last
    // wording.
    if (merk->isEnabled())
        merk->setText(bilder_.VisesMerket(aktiv) ? QStringLiteral("&Avmerk bildet")
                                                 : QStringLiteral("&Merk bildet"));
    flater_.Menypunkt(QStringLiteral("mnuMenyMerkAlle"))->setEnabled(!leser && vert_.AntallCeller() > 0);
    flater_.mnuVisMerkede->setEnabled(merket && !leser);
    QAction* krymp = flater_.Menypunkt(QStringLiteral("mnuMenyKrymp"));
    krymp->setEnabled(true);
    krymp->setChecked(krympBildet_);
}

// The menu item and the "Krymp" button are one switch.
void OversiktMerking::mnuMenyKrymp_Click()
{
    zqTButton* knapp = flater_.zqbTopp[KrympKnapp];
    knapp->setValue(!krympBildet_);
    // Reads the value back from the button, so field, button and menu tick agree on what the
    // button accepted. Setting the tick does not emit triggered, so this handler is not called
    // again.
    krympBildet_ = knapp->Value();
    flater_.Menypunkt(QStringLiteral("mnuMenyKrymp"))->setChecked(krympBildet_);
}

void OversiktMerking::lblTittel_MouseUp(int i, Qt::MouseButton Button)
{
    if (!vert_.Virker(i))
        return;
    if (Button == Qt::LeftButton)
        VeksleMerke(i);
    else if (Button == Qt::RightButton)
        imgMini_MouseUp(i, Qt::RightButton);
}

// Toggles the mark and lets the result steer the rest: a new mark also makes the cell the active
// one, while a removed mark empties the preview and forgets the active file. The buttons come last
// because they count the marks as they are afterwards.
void OversiktMerking::VeksleMerke(int i)
{
    if (bilder_.Veksle(i)) {
        vert_.VisMinibilde(i, true);
        vert_.VelgCelle(i);
    } else {
        if (vert_.VisMerkede())
            vert_.VisMinibilde(i, false);
        TomForhandsvisning();
        Tilstand().AktivFil.clear();
    }
    MerkingKnapper();
}

// Does nothing during a page read, when the cells are still being filled. The first cell is chosen
// only if no image is active, so an existing choice is kept.
void OversiktMerking::MerkAlle()
{
    if (vert_.Leser())
        return;
    bilder_.MerkSiden();
    for (int i = 0; i < vert_.AntallCeller(); ++i)
        if (vert_.Virker(i))
            vert_.VisMinibilde(i, true);
    if (vert_.AktivBildefil().isEmpty())
        vert_.VelgCelle(0);
    MerkingKnapper();
}

void OversiktMerking::FjernMerking()
{
    try {
        // Up to six marks go without a question; from seven on the user must confirm, and No
        // leaves everything as it was.
        if (bilder_.Merkede().size() > FlestSammenlignet &&
            platform::MsgBox(QStringLiteral("Vil du avmerke alle merkede bilder?"),
                             platform::vbQuestion + platform::vbYesNo, {}, flater_.vindu) == platform::vbNo)
            return;
        bilder_.FjernMerkene();
        TomForhandsvisning();
        Tilstand().AktivFil.clear();
        MerkingKnapper();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Oversiktmodul, QStringLiteral("General_FjernMerking"), feil);
    }
}

// Replaces the whole set of marks instead of adding to it. The two buttons at the end follow the
// new set both ways, so an empty list switches them off.
void OversiktMerking::SettMerkede(const QStringList& stier)
{
    bilder_.FjernMerkene();
    for (const QString& sti : stier)
        bilder_.Merk(sti);
    MerkedeEndret();
    flater_.Knapper({Jpeg, Vis}, !bilder_.Merkede().isEmpty());
}

// Brings titles, count and the button for removing marks in line with the current marks. It
// changes no marks itself, so it can be called on every move of the band.
void OversiktMerking::VisMerkene()
{
    vert_.FargTitlene();
    VisMerkedeAntall();
    flater_.zqbTopp[FjernMerkingKnapp]->setEnabled(!vert_.Leser() && !bilder_.Merkede().isEmpty());
}

void OversiktMerking::MerkedeEndret()
{
    VisMerkene();
    flater_.zqbTopp[Egenskaper]->setEnabled(!bilder_.Merkede().isEmpty());
}

void OversiktMerking::VisMerkedeAntall()
{
    flater_.lblStatus[4]->setText(QString::number(bilder_.Merkede().size()) + QStringLiteral(" merket"));
}

// The last step after the user has changed marks, and it must run after the change since it reads
// the new count. The Jpeg and Vis buttons are only switched on here; with no marks left this call
// does not touch them.
void OversiktMerking::MerkingKnapper()
{
    MerkedeEndret();
    if (!bilder_.Merkede().isEmpty())
        flater_.Knapper({Jpeg, Vis}, true);
    SammenlignKnapp();
}

void OversiktMerking::SammenlignKnapp()
{
    const qsizetype antall = bilder_.Merkede().size();
    // Both ends count: 2 and 6 marks enable the button, 1 and 7 do not.
    flater_.zqbTopp[Sammenlign]->setEnabled(antall >= 2 && antall <= FlestSammenlignet);
}

// The preview shows the active file; with the marks gone it shows nothing.
void OversiktMerking::TomForhandsvisning()
{
    // The pointer is null when no preview is open, and then there is nothing to empty.
    if (iForhandsvisning* visning = Vinduer().Forhandsvisning.Apen())
        visning->Tom();
}

void OversiktMerking::SammenlignBilder()
{
    // A reference to the shared buffer, the same one a folder drag writes to. It is emptied first
    // and filled in cell order before the comparison window opens.
    QStringList& buffer = Tilstand().Filbuffer;
    buffer.clear();
    for (int i = 0; i < vert_.AntallCeller(); ++i)
        if (bilder_.VisesMerket(i))
            buffer.append(bilder_.SideSti(i));
    Vinduer().Sammenligning.apne(hoved_);
}

// A thumbnail is inside the band when the band covers its centre, so a band over a thin edge
// of it catches nothing.
void OversiktMerking::RammeVelg(const QRect& Ramme)
{
    rammeTreff_.clear();
    for (int i = 0; i < vert_.AntallCeller(); ++i) {
        if (!vert_.Virker(i))
            continue;
        const QRect bilde = vert_.Minibildeflate(i);
        // Halves are kept by dividing by 2.0: a thumbnail at x 10 with width 101 has its centre at
        // 60.5, so a band whose right edge is 60 misses it and one at 61 takes it.
        const double midtX = bilde.x() + bilde.width() / 2.0;
        const double midtY = bilde.y() + bilde.height() / 2.0;
        if (Ramme.left() <= midtX && midtX <= Ramme.right() && Ramme.top() <= midtY &&
            midtY < Ramme.bottom()) {
            rammeTreff_.append(i);
            if (!rammeTreffForrige_.contains(i))
                rammeTreffForrige_.append(i);
            bilder_.RammeInn(i);
        }
    }
    // The longer list remembers the cells caught since the press, the other only those inside now.
    // If the band held 2 and 3 and shrinks to 2, cell 3 is found here and let go.
    for (int i : std::as_const(rammeTreffForrige_))
        if (!rammeTreff_.contains(i))
            bilder_.RammeUt(i);
    VisMerkene();
}

void OversiktMerking::MerkRamme(const QList<int>& celler)
{
    for (int i : celler)
        if (vert_.Virker(i))
            bilder_.Merk(bilder_.SideSti(i));
    // The band's temporary hold is released after the real marks are set, and the buttons are
    // updated once both are done.
    bilder_.RammeSlipp();
    MerkingKnapper();
    // Must stay after the loop: the caller passes this very list by reference as celler. Emptying
    // it also means that a later click without dragging marks nothing.
    rammeTreff_.clear();
}

// Pressing on the inner area starts a band, dragging with the left button draws it, and
// letting go marks what it holds.
void OversiktMerking::picBoksInn_Mus(const QMouseEvent& mus)
{
    const QPoint punkt = mus.position().toPoint();
    if (mus.type() == QEvent::MouseButtonPress) {
        // A press with any button starts afresh, so cells caught by an earlier band are not
        // carried over.
        rammeTreffForrige_.clear();
        bilder_.RammeSlipp();
        rammeStart_ = punkt;
    } else if (mus.type() == QEvent::MouseMove && mus.buttons().testFlag(Qt::LeftButton)) {
        // Turns a band drawn upwards or to the left the right way round; otherwise its width or
        // height would be negative and no centre could lie between its edges.
        const QRect ramme = QRect(rammeStart_, punkt).normalized();
        shpSelect_->setGeometry(ramme);
        shpSelect_->show();
        RammeVelg(ramme);
    } else if (mus.type() == QEvent::MouseButtonRelease && mus.button() == Qt::LeftButton) {
        shpSelect_->hide();
        MerkRamme(rammeTreff_);
    }
}

} // namespace brisna
