// Folder navigation: which tab shows the folder the tree moved to, the back and forward
// history of visited folders, the drop-down menus of the toolbar's split buttons and
// "Gå til mappe".
#include "brisna/main/frmBrisna.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Listetyper.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/files/Volumes.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timeglass.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>

namespace brisna {

namespace {

const QString Tilbake = QStringLiteral("tilbake");
const QString Frem = QStringLiteral("frem");

// The back list keeps the newest visits only.
constexpr int MaksTilbake = 15;
// The path bar pads the folder so that its text starts at the left.
constexpr int StiBlanke = 48;
// The thumbnail sizes of the size menu are its item index times this.
constexpr int SkanSteg = 30;

bool SammeSti(const QString& a, const QString& b)
{
    return platform::PathKey(a) == platform::PathKey(b);
}

} // namespace

void frmBrisna::LagNavigering()
{
    zqbTopp_[0]->setzqToolTip(QStringLiteral("Gå ett steg tilbake i mappetreet over sist besøkte mapper."));
    zqbTopp_[1]->setzqToolTip(QStringLiteral("Gå ett steg frem i mappetreet over sist besøkte mapper."));
    for (const int n : {0, 1})
        connect(zqbTopp_[n], &zqTButton::Click, this, [this, n] { PathWalk(zqbTopp_[n]->Tag()); });
    for (const int n : {0, 1, 8, 11})
        connect(zqbTopp_[n], &zqTButton::DownClick, this,
                [this, n](int Button) { zqbTopp_DownClick(n, Button); });
    LagSkanMeny();
    Koble(Meny("mnuMusGaaTil"), [this] { mnuMusGaaTil_Click(); });
    connect(&tmrOppdater, &QTimer::timeout, this, &frmBrisna::tmrOppdater_Timer);
}

void frmBrisna::LagSkanMeny()
{
    QMenu* meny = PopupMeny(QStringLiteral("Skan"));
    QAction* topp = meny->addAction(QStringLiteral("Topp"));
    topp->setObjectName(QStringLiteral("mnuSkanA(0)"));
    topp->setEnabled(false);
    meny->addSeparator()->setObjectName(QStringLiteral("mnuSkanA(1)"));
    for (int n = 2; n <= 10; ++n) {
        QAction* punkt = meny->addAction(QStringLiteral("%1 x %1").arg(SkanSteg * n));
        punkt->setObjectName(QStringLiteral("mnuSkanA(%1)").arg(n));
        punkt->setCheckable(true);
        Koble(punkt, [this, n] { mnuSkanA_Click(n); });
    }
}

void frmBrisna::KobleNavigering(zqFileList* liste, int)
{
    connect(liste, &zqFileList::PathChange, this, &frmBrisna::lsvRapportA_PathChange);
}

// Whatever moved the tree, the folder is shown: in a tab that already shows it, in a new
// tab (Ctrl, or a locked tab), or in the active folder tab; a search tab keeps its hits and
// only starts its next search there.
void frmBrisna::zqTree1_PathChange(const QString& Path, const QString& PreviousPath, int Shift)
{
    BrisnaTilstand& t = Tilstand();
    const platform::Timeglass timeglass;
    try {
        t.StoppSummering = true;
        if (Shift == 2 && !AktiverFaneMedMappe(Path))
            NyMappefane(Path);
        AktivListe()->ChangeColAlign(1, 0);
        HistorikkRegistrer(PreviousPath, Path);
        const QString rot = platform::VolumeModel::current().volumeOf(Path).root;
        if (!rot.isEmpty())
            DriveSisteSti.insert(rot, Path);

        const QString type = t.ListeType;
        if (type == Utvalg && !AktiverFaneMedMappe(Path))
            NyMappefane(Path);
        if ((type == Utvalg || type == Filer) && (NavigererOpp || !AktiverFaneMedMappe(Path))) {
            if (!chkFaneA_[t.AktivFane]->Tag2().isEmpty())
                NyMappefane(Path);
            else
                VisMappeIAktivFane(Path);
            if (isVisible())
                FaneJuster();
        }

        zqFileList* liste = AktivListe();
        t.AktivIndeks = 1;
        t.AktivSti = Path;
        t.AktivFil = liste->GetFileName();
        t.AktivEndelse = FinnFilendelsen(t.AktivFil);
        setWindowTitle(QStringLiteral("Brisna - ") + platform::DisplayName(Path));
        Styr(Meny("mnuFilBrukBilde"), false);
        KolonnebredderLes();
        ForhandsvisningTom();
        Merket();
        KatalogInnhold();
        KnappeStyring();
        t.EgenskaperForListe = false;
        knapper_->tmrDrive().start();
    } catch (const platform::VbError& feil) {
        switch (feil.number()) {
        case 68:
            DriveListClear();
            DriveListFill();
            break;
        case 5:
        case 53:
        case 76:
        case 35602:
            break;
        default:
            FeilRegistrer(objectName(), QStringLiteral("zqTree1_PathChange"), feil);
        }
    }
}

// A folder tab of the folder, activated and scrolled into view; false when no tab shows it.
bool frmBrisna::AktiverFaneMedMappe(const QString& sSti)
{
    for (int n = 0; n < chkFaneA_.size(); ++n) {
        zqCheckBox* hode = chkFaneA_[n];
        if (hode->isHidden() || ListeTag(n) != Filer || !SammeSti(hode->Tag(), sSti))
            continue;
        hode->setValue(true);
        FaneEnsureVisible(n);
        return true;
    }
    return false;
}

// A new, activated folder tab; it takes the tree's caption when the tree stands there.
void frmBrisna::NyMappefane(const QString& Path)
{
    FaneNy(0, zqTree1_->Path() == Path ? QString() : Path, true, false);
}

void frmBrisna::VisMappeIAktivFane(const QString& Path)
{
    const int n = Tilstand().AktivFane;
    lsvRapportA_[n]->setPath(Path);
    zqCheckBox* hode = chkFaneA_[n];
    hode->setCaption(Mappetekst(Path));
    hode->setTag(Path);
    VisStitekst(platform::DisplayName(Path), StiBlanke);
}

// The tree's caption of the folder; its name when the tree does not stand on it (a hidden
// folder the tree does not show).
QString frmBrisna::Mappetekst(const QString& Path) const
{
    const QString tekst = zqTree1_->Path() == Path ? zqTree1_->NodeText() : QString();
    return tekst.isEmpty() ? platform::DisplayName(FinnMappenavn(Path)) : tekst;
}

// A move to another folder goes into the back list and empties the forward list, unless a
// history step made it or the window is still loading. A move without a folder to come
// from, or to the same folder, is no step to go back to.
void frmBrisna::HistorikkRegistrer(const QString& PreviousPath, const QString& Path)
{
    if (HistorikkNavigering != 0 || !HistorikkPa || !isVisible() || PreviousPath.isEmpty() ||
        SammeSti(PreviousPath, Path))
        return;
    Historikk_[1].clear();
    zqbTopp_[1]->setEnabled(false);
    while (Historikk_[0].size() >= MaksTilbake)
        Historikk_[0].removeFirst();
    Historikk_[0].append(PreviousPath);
    zqbTopp_[0]->setEnabled(true);
}

// Folders that are gone leave the list, from its end to its start.
void frmBrisna::HistorikkRyddes(QStringList& liste)
{
    for (qsizetype n = liste.size() - 1; n >= 0; --n)
        if (!ErMappe(liste[n]))
            liste.removeAt(n);
}

void frmBrisna::PathWalk(const QString& sRetning)
{
    if (sRetning != Tilbake && sRetning != Frem)
        return;
    try {
        const int kilde = sRetning == Tilbake ? 0 : 1;
        QStringList& fra = Historikk_[kilde];
        QStringList& til = Historikk_[1 - kilde];
        HistorikkRyddes(fra);
        if (!fra.isEmpty()) {
            const QString naa = zqTree1_->Path();
            const QString maal = fra.takeLast();
            if (FilEllerMappeFinnes(maal)) {
                til.append(naa);
                // The tree moves at once: only this move is kept out of the history.
                HistorikkNavigering = -1;
                zqTree1_->setGoToPath(maal);
                HistorikkNavigering = 0;
            }
        }
        if (kilde == 0) {
            if (fra.isEmpty())
                zqbTopp_[0]->setEnabled(false);
            if (!til.isEmpty())
                zqbTopp_[1]->setEnabled(true);
        } else {
            if (!til.isEmpty())
                zqbTopp_[0]->setEnabled(true);
            if (fra.isEmpty())
                zqbTopp_[1]->setEnabled(false);
        }
    } catch (const platform::VbError& feil) {
        HistorikkNavigering = 0;
        FeilRegistrer(objectName(), QStringLiteral("General_PathWalk"), feil);
    }
}

void frmBrisna::zqbTopp_DownClick(int Index, int Button)
{
    if (Button == 2)
        return;
    BrisnaTilstand& t = Tilstand();
    try {
        if (Index == 0 || Index == 1) {
            HistorikkMeny(Index);
        } else if (Index == 8) {
            QMenu* meny = PopupMeny(QStringLiteral("Skan"));
            Meny("mnuSkanA(0)")->setText(QStringLiteral("Velg thumbnail størrelse"));
            for (int n = 2; n <= 10; ++n)
                findChild<QAction*>(QStringLiteral("mnuSkanA(%1)").arg(n))
                    ->setChecked(SkanSteg * n == t.StanderMinibilde);
            PopupUnderKnapp(Index, meny);
        } else if (Index == 11) {
            UtvalgMenu(Button);
            if (!t.SisteUtvalg.isEmpty())
                PopupUnderKnapp(Index, PopupMeny(QStringLiteral("Utvalg")));
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("zqbTopp_DownClick"), feil);
    }
}

// The menu drops from the button's left edge, just below the toolbar.
void frmBrisna::PopupUnderKnapp(int Index, QMenu* meny)
{
    PopupMenyInfo info;
    info.Eier = this;
    info.Meny = meny;
    info.X = zqbTopp_[Index]->mapTo(this, QPoint(0, 0)).x();
    info.Y = shbTopp_->mapTo(this, QPoint(0, shbTopp_->height() - 4)).y();
    VisPopupMeny(info);
}

// The back (0) or forward (1) list, newest first; each item's tag is its place in the list
// in two digits, then the folder.
void frmBrisna::HistorikkMeny(int Index)
{
    QMenu* meny = PopupMeny(QStringLiteral("PathWalk"));
    meny->clear();
    QStringList& liste = Historikk_[Index];
    HistorikkRyddes(liste);
    for (qsizetype n = liste.size() - 1; n >= 0; --n) {
        const QString tag = QStringLiteral("%1").arg(n + 1, 2, 10, QChar(u'0')) + liste[n];
        QAction* punkt = meny->addAction(platform::DisplayName(FinnMappenavn(liste[n])));
        punkt->setObjectName(QStringLiteral("mnuPathDrop(%1)").arg(liste.size() - n));
        punkt->setData(tag);
        connect(punkt, &QAction::triggered, this, [this, tag] { mnuPathDrop_Click(tag); });
    }
    if (!meny->isEmpty())
        PopupUnderKnapp(Index, meny);
}

void frmBrisna::mnuPathDrop_Click(const QString& sTag)
{
    const QString sti = sTag.mid(2);
    try {
        if (ErMappe(sti)) {
            zqTree1_->setGoToPath(sti);
            return;
        }
        const platform::Volume volum = platform::VolumeModel::current().volumeOf(sti);
        if (!volum.root.isEmpty() && !volum.mediaPresent)
            platform::MsgBox(QStringLiteral("Finner ikke  ") + platform::DisplayName(sti),
                             platform::vbExclamation, {}, this);
        else
            platform::MsgBox(QStringLiteral("Finner ikke mappen.") + u'\n' +
                                 platform::DisplayName(FinnMappenavn(sti)),
                             platform::vbExclamation, {}, this);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("mnuPathDrop_Click"), feil);
    }
}

