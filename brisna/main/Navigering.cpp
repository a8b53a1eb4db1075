// Folder navigation: which tab shows the folder the tree moved to, the back and forward
// history of visited folders, the drop-down menus of the toolbar's split buttons and
// "Gå til mappe"; the path bar over the lists; and the housekeeping timer: every two seconds
// it publishes the active tab, keeps the marked count, closes folder tabs whose folder is
// gone, keeps the tab caption and the go-to-folder commands in step with the tree, sets the
// selection-list buttons and looks whether the active folder changed.
#include "brisna/main/Navigering.h"
#include "brisna/main/Hendelsesvakt.h"
#include "brisna/main/Hovedmenyer.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Listetyper.h"

#include "common/CompactPath.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/files/Volumes.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timeglass.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>

namespace brisna {

namespace {

const QString HistorikkTilbake = QStringLiteral("tilbake");
const QString HistorikkFrem = QStringLiteral("frem");

// The back list keeps the newest visits only.
constexpr int MaksTilbake = 15;
// The path bar pads the folder so that its text starts at the left.
constexpr int StiBlanke = 48;
// The thumbnail sizes of the size menu are its item index times this.
constexpr int SkanSteg = 30;
// The housekeeping timer's tick.
constexpr int HusholdningIntervall = 2000;

// The path bar's keys, and the edit box's room: this far right of the last button and this
// far from the bar's right edge, in twips.
constexpr int StiTastEnter = 13;
constexpr int StiTastEsc = 27;
constexpr int StiboksVenstre = 60;
constexpr int StiboksHoyre = 90;
constexpr int StiboksTopp = 2;
constexpr int StiboksHoyde = 21;

bool SammeMappesti(const QString& a, const QString& b)
{
    return platform::PathKey(a) == platform::PathKey(b);
}

} // namespace

Navigering::Navigering(const Ruter& ruter, iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert)
    : ruter_(ruter), hoved_(hoved), menyer_(menyer), vert_(vert)
{
    tmrOppdater_.setObjectName(QStringLiteral("tmrOppdater"));
    tmrOppdater_.setInterval(HusholdningIntervall);
    connect(&tmrOppdater_, &QTimer::timeout, this, &Navigering::tmrOppdater_Timer);
    connect(ruter_.zqTree1, &zqTree::PathChange, this, &Navigering::zqTree1_PathChange);
    LagTxtPath();
}

Navigering::~Navigering() = default;

void Navigering::LagNavigering()
{
    zqTButton* const* topp = ruter_.zqbTopp;
    topp[0]->setzqToolTip(QStringLiteral("Gå ett steg tilbake i mappetreet over sist besøkte mapper."));
    topp[1]->setzqToolTip(QStringLiteral("Gå ett steg frem i mappetreet over sist besøkte mapper."));
    for (const int n : {0, 1})
        connect(topp[n], &zqTButton::Click, this, [this, n] { PathWalk(ruter_.zqbTopp[n]->Tag()); });
    for (const int n : {0, 1, 8, 11})
        connect(topp[n], &zqTButton::DownClick, this,
                [this, n](int Button) { zqbTopp_DownClick(n, Button); });
    LagSkanMeny();
    menyer_.Koble(menyer_.Meny("mnuMusGaaTil"), [this] { mnuMusGaaTil_Click(); });
}

void Navigering::LagSkanMeny()
{
    QMenu* meny = menyer_.PopupMeny(QStringLiteral("Skan"));
    QAction* topp = meny->addAction(QStringLiteral("Topp"));
    topp->setObjectName(QStringLiteral("mnuSkanA(0)"));
    topp->setEnabled(false);
    meny->addSeparator()->setObjectName(QStringLiteral("mnuSkanA(1)"));
    for (int n = 2; n <= 10; ++n) {
        QAction* punkt = meny->addAction(QStringLiteral("%1 x %1").arg(SkanSteg * n));
        punkt->setObjectName(QStringLiteral("mnuSkanA(%1)").arg(n));
        punkt->setCheckable(true);
        menyer_.Koble(punkt, [this, n] { mnuSkanA_Click(n); });
    }
}

void Navigering::KobleNavigering(zqFileList* liste, int)
{
    connect(liste, &zqFileList::PathChange, this, &Navigering::lsvRapportA_PathChange);
}

// Whatever moved the tree, the folder is shown: in a tab that already shows it, in a new
// tab (Ctrl, or a locked tab), or in the active folder tab; a search tab keeps its hits and
// only starts its next search there.
void Navigering::zqTree1_PathChange(const QString& Path, const QString& PreviousPath, int Shift)
{
    BrisnaTilstand& t = Tilstand();
    const platform::Timeglass timeglass;
    try {
        t.StoppSummering = true;
        if (Shift == 2 && !AktiverFaneMedMappe(Path))
            NyMappefane(Path);
        hoved_.AktivListe()->ChangeColAlign(1, 0);
        HistorikkRegistrer(PreviousPath, Path);
        const QString rot = platform::VolumeModel::current().volumeOf(Path).root;
        if (!rot.isEmpty())
            DriveSisteSti.insert(rot, Path);

        const QString type = t.ListeType;
        if (type == listetype::Utvalg && !AktiverFaneMedMappe(Path))
            NyMappefane(Path);
        if ((type == listetype::Utvalg || type == listetype::Filer) &&
            (navigererOpp_ || !AktiverFaneMedMappe(Path))) {
            if (!vert_.chkFaneA(t.AktivFane)->Tag2().isEmpty())
                NyMappefane(Path);
            else
                VisMappeIAktivFane(Path);
            if (hoved_.Eier()->isVisible())
                vert_.FaneJuster();
        }

        zqFileList* liste = hoved_.AktivListe();
        t.AktivIndeks = 1;
        t.AktivSti = Path;
        t.AktivFil = liste->GetFileName();
        t.AktivEndelse = FinnFilendelsen(t.AktivFil);
        hoved_.Eier()->setWindowTitle(QStringLiteral("Brisna - ") + platform::DisplayName(Path));
        Styr(menyer_.Meny("mnuFilBrukBilde"), false);
        KolonnebredderLes();
        hoved_.ForhandsvisningTom();
        vert_.Merket();
        vert_.KatalogInnhold();
        hoved_.KnappeStyring();
        t.EgenskaperForListe = false;
        ruter_.tmrDrive->start();
    } catch (const platform::VbError& feil) {
        switch (feil.number()) {
        case 68:
            hoved_.DriveListClear();
            hoved_.DriveListFill();
            break;
        case 5:
        case 53:
        case 76:
        case 35602:
            break;
        default:
            FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("zqTree1_PathChange"), feil);
        }
    }
}

