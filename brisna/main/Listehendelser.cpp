// What the main window does with the events of its file lists: a click makes a row the current
// file, a double click opens it (or enters the folder, opens the selection list, plays the
// media), a key release arms the editor, shows the menu or clears the archive marks; renaming a
// row in place, the keys, the preview guard, the file tooltip, the marking with its menus,
// dragging rows out, and opening the marked folders in tabs of their own. Also the check of a
// list against the disk after other windows moved or deleted its files, and the list's second
// column, "Egen", filled with one chosen fact of each file: its extension or type, its version
// data, or a picture's size, resolution or exposure time.
#include "brisna/main/Listehendelser.h"
#include "brisna/main/Hovedmenyer.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/cfexpmnu.h"
#include "brisna/core/frmTooltip.h"
#include "brisna/core/iForhandsvisning.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/image/clsEXIF.h"
#include "brisna/image/modGDIPlusResize.h"
#include "brisna/main/Hendelsesvakt.h"
#include "brisna/main/Listetyper.h"
#include "brisna/main/Radendring.h"
#include "brisna/main/modFileTooltip.h"

#include "common/Mediaendelser.h"
#include "controls/filelist/DragFiles.h"
#include "controls/filelist/zqFileList.h"
#include "controls/filelist/zqFileListDragData.h"
#include "controls/filelist/zqFileListRows.h"
#include "controls/zqProgress.h"
#include "controls/zqTButton.h"
#include "platform/files/Attributes.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Timeglass.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDateTime>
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
    SlettTast = 46,
    TastC = 67,
    TastQ = 81,
    TastV = 86,
    TastX = 88,
    F2 = 113,
};

// The Edit menu's items for cut, copy and paste.
enum Redigerpunkt { KlippUt = 0, ListehendelserKopier = 1, LimInn = 2 };

// The key codes of a list's key release.
constexpr qint16 TastShift = 16;
constexpr qint16 TastSideOpp = 33;
constexpr qint16 Tast0 = 48;
constexpr qint16 Tast9 = 57;
constexpr qint16 TastA = 65;
constexpr qint16 TastZ = 90;
constexpr qint16 TastMeny = 93;
constexpr qint16 CtrlAlt = 6;

// The keys that move a list's current row: the arrows, Page Up and Down, Home and End, and
// a letter or digit typed alone, which jumps to the next name it begins.
bool FlytterRad(qint16 KeyCode, qint16 Shift)
{
    if (KeyCode >= TastSideOpp && KeyCode <= Ned)
        return true;
    const bool tegn = (KeyCode >= Tast0 && KeyCode <= Tast9) || (KeyCode >= TastA && KeyCode <= TastZ);
    return tegn && (Shift & CtrlAlt) == 0;
}

// The file tooltip of the row whose text lies under the point: its header and its text, both
// left empty when there is none.
void Radtips(const zqFileList* liste, float x, float y, QString& overskrift, QString& tekst)
{
    const qint32 rad = liste->HitTest(x, y);
    if (rad <= 0)
        return;
    const int tekstbredde =
        liste->hWnd()->fontMetrics().horizontalAdvance(platform::DisplayName(liste->GetItem(0, rad)));
    if (platform::TwipsToPixels(int(x)) >= tekstbredde + TipsMargin)
        return;
    const QString sti = liste->GetFile(rad);
    if (!GetFileTooltip(sti, tekst))
        return;
    overskrift =
        (platform::DisplayName(FinnFilnavn(sti)) + QStringLiteral("  (Linje ") + QString::number(rad) + u')')
            .leftJustified(TipsOverskriftBredde);
}

bool ErUtvalgsliste(const QString& endelse)
{
    return endelse == QStringLiteral("ZUT") || endelse == QStringLiteral("ZUB") ||
           endelse == QStringLiteral("ZUM");
}

void VisPunkt(QAction* punkt, bool synlig)
{
    if (punkt != nullptr)
        punkt->setVisible(synlig);
}

enum Innhold {
    Filendelse = 0,
    Filtype = 1,
    Versjonsnummer = 3,
    Beskrivelse = 4,
    Opphavsrett = 5,
    Firmanavn = 6,
    Piksler = 8,
    Centimeter = 9,
    Opplosning = 10,
    Eksponert = 11,
};

