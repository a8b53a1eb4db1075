// The tabs of file lists: a tab head in the strip and a list stacked on the file area, of
// one of three kinds ("filer" a folder, "søk" search hits, "utvalg" a selection list).
// Indexes are never used twice while the window lives, so windows holding AktivFane keep
// pointing at their tab; closing all tabs is the one time they start again from 1.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Faneskli.h"
#include "brisna/main/Listetyper.h"
#include "brisna/main/Radendring.h"
#include "brisna/main/UtskriftTooltip.h"

#include "common/Utvalgsliste.h"
#include "controls/filelist/DragFiles.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/Folders.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Volumes.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Timeglass.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <algorithm>

namespace brisna {

namespace {

// Every visible head takes a slot this wide, in twips, and the next starts 15 twips on.
constexpr int FaneSpor = 2250;
// Added to FaneSpor to find where the next head starts. At 15 twips to the pixel, heads are 150
// pixels wide and start 151 pixels apart.
constexpr int FaneMellomrom = 15;
// The width a new head starts with, and the step by which FaneJuster widens it. 2250 is 75 steps
// of 30, so a head grown from this width ends exactly on FaneSpor.
constexpr int FaneVekst = 30;
// A searching tab's head is red.
constexpr zqKontrollerFelles::RgbColor Rod = 255;
// Rows of arrived files are written in blue.
constexpr zqKontrollerFelles::OleColor Bla = 0xFF0000;

int Px(int twips)
{
    return platform::TwipsToPixels(twips);
}

QString Res(const QString& fil)
{
    return Tilstand().ResMappe + fil;
}

// What FaneNy works out from the kind of tab before it builds a widget: the list's kind, the
// head's caption and tag, and the icon with its size in pixels.
struct Fanetype {
    QString type;
    QString tekst;
    QString tag;
    QString ikon;
    int ikonStorrelse = 16;
};

} // namespace

// The kind is kept on the list widget itself as a dynamic property, which FaneNy sets. An index
// outside the lists gives an empty text, which equals none of the three kinds.
QString frmBrisna::ListeTag(int i) const
{
    const zqFileList* liste = lsvRapportA_.value(i);
    return liste != nullptr ? liste->property("Tag").toString() : QString();
}

// The colour of the head is itself the mark of a running search. The closing, the tabs menu and
// the double click all ask here first, so a head given this colour for another reason could not be
// closed either.
bool frmBrisna::ErRod(const zqCheckBox* hode) const
{
    return hode->ForeColor() == Rod;
}

// Builds a head for index n and ties its signals to that number. The lambdas keep n for as long as
// the head lives, which holds because closing one tab hides it and never renumbers the others.
zqCheckBox* frmBrisna::LagFanehode(int n)
{
    auto* hode = new zqCheckBox(shbFane3_);
    hode->setObjectName(QStringLiteral("chkFaneA(%1)").arg(n));
    hode->setStyle(zqCheckBox::StyleTabHorizontal);
    // Option mode together with the shared group name makes the heads exclude each other, so the
    // one with Value() true is the tab shown.
    hode->setMode(zqCheckBox::ModeOption);
    hode->setGruppeID(QStringLiteral("Faner"));
    hode->setAlign(0);
    hode->setAlignSpace(5);
    hode->setIconSpace(5);
    hode->setGrayWhenDisabled(true);
    hode->setOLEDropMode(1);
    hode->setzqToolTipStyle(1);
    hode->setzqToolTipTime(6000);
    hode->setzqToolTipDelayTime(1000);
    hode->setGeometry(0, 4, Px(FaneVekst), 31);
    // Only a head that is switched on runs the tab change; a Click from a head that is off is
    // ignored.
    connect(hode, &zqCheckBox::Click, this, [this, hode, n] {
        if (hode->Value())
            chkFaneA_Click(n);
    });
    connect(hode, &zqCheckBox::Click2, this, [this, n] { chkFaneA_Click2(n); });
    connect(hode, &zqCheckBox::DoubleClick, this, [this, n] { chkFaneA_DoubleClick(n); });
    connect(hode, &zqCheckBox::OLEDragDrop, this,
            [this, n](const QMimeData* Data, qint32& Effect, int Button, int Shift, float x, float y) {
                chkFaneA_OLEDragDrop(n, Data, Effect, Button, Shift, x, y);
            });
    KobleFanehode(hode, n);
    return hode;
}

// Builds the list for tab n with fixed settings, and takes the user's view choices from the list
// at index 0. The caller sets path, kind and fill mode afterwards.
zqFileList* frmBrisna::LagListe(int n)
{
    auto* liste = new zqFileList(shbFileBox_);
    liste->setObjectName(QStringLiteral("lsvRapportA(%1)").arg(n));
    liste->setMultiSelect(true);
    liste->setFullRowSelect(true);
    liste->setHideColumnHeaders(false);
    liste->setLabelEdit(0);
    liste->setLoadFileIcons(1);
    liste->setOLEDragMode(1);
    liste->setAutoUpdate(false);
    liste->setzqToolTipTime(30000);
    QFont skrift(QStringLiteral("Microsoft Sans Serif"));
    skrift.setPointSize(9);
    liste->setFont(skrift);
    // Null while the first list of the window is being made, which then keeps the control's own
    // defaults.
    if (const zqFileList* forste = lsvRapportA_.value(0)) {
        liste->setGeometry(forste->geometry());
        liste->setShowHidden(forste->ShowHidden());
        liste->setShowSystem(forste->ShowSystem());
        liste->setFileDecimals(forste->FileDecimals());
        liste->setAutoColumnWidth(forste->AutoColumnWidth());
        liste->setShowFileType(forste->ShowFileType());
        liste->setShowLocaleName(forste->ShowLocaleName());
        liste->setShowFolders(forste->ShowFolders());
    }
    KobleFilhendelser(liste, n);
    KobleListehendelser(liste, n);
    KobleNavigering(liste, n);
    // The status line counts every change of the active list, also those the list makes by
    // itself; a search counts its hits when it ends.
    VedRadendring(liste, [this, n] {
        const BrisnaTilstand& t = Tilstand();
        // Changes in a background tab would otherwise overwrite the status line of the active one.
        // The tab being searched is left out even when active, since each hit would start a new
        // count.
        if (n != t.AktivFane || (t.SeekPagar && n == sokeboks_->SeekFane()))
            return;
        Merket();
        KatalogInnhold();
    });
    return liste;
}

// Makes a tab of kind 0 (folder), 1 (search) or anything else (selection). For a folder, sFolder
// is its path; for a selection, it is the list file. bSporNavn only chooses another icon here and
// makes sFolder go unused. The head and list are fully set up before the tab is switched on,
// because chkFaneA_Click reads the tag and kind at once.
void frmBrisna::FaneNy(int iType, const QString& sFolder, bool bAktiver, bool bSporNavn)
{
    FaneOppdateres = -1;
    Fanetype f;
    if (iType == 0) {
        f.type = Filer;
        // With no folder given, the tab takes the path and the text of the node now chosen in the
        // tree.
        f.tag = sFolder.isEmpty() ? zqTree1_->Path() : sFolder;
        f.tekst = sFolder.isEmpty() ? zqTree1_->NodeText2() : platform::DisplayName(FinnMappenavn(sFolder));
        f.ikon = QStringLiteral("MangeFiler.png");
        f.ikonStorrelse = 18;
    } else if (iType == 1) {
        f.type = Sok;
        f.tekst = QStringLiteral("Søk (%1)").arg(++SokefaneTeller);
        f.ikon = QStringLiteral("Find.png");
    } else {
        f.type = Utvalg;
        // Counted also when the name of a list file replaces the caption below. Opening a saved
        // list first and then an empty one therefore gives the empty one the name "Utvalg (2)".
        ++UtvalgfaneTeller;
        f.tekst = QStringLiteral("Utvalg (%1)").arg(UtvalgfaneTeller);
        if (bSporNavn) {
            f.ikon = QStringLiteral("UtvalgBilder.png");
        } else if (!sFolder.isEmpty()) {
            f.tekst = common::UtvalgNavn(sFolder);
            f.tag = sFolder;
            f.ikon = common::UtvalgIkon(common::FinnUtvalgstype(sFolder));
        }
        // Catches both a new, unnamed selection and a list file whose type yields no icon.
        if (f.ikon.isEmpty())
            f.ikon = QStringLiteral("UtvalgNytt.png");
    }

    // Head and list are appended as a pair, so both get the index n. Everything else finds a tab's
    // list by the index of its head, and the two containers must stay equally long.
    const int n = int(chkFaneA_.size());
    zqCheckBox* hode = LagFanehode(n);
    zqFileList* liste = LagListe(n);
    chkFaneA_ << hode;
    lsvRapportA_ << liste;

    // Rows of a search or a selection can come from many folders and need their full path; rows of
    // a folder tab share the one in the head's tag.
    liste->setShowFullPath(f.type != Filer);
    liste->setFillMode(f.type == Filer ? 0 : 1);
    liste->setAutoUpdate(false);
    liste->setProperty("Tag", f.type);
    if (f.type == Filer)
        liste->setPath(f.tag);
    liste->show();

    hode->IconFromPNG(Res(f.ikon), f.ikonStorrelse);
    hode->CancelIconFromPNG(Res(QStringLiteral("Cancel.png")), 10);
    hode->setCaption(f.tekst);
    hode->setTag(f.tag);
    hode->setTag2(QString());
    hode->show();

    // Must come before FaneEnsureVisible, which reads the position and width that are given to the
    // head here.
    FaneJuster();
    if (bAktiver) {
        FaneEnsureVisible(n);
        // Switching the head on leads through its Click signal to chkFaneA_Click, which is what
        // moves AktivFane to n. Without bAktiver the tab stays in the background and AktivFane is
        // untouched.
        hode->setValue(true);
        cbo1_->clearEditText();
    }
    FaneOppdateres = 0;
}

// Lays out the strip again after a tab came or went. Closed tabs are still in chkFaneA_ but
// hidden, so they take no slot and the heads after them move left.
void frmBrisna::FaneJuster()
{
    const int tpp = Tilstand().TwipsPerPixelX;
    AntallSynligeFaner_ = 0;
    for (const zqCheckBox* hode : chkFaneA_)
        AntallSynligeFaner_ += hode->isHidden() ? 0 : 1;
    // The gaps are counted over all heads, hidden ones too, so the strip is never too narrow. With
    // 15 twips to the pixel, three visible heads of four give 6750 + 60 = 6810 twips, or 454
    // pixels, while the last head ends at pixel 452.
    shbFane3_->resize(Px(FaneSpor * AntallSynligeFaner_ + tpp * int(chkFaneA_.size())), shbFane3_->height());
    int venstre = 0;
    for (zqCheckBox* hode : chkFaneA_) {
        if (hode->isHidden())
            continue;
        // Widths are compared in twips, as a head's pixels times tpp. A new head of 2 pixels at 15
        // twips each starts at 30 and grows to 2250; one already that wide is left as it is.
        int bredde = hode->width() * tpp;
        while (bredde < FaneSpor)
            bredde += FaneVekst;
        hode->setGeometry(Px(venstre), hode->y(), Px(bredde), hode->height());
        venstre += FaneSpor + FaneMellomrom;
    }
    // Starts at 1 because the list at index 0 is the model: whoever resizes the file area needs to
    // set only that one before calling this.
    for (int n = 1; n < lsvRapportA_.size(); ++n)
        lsvRapportA_[n]->setGeometry(lsvRapportA_[0]->geometry());
    // Leaves 135 twips free on the left and right, and 1530 above and 130 below.
    picSeekSkille_->setGeometry(Px(135), Px(1530), shbFileBox_->width() - Px(270),
                                shbFileBox_->height() - Px(1660));
}

// Scrolls the strip so that the head's right edge is in view. It starts from the unscrolled
// position each time; a head ending at pixel 754 in a row 600 wide moves the strip to -154.
// FaneRullOffset keeps the same distance in twips and must follow the strip.
void frmBrisna::FaneEnsureVisible(int lIndex)
{
    const zqCheckBox* hode = chkFaneA_.value(lIndex);
    if (hode == nullptr)
        return;
    shbFane3_->move(0, shbFane3_->y());
    FaneRullOffset = 0;
    const int over = hode->x() + hode->width() - shbFane2_->width();
    if (over > 0) {
        FaneRullOffset = over * Tilstand().TwipsPerPixelX;
        shbFane3_->move(-over, shbFane3_->y());
    }
}

// The head slides down out of the strip, `steg` twips at a time, as a picture of itself
// on a timer: the caller hides the head at once and goes on.
void frmBrisna::FaneSkliUt(zqCheckBox* hode, int steg)
{
    new Faneskli(hode, Px(steg));
}

// With FjernAlle -1, every tab but the first is destroyed and the numbering starts again.
// Otherwise only tab lIndex is closed, by hiding it and emptying its list, so that all indexes
// stay valid. Tab 0 is never closed.
void frmBrisna::FaneFjern(int lIndex, qint16 FjernAlle)
{
    BrisnaTilstand& t = Tilstand();
    if (FjernAlle == -1) {
        const bool rodFane = std::any_of(chkFaneA_.cbegin(), chkFaneA_.cend(),
                                         [this](const zqCheckBox* hode) { return ErRod(hode); });
        // Checks both the running search and red heads, and leaves before anything is changed.
        if (t.SeekPagar || rodFane) {
            platform::MsgBox(QStringLiteral("Du må stoppe pågående søk før du velger å lukke alle faner."),
                             platform::vbExclamation, {}, this);
            return;
        }
        // The first tab is made active before the others go, so that neither AktivFane nor the
        // selected head refers to a tab about to be deleted.
        chkFaneA_[0]->setValue(true);
        shbFane3_->move(0, shbFane3_->y());
        SokefaneTeller = 0;
        UtvalgfaneTeller = 0;
        t.AktivFane = 0;
        platform::Timeglass timeglass;
        shbFane1_->setEnabled(false);
        pgrFane_->setMaxValue(qint32(chkFaneA_.size()));
        pgrFane_->show();
        platform::DoEvents(this);
        // Runs from the back down to 1, taking the last of both containers each time, which keeps
        // them paired at every step. The progress bar counts down with n.
        for (int n = int(chkFaneA_.size()) - 1; n >= 1; --n) {
            zqCheckBox* hode = chkFaneA_.takeLast();
            zqFileList* liste = lsvRapportA_.takeLast();
            if (!hode->isHidden())
                FaneSkliUt(hode, 60);
            pgrFane_->setValue(n);
            hode->hide();
            liste->hide();
            // The widgets are already out of the containers but live until control is back in the
            // event loop, so a signal still being delivered from one of them can finish.
            hode->deleteLater();
            liste->deleteLater();
        }
        pgrFane_->hide();
        shbFane1_->setEnabled(true);
        FaneRullOffset = 0;
    } else if (lIndex >= 1 && lIndex < chkFaneA_.size()) {
        zqCheckBox* hode = chkFaneA_[lIndex];
        if (ErRod(hode))
            return;
        // Read before the head is hidden, since it decides below whether a neighbour must take
        // over.
        const bool varAktiv = hode->Value();
        hode->setSoftStyle(false);
        FaneSkliUt(hode, 45);
        hode->hide();
        hode->setTag(QString());
        hode->setCaption(QString());
        zqFileList* liste = lsvRapportA_[lIndex];
        liste->hide();
        // The list lets go of the closed folder by moving to the home folder. Its rows are cleared
        // last, after the change of path.
        liste->setFillMode(1);
        liste->setPath(platform::HomeFolder());
        liste->Clear();
        if (varAktiv)
            FaneVelgNabo(lIndex);
        else
            for (int n = 0; n < chkFaneA_.size(); ++n)
                if (chkFaneA_[n]->Value())
                    t.AktivFane = n;
    }
    FaneJuster();
    FaneOppdateres = 0;
}

// After the active tab closed: the next visible tab to its right, else to its left.
void frmBrisna::FaneVelgNabo(int lIndex)
{
    for (int n = lIndex + 1; n < chkFaneA_.size(); ++n) {
        if (!chkFaneA_[n]->isHidden()) {
            chkFaneA_[n]->setValue(true);
            return;
        }
    }
    for (int n = lIndex; n >= 0; --n) {
        if (!chkFaneA_[n]->isHidden()) {
            chkFaneA_[n]->setValue(true);
            return;
        }
    }
}

void frmBrisna::chkFaneA_Click2(int Index)
{
    // FaneLukkVakt is set while a double click on the row opens its search tab, so a Click2
    // arriving in that time closes nothing.
    zqCheckBox* hode = chkFaneA_.value(Index);
    if (hode == nullptr || ErRod(hode) || FaneLukkVakt)
        return;
    hode->setSoftStyle(false);
    FaneFjern(Index, 0);
    // AktivFane is read after FaneFjern, which may have moved it to a neighbour.
    if (zqCheckBox* aktiv = chkFaneA_.value(Tilstand().AktivFane))
        aktiv->setFocus();
}

void frmBrisna::chkFaneA_DoubleClick(int Index)
{
    // FaneNy leaves the tag empty for search tabs and unnamed selections, so a double click does
    // nothing on them until they are given one.
    const zqCheckBox* hode = chkFaneA_.value(Index);
    if (hode == nullptr || ErRod(hode) || hode->Tag().isEmpty())
        return;
    mnuListerLock_Click();
}

// Rebuilds the drop-down of tabs from scratch at each call. Button 2 lists folder tabs by their
// shortened path instead of their caption; other kinds keep their caption either way.
void frmBrisna::FaneFyllMeny(int Button)
{
    try {
        QMenu* meny = PopupMeny(QStringLiteral("FanerD"));
        meny->clear();
        for (int n = 0; n < chkFaneA_.size(); ++n) {
            const zqCheckBox* hode = chkFaneA_[n];
            if (hode->isHidden())
                continue;
            const bool mappe = ListeTag(n) == Filer;
            QString tekst = hode->Caption();
            if (Button == 2 && mappe)
                tekst = CompactPath(fontMetrics(), platform::DisplayName(hode->Tag()), 600);
            if (hode->Value())
                tekst = QStringLiteral("<< ") + tekst + QStringLiteral(" >>");
            QAction* punkt = meny->addAction(tekst);
            punkt->setObjectName(QStringLiteral("mnuFanerDrop(%1)").arg(n));
            // The tab's index travels as text, which mnuFanerDrop_Click turns back into a number.
            // The entry that closes all tabs carries its own words instead and is recognised by
            // them.
            punkt->setData(QString::number(n));
            punkt->setProperty("bilde", mappe                ? QStringLiteral("fanefiler")
                                        : ListeTag(n) == Sok ? QStringLiteral("fanesok")
                                                             : QStringLiteral("faneutvalg"));
            // A folder tab whose folder is gone is greyed out; the tab of all volumes has no real
            // folder to test and stays open to choice.
            punkt->setEnabled(!mappe || hode->Tag() == Datamaskin || ErMappe(hode->Tag()));
        }
        meny->addSeparator();
        QAction* alle = meny->addAction(QStringLiteral("Lukk alle faner"));
        alle->setData(QStringLiteral("Lukk alle faner"));
        for (QAction* punkt : meny->actions())
            if (!punkt->isSeparator())
                connect(punkt, &QAction::triggered, this,
                        [this, punkt] { mnuFanerDrop_Click(punkt->data().toString()); });
        PopupMenyInfo info;
        info.Eier = this;
        info.Meny = meny;
        info.Flagg = 2;
        // The right end of the file area and the bottom of the tab row, translated from the
        // surface they lie on to the window's coordinates.
        const QPoint hjorne = flate_->mapTo(
            this, QPoint(shbFileBox_->x() + shbFileBox_->width(), shbFane1_->y() + shbFane1_->height()));
        info.X = hjorne.x();
        info.Y = hjorne.y();
        VisPopupMeny(info);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("General_FaneFyllMeny"), feil);
    }
}