// A folder tab of the folder, activated and scrolled into view; false when no tab shows it.
bool Navigering::AktiverFaneMedMappe(const QString& sSti)
{
    for (int n = 0; n < vert_.AntallFaner(); ++n) {
        zqCheckBox* hode = vert_.chkFaneA(n);
        if (hode->isHidden() || vert_.ListeTag(n) != listetype::Filer || !SammeMappesti(hode->Tag(), sSti))
            continue;
        hode->setValue(true);
        vert_.FaneEnsureVisible(n);
        return true;
    }
    return false;
}

// A new, activated folder tab; it takes the tree's caption when the tree stands there.
void Navigering::NyMappefane(const QString& Path)
{
    hoved_.FaneNy(0, ruter_.zqTree1->Path() == Path ? QString() : Path, true, false);
}

void Navigering::VisMappeIAktivFane(const QString& Path)
{
    const int n = Tilstand().AktivFane;
    vert_.Faneliste(n)->setPath(Path);
    zqCheckBox* hode = vert_.chkFaneA(n);
    hode->setCaption(Mappetekst(Path));
    hode->setTag(Path);
    VisMappesti(Path);
}

// The tree's caption of the folder; its name when the tree does not stand on it (a hidden
// folder the tree does not show).
QString Navigering::Mappetekst(const QString& Path) const
{
    const QString tekst = ruter_.zqTree1->Path() == Path ? ruter_.zqTree1->NodeText() : QString();
    return tekst.isEmpty() ? platform::DisplayName(FinnMappenavn(Path)) : tekst;
}

