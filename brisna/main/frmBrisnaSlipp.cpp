// What is dropped on a file list: files are copied or moved into the folder row under the
// drop or into the tab's folder (a search or selection list takes them as rows instead); a
// picture from a web page becomes a JPEG file and a web address an Internet shortcut in the
// tab's folder.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/frmTooltip.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Listetyper.h"
#include "brisna/main/Omradekobling.h"

#include "common/SaveHBitmap.h"
#include "controls/filelist/DragFiles.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqCheckBox.h"
#include "platform/files/NativeFiles.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"

#include <QImage>
#include <QMimeData>
#include <QUrl>

namespace brisna {

namespace {

// Rows of arrived files are written in blue.
constexpr zqKontrollerFelles::OleColor Bla = 0xFF0000;
constexpr int JpegKvalitet = 90;

// The name itself when the folder has no entry of it, else the first free
// base + "[n]" + extension.
QString LedigNavn(const QString& sMappe, const QString& sNavn)
{
    if (!FilEllerMappeFinnes(sMappe + sNavn))
        return sNavn;
    const QString endelse = sNavn.mid(FinnFilFornavn(sNavn).size());
    const QString fornavn = sNavn.left(sNavn.size() - endelse.size());
    for (int n = 1;; ++n) {
        const QString navn = fornavn + u'[' + QString::number(n) + u']' + endelse;
        if (!FilEllerMappeFinnes(sMappe + navn))
            return navn;
    }
}

// The dropped picture's name: the last part of the address it came with, as a ".jpg" file.
QString Bildenavn(const QMimeData& data)
{
    const QString standard = QStringLiteral("Image.jpg");
    if (!data.hasText())
        return standard;
    const QString tekst = data.text().trimmed();
    QString navn = tekst.mid(tekst.lastIndexOf(u'/') + 1);
    const QString endelse = FinnFilendelsen(navn, true);
    if (endelse.isEmpty())
        navn += QStringLiteral(".jpg");
    else if (endelse != QStringLiteral("jpg"))
        navn = navn.left(navn.size() - endelse.size()) + QStringLiteral("jpg");
    return GyldigFilnavn(navn) ? navn : standard;
}

// The address without the control characters a line break or tab would bring into the file.
QString RenAdresse(const QString& tekst)
{
    QString adresse;
    for (const QChar tegn : tekst.trimmed())
        if (tegn.category() != QChar::Other_Control)
            adresse += tegn;
    return adresse;
}

// A web address as the shell knows one: a scheme of two letters or more, then ":".
bool ErUrl(const QString& adresse)
{
    const QUrl url(adresse, QUrl::StrictMode);
    return url.isValid() && url.scheme().size() >= 2;
}

// True when a row of the list is exactly the path.
bool HarRad(zqFileList* liste, const QString& sSti)
{
    for (qint32 r = 1; r <= liste->GetCount(); ++r)
        if (liste->GetFile(r) == sSti)
            return true;
    return false;
}

} // namespace

void frmBrisna::lsvRapportA_OLEDragDrop(int Index, const QMimeData* Data, qint32&, int, int Shift, float,
                                        float)
{
    zqFileList* liste = Faner().lsvRapportA(Index);
    const zqCheckBox* hode = Faner().chkFaneA(Index);
    if (liste == nullptr || hode == nullptr || Data == nullptr)
        return;
    const bool flytt = (Shift & 2) != 0;
    frmTooltip::Lukk();
    const qint32 rad = liste->GetHighlightItem();
    const QString radSti = rad > 0 ? liste->GetFile(rad) : QString();
    const bool paMappe = !radSti.isEmpty() && ErMappe(radSti);
    // The tab of all volumes has no folder of its own: only its volume rows take a drop.
    if (!paMappe && hode->Tag() == listetype::Datamaskin)
        return;
    const QString mal = LeggTilBackslash(paMappe ? radSti : hode->Tag());
    Navigeringen().tmrOppdater().stop();
    liste->setAutoUpdate(false);
    try {
        const QStringList filer = DragFiles::Files(*Data);
        if (!filer.isEmpty()) {
            SlippFiler(Index, filer, mal, paMappe, flytt);
            repaint();
            platform::DoEvents(this);
        } else if (Faner().ListeTag(Index) == listetype::Filer) {
            if (Data->hasImage())
                SlippBilde(*Data, mal);
            else if (Data->hasText() && ErUrl(RenAdresse(Data->text())))
                SlippUrl(RenAdresse(Data->text()), mal);
        }
    } catch (const platform::VbError& feil) {
        if (feil.number() == 7)
            platform::MsgBox(QStringLiteral("For lite minne for å kunne fullføre operasjonen."),
                             platform::vbExclamation, {}, this);
        else if (feil.number() != 91 && feil.number() != 461)
            FeilRegistrer(objectName(), QStringLiteral("lsvRapportA_OLEDragDrop"), feil);
    }
    Navigeringen().tmrOppdater().start();
    liste->setAutoUpdate(true);
    KatalogInnhold();
    Hovedvindu().KnappeStyring();
}

void frmBrisna::SlippFiler(int Index, const QStringList& filer, const QString& sMal, bool bPaMappe,
                           bool bFlytt)
{
    zqFileList* liste = Faner().lsvRapportA(Index);
    const bool mappeliste = Faner().ListeTag(Index) == listetype::Filer;
    if (!mappeliste) {
        // Files from elsewhere become rows of a search or selection list; its own rows
        // dropped back onto it, beside its folder rows, stay where they are.
        if (!liste->IsDragActive()) {
            Faner().LeggTilRader(liste, filer, 0);
            liste->Refresh();
            return;
        }
        if (!bPaMappe)
            return;
    }
    QString stier;
    for (const QString& fil : filer)
        stier += fil + QChar(0);
    CopyFiles(this, stier, sMal, bFlytt ? -1 : 0);
    if (GetDriveTypeText(sMal, false) == QStringLiteral("2"))
        mnuVisOppdater_Click();
    else if (!bPaMappe)
        VisAnkomne(liste, sMal, filer);
}

// Rows for the files that arrived in the list's folder, in blue, named where they are now.
void frmBrisna::VisAnkomne(zqFileList* liste, const QString& sMal, const QStringList& filer)
{
    QStringList ankommet;
    for (const QString& fil : filer) {
        const QString ny = sMal + FinnFilnavn(fil);
        if (FilEllerMappeFinnes(ny) && !HarRad(liste, ny) && !ankommet.contains(ny))
            ankommet << ny;
    }
    Faner().LeggTilRader(liste, ankommet, Bla);
    // Redrawing a row gives it the colour of its attributes, so the arrived rows are
    // written blue again afterwards.
    for (qint32 r = 1; r <= liste->GetCount(); ++r) {
        liste->UpdateItem(r, true);
        if (ankommet.contains(liste->GetFile(r)))
            liste->setItemColor(r, Bla);
    }
}

// The picture is written straight into the folder; the clipboard is left as the user had it.
void frmBrisna::SlippBilde(const QMimeData& data, const QString& sMal)
{
    const QImage bilde = qvariant_cast<QImage>(data.imageData());
    if (bilde.isNull())
        return;
    common::SkrivBildefil(bilde, sMal + LedigNavn(sMal, Bildenavn(data)), common::FormatJpeg, JpegKvalitet);
}

void frmBrisna::SlippUrl(const QString& sUrl, const QString& sMal)
{
    const QString navn = FinnFilnavn(FinnFilFornavn(sUrl)) + QStringLiteral(".url");
    const QString gyldig = navn.size() > 4 && GyldigFilnavn(navn) ? navn : QStringLiteral("Link.url");
    const QString innhold = QStringLiteral("[InternetShortcut]\r\nURL=") + sUrl + QStringLiteral("\r\n");
    platform::WriteFileAtomically(sMal + LedigNavn(sMal, gyldig), innhold.toUtf8());
}

} // namespace brisna