void frmBrisna::mnuFanerDrop_Click(const QString& sTag)
{
    if (sTag == QStringLiteral("Lukk alle faner")) {
        mnuListerFjernAlle_Click();
        return;
    }
    const int n = sTag.toInt();
    if (zqCheckBox* hode = chkFaneA_.value(n)) {
        hode->setValue(true);
        FaneEnsureVisible(n);
    }
}

// Makes tab Index the active one: first the shared state, then the widgets, then what depends on
// the kind. FaneNy, FaneVelgNabo and the tabs drop-down all get here by switching a head on.
void frmBrisna::chkFaneA_Click(int Index)
{
    BrisnaTilstand& t = Tilstand();
    try {
        zqCheckBox* hode = chkFaneA_.value(Index);
        zqFileList* liste = lsvRapportA_.value(Index);
        if (hode == nullptr || liste == nullptr)
            return;
        // Cleared for every kind and filled again below only for a selection tab, so a file from
        // the tab left behind cannot linger.
        t.UtvalgFil.clear();
        t.StoppSummering = true;
        const QString type = ListeTag(Index);
        t.ListeType = type;
        t.AktivFane = Index;
        t.AktivFil = liste->GetFileName();
        t.AktivSti = hode->Tag();
        t.AntallFiler = liste->GetCount();
        BackSlash();
        FaneVerktoy(type);
        hode->raise();
        liste->raise();
        // The timer is started and the search lock lifted for every tab first; a search tab shown
        // during a search stops the one and sets the other again further down. This order lets the
        // user leave a running search and work in another tab.
        tmrOppdater.start();
        FaneSokPagar(false);

        QList<zqFileList*> synlige;
        for (zqFileList* l : lsvRapportA_)
            if (!l->isHidden())
                synlige << l;
        // Automatic updating is switched off for all visible lists before the active one gets it
        // back, so background tabs do not follow changes on the disk.
        SettAutoOppdatering(synlige, 0);
        liste->setAutoUpdate(true);

        const QString tekst = type == Utvalg ? QStringLiteral("utvalgliste")
                              : type == Sok  ? QStringLiteral("søkeliste")
                                             : QStringLiteral("filliste");
        SettUtskriftTooltip(zqbTopp_[2], QStringLiteral("Skriv ut innholdet i aktiv ") + tekst +
                                             QStringLiteral(" til  ("));
        if (QAction* rapport = Meny("mnuFilRapport"))
            rapport->setText(type == Utvalg ? QStringLiteral("&Utskrift av utvalglisten...")
                             : type == Sok  ? QStringLiteral("&Utskrift av søkelisten...")
                                            : QStringLiteral("&Utskrift av gjeldende mappe..."));
        const bool mappe = type == Filer;
        zqbParentFolder_->setVisible(mappe);
        zqbVisMapper_[0]->setVisible(mappe);
        // The hit count stays as it was on a search tab, is shown while a search runs, and is
        // hidden for the other kinds.
        lblSeekTreff_->setVisible(type == Sok && (t.SeekPagar || lblSeekTreff_->isVisible()));
        if (mappe) {
            VisStitekst(t.AktivSti, 48);
            // There is no parent to go to from the list of volumes or from the root of one.
            zqbParentFolder_->setEnabled(t.AktivSti != Datamaskin &&
                                         !platform::VolumeModel::current().isRoot(t.AktivSti));
            hurtigfiltre_->FilterGjenopprett(hode->Tag3());
        } else {
            VisStitekst(hode->Caption(), 30);
            // The head's tag put in AktivSti above is no folder for these kinds, being a list file
            // or empty, so the folder of the tree takes its place.
            t.AktivSti = zqTree1_->Path();
            if (type == Utvalg)
                t.UtvalgFil = hode->Tag();
            else if (t.SeekPagar)
                FaneSokPagar(true);
        }
        update();
        Merket();
        KatalogInnhold();
        KnappeStyring();
    } catch (const platform::VbError& feil) {
        // Number 68 sends the tree to the home folder and rebuilds the drive list; 76 is passed
        // over in silence; any other error is registered.
        if (feil.number() == 68) {
            zqTree1_->setGoToPath(platform::HomeFolder());
            DriveListClear();
            DriveListFill();
        } else if (feil.number() != 76) {
            FeilRegistrer(objectName(), QStringLiteral("chkFaneA_Click"), feil);
        }
    }
}