// A move to another folder goes into the back list and empties the forward list, unless a
// history step made it or the window is still loading. A move without a folder to come
// from, or to the same folder, is no step to go back to.
void Navigering::HistorikkRegistrer(const QString& PreviousPath, const QString& Path)
{
    if (HistorikkNavigering != 0 || !HistorikkPa || !hoved_.Eier()->isVisible() || PreviousPath.isEmpty() ||
        SammeMappesti(PreviousPath, Path))
        return;
    Historikk_[1].clear();
    ruter_.zqbTopp[1]->setEnabled(false);
    while (Historikk_[0].size() >= MaksTilbake)
        Historikk_[0].removeFirst();
    Historikk_[0].append(PreviousPath);
    ruter_.zqbTopp[0]->setEnabled(true);
}

// Folders that are gone leave the list, from its end to its start.
void Navigering::HistorikkRyddes(QStringList& liste)
{
    for (qsizetype n = liste.size() - 1; n >= 0; --n)
        if (!ErMappe(liste[n]))
            liste.removeAt(n);
}

void Navigering::PathWalk(const QString& sRetning)
{
    if (sRetning != HistorikkTilbake && sRetning != HistorikkFrem)
        return;
    try {
        const int kilde = sRetning == HistorikkTilbake ? 0 : 1;
        QStringList& fra = Historikk_[kilde];
        QStringList& til = Historikk_[1 - kilde];
        HistorikkRyddes(fra);
        if (!fra.isEmpty()) {
            const QString naa = ruter_.zqTree1->Path();
            const QString maal = fra.takeLast();
            if (FilEllerMappeFinnes(maal)) {
                til.append(naa);
                // The tree moves at once: only this move is kept out of the history.
                HistorikkNavigering = -1;
                ruter_.zqTree1->setGoToPath(maal);
                HistorikkNavigering = 0;
            }
        }
        if (kilde == 0) {
            if (fra.isEmpty())
                ruter_.zqbTopp[0]->setEnabled(false);
            if (!til.isEmpty())
                ruter_.zqbTopp[1]->setEnabled(true);
        } else {
            if (!til.isEmpty())
                ruter_.zqbTopp[0]->setEnabled(true);
            if (fra.isEmpty())
                ruter_.zqbTopp[1]->setEnabled(false);
        }
    } catch (const platform::VbError& feil) {
        HistorikkNavigering = 0;
        FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("General_PathWalk"), feil);
    }
}

void Navigering::zqbTopp_DownClick(int Index, int Button)
{
    if (Button == 2)
        return;
    BrisnaTilstand& t = Tilstand();
    try {
        if (Index == 0 || Index == 1) {
            HistorikkMeny(Index);
        } else if (Index == 8) {
            QMenu* meny = menyer_.PopupMeny(QStringLiteral("Skan"));
            menyer_.Meny("mnuSkanA(0)")->setText(QStringLiteral("Velg thumbnail størrelse"));
            for (int n = 2; n <= 10; ++n)
                hoved_.Eier()
                    ->findChild<QAction*>(QStringLiteral("mnuSkanA(%1)").arg(n))
                    ->setChecked(SkanSteg * n == t.StanderMinibilde);
            PopupUnderKnapp(Index, meny);
        } else if (Index == 11) {
            vert_.UtvalgMenu(Button);
            if (!t.SisteUtvalg.isEmpty())
                PopupUnderKnapp(Index, menyer_.PopupMeny(QStringLiteral("Utvalg")));
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("zqbTopp_DownClick"), feil);
    }
}

// The menu drops from the button's left edge, just below the toolbar.
void Navigering::PopupUnderKnapp(int Index, QMenu* meny)
{
    PopupMenyInfo info;
    info.Eier = hoved_.Eier();
    info.Meny = meny;
    info.X = ruter_.zqbTopp[Index]->mapTo(hoved_.Eier(), QPoint(0, 0)).x();
    info.Y = ruter_.shbTopp->mapTo(hoved_.Eier(), QPoint(0, ruter_.shbTopp->height() - 4)).y();
    menyer_.VisPopupMeny(info);
}