// The EXIF item of the exposure time.
constexpr int ExifEksponert = 14;

// Read once and kept: the window asks it for one picture after another.
clsEXIF& Exifleser()
{
    static clsEXIF leser;
    return leser;
}

// "2004:05:06 12:34:56" as "2004.05.06  12:34:56"; a text that is no time is left as it came.
QString Eksponeringstid(const QString& sFil)
{
    clsEXIF& leser = Exifleser();
    leser.setImageFile(sFil);
    const QString tekst = leser.ListInfoSpesific(ExifEksponert);
    if (tekst == QStringLiteral("-1"))
        return {};
    const std::optional<QDateTime> tid = ExifTidspunkt(tekst);
    if (!tid)
        return ExifDatotekst(tekst);
    return platform::Format(*tid, QStringLiteral("yyyy.mm.dd  Hh:Nn:Ss"));
}

QString Bildetekst(const QString& sFil, int iInnhold)
{
    if (FinnBildetype(FinnFilendelsen(sFil)) > 2)
        return {};
    if (iInnhold == Eksponert)
        return Eksponeringstid(sFil);
    Bildeinfo info;
    if (!GetImageInfo(sFil, info))
        return {};
    switch (iInnhold) {
    case Piksler:
        return (QString::number(info.Bredde) + QStringLiteral(" x ") + QString::number(info.Hoyde))
            .rightJustified(12);
    case Centimeter:
        return platform::SingleText(info.BreddeCm) + QStringLiteral(" x ") +
               platform::SingleText(info.HoydeCm) + QStringLiteral(" cm.");
    default:
        return (platform::SingleText(info.Dpi) + QStringLiteral(" dpi")).rightJustified(9);
    }
}

} // namespace

Listehendelser::Listehendelser(iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert)
    : hoved_(hoved), menyer_(menyer), vert_(vert), slipp_(hoved, vert)
{
    tmrShift.setObjectName(QStringLiteral("tmrShift"));
    tmrShift.setSingleShot(true);
    tmrShift.setInterval(5000);
    connect(&tmrShift, &QTimer::timeout, this, [this] { RedigerVedDobbeltklikk = false; });
}

Listehendelser::~Listehendelser() = default;

// A tab's list is made: its events come here.
void Listehendelser::ListeLaget(zqFileList* liste, int n)
{
    KobleFilhendelser(liste, n);
    KobleListehendelser(liste, n);
    vert_.KobleNavigering(liste, n);
    // The status line counts every change of the active list, also those the list makes by
    // itself; a search counts its hits when it ends.
    VedRadendring(liste, [this, n] {
        const BrisnaTilstand& t = Tilstand();
        if (n != t.AktivFane || (t.SeekPagar && n == vert_.SeekFane()))
            return;
        vert_.Merket();
        vert_.KatalogInnhold();
    });
}

void Listehendelser::KobleListemeny()
{
    menyer_.Koble(menyer_.Meny("mnuMusNyFane"), [this] { mnuMusNyFane_Click(); });
}

void Listehendelser::KobleListehendelser(zqFileList* liste, int n)
{
    auto* vakt = new Hendelsesvakt(liste);
    for (QAbstractItemView* visning : liste->findChildren<QAbstractItemView*>())
        vakt->Vakt(visning);
    connect(vakt, &Hendelsesvakt::GotFocus, this, &Listehendelser::lsvRapportA_GotFocus);
    connect(vakt, &Hendelsesvakt::LostFocus, this, &Listehendelser::lsvRapportA_LostFocus);
    connect(liste, &zqFileList::BeforeLabelEdit, this, &Listehendelser::lsvRapportA_BeforeLabelEdit);
    connect(liste, &zqFileList::AfterLabelEdit, this, &Listehendelser::lsvRapportA_AfterLabelEdit);
    connect(liste, &zqFileList::KeyDown, this,
            [this, n](qint16& KeyCode, qint16& Shift) { lsvRapportA_KeyDown(n, KeyCode, Shift); });
    connect(liste, &zqFileList::MouseDown, this, &Listehendelser::lsvRapportA_MouseDown);
    connect(liste, &zqFileList::MouseMove, this,
            [this, n](qint16, qint16, float x, float y) { lsvRapportA_MouseMove(n, x, y); });
    connect(liste, &zqFileList::MouseUp, this, [this, n](qint16 Button, qint16 Shift, float x, float y) {
        lsvRapportA_MouseUp(n, Button, Shift, x, y);
    });
    connect(liste, &zqFileList::OLEStartDrag, this, &Listehendelser::lsvRapportA_OLEStartDrag);
    connect(liste, &zqFileList::OLESetData, this, [this](QMimeData* Data) { lsvRapportA_OLESetData(Data); });
    connect(liste, &zqFileList::OLECompleteDrag, this, &Listehendelser::lsvRapportA_OLECompleteDrag);
}

