// What the window does with the events of its file lists: a click makes a row the current
// file, a double click opens it (or enters the folder, opens the selection list, plays the
// media), a key release arms the editor, shows the menu or clears the archive marks, and the
// check of a list against the disk after other windows moved or deleted its files.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Listetyper.h"
#include "brisna/main/Omradekobling.h"

#include "controls/filelist/zqFileList.h"
#include "controls/filelist/zqFileListRows.h"
#include "controls/zqTButton.h"
#include "platform/files/Attributes.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QMenu>

namespace brisna {

namespace {

// The key codes of a list's key release.
constexpr qint16 TastShift = 16;
constexpr qint16 TastSideOpp = 33;
constexpr qint16 TastNed = 40;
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
    if (KeyCode >= TastSideOpp && KeyCode <= TastNed)
        return true;
    const bool tegn = (KeyCode >= Tast0 && KeyCode <= Tast9) || (KeyCode >= TastA && KeyCode <= TastZ);
    return tegn && (Shift & CtrlAlt) == 0;
}

// The files the media player plays; an audio-CD track is played by its own program.
bool ErMedia(const QString& endelse)
{
    static const QStringList endelser = {"ASF", "ASX", "VOB", "WMA", "MP3",  "WAV", "SDS",
                                         "MID", "RMI", "AVI", "MPG", "MPEG", "WMV"};
    return endelser.contains(endelse);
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

} // namespace

void frmBrisna::KobleFilhendelser(zqFileList* liste, int n)
{
    liste->setOLEDropMode(1);
    connect(liste, &zqFileList::ItemClick, this, [this, n](qint32 Item) { lsvRapportA_ItemClick(n, Item); });
    connect(liste, &zqFileList::DblClick, this, [this, n] { lsvRapportA_DblClick(n); });
    connect(liste, &zqFileList::KeyUp, this,
            [this, n](qint16& KeyCode, qint16& Shift) { lsvRapportA_KeyUp(n, KeyCode, Shift); });
    connect(liste, &zqFileList::OLEDragDrop, this,
            [this, n](const QMimeData* Data, qint32& Effect, qint16 Button, qint16 Shift, float x, float y) {
                lsvRapportA_OLEDragDrop(n, Data, Effect, Button, Shift, x, y);
            });
}

// Only the clicks that follow a mouse release or an arrow key are handled: the clicked file
// becomes the current file, and the file commands fit it.
void frmBrisna::lsvRapportA_ItemClick(int, qint32)
{
    BrisnaTilstand& t = Tilstand();
    try {
        if (++ItemClickTeller >= 2)
            return;
        t.EgenskaperForListe = true;
        for (const char* navn : {"mnuFilApneUlvar", "mnuFilVisIkoner", "mnuFilRediger"})
            VisPunkt(Menyer().Meny(navn), false);
        Styr(Menyer().Meny("mnuFilEgenskaper"), true);
        Styr(Menyer().Meny("mnuFilBrukBilde"), false);
        t.VisningTekst = false;
        Navigeringen().tmrOppdater().start();
        zqFileList* liste = Hovedvindu().AktivListe();
        t.AktivFil = liste->GetFileName();
        if (t.AntallMerket > 1)
            return;
        t.AktivIndeks = liste->GetSelectedIndex();
        t.AktivEndelse = FinnFilendelsen(t.AktivFil);
        if (Forhandsvis())
            return;
        if (FinnBildetype(t.AktivEndelse) <= 2)
            Styr(Menyer().Meny("mnuFilBrukBilde"), true);
        if (t.AktivEndelse == QStringLiteral("ZIP"))
            VisPunkt(Menyer().Meny("mnuFilApneUlvar"), true);
    } catch (const platform::VbError& feil) {
        switch (feil.number()) {
        case 68:
            mnuVisOppdater_Click();
            break;
        case 75:
        case 91:
        case 480:
            break;
        default:
            FeilRegistrer(objectName(), QStringLiteral("lsvRapportA_ItemClick"), feil);
        }
    }
}

// An open preview takes the caption of a free window for the new current file; true while
// it shows that file as text, which leaves the file commands as they are.
bool frmBrisna::Forhandsvis()
{
    const BrisnaTilstand& t = Tilstand();
    const Vindusapner& opner = Vinduer().Forhandsvisning;
    QWidget* visning = opner.vindu ? opner.vindu() : nullptr;
    if (!t.VisningApen || visning == nullptr)
        return false;
    if (!t.VisningFeste)
        visning->setWindowTitle(QStringLiteral("Forhåndsvisning"));
    return Forhandsvisningen().ForhandsvisningMat();
}

void frmBrisna::lsvRapportA_DblClick(int Index)
{
    zqFileList* liste = Faner().lsvRapportA(Index);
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
                             platform::vbExclamation, QStringLiteral("Kan ikke starte program"), this);
            break;
        case 75:
        case 419:
            platform::MsgBox(QStringLiteral("Får ikke tilgang til å åpne dette objektet."),
                             platform::vbExclamation, {}, this);
            break;
        case 364:
            break;
        default:
            FeilRegistrer(objectName(), QStringLiteral("lsvRapportA_DblClick"), feil);
        }
    }
}