// The back (0) or forward (1) list, newest first; each item's tag is its place in the list
// in two digits, then the folder.
void Navigering::HistorikkMeny(int Index)
{
    QMenu* meny = menyer_.PopupMeny(QStringLiteral("PathWalk"));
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

void Navigering::mnuPathDrop_Click(const QString& sTag)
{
    const QString sti = sTag.mid(2);
    try {
        if (ErMappe(sti)) {
            ruter_.zqTree1->setGoToPath(sti);
            return;
        }
        const platform::Volume volum = platform::VolumeModel::current().volumeOf(sti);
        if (!volum.root.isEmpty() && !volum.mediaPresent)
            platform::MsgBox(QStringLiteral("Finner ikke  ") + platform::DisplayName(sti),
                             platform::vbExclamation, {}, hoved_.Eier());
        else
            platform::MsgBox(QStringLiteral("Finner ikke mappen.") + u'\n' +
                                 platform::DisplayName(FinnMappenavn(sti)),
                             platform::vbExclamation, {}, hoved_.Eier());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("mnuPathDrop_Click"), feil);
    }
}

// The chosen size becomes the overview's default thumbnail size, and an overview opens in it.
void Navigering::mnuSkanA_Click(int Index)
{
    if (Index < 2 || Index > 10)
        return;
    BrisnaTilstand& t = Tilstand();
    t.StanderMinibilde = SkanSteg * Index;
    t.MinibildeHoyde = t.StanderMinibilde;
    vert_.mnuVisBildeOversikt();
}

// Only the first list takes the stored widths, once, as soon as it has its columns (they are
// made when it is first shown).
void Navigering::KolonnebredderLes()
{
    zqFileList* liste = vert_.Faneliste(0);
    if (KolonnebredderLest || liste->hWnd()->model()->columnCount() == 0)
        return;
    for (int n = 0; n < 5; ++n)
        liste->SetColumnWidth(n, qint32(LesTall(innstilling::FilKolonne(n + 1))));
    KolonnebredderLest = true;
}

// The folder of the current row, shown in a folder tab.
void Navigering::mnuMusGaaTil_Click()
{
    try {
        zqFileList* liste = hoved_.AktivListe();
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
                platform::vbInformation, {}, hoved_.Eier());
            return;
        }
        if (Tilstand().ListeType == listetype::Sok && !AktiverFaneMedMappe(maal))
            NyMappefane(ruter_.zqTree1->Path());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("mnuMusGaaTil_Click"), feil);
    }
}

// Moves the tree to the folder; false when it could not go there. The tree keeps its folder
// when the target is missing, so an unchanged folder tells the failure. When the tree already
// stands there, the folder change runs all the same, so that a selection tab still gives way
// to a folder tab.
bool Navigering::GaTilMappeNadd(const QString& sMaal)
{
    const QString for_ = ruter_.zqTree1->Path();
    const bool derAllerede = SammeMappesti(sMaal, for_);
    ruter_.zqTree1->setGoToPath(sMaal);
    if (derAllerede && Tilstand().ListeType != listetype::Sok)
        zqTree1_PathChange(platform::PathKey(sMaal), QString(), 0);
    return derAllerede || !SammeMappesti(ruter_.zqTree1->Path(), for_);
}

void Navigering::GaTilMappe(const QString& sti)
{
    ruter_.zqTree1->setGoToPath(sti);
}

// The parent-folder button works wherever there is a folder above; the folder change
// notification follows the active list.
void Navigering::lsvRapportA_PathChange()
{
    const QString sti = hoved_.AktivListe()->Path();
    ruter_.zqbParentFolder->setEnabled(!sti.isEmpty() && sti != listetype::Datamaskin);
    EndringsVarsel.open(sti);
}

void Navigering::tmrOppdater_Timer()
{
    BrisnaTilstand& t = Tilstand();
    try {
        HistorikkNavigering = 0;
        tmrOppdater_.setInterval(HusholdningIntervall);
        for (int n = 0; n < vert_.AntallFaner(); ++n) {
            if (vert_.chkFaneA(n)->Value()) {
                t.AktivFane = n;
                t.ListeType = vert_.ListeTag(n);
                break;
            }
        }
        zqFileList* liste = hoved_.AktivListe();
        t.AktivIndeks = std::max(liste->GetSelectedIndex(), 1);
        if (liste->GetSelectedCount() != t.AntallMerket)
            vert_.Merket();
        LukkFanerUtenMappe();
        FanetekstEtterTreet();
        GaTilKnapper();
        UtvalgKnapper();
        EndringsVarselSjekk();
    } catch (const platform::VbError& feil) {
        if (feil.number() != 52 && feil.number() != 76 && feil.number() != 35600)
            FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("tmrOppdater"), feil);
    }
}

