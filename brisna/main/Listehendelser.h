#pragma once

#include "brisna/main/Listeslipp.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QMimeData;
class QPoint;
class zqFileList;
class zqProgress;
class zqTButton;

namespace brisna {

class iHovedmenyer;
class iHovedvindu;

// What the main window does when the user works in a file list: a click makes a row the
// current file, a double click opens it (or enters the folder, opens the selection list, plays
// the media), the keys edit, delete, copy and show the menu, a row's name is edited in place,
// the file tooltip follows the pointer, rows are dragged out, and marked folders open in tabs
// of their own. Also the check of a list against the disk after other windows moved or deleted
// its files, and the "Egen" column filled with one chosen fact of each file.
class Listehendelser : public QObject {
public:
    // What the list events need of the main window besides iHovedvindu, its menus and what
    // the drops need.
    struct iVert : Listeslipp::iVert {
        // Tab n's list follows its change of folder.
        virtual void KobleNavigering(zqFileList* liste, int n) = 0;
        // The tab the running search fills; its rows are counted when the search ends.
        virtual int SeekFane() const = 0;
        // The active list's marked count in the status bar.
        virtual void Merket() = 0;
        // The active list's columns as wide as their contents.
        virtual void Kolonnetilpasning() = 0;
        // The file commands on the active list's marked rows: their paths in list order, the
        // marking cleared, the Edit menu's commands by index (0 cut, 1 copy, 2 paste), delete,
        // rename and copy to a selection list.
        virtual QStringList MerkedeFiler() = 0;
        virtual void Avmerk() = 0;
        virtual void mnuRedigerDrop_Click(int Index) = 0;
        virtual void mnuFilSlett_Click() = 0;
        virtual void mnuFilEndre_Click() = 0;
        virtual void mnuMusKopiertilutvalg_Click() = 0;
        // "Gå til mappe": the current row's folder in a folder tab.
        virtual void mnuMusGaaTil_Click() = 0;
        // Opens the saved selection list in a tab.
        virtual void UtvalgOpen(const QString& sFil) = 0;
        // The file opened becomes the first of the recent documents.
        virtual void LastDocAdd(const QString& sSti) = 0;
        // The open preview shows the new current file; true while it shows it as text.
        virtual bool ForhandsvisningMat() = 0;
        // The toolbar's button of the index (12: the preview button).
        virtual zqTButton* zqbTopp(int Index) = 0;
        // The progress bar under the lists.
        virtual zqProgress* pgrFane() = 0;

    protected:
        ~iVert() = default;
    };

    Listehendelser(iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert);
    ~Listehendelser() override;

    // Tab n's list is made: its events come here, its change of folder to the navigation, and
    // every change of its rows to the status line while it is the active list.
    void ListeLaget(zqFileList* liste, int n);
    // Connects the list menu's item that opens the marked folders in tabs.
    void KobleListemeny();
    // What is dropped on the lists.
    Listeslipp& Slipp() { return slipp_; }

    void lsvRapportA_GotFocus();
    void lsvRapportA_LostFocus();
    void lsvRapportA_BeforeLabelEdit(qint16& Cancel);
    void lsvRapportA_AfterLabelEdit(qint16& Cancel, QString& NewString);
    void lsvRapportA_KeyDown(int Index, qint16& KeyCode, qint16& Shift);
    void lsvRapportA_KeyUp(int Index, qint16 KeyCode, qint16 Shift);
    void lsvRapportA_MouseDown();
    void lsvRapportA_MouseMove(int Index, float x, float y);
    void lsvRapportA_MouseUp(int Index, qint16 Button, qint16 Shift, float x, float y);
    void lsvRapportA_ItemClick(int Index, qint32 Item);
    void lsvRapportA_DblClick(int Index);
    void lsvRapportA_OLEStartDrag(QMimeData* Data, qint32& AllowedEffects);
    void lsvRapportA_OLESetData(QMimeData* Data);
    void lsvRapportA_OLECompleteDrag();
    void mnuMusNyFane_Click();

    // Checks the active list's rows against the disk (bBareFinnes -1: only whether they exist).
    void SjekkListe(qint16 bBareFinnes);
    // Fills the active list's "Egen" column with the content of the index.
    void EgenKolonneFyll(int iInnhold);

private:
    // The tests drive the clicks without a mouse release between them.
    friend class frmBrisnaFilhendelserTest;
    friend class frmBrisnaForhandsvisningTest;

    void KobleListehendelser(zqFileList* liste, int n);
    void KobleFilhendelser(zqFileList* liste, int n);
    void EndreFilnavnFeilet(zqFileList* liste, qint32 rad);
    // True while the name of one of the list's rows is being edited.
    bool RedigererNavn(const zqFileList* liste) const;
    void ListemenyStyring();
    void VisListemeny(zqFileList* liste, qint16 Shift, float x, float y);
    void VisListemenyHer(const QPoint& punkt, bool harRader);
    bool Forhandsvis();
    void RadFlyttetMedTast(int Index);
    void DobbeltklikkFil(int Index, const QString& sFil);
    void ListemenyVedTast(int Index);
    void FjernArkivmerke(zqFileList* liste);
    QString EgenTekst(const QString& sFil, int iInnhold);

    iHovedvindu& hoved_;
    iHovedmenyer& menyer_;
    iVert& vert_;
    Listeslipp slipp_;

    // The item click does its full work only while this count, raised by each click, stays
    // below 2; -1 arms it again.
    qint16 ItemClickTeller = 0;
    // A Shift press in a list lets the next double click edit the file, for five seconds.
    QTimer tmrShift;
    bool RedigerVedDobbeltklikk = false;
};

} // namespace brisna
