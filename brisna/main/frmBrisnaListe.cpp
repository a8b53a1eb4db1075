// The file lists' events other than the click, the double click, the key release and the
// drop: renaming a row in place, the keys, the preview guard, the file tooltip, the marking
// with its menus, dragging rows out, and opening the marked folders in tabs of their own.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/cfexpmnu.h"
#include "brisna/core/frmTooltip.h"
#include "brisna/core/iForhandsvisning.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Hendelsesvakt.h"
#include "brisna/main/Listetyper.h"
#include "brisna/main/Radendring.h"
#include "brisna/main/Sokeboks.h"
#include "brisna/main/modFileTooltip.h"

#include "controls/filelist/DragFiles.h"
#include "controls/filelist/zqFileList.h"
#include "controls/filelist/zqFileListDragData.h"
#include "controls/zqProgress.h"
#include "platform/files/PathCodec.h"
#include "platform/text/Format.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Timeglass.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <algorithm>

namespace brisna {

namespace {

constexpr qint16 Sann = -1;
constexpr int FokusListe = 2;
constexpr int HoyreKnapp = 2;
constexpr qint16 KunShift = 1;
constexpr qint16 KunCtrl = 2;
constexpr qint16 Ctrl = 2;
constexpr int KopierOgFlytt = 3;
// Rows shown by path in the drag window; the count line follows them.
constexpr int DraLinjer = 5;
// The file tooltip shows while the pointer is on a row's text or this close after it, in pixels.
constexpr int TipsMargin = 25;
constexpr int TipsOverskriftBredde = 60;

enum Tast : qint16 {
    Enter = 13,
    Opp = 38,
    Ned = 40,
    Slett = 46,
    TastC = 67,
    TastQ = 81,
    TastV = 86,
    TastX = 88,
    F2 = 113,
};

// The Edit menu's items for cut, copy and paste.
enum Redigerpunkt { KlippUt = 0, Kopier = 1, LimInn = 2 };

} // namespace

// A tab's list is made: its events come to the window.
void frmBrisna::ListeLaget(zqFileList* liste, int n)
{
    KobleFilhendelser(liste, n);
    KobleListehendelser(liste, n);
    navigering_->KobleNavigering(liste, n);
    // The status line counts every change of the active list, also those the list makes by
    // itself; a search counts its hits when it ends.
    VedRadendring(liste, [this, n] {
        const BrisnaTilstand& t = Tilstand();
        if (n != t.AktivFane || (t.SeekPagar && n == sokeboks_->SeekFane()))
            return;
        Merket();
        KatalogInnhold();
    });
}

void frmBrisna::KobleListehendelser(zqFileList* liste, int n)
{
    auto* vakt = new Hendelsesvakt(liste);
    for (QAbstractItemView* visning : liste->findChildren<QAbstractItemView*>())
        vakt->Vakt(visning);
    connect(vakt, &Hendelsesvakt::GotFocus, this, &frmBrisna::lsvRapportA_GotFocus);
    connect(vakt, &Hendelsesvakt::LostFocus, this, &frmBrisna::lsvRapportA_LostFocus);
    connect(liste, &zqFileList::BeforeLabelEdit, this, &frmBrisna::lsvRapportA_BeforeLabelEdit);
    connect(liste, &zqFileList::AfterLabelEdit, this, &frmBrisna::lsvRapportA_AfterLabelEdit);
    connect(liste, &zqFileList::KeyDown, this,
            [this, n](qint16& KeyCode, qint16& Shift) { lsvRapportA_KeyDown(n, KeyCode, Shift); });
    connect(liste, &zqFileList::MouseDown, this, &frmBrisna::lsvRapportA_MouseDown);
    connect(liste, &zqFileList::MouseMove, this,
            [this, n](qint16, qint16, float x, float y) { lsvRapportA_MouseMove(n, x, y); });
    connect(liste, &zqFileList::MouseUp, this, [this, n](qint16 Button, qint16 Shift, float x, float y) {
        lsvRapportA_MouseUp(n, Button, Shift, x, y);
    });
    connect(liste, &zqFileList::OLEStartDrag, this, &frmBrisna::lsvRapportA_OLEStartDrag);
    connect(liste, &zqFileList::OLESetData, this, [this](QMimeData* Data) { lsvRapportA_OLESetData(Data); });
    connect(liste, &zqFileList::OLECompleteDrag, this, &frmBrisna::lsvRapportA_OLECompleteDrag);
}

void frmBrisna::lsvRapportA_GotFocus()
{
    Tilstand().Fokuskontroll = FokusListe;
}

void frmBrisna::lsvRapportA_LostFocus()
{
    Tilstand().Fokuskontroll = 0;
}

// Only the file a folder list has just shown as current may be renamed.
void frmBrisna::lsvRapportA_BeforeLabelEdit(qint16& Cancel)
{
    const BrisnaTilstand& t = Tilstand();
    if (t.ListeType != listetype::Filer || AktivListe()->GetFileName() != t.AktivFil)
        Cancel = Sann;
}

void frmBrisna::lsvRapportA_AfterLabelEdit(qint16& Cancel, QString& NewString)
{
    BrisnaTilstand& t = Tilstand();
    BackSlash();
    const QString navn = NewString.trimmed();
    if (navn.isEmpty()) {
        Cancel = Sann;
        return;
    }
    zqFileList* liste = AktivListe();
    const qint32 rad = liste->GetSelectedIndex();
    const QString ny = t.AktivSti + navn;
    if (EndreFilnavn(liste->GetFile(rad), ny)) {
        t.AktivFil = navn;
        NewString = navn;
        liste->ChangeItem(0, rad, navn, ny);
        liste->ChangeItem(1, rad, ErMappe(ny) ? GetFileTypeName(ny) : FinnFilendelsen(ny));
        liste->UpdateItem(rad, true);
    } else {
        // The row goes on naming the file as it is on the disk.
        Cancel = Sann;
        EndreFilnavnFeilet(liste, rad);
    }
    navigering_->tmrOppdater().start();
}

void frmBrisna::EndreFilnavnFeilet(zqFileList* liste, qint32 rad)
{
    filkommandoer_->Avmerk();
    liste->ListSelect(rad, true, true);
}

// A key the window acts on is kept from the list view, which would otherwise act on it
// too (F2 edits the current row, Ctrl+C puts its text on the clipboard).
void frmBrisna::lsvRapportA_KeyDown(int Index, qint16& KeyCode, qint16& Shift)
{
    const auto redigerMed = [&](Redigerpunkt punkt) {
        if (Shift != KunCtrl)
            return;
        filkommandoer_->mnuRedigerDrop_Click(punkt);
        KeyCode = 0;
    };
    switch (KeyCode) {
    case Enter:
        // Enter that ends the editing of a row's name is the editor's, not the list's.
        if (Shift == 0 && !RedigererNavn(faner_->lsvRapportA(Index)))
            lsvRapportA_DblClick(Index);
        break;
    case Opp:
    case Ned:
        ItemClickTeller = -1;
        break;
    case Slett:
        filkommandoer_->mnuFilSlett_Click();
        break;
    case TastC:
        redigerMed(Kopier);
        break;
    case TastX:
        redigerMed(KlippUt);
        break;
    case TastV:
        redigerMed(LimInn);
        break;
    case TastQ:
        if ((Shift & Ctrl) != 0) {
            filkommandoer_->mnuMusKopiertilutvalg_Click();
            KeyCode = 0;
        }
        break;
    case F2: {
        zqFileList* liste = AktivListe();
        const qint32 merket = liste->GetSelectedCount();
        if (merket == 1)
            liste->StartLabelEdit();
        else if (merket > 1)
            filkommandoer_->mnuFilEndre_Click();
        KeyCode = 0;
        break;
    }
    default:
        break;
    }
}

bool frmBrisna::RedigererNavn(const zqFileList* liste) const
{
    if (liste == nullptr)
        return false;
    const QWidget* fokus = QApplication::focusWidget();
    if (fokus != nullptr && liste->hWnd()->viewport()->isAncestorOf(fokus))
        return true;
    const auto* felt = liste->hWnd()->viewport()->findChild<QLineEdit*>();
    return felt != nullptr && felt->isVisible();
}

// The preview lets go of what it shows before the list changes under it.
void frmBrisna::lsvRapportA_MouseDown()
{
    iForhandsvisning* visning = Tilstand().VisningApen ? Vinduer().Forhandsvisning.Apen() : nullptr;
    if (visning != nullptr)
        for (iForhandsvisning::Knapp knapp :
             {iForhandsvisning::Knapp::Rediger, iForhandsvisning::Knapp::Film})
            visning->KnappPa(knapp, false);
    SkrivUtKnappStyring(0);
}

void frmBrisna::lsvRapportA_MouseMove(int Index, float x, float y)
{
    zqFileList* liste = faner_->lsvRapportA(Index);
    if (!Tilstand().ShowFileTooltip || liste == nullptr)
        return;
    const qint32 rad = liste->HitTest(x, y);
    if (rad <= 0)
        return;
    const int tekstbredde =
        liste->hWnd()->fontMetrics().horizontalAdvance(platform::DisplayName(liste->GetItem(0, rad)));
    if (platform::TwipsToPixels(int(x)) >= tekstbredde + TipsMargin)
        return;
    const QString sti = liste->GetFile(rad);
    QString tekst;
    if (!GetFileTooltip(sti, tekst))
        return;
    const QString overskrift =
        platform::DisplayName(FinnFilnavn(sti)) + QStringLiteral("  (Linje ") + QString::number(rad) + u')';
    liste->setzqToolTipHeader(overskrift.leftJustified(TipsOverskriftBredde));
    liste->setzqToolTip(tekst);
}

void frmBrisna::lsvRapportA_MouseUp(int Index, qint16 Button, qint16 Shift, float x, float y)
{
    Merket();
    ItemClickTeller = -1;
    ListemenyStyring();
    zqFileList* liste = faner_->lsvRapportA(Index);
    if (Button == HoyreKnapp && liste != nullptr)
        VisListemeny(liste, Shift, x, y);
}

// The commands that need marked rows.
void frmBrisna::ListemenyStyring()
{
    const qint32 merket = Tilstand().AntallMerket;
    for (const char* navn :
         {"mnuFilSlett", "mnuMusSlett", "mnuMusEndre", "mnuMusKopier", "mnuMusFlytt", "mnuMusEgenskaper"})
        Styr(menyer_->Meny(navn), merket > 0);
    if (merket == 1)
        Styr(menyer_->Meny("mnuUtforskerMeny"), true);
    else if (merket > 1)
        Styr(menyer_->Meny("mnuUtforskerMeny"), false);
}

// The action menu of the current file on the volumes' list, or with Shift on one marked
// row; else the list menu, or the Edit menu on an empty list; at the pointer.
void frmBrisna::VisListemeny(zqFileList* liste, qint16 Shift, float x, float y)
{
    const QPoint punkt = liste->hWnd()->viewport()->mapTo(
        this, QPoint(platform::TwipsToPixels(int(x)), platform::TwipsToPixels(int(y))));
    zqFileList* aktiv = AktivListe();
    if (aktiv->Path() == QStringLiteral("r1") || (Shift == KunShift && Tilstand().AntallMerket == 1)) {
        const QString fil = aktiv->GetFile();
        if (!fil.isEmpty() && fil != QStringLiteral("-1"))
            DoExplorerMenu(this, fil, punkt.x(), punkt.y());
    } else if (liste->GetCount() > 0) {
        PopupMenyInfo info;
        info.Eier = this;
        info.Meny = menyer_->PopupMeny(QStringLiteral("Mus"));
        info.X = punkt.x();
        info.Y = punkt.y();
        menyer_->VisPopupMeny(info);
    } else if (auto* rediger = findChild<QMenu*>(QStringLiteral("mnuRediger"))) {
        rediger->popup(mapToGlobal(punkt));
    }
}

// The paths are handed over only when a target asks for them; the drag window shows the
// first few and how many there are.
void frmBrisna::lsvRapportA_OLEStartDrag(QMimeData* Data, qint32& AllowedEffects)
{
    AllowedEffects = KopierOgFlytt;
    Data->clear();
    if (auto* data = qobject_cast<zqFileListDragData*>(Data))
        data->SetData(zqFileListDragData::vbCFFiles);
    BrisnaTilstand& t = Tilstand();
    const QStringList stier = filkommandoer_->MerkedeFiler();
    t.Filbuffer = stier.mid(0, DraLinjer);
    t.Filbuffer << QString::number(stier.size()) + (stier.size() == 1 ? QStringLiteral(" element     ")
                                                                      : QStringLiteral(" elementer     "));
    frmTooltip::Vis();
    activateWindow();
}

void frmBrisna::lsvRapportA_OLESetData(QMimeData* Data)
{
    frmTooltip::Lukk();
    DragFiles::Add(*Data, filkommandoer_->MerkedeFiler());
}

void frmBrisna::lsvRapportA_OLECompleteDrag()
{
    frmTooltip::Lukk();
    const QString& type = Tilstand().ListeType;
    if (type == QStringLiteral("søk") || type == QStringLiteral("utvalg"))
        SjekkListe(Sann);
}

// Each marked folder in a tab of its own; Esc stops after the tab being opened.
void frmBrisna::mnuMusNyFane_Click()
{
    platform::Timeglass timeglass;
    BrisnaTilstand& t = Tilstand();
    QStringList mapper;
    for (const QString& sti : filkommandoer_->MerkedeFiler())
        if (ErMappe(sti))
            mapper << sti;
    listeverktoy_->pgrFane()->setMaxValue(qint32(std::max<qsizetype>(1, mapper.size())));
    listeverktoy_->pgrFane()->setVisible(mapper.size() > 1);
    t.Avbryt = false;
    const platform::LongLoop apning("mnuMusNyFane_Click");
    const bool aktiver = mapper.size() == 1;
    for (int n = 0; n < mapper.size() && !t.Avbryt; ++n) {
        if (!ErMappe(mapper[n]))
            continue;
        listeverktoy_->pgrFane()->setValue(n + 1);
        faner_->FaneNy(0, mapper[n], aktiver, false);
        platform::DoEvents(this);
    }
    listeverktoy_->pgrFane()->hide();
}

} // namespace brisna