// A folder tab whose folder was deleted or moved away closes; the first tab and the tab of
// all volumes stay.
void Navigering::LukkFanerUtenMappe()
{
    if (vert_.AntallFaner() < 2)
        return;
    for (int n = 1; n < vert_.AntallFaner(); ++n) {
        const zqCheckBox* hode = vert_.chkFaneA(n);
        if (hode->isHidden() || vert_.ListeTag(n) != listetype::Filer ||
            hode->Tag() == listetype::Datamaskin || ErMappe(hode->Tag()))
            continue;
        vert_.FaneFjern(n, 0);
    }
}

// The tree's capitals win over a caption written in lower case.
void Navigering::FanetekstEtterTreet()
{
    zqCheckBox* hode = vert_.chkFaneA(Tilstand().AktivFane);
    const QString node = ruter_.zqTree1->NodeText();
    if (hode != nullptr && hode->Caption() != node && hode->Caption() == node.toLower())
        hode->setCaption(node);
}

// The tree can be sent to the current file's folder when it stands elsewhere.
void Navigering::GaTilKnapper()
{
    const QString filmappe = hoved_.AktivListe()->GetFilePath();
    const bool annen =
        !filmappe.isEmpty() && platform::PathKey(filmappe) != platform::PathKey(ruter_.zqTree1->Path());
    ruter_.zqbGoto->setEnabled(annen);
    Styr(menyer_.Meny("mnuListerMappetre"), annen);
}

// "Tøm", "Fjern", "Lagre" and "Skjul sti" of a selection list need rows; in a search list
// "Tøm", "Lagre" and "Skjul sti" also wait for the search to end.
void Navigering::UtvalgKnapper()
{
    const BrisnaTilstand& t = Tilstand();
    const auto knapp = [this](int n) {
        return hoved_.Eier()->findChild<zqTButton*>(QStringLiteral("zqbUtvalg(%1)").arg(n));
    };
    if (t.ListeType == listetype::Utvalg) {
        for (const int n : {0, 1, 3, 4})
            if (zqTButton* k = knapp(n))
                k->setEnabled(t.AntallFiler != 0);
    } else if (t.ListeType == listetype::Sok) {
        for (const int n : {0, 3, 4})
            if (zqTButton* k = knapp(n))
                k->setEnabled(t.AntallFiler != 0 && !t.SeekPagar);
    }
}

// A change in the active folder refreshes the content field, and the notification starts
// afresh. A notification left on another folder (the tab changed) moves to the active one.
void Navigering::EndringsVarselSjekk()
{
    const QString sti = hoved_.AktivListe()->Path();
    if (EndringsVarsel.folder() != sti) {
        EndringsVarsel.open(sti);
        return;
    }
    if (!EndringsVarsel.fired())
        return;
    vert_.KatalogInnhold();
    EndringsVarsel.open(sti);
}

// What the copy, delete and zip dialogs ask of the main window around their file work.
void Navigering::Husholdning(bool bPa)
{
    if (bPa)
        tmrOppdater_.start();
    else
        tmrOppdater_.stop();
}

void Navigering::HusholdningStraks()
{
    tmrOppdater_.setInterval(1);
    tmrOppdater_.start();
}

// Only the active list watches its folder while the window runs, as a tab's activation
// leaves it; switching off reaches every visible list.
void Navigering::AutoOppdatering(bool bPa)
{
    if (!bPa) {
        QList<zqFileList*> lister;
        for (int n = 0; zqFileList* liste = vert_.Faneliste(n); ++n)
            lister << liste;
        SettAutoOppdatering(lister, false);
        return;
    }
    if (zqFileList* liste = hoved_.AktivListe(); liste != nullptr && liste->FillMode() == 0)
        liste->setAutoUpdate(true);
}

void Navigering::LagTxtPath()
{
    txtPath_ = new QLineEdit(ruter_.shbBoksB);
    txtPath_->setObjectName(QStringLiteral("txtPath"));
    txtPath_->setAlignment(Qt::AlignCenter);
    txtPath_->hide();
    auto* vakt = new Hendelsesvakt(txtPath_);
    vakt->Vakt(txtPath_);
    connect(vakt, &Hendelsesvakt::KeyUp, this, [this](int KeyCode) { txtPath_KeyUp(KeyCode); });
    connect(vakt, &Hendelsesvakt::LostFocus, txtPath_, &QWidget::hide);
    connect(ruter_.shbBoksB, &zqShadeBox::DblClick, this, &Navigering::shbBoksB_DblClick);
    connect(ruter_.shbBoksB, &zqShadeBox::Resize, this, &Navigering::shbBoksB_Resize);
}