void Listehendelser::lsvRapportA_GotFocus()
{
    Tilstand().Fokuskontroll = FokusListe;
}

void Listehendelser::lsvRapportA_LostFocus()
{
    Tilstand().Fokuskontroll = 0;
}

// Only the file a folder list has just shown as current may be renamed.
void Listehendelser::lsvRapportA_BeforeLabelEdit(qint16& Cancel)
{
    const BrisnaTilstand& t = Tilstand();
    if (t.ListeType != listetype::Filer || hoved_.AktivListe()->GetFileName() != t.AktivFil)
        Cancel = Sann;
}

void Listehendelser::lsvRapportA_AfterLabelEdit(qint16& Cancel, QString& NewString)
{
    BrisnaTilstand& t = Tilstand();
    BackSlash();
    const QString navn = NewString.trimmed();
    if (navn.isEmpty()) {
        Cancel = Sann;
        return;
    }
    zqFileList* liste = hoved_.AktivListe();
    const qint32 rad = liste->GetSelectedIndex();
    if (navn.contains(u'/')) {
        platform::MsgBox(QStringLiteral("Det nye navnet inneholder tegn som ikke er lovlig i filnavn, fjern "
                                        "disse og prøv igjen."),
                         platform::vbExclamation, {}, hoved_.Eier());
        Cancel = Sann;
        EndreFilnavnFeilet(liste, rad);
        return;
    }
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
    vert_.Husholdningstimer().start();
}

void Listehendelser::EndreFilnavnFeilet(zqFileList* liste, qint32 rad)
{
    vert_.Avmerk();
    liste->ListSelect(rad, true, true);
    // The row is marked again: the status line counts it.
    vert_.Merket();
}

// A key the window acts on is kept from the list view, which would otherwise act on it
// too (F2 edits the current row, Ctrl+C puts its text on the clipboard).
void Listehendelser::lsvRapportA_KeyDown(int Index, qint16& KeyCode, qint16& Shift)
{
    const auto redigerMed = [&](Redigerpunkt punkt) {
        if (Shift != Ctrl)
            return;
        vert_.mnuRedigerDrop_Click(punkt);
        KeyCode = 0;
    };
    switch (KeyCode) {
    case Enter:
        // Enter that ends the editing of a row's name is the editor's, not the list's.
        if (Shift == 0 && !RedigererNavn(vert_.Faneliste(Index)))
            lsvRapportA_DblClick(Index);
        break;
    case Opp:
    case Ned:
        ItemClickTeller = -1;
        break;
    case SlettTast:
        vert_.mnuFilSlett_Click();
        break;
    case TastC:
        redigerMed(ListehendelserKopier);
        break;
    case TastX:
        redigerMed(KlippUt);
        break;
    case TastV:
        redigerMed(LimInn);
        break;
    case TastQ:
        if ((Shift & Ctrl) != 0) {
            vert_.mnuMusKopiertilutvalg_Click();
            KeyCode = 0;
        }
        break;
    case F2: {
        zqFileList* liste = hoved_.AktivListe();
        const qint32 merket = liste->GetSelectedCount();
        if (merket == 1)
            liste->StartLabelEdit();
        else if (merket > 1)
            vert_.mnuFilEndre_Click();
        KeyCode = 0;
        break;
    }
    default:
        break;
    }
}