// The chosen size becomes the overview's default thumbnail size, and an overview opens in it.
void frmBrisna::mnuSkanA_Click(int Index)
{
    if (Index < 2 || Index > 10)
        return;
    BrisnaTilstand& t = Tilstand();
    t.StanderMinibilde = SkanSteg * Index;
    t.MinibildeHoyde = t.StanderMinibilde;
    mnuVisBildeOversikt();
}

// Only the first list takes the stored widths, once, as soon as it has its columns (they are
// made when it is first shown).
void frmBrisna::KolonnebredderLes()
{
    zqFileList* liste = lsvRapportA_[0];
    if (KolonnebredderLest || liste->hWnd()->model()->columnCount() == 0)
        return;
    for (int n = 0; n < 5; ++n)
        liste->SetColumnWidth(n, qint32(LesTall(innstilling::FilKolonne(n + 1))));
    KolonnebredderLest = true;
}

// The folder of the current row, shown in a folder tab.
void frmBrisna::mnuMusGaaTil_Click()
{
    try {
        zqFileList* liste = AktivListe();
        const QString fil = liste->GetFile();
        if (fil.isEmpty() || fil == QStringLiteral("-1"))
            return;
        const QString maal = ErMappe(fil) ? platform::WithTrailingSeparator(fil) : liste->GetFilePath();
        if (maal.isEmpty())
            return;
        if (!GaTilMappeNadd(maal)) {
            platform::MsgBox(
                QStringLiteral("Kan ikke gå til valgt mappe pga...") + u'\n' +
                    QStringLiteral("Enten finnes den ikke, eller du har valgt at Brisna ikke skal "
                                   "vise skjulte mapper / systemmapper.") +
                    u'\n' + QStringLiteral("Dette endres lett ved å velge Tilpass Brisna under Vis-menyen."),
                platform::vbInformation, {}, this);
            return;
        }
        if (Tilstand().ListeType == Sok && !AktiverFaneMedMappe(maal))
            NyMappefane(zqTree1_->Path());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("mnuMusGaaTil_Click"), feil);
    }
}

// Moves the tree to the folder; false when it could not go there. The tree keeps its folder
// when the target is missing, so an unchanged folder tells the failure. When the tree already
// stands there, the folder change runs all the same, so that a selection tab still gives way
// to a folder tab.
bool frmBrisna::GaTilMappeNadd(const QString& sMaal)
{
    const QString for_ = zqTree1_->Path();
    const bool derAllerede = SammeSti(sMaal, for_);
    zqTree1_->setGoToPath(sMaal);
    if (derAllerede && Tilstand().ListeType != Sok)
        zqTree1_PathChange(platform::PathKey(sMaal), QString(), 0);
    return derAllerede || !SammeSti(zqTree1_->Path(), for_);
}

void frmBrisna::GaTilMappe(const QString& sti)
{
    zqTree1_->setGoToPath(sti);
}

// The parent-folder button works wherever there is a folder above; the folder change
// notification follows the active list.
void frmBrisna::lsvRapportA_PathChange()
{
    const QString sti = AktivListe()->Path();
    zqbParentFolder_->setEnabled(!sti.isEmpty() && sti != Datamaskin);
    EndringsVarsel.open(sti);
}

} // namespace brisna