// The tool box of the kind comes to the front, with the filter button in it.
void frmBrisna::FaneVerktoy(const QString& type)
{
    const int boks = type == Filer ? 0 : type == Sok ? 1 : 2;
    for (int n = 0; n < 3; ++n)
        shbToolbox_[n]->setVisible(n == boks);
    shbToolbox_[boks]->raise();
    if (boks != 0)
        sokeboks_->SokeboksUtvalgknapper(boks == 1);
    // The selection box has no place for the filter button, which stays in the box it was last in.
    if (boks == 2)
        return;
    QComboBox* felt = boks == 0 ? cbo1_ : cboSok_;
    zqTButton* filtre = hurtigfiltre_->zqbFilFiltre();
    // There is one filter button for both boxes, placed just right of the box's own field. Qt
    // hides a widget when its parent changes, so it must be shown again afterwards.
    filtre->setParent(shbToolbox_[boks]);
    filtre->move(felt->x() + felt->width(), felt->y());
    filtre->show();
}

// While a search runs in the tab shown, the window's commands wait, but the tabs can
// still be changed; otherwise everything a search switched off is on again.
void frmBrisna::FaneSokPagar(bool pagar)
{
    BrisnaTilstand& t = Tilstand();
    // Only the stopping is done here. Passing false does not start the timer again; chkFaneA_Click
    // does that itself before its call.
    if (pagar) {
        picSeekSkille_->raise();
        tmrOppdater.stop();
        lblSeekTreff_->show();
    }
    const auto& visning = Vinduer().Forhandsvisning;
    // The preview may be closed or its window getter never set, so each is tested before the
    // window is touched.
    if (t.VisningApen && visning.vindu && visning.vindu() != nullptr)
        visning.vindu()->setEnabled(!pagar);
    shbTopp_->setEnabled(!pagar);
    // The menus are looked up by object name, and a name not found is skipped. The text goes
    // through fromUtf8 because one of them holds an "ø".
    for (const char* meny : {"mnuFil", "mnuRediger", "mnuVis", "mnuVerktøy", "mnuHjelp"})
        if (auto* m = findChild<QMenu*>(QString::fromUtf8(meny)))
            m->setEnabled(!pagar);
    mnuLister_->setEnabled(true);
    hurtigfiltre_->zqbFilFiltre()->setEnabled(!pagar);
    zqbAutoKolonne_->setEnabled(!pagar);
    zqbVisMapper_[1]->setEnabled(!pagar);
}