bool Listehendelser::RedigererNavn(const zqFileList* liste) const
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
void Listehendelser::lsvRapportA_MouseDown()
{
    iForhandsvisning* visning = Tilstand().VisningApen ? Vinduer().Forhandsvisning.Apen() : nullptr;
    if (visning != nullptr)
        for (iForhandsvisning::Knapp knapp :
             {iForhandsvisning::Knapp::Rediger, iForhandsvisning::Knapp::Film})
            visning->KnappPa(knapp, false);
    SkrivUtKnappStyring(false);
}

// The list is handed the tip of the row under the pointer, or none: a tip left from another
// row would be shown for this one.
void Listehendelser::lsvRapportA_MouseMove(int Index, float x, float y)
{
    zqFileList* liste = vert_.Faneliste(Index);
    if (liste == nullptr)
        return;
    QString overskrift;
    QString tekst;
    if (Tilstand().ShowFileTooltip)
        Radtips(liste, x, y, overskrift, tekst);
    liste->setzqToolTipHeader(overskrift);
    liste->setzqToolTip(tekst);
}

void Listehendelser::lsvRapportA_MouseUp(int Index, qint16 Button, qint16 Shift, float x, float y)
{
    vert_.Merket();
    ItemClickTeller = -1;
    ListemenyStyring();
    zqFileList* liste = vert_.Faneliste(Index);
    if (Button == HoyreKnapp && liste != nullptr)
        VisListemeny(liste, Shift, x, y);
}

// The commands that need marked rows.
void Listehendelser::ListemenyStyring()
{
    const qint32 merket = Tilstand().AntallMerket;
    for (const char* navn :
         {"mnuFilSlett", "mnuMusSlett", "mnuMusEndre", "mnuMusKopier", "mnuMusFlytt", "mnuMusEgenskaper"})
        Styr(menyer_.Meny(navn), merket > 0);
    if (merket == 1)
        Styr(menyer_.Meny("mnuUtforskerMeny"), true);
    else if (merket > 1)
        Styr(menyer_.Meny("mnuUtforskerMeny"), false);
}

// The action menu of the current file on the volumes' list, or with Shift on one marked
// row; else the list menu, or the Edit menu on an empty list; at the pointer.
void Listehendelser::VisListemeny(zqFileList* liste, qint16 Shift, float x, float y)
{
    const QPoint punkt = liste->hWnd()->viewport()->mapTo(
        hoved_.Eier(), QPoint(platform::TwipsToPixels(int(x)), platform::TwipsToPixels(int(y))));
    zqFileList* aktiv = hoved_.AktivListe();
    if (aktiv->Path() == QStringLiteral("r1") || (Shift == KunShift && Tilstand().AntallMerket == 1)) {
        const QString fil = aktiv->GetFile();
        if (!fil.isEmpty() && fil != QStringLiteral("-1"))
            DoExplorerMenu(hoved_.Eier(), fil, punkt.x(), punkt.y());
    } else {
        VisListemenyHer(punkt, liste->GetCount() > 0);
    }
}

// The list menu at the point of the window, or the Edit menu where the list has no rows.
void Listehendelser::VisListemenyHer(const QPoint& punkt, bool harRader)
{
    if (!harRader) {
        if (auto* rediger = hoved_.Eier()->findChild<QMenu*>(QStringLiteral("mnuRediger")))
            rediger->popup(hoved_.Eier()->mapToGlobal(punkt));
        return;
    }
    PopupMenyInfo info;
    info.Eier = hoved_.Eier();
    info.Meny = menyer_.PopupMeny(QStringLiteral("Mus"));
    info.X = punkt.x();
    info.Y = punkt.y();
    menyer_.VisPopupMeny(info);
}

// The paths are handed over only when a target asks for them; the drag window shows the
// first few and how many there are.
void Listehendelser::lsvRapportA_OLEStartDrag(QMimeData* Data, qint32& AllowedEffects)
{
    AllowedEffects = KopierOgFlytt;
    Data->clear();
    if (auto* data = qobject_cast<zqFileListDragData*>(Data))
        data->SetData(zqFileListDragData::vbCFFiles);
    BrisnaTilstand& t = Tilstand();
    const QStringList stier = vert_.MerkedeFiler();
    t.Filbuffer = stier.mid(0, DraLinjer);
    t.Filbuffer << QString::number(stier.size()) + (stier.size() == 1 ? QStringLiteral(" element     ")
                                                                      : QStringLiteral(" elementer     "));
    frmTooltip::Vis();
    hoved_.Eier()->activateWindow();
}