void frmBrisna::DobbeltklikkFil(int Index, const QString& sFil)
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
    if ((zqbTopp_[12]->Value() || t.FilmVinduApent) && ErMedia(t.AktivEndelse)) {
        NyttFilmVindu(Hovedvindu());
        return;
    }
    if (ErUtvalgsliste(t.AktivEndelse)) {
        Faner().UtvalgOpen(sFil);
        return;
    }
    if (ErMappe(sFil)) {
        if (Faner().ListeTag(Index) == listetype::Filer)
            Hovedvindu().GaTilMappe(LeggTilBackslash(sFil));
        else
            Navigeringen().mnuMusGaaTil_Click();
        return;
    }
    if (ApneFil(this, StiUtenFilnavn(sFil), FinnFilnavn(sFil), false))
        SisteDokumentene().LastDocAdd(sFil);
}

void frmBrisna::lsvRapportA_KeyUp(int Index, qint16 KeyCode, qint16 Shift)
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
                FjernArkivmerke(Faner().lsvRapportA(Index));
            break;
        default:
            break;
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("lsvRapportA_KeyUp"), feil);
    }
}

// A row the keyboard made current becomes the current file as a click makes it, so the
// preview and the file commands follow it.
void frmBrisna::RadFlyttetMedTast(int Index)
{
    zqFileList* liste = Faner().lsvRapportA(Index);
    if (liste == nullptr)
        return;
    Merket();
    const BrisnaTilstand& t = Tilstand();
    const qint32 rad = liste->GetSelectedIndex();
    if (rad <= 0 || (rad == t.AktivIndeks && liste->GetFileName() == t.AktivFil))
        return;
    ItemClickTeller = -1;
    lsvRapportA_ItemClick(Index, rad);
}

// The menu key shows the list's menu at the list's top left corner; an empty list offers
// only what the Edit menu does.
void frmBrisna::ListemenyVedTast(int Index)
{
    const zqFileList* liste = Faner().lsvRapportA(Index);
    if (liste == nullptr)
        return;
    const QPoint hjorne = liste->mapTo(this, QPoint(0, 0));
    if (Tilstand().AntallFiler <= 0) {
        if (auto* rediger = findChild<QMenu*>(QStringLiteral("mnuRediger")))
            rediger->popup(mapToGlobal(hjorne));
        return;
    }
    PopupMenyInfo info;
    info.Eier = this;
    info.Meny = Menyer().PopupMeny(QStringLiteral("Mus"));
    info.X = hjorne.x();
    info.Y = hjorne.y();
    Menyer().VisPopupMeny(info);
}

void frmBrisna::FjernArkivmerke(zqFileList* liste)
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

void frmBrisna::SjekkListe(qint16 bBareFinnes)
{
    try {
        zqFileList* liste = Hovedvindu().AktivListe();
        if (Faner().ListeTag(Tilstand().AktivFane) != listetype::Filer)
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
        FeilRegistrer(objectName(), QStringLiteral("General_SjekkListe"), feil);
    }
}

} // namespace brisna