// Appends the paths as rows in the given colour while the progress bar follows. It neither
// refreshes the list nor looks for duplicates; the callers do what they need of that.
void frmBrisna::LeggTilRader(zqFileList* liste, const QStringList& stier, zqKontrollerFelles::OleColor farge)
{
    // The maximum is held at 1 or more, so an empty list of paths does not give the bar an empty
    // range.
    pgrFane_->setMaxValue(qint32(std::max<qsizetype>(1, stier.size())));
    pgrFane_->show();
    for (int n = 0; n < stier.size(); ++n) {
        liste->AddFile(stier[n], 0, false, farge);
        pgrFane_->setValue(n + 1);
    }
    pgrFane_->hide();
}

// Files dropped on a folder tab's head are copied or moved into that folder; on a search or
// selection tab they are only added as rows, and the disk is left alone.
void frmBrisna::chkFaneA_OLEDragDrop(int Index, const QMimeData* Data, qint32&, int, int Shift, float, float)
{
    BrisnaTilstand& t = Tilstand();
    try {
        pgrFane_->setValue(0);
        const QStringList filer = Data != nullptr ? DragFiles::Files(*Data) : QStringList();
        zqCheckBox* hode = chkFaneA_.value(Index);
        zqFileList* liste = lsvRapportA_.value(Index);
        if (filer.isEmpty() || hode == nullptr || liste == nullptr)
            return;
        bool flyttet = false;
        if (ListeTag(Index) == Filer) {
            // The tab of all volumes has no folder to receive anything.
            if (hode->Tag() == Datamaskin)
                return;
            const QString mal = LeggTilBackslash(hode->Tag());
            // Bit 2 of Shift asks for a move; without it the files are copied.
            flyttet = (Shift & 2) != 0;
            zqFileList* aktiv = AktivListe();
            // Both settings are read before either is changed. The target may be the active list
            // itself, and reading later would save the value false and restore that.
            const bool aktivOppdatering = aktiv->AutoUpdate();
            const bool malOppdatering = liste->AutoUpdate();
            tmrOppdater.stop();
            aktiv->setAutoUpdate(false);
            liste->setAutoUpdate(false);
            // CopyFiles gets one text in which every path ends with a null character, so two files
            // become path, null, path, null.
            QString stier;
            for (const QString& fil : filer)
                stier += fil + QChar(0);
            CopyFiles(this, stier, mal, flyttet ? -1 : 0);
            repaint();
            platform::DoEvents(this);
            QStringList ankommet;
            if (GetDriveTypeText(mal, false) != QStringLiteral("2")) {
                // The rows name the files as they arrived, not where they came from.
                for (const QString& fil : filer) {
                    // A file a.txt dropped on the tab of D:\Bilder gives D:\Bilder\a.txt. It
                    // becomes a row only if it exists there now, has no row yet (index 0), and was
                    // not already named by a file of the same name from another folder.
                    const QString ny = mal + FinnFilnavn(fil);
                    if (FilEllerMappeFinnes(ny) && liste->GetFileIndex(ny) == 0 && !ankommet.contains(ny))
                        ankommet << ny;
                }
                LeggTilRader(liste, ankommet, Bla);
            } else {
                mnuVisOppdater_Click();
            }
            // Redrawing a row gives it its attribute colour, so the arrived rows are
            // marked blue again afterwards.
            for (int rad = 1; rad <= liste->GetCount(); ++rad) {
                liste->UpdateItem(rad, true);
                if (ankommet.contains(liste->GetFile(rad)))
                    liste->setItemColor(rad, Bla);
            }
            tmrOppdater.start();
            // Restored only after the rows are in place and coloured, so the lists do not update
            // themselves in the middle of it.
            aktiv->setAutoUpdate(aktivOppdatering);
            liste->setAutoUpdate(malOppdatering);
        } else {
            LeggTilRader(liste, filer, 0);
            liste->Refresh();
        }
        // ListeType is the kind of the active tab, not of the one dropped on. After a move its
        // rows may name files that have left their place, so that list is checked and redrawn.
        if (flyttet && (t.ListeType == Sok || t.ListeType == Utvalg)) {
            SjekkListe(-1);
            AktivListe()->Refresh();
        }
        KatalogInnhold();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("chkFaneA_OLEDragDrop"), feil);
    }
}

// Opens a saved selection list in a new, active tab. Entries that no longer exist are left out of
// the tab; the list file is not written here.
void frmBrisna::UtvalgOpen(const QString& sFil)
{
    platform::Timeglass timeglass;
    platform::DoEvents(this);
    try {
        // The file is read before the tab is made, so an error in reading leaves no empty tab
        // behind.
        QStringList stier;
        for (const QString& sti : common::UtvalgLes(sFil))
            if (common::UtvalgOppforingFinnes(sti))
                stier << sti;
        FaneNy(2, sFil, true, false);
        // This is the new tab's list, because FaneNy was told to activate it.
        zqFileList* liste = AktivListe();
        for (const QString& sti : stier)
            liste->AddFile(sti, 0, false);
        liste->Refresh();
        if (Tilstand().AutoKolonne)
            liste->AutoColWidth();
        Merket();
        KatalogInnhold();
    } catch (const platform::VbError& feil) {
        // Number 52 ends the opening without a word; other errors are registered.
        if (feil.number() != 52)
            FeilRegistrer(objectName(), QStringLiteral("General_UtvalgOpen"), feil);
    }
}

} // namespace brisna