void Listehendelser::lsvRapportA_OLESetData(QMimeData* Data)
{
    frmTooltip::Lukk();
    DragFiles::Add(*Data, vert_.MerkedeFiler());
}

void Listehendelser::lsvRapportA_OLECompleteDrag()
{
    frmTooltip::Lukk();
    const QString& type = Tilstand().ListeType;
    if (type == QStringLiteral("søk") || type == QStringLiteral("utvalg"))
        SjekkListe(Sann);
}

// Each marked folder in a tab of its own; Esc stops after the tab being opened.
void Listehendelser::mnuMusNyFane_Click()
{
    platform::Timeglass timeglass;
    zqProgress* pgrFane = vert_.pgrFane();
    BrisnaTilstand& t = Tilstand();
    QStringList mapper;
    for (const QString& sti : vert_.MerkedeFiler())
        if (ErMappe(sti))
            mapper << sti;
    pgrFane->setMaxValue(qint32(std::max<qsizetype>(1, mapper.size())));
    pgrFane->setVisible(mapper.size() > 1);
    t.Avbryt = false;
    const platform::LongLoop apning("mnuMusNyFane_Click");
    const bool aktiver = mapper.size() == 1;
    for (int n = 0; n < mapper.size() && !t.Avbryt; ++n) {
        if (!ErMappe(mapper[n]))
            continue;
        pgrFane->setValue(n + 1);
        hoved_.FaneNy(0, mapper[n], aktiver, false);
        platform::DoEvents(hoved_.Eier());
    }
    pgrFane->hide();
}

void Listehendelser::KobleFilhendelser(zqFileList* liste, int n)
{
    liste->setOLEDropMode(1);
    connect(liste, &zqFileList::ItemClick, this, [this, n](qint32 Item) { lsvRapportA_ItemClick(n, Item); });
    connect(liste, &zqFileList::DblClick, this, [this, n] { lsvRapportA_DblClick(n); });
    connect(liste, &zqFileList::KeyUp, this,
            [this, n](qint16& KeyCode, qint16& Shift) { lsvRapportA_KeyUp(n, KeyCode, Shift); });
    connect(liste, &zqFileList::OLEDragDrop, this,
            [this, n](const QMimeData* Data, qint32& Effect, qint16 Button, qint16 Shift, float x, float y) {
                slipp_.lsvRapportA_OLEDragDrop(n, Data, Effect, Button, Shift, x, y);
            });
}

// Only the clicks that follow a mouse release or an arrow key are handled: the clicked file
// becomes the current file, and the file commands fit it.
void Listehendelser::lsvRapportA_ItemClick(int, qint32)
{
    BrisnaTilstand& t = Tilstand();
    try {
        if (++ItemClickTeller >= 2)
            return;
        t.EgenskaperForListe = true;
        for (const char* navn : {"mnuFilApneUlvar", "mnuFilVisIkoner", "mnuFilRediger"})
            VisPunkt(menyer_.Meny(navn), false);
        Styr(menyer_.Meny("mnuFilEgenskaper"), true);
        Styr(menyer_.Meny("mnuFilBrukBilde"), false);
        t.VisningTekst = false;
        vert_.Husholdningstimer().start();
        zqFileList* liste = hoved_.AktivListe();
        t.AktivFil = liste->GetFileName();
        if (t.AntallMerket > 1)
            return;
        t.AktivIndeks = liste->GetSelectedIndex();
        t.AktivEndelse = FinnFilendelsen(t.AktivFil);
        if (Forhandsvis())
            return;
        if (FinnBildetype(t.AktivEndelse) <= 2)
            Styr(menyer_.Meny("mnuFilBrukBilde"), true);
        if (t.AktivEndelse == QStringLiteral("ZIP"))
            VisPunkt(menyer_.Meny("mnuFilApneUlvar"), true);
    } catch (const platform::VbError& feil) {
        switch (feil.number()) {
        case 68:
            vert_.mnuVisOppdater_Click();
            break;
        case 75:
        case 91:
        case 480:
            break;
        default:
            FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("lsvRapportA_ItemClick"), feil);
        }
    }
}

