#pragma once

#include "controls/zqKontrollerFelles.h"

#include <QString>
#include <QStringList>

class QMimeData;
class QTimer;
class zqCheckBox;
class zqFileList;

namespace brisna {

class iHovedvindu;

// What is dropped on a file list: files are copied or moved into the folder row under the
// drop or into the tab's folder (a search or selection list takes them as rows instead); a
// picture from a web page becomes a JPEG file and a web address an Internet shortcut in the
// tab's folder.
class Listeslipp {
public:
    // What the drops need of the main window besides iHovedvindu.
    struct iVert {
        // The list, the head and the kind of tab i ("filer", "søk" or "utvalg"); null past the last.
        virtual zqFileList* Faneliste(int i) = 0;
        virtual zqCheckBox* chkFaneA(int i) const = 0;
        virtual QString ListeTag(int i) const = 0;
        // Rows for the paths at the end of a tab's list, in the colour (0: by their attributes).
        virtual void LeggTilRader(zqFileList* liste, const QStringList& stier,
                                  zqKontrollerFelles::OleColor farge) = 0;
        // The housekeeping timer, held off while the dropped files arrive.
        virtual QTimer& Husholdningstimer() = 0;
        // The active list read again (F5), and its content field in the status bar.
        virtual void mnuVisOppdater_Click() = 0;
        virtual void KatalogInnhold() = 0;

    protected:
        ~iVert() = default;
    };

    Listeslipp(iHovedvindu& hoved, iVert& vert);

    void lsvRapportA_OLEDragDrop(int Index, const QMimeData* Data, qint32& Effect, int Button, int Shift,
                                 float X, float Y);

private:
    void SlippFiler(int Index, const QStringList& filer, const QString& sMal, bool bPaMappe, bool bFlytt);
    void VisAnkomne(zqFileList* liste, const QString& sMal, const QStringList& filer);
    void SlippBilde(const QMimeData& data, const QString& sMal);
    void SlippUrl(const QString& sUrl, const QString& sMal);

    iHovedvindu& hoved_;
    iVert& vert_;
};

} // namespace brisna
