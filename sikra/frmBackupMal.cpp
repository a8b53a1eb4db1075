// The backup window's templates and the states of its controls.

#include "sikra/frmBackup.h"

#include "sikra/frmKatalog.h"
#include "sikra/modBackup.h"

#include "common/CompactPath.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>

namespace sikra {

namespace {

const QString kUgyldigMottaker = QStringLiteral("Finn en gyldig mottaker-mappe.");

// The folder as the file system resolves it (links followed). Of a folder not there yet, the
// part that is there is resolved and the rest taken as written.
QString KanoniskMappe(const QString& mappe)
{
    // cleanPath drops the "/" that the window's folders end in; otherwise the first split below
    // would cut off an empty name. A relative folder is first placed under the current directory.
    QString del =
        QDir::cleanPath(QDir::isAbsolutePath(mappe)
                            ? mappe
                            : platform::JoinPath(platform::CanonicalPath(QStringLiteral(".")), mappe));
    QString rest;
    for (;;) {
        // An empty answer means that the path could not be resolved, so the last name moves over
        // to rest and the parent is tried. If only /data exists, /data/a/b gives first rest "b",
        // then "a/b", and then the resolved /data with a/b joined on.
        const QString kanonisk = platform::CanonicalPath(del);
        if (!kanonisk.isEmpty())
            return platform::JoinPath(kanonisk, rest);
        // At 0 only the root is left in front of the name, and at -1 there is no separator at all.
        // Either way nothing remains to split, and this ends the loop.
        const qsizetype skille = del.lastIndexOf(u'/');
        if (skille <= 0)
            return platform::JoinPath(del, rest);
        rest = platform::JoinPath(del.mid(skille + 1), rest);
        del = del.left(skille);
    }
}

// One folder lies inside the other (or they are the same): a backup would copy into what it
// copies from. Whole names of the resolved paths are compared, so folders that merely share
// the start of a name, or a name, are no such pair.
bool InniHverandre(const QString& fra, const QString& til)
{
    const QString a = KanoniskMappe(fra);
    const QString b = KanoniskMappe(til);
    // Asked both ways, since either folder may be the outer one: /data and /data/kopi are a pair
    // in both orders, while /data/kopi and /data/kopi2 are not.
    return platform::IsSameOrBelow(a, b) || platform::IsSameOrBelow(b, a);
}

} // namespace

// Leaves the picker at -1. addItems on an empty box selects the first entry by itself, and a later
// move to that same entry would then be no change and show nothing.
void frmBackup::FyllMalvelger()
{
    // Filling the picker shows nothing: only the position chosen afterwards is shown.
    const QSignalBlocker stille(cboMal_);
    cboMal_->clear();
    cboMal_->addItems(maler_.Valg());
    cboMal_->setCurrentIndex(-1);
}

// Position 0 leads to the new-template state, and a position outside the list shows nothing. The
// result list and the status text belong to the template shown before, so they are cleared in
// every case.
void frmBackup::cboMal_Click()
{
    lvw1_->Clear();
    shbStatus_->setText({});
    const int posisjon = cboMal_->currentIndex();
    if (posisjon == 0) {
        KlargjorNyMal();
        return;
    }
    if (posisjon < 0 || posisjon > maler_.Antall())
        return;
    VisMal(maler_.Mal(posisjon));
    // Must follow VisMal: setting the boxes runs their click handlers, which mark the template as
    // changed. For the same reason Save is switched off afterwards, and not before.
    malEndret_ = false;
    if (alleMalerPagar_)
        return;
    SettLagre(false);
    SettSlett(true);
    SjekkMapper();
}

// The boxes take the template's flags as a user's clicks would.
void frmBackup::VisMal(const Backupmal& mal)
{
    // The folders are set before the boxes, because the boxes' click handlers can reach
    // OppdaterKontroller, which reads both folders to decide about Start.
    fraMappe_ = mal.Fra;
    tilMappe_ = mal.Til;
    VisMappe(txtFra_, fraMappe_);
    VisMappe(txtTil_, tilMappe_);
    txtSistKjort_->setText(mal.SistKjort);
    chkUnderkat_->setValue(mal.Underkat);
    chkZip_->setValue(mal.Zip);
    optEndrede_->setValue(mal.Endrede);
    if (optEndrede_->Value()) {
        chkZip_->setEnabled(true);
    } else {
        // Clearing optEndrede_ does not by itself choose optAlle_, so that is done here. The zip
        // box is off in this case, since zip applies only to new and changed files.
        optAlle_->setValue(true);
        chkZip_->setEnabled(false);
    }
}

// The box holds a shortened text for display only, with the whole path in the tooltip. Code that
// needs the folder has to use fraMappe_ or tilMappe_, never the box.
void frmBackup::VisMappe(QLineEdit* boks, const QString& mappe)
{
    const QString vist = platform::DisplayName(mappe);
    boks->setText(common::CompactPath(boks->fontMetrics(), vist, boks->width() - 10));
    boks->setToolTip(vist);
}

void frmBackup::KlargjorNyMal()
{
    // Moving the picker to "[ Ny mal ]" shows the new-template state by itself.
    if (cboMal_->count() > 0 && cboMal_->currentIndex() != 0) {
        // The move ends up in cboMal_Click, which calls this method again with the picker at 0,
        // and that second call does the work below.
        cboMal_->setCurrentIndex(0);
        return;
    }
    txtSistKjort_->clear();
    fraMappe_.clear();
    tilMappe_.clear();
    VisMappe(txtFra_, fraMappe_);
    VisMappe(txtTil_, tilMappe_);
    chkAlleMaler_->setValue(false);
    chkUnderkat_->setValue(true);
    chkZip_->setValue(false);
    optAlle_->setValue(true);
    chkZip_->setEnabled(false);
    // The buttons come last, because the boxes set above can switch some of them on through
    // MerkEndret.
    SettSlett(false);
    SettStart(false);
    SettLagre(false);
}

// Unlocking only switches Start, Save, Delete and "Alle maler" on, each when its condition holds,
// and never off. A caller that wants one of them off must do that itself, after this call or,
// where the condition no longer holds, before it.
void frmBackup::OppdaterKontroller(bool bLas)
{
    const QList<QWidget*> kontroller = {cboMal_,     txtSistKjort_, zqbFra_,  zqbTil_,     txtFra_,
                                        txtTil_,     chkUnderkat_,  optAlle_, optEndrede_, chkFullSti_,
                                        zqbAvslutt_, lvw1_,         zqbNy_,   zqbUtelat_};
    const QList<QMenu*> menyer = {mnuFil_, mnuRediger_, mnuOm_};
    if (bLas) {
        for (QWidget* kontroll : kontroller + QList<QWidget*>{chkZip_, chkAlleMaler_})
            kontroll->setEnabled(false);
        for (QMenu* meny : menyer)
            meny->menuAction()->setEnabled(false);
        SettStart(false);
        SettLagre(false);
        SettSlett(false);
        return;
    }
    if (malEndret_)
        SettLagre(true);
    if (cboMal_->currentIndex() > 0)
        SettSlett(true);
    if (!fraMappe_.isEmpty() && !tilMappe_.isEmpty())
        SettStart(true);
    // The first entry is "[ Ny mal ]", so a count of 1 means that no template is saved and there
    // is nothing to run.
    if (cboMal_->count() > 1)
        chkAlleMaler_->setEnabled(true);
    chkZip_->setEnabled(optEndrede_->Value());
    for (QWidget* kontroll : kontroller)
        kontroll->setEnabled(true);
    for (QMenu* meny : menyer)
        meny->menuAction()->setEnabled(true);
}

// The button and its menu entry are switched together here, so that they do not drift apart;
// SettLagre and SettSlett do the same for theirs.
void frmBackup::SettStart(bool pa)
{
    zqbStart_->setEnabled(pa);
    mnuFilStart_->setEnabled(pa);
}

void frmBackup::SettLagre(bool pa)
{
    zqbLagre_->setEnabled(pa);
    mnuRedigerLagreMal_->setEnabled(pa);
}

void frmBackup::SettSlett(bool pa)
{
    zqbSlett_->setEnabled(pa);
    mnuRedigerSlettMal_->setEnabled(pa);
}

// Does nothing until both folders are chosen. A refused pair is reported in the target box itself,
// while tilMappe_ keeps the folder that was picked.
void frmBackup::SjekkMapper()
{
    if (fraMappe_.isEmpty() || tilMappe_.isEmpty())
        return;
    if (!InniHverandre(fraMappe_, tilMappe_)) {
        OppdaterKontroller(false);
        return;
    }
    txtTil_->setText(kUgyldigMottaker);
    SettStart(false);
    SettLagre(false);
}

Backupmal frmBackup::VisteVerdier() const
{
    // The values are given by position, so their order must follow the fields of Backupmal. The
    // first is left empty; LagreMal passes the picker's text separately.
    return {{},
            fraMappe_,
            tilMappe_,
            chkUnderkat_->Value(),
            optEndrede_->Value(),
            txtSistKjort_->text(),
            chkZip_->Value()};
}

Malliste::Utfall frmBackup::LagreMal()
{
    const Malliste::Resultat resultat = maler_.LagreMal(VisteVerdier(), cboMal_->currentText(), this);
    // A newly saved template changes the list, so the picker is refilled and moved to it, which
    // shows it as stored. An overwritten one keeps its place and only loses its changed mark.
    // After any other outcome the changes still count as unsaved.
    if (resultat.utfall == Malliste::Utfall::Lagret) {
        FyllMalvelger();
        cboMal_->setCurrentIndex(resultat.posisjon);
        malEndret_ = false;
    } else if (resultat.utfall == Malliste::Utfall::Overskrevet) {
        malEndret_ = false;
    }
    return resultat.utfall;
}

void frmBackup::zqbLagre_Click()
{
    LagreMal();
}

void frmBackup::zqbSlett_Click()
{
    const Malliste::Resultat resultat =
        maler_.SlettMal(cboMal_->currentIndex(), cboMal_->currentText(), this);
    if (resultat.utfall != Malliste::Utfall::Slettet)
        return;
    {
        // With signals on, removing the current entry would make the picker show a neighbouring
        // template. At -1 the picker is ready for KlargjorNyMal to move it to 0.
        const QSignalBlocker stille(cboMal_);
        cboMal_->removeItem(resultat.posisjon);
        cboMal_->setCurrentIndex(-1);
    }
    txtSistKjort_->clear();
    fraMappe_.clear();
    tilMappe_.clear();
    VisMappe(txtFra_, fraMappe_);
    VisMappe(txtTil_, tilMappe_);
    SettSlett(false);
    SettStart(false);
    SettLagre(false);
    // Switched off first because OppdaterKontroller only switches it back on while templates
    // remain: after the last one is deleted the count is 1, and it stays off.
    chkAlleMaler_->setEnabled(false);
    OppdaterKontroller(false);
    KlargjorNyMal();
}

void frmBackup::zqbNy_Click()
{
    // Moving the picker to the position it already has sends no signal, so at 0 the handler is
    // called directly to reset the boxes.
    if (cboMal_->currentIndex() == 0)
        cboMal_Click();
    else
        cboMal_->setCurrentIndex(0);
}

void frmBackup::zqbFra_Click()
{
    VelgMappe(true);
}

void frmBackup::zqbTil_Click()
{
    VelgMappe(false);
}

void frmBackup::VelgMappe(bool fra)
{
    zqCommand* knapp = fra ? zqbFra_ : zqbTil_;
    // A reference to the member itself, so the assignment further down changes the template's
    // folder. Until then a cancelled dialogue leaves it untouched.
    QString& mappe = fra ? fraMappe_ : tilMappe_;
    knapp->setEnabled(false);
    frmKatalog velger(mappe, VisFavoritter(kommandolinje_), this);
    const QString tittel = fra ? QStringLiteral("Velg FRA-mappe") : QStringLiteral("Velg TIL-mappe");
    velger.setWindowTitle(tittel);
    if (fra)
        velger.SkjulNyMappe();
    const int svar = platform::DialogService::current().exec(velger, tittel, {});
    knapp->setEnabled(true);
    if (svar != QDialog::Accepted || velger.KatalogValg().isEmpty())
        return;
    // Set before SjekkMapper, which switches Save on through OppdaterKontroller only when the
    // template is marked as changed. Picking the same folder again does not mark it.
    if (velger.MappeEndret())
        malEndret_ = true;
    mappe = velger.KatalogValg();
    VisMappe(fra ? txtFra_ : txtTil_, mappe);
    SjekkMapper();
}

void frmBackup::MerkEndret()
{
    malEndret_ = true;
    // While an all-templates run shows one template after the other, the locked
    // controls stay locked.
    if (!alleMalerPagar_)
        OppdaterKontroller(false);
}

void frmBackup::chkUnderkat_Click()
{
    MerkEndret();
}

void frmBackup::chkZip_Click()
{
    MerkEndret();
}

void frmBackup::optAlle_Click()
{
    MerkEndret();
}

void frmBackup::optEndrede_Click()
{
    MerkEndret();
}

// Changes only whether the choices are seen. The boxes keep their values, and a scan or backup
// still reads them.
void frmBackup::VisFilvalg(bool vis)
{
    for (QWidget* kontroll : QList<QWidget*>{lblTaMed_, optAlle_, optEndrede_, chkZip_})
        kontroll->setVisible(vis);
}

} // namespace sikra