// An open preview takes the caption of a free window for the new current file; true while
// it shows that file as text, which leaves the file commands as they are.
bool Listehendelser::Forhandsvis()
{
    const BrisnaTilstand& t = Tilstand();
    const Vindusapner& opner = Vinduer().Forhandsvisning;
    QWidget* visning = opner.vindu ? opner.vindu() : nullptr;
    if (!t.VisningApen || visning == nullptr)
        return false;
    if (!t.VisningFeste)
        visning->setWindowTitle(QStringLiteral("Forhåndsvisning"));
    return vert_.ForhandsvisningMat();
}

void Listehendelser::lsvRapportA_DblClick(int Index)
{
    zqFileList* liste = vert_.Faneliste(Index);
    if (liste == nullptr || liste->GetCount() == 0)
        return;
    const QString fil = liste->GetFile();
    if (fil.isEmpty() || fil == QStringLiteral("-1"))
        return;
    try {
        DobbeltklikkFil(Index, fil);
    } catch (const platform::VbError& feil) {
        switch (feil.number()) {
        case 5:
            platform::MsgBox(QStringLiteral("Det oppstod en feil ved forsøk på å starte ") +
                                 platform::DisplayName(FinnFilnavn(fil)),
                             platform::vbExclamation, QStringLiteral("Kan ikke starte program"),
                             hoved_.Eier());
            break;
        case 75:
        case 419:
            platform::MsgBox(QStringLiteral("Får ikke tilgang til å åpne dette objektet."),
                             platform::vbExclamation, {}, hoved_.Eier());
            break;
        case 364:
            break;
        default:
            FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("lsvRapportA_DblClick"), feil);
        }
    }
}

void Listehendelser::DobbeltklikkFil(int Index, const QString& sFil)
{
    BrisnaTilstand& t = Tilstand();
    // The extension of the file opened, also when no click made it the current file first.
    t.AktivEndelse = FinnFilendelsen(sFil);
    if (RedigerVedDobbeltklikk) {
        RedigerVedDobbeltklikk = false;
        tmrShift.stop();
        Rediger(sFil);
        return;
    }
    if ((vert_.zqbTopp(12)->Value() || t.FilmVinduApent) &&
        common::ErMediaEndelse(common::Mediasett::Spiller, t.AktivEndelse)) {
        NyttFilmVindu(hoved_);
        return;
    }
    if (ErUtvalgsliste(t.AktivEndelse)) {
        vert_.UtvalgOpen(sFil);
        return;
    }
    if (ErMappe(sFil)) {
        if (vert_.ListeTag(Index) == listetype::Filer)
            hoved_.GaTilMappe(LeggTilBackslash(sFil));
        else
            vert_.mnuMusGaaTil_Click();
        return;
    }
    if (ApneFil(hoved_.Eier(), StiUtenFilnavn(sFil), FinnFilnavn(sFil), false))
        vert_.LastDocAdd(sFil);
}

void Listehendelser::lsvRapportA_KeyUp(int Index, qint16 KeyCode, qint16 Shift)
{
    RedigerVedDobbeltklikk = false;
    try {
        if (FlytterRad(KeyCode, Shift)) {
            RadFlyttetMedTast(Index);
            return;
        }
        switch (KeyCode) {
        case TastShift:
            RedigerVedDobbeltklikk = true;
            tmrShift.start();
            break;
        case TastMeny:
            ListemenyVedTast(Index);
            break;
        case TastA:
            if (Shift == CtrlAlt)
                FjernArkivmerke(vert_.Faneliste(Index));
            break;
        default:
            break;
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("lsvRapportA_KeyUp"), feil);
    }
}

// A row the keyboard made current becomes the current file as a click makes it, so the
// preview and the file commands follow it.
void Listehendelser::RadFlyttetMedTast(int Index)
{
    zqFileList* liste = vert_.Faneliste(Index);
    if (liste == nullptr)
        return;
    vert_.Merket();
    const BrisnaTilstand& t = Tilstand();
    const qint32 rad = liste->GetSelectedIndex();
    if (rad <= 0 || (rad == t.AktivIndeks && liste->GetFileName() == t.AktivFil))
        return;
    ItemClickTeller = -1;
    lsvRapportA_ItemClick(Index, rad);
}