void Navigering::shbBoksB_DblClick()
{
    const int n = Tilstand().AktivFane;
    const zqCheckBox* hode = vert_.chkFaneA(n);
    if (hode == nullptr)
        return;
    txtPath_->setText(vert_.ListeTag(n) == QStringLiteral("filer") ? stitekst_.trimmed() : hode->Caption());
    shbBoksB_Resize();
    txtPath_->show();
    txtPath_->raise();
    txtPath_->setFocus();
    txtPath_->selectAll();
}

// Enter names a search or selection tab, or takes a folder tab to the folder typed when
// there is one; Esc leaves the box.
void Navigering::txtPath_KeyUp(int KeyCode)
{
    if (KeyCode == StiTastEsc) {
        txtPath_->hide();
        return;
    }
    const int n = Tilstand().AktivFane;
    zqCheckBox* hode = vert_.chkFaneA(n);
    if (KeyCode != StiTastEnter || hode == nullptr)
        return;
    const QString tekst = txtPath_->text();
    if (vert_.ListeTag(n) != QStringLiteral("filer")) {
        hode->setCaption(tekst);
        VisStitekst(tekst, 30);
        txtPath_->hide();
    } else if (ErMappe(tekst.trimmed())) {
        ruter_.zqTree1->setGoToPath(tekst.trimmed());
        txtPath_->hide();
    }
}

// The last button the tab's kind shows ends here.
int Navigering::StilinjeKnapperSlutt() const
{
    const bool mappe = vert_.ListeTag(Tilstand().AktivFane) == QStringLiteral("filer");
    const zqTButton* siste = mappe ? ruter_.zqbVisMapper0 : ruter_.zqbLastDoc;
    return siste->x() + siste->width();
}

void Navigering::VisMappesti(const QString& sti)
{
    VisStitekst(platform::WithoutTrailingSeparator(sti), StiBlanke);
}

void Navigering::VisStitekst(const QString& tekst, int blanke)
{
    stitekst_ = tekst;
    stiblanke_ = blanke;
    TilpassStitekst();
}

// The bar draws its text at its right end, the blanks after it moving it left. The text
// starts right of the buttons: a path too wide for the room shows its end, which names the
// folder, and the blanks that no longer fit are left out.
void Navigering::TilpassStitekst()
{
    const QFontMetricsF metrikk(ruter_.shbBoksB->TextFont());
    const int venstre = StilinjeKnapperSlutt() + platform::TwipsToPixels(StiboksVenstre);
    const qreal rom = std::max(0, ruter_.shbBoksB->width() - ruter_.shbBoksB->TextFromEdge() - venstre);
    const QString vist = common::TextEnd(metrikk, platform::DisplayName(stitekst_), rom);
    const int blanke = std::clamp(
        int((rom - metrikk.horizontalAdvance(vist)) / metrikk.horizontalAdvance(u' ')), 0, stiblanke_);
    ruter_.shbBoksB->setText(vist + QString(blanke, u' '));
}

// The box starts after the last button the tab's kind shows.
void Navigering::shbBoksB_Resize()
{
    TilpassStitekst();
    const int venstre = StilinjeKnapperSlutt() + platform::TwipsToPixels(StiboksVenstre);
    txtPath_->setGeometry(
        venstre, StiboksTopp,
        std::max(0, ruter_.shbBoksB->width() - venstre - platform::TwipsToPixels(StiboksHoyre)),
        StiboksHoyde);
}

void Navigering::mnuListerEndreNavn_Click()
{
    if (zqCheckBox* hode = vert_.chkFaneA(Tilstand().AktivFane))
        hode->setValue(true);
    shbBoksB_DblClick();
}

void Navigering::MappeOpp()
{
    navigererOpp_ = true;
    hoved_.Mappetre()->setGoToPath(hoved_.AktivListe()->GetParentFolder());
    navigererOpp_ = false;
}

} // namespace brisna