// The menu key shows the list's menu at the list's top left corner; an empty list offers
// only what the Edit menu does.
void Listehendelser::ListemenyVedTast(int Index)
{
    const zqFileList* liste = vert_.Faneliste(Index);
    if (liste == nullptr)
        return;
    VisListemenyHer(liste->mapTo(hoved_.Eier(), QPoint(0, 0)), Tilstand().AntallFiler > 0);
}

void Listehendelser::FjernArkivmerke(zqFileList* liste)
{
    if (liste == nullptr)
        return;
    QStringList valgte;
    liste->GetSelectedFilesCollection(valgte);
    for (const QString& fil : valgte)
        if (platform::GetAttr(fil) & platform::vbArchive)
            platform::ClearArchiveMark(fil);
    SjekkListe(0);
}

void Listehendelser::SjekkListe(qint16 bBareFinnes)
{
    try {
        zqFileList* liste = hoved_.AktivListe();
        if (vert_.ListeTag(Tilstand().AktivFane) != listetype::Filer)
            for (qint32 i = liste->GetCount(); i >= 1; --i)
                if (!FilEllerMappeFinnes(liste->GetFile(i)))
                    liste->RemoveFile(i, false);
        if (bBareFinnes == -1)
            return;
        const int desimaler = zqFileListTexts::SizeDecimals(liste->FileDecimals());
        const qint32 n = liste->GetCount();
        for (qint32 i = 1; i <= n; ++i) {
            const QString sti = liste->GetFile(i);
            const std::optional<struct stat> status = platform::PathStatus(sti, true);
            // A file gone from a folder list keeps its row until the list is read again.
            if (!status)
                continue;
            const qint64 endret = qint64(status->st_mtim.tv_sec) * 1000 + status->st_mtim.tv_nsec / 1000000;
            const QString dato = zqFileListTexts::DateText(endret);
            if (dato != liste->GetItem(3, i))
                liste->ChangeItem(3, i, dato);
            if (!S_ISDIR(status->st_mode)) {
                const QString storrelse = zqFileListTexts::SizeText(qint64(status->st_size), desimaler);
                if (storrelse != liste->GetItem(2, i))
                    liste->ChangeItem(2, i, storrelse);
            }
            const QString attributter = zqFileListTexts::AttributeText(platform::GetAttr(sti));
            if (attributter != liste->GetItem(4, i)) {
                liste->ChangeItem(4, i, attributter);
                liste->UpdateItem(i, true);
            }
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("General_SjekkListe"), feil);
    }
}

QString Listehendelser::EgenTekst(const QString& sFil, int iInnhold)
{
    switch (iInnhold) {
    case Filendelse:
        return FinnFilendelsen(sFil);
    case Filtype:
        return GetFileTypeName(sFil);
    case Versjonsnummer:
        return FinnVersjonsnummer(sFil);
    case Beskrivelse:
        return FinnBeskrivelse(sFil);
    case Opphavsrett:
        return FinnOpphavsrett(sFil);
    case Firmanavn:
        return FinnFirmanavn(sFil);
    case Piksler:
    case Centimeter:
    case Opplosning:
    case Eksponert:
        return Bildetekst(sFil, iInnhold);
    default:
        return {};
    }
}

void Listehendelser::EgenKolonneFyll(int iInnhold)
{
    zqFileList* liste = hoved_.AktivListe();
    const bool bilde = iInnhold >= Piksler && iInnhold <= Eksponert;
    liste->ChangeColAlign(1, bilde ? 1 : 0);
    const qint32 n = liste->GetCount();
    for (qint32 i = 1; i <= n; ++i) {
        const QString sti = liste->GetFile(i);
        if (ErMappe(sti))
            continue;
        // A file that cannot be read keeps the text it had.
        try {
            const QString tekst = EgenTekst(sti, iInnhold);
            liste->ChangeItem(1, i, tekst.isEmpty() ? QStringLiteral(" ") : tekst);
        } catch (const platform::VbError&) {
        }
    }
    if (Tilstand().AutoKolonne)
        vert_.Kolonnetilpasning();
}

} // namespace brisna
