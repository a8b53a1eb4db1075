#pragma once

#include "brisna/main/LiteIkon.h"
#include "brisna/main/SisteDokumentliste.h"

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QString>

class zqTButton;

namespace brisna {

class iHovedmenyer;
class iHovedvindu;

// Recent documents: the documents last opened from a list, offered again by the button
// zqbLastDoc with their icons (imlRecent) and kept in "SistAktiveFiler.txt" from one run to
// the next. A QObject so that the button's and the menu's signals stop reaching it once it
// is gone.
class SisteDokumentomrade : public QObject {
public:
    // What the recent documents need of the main window beyond iHovedvindu.
    using iVert = iLiteIkon;

    // zqbLastDoc: the button the window made for the documents in its path bar.
    SisteDokumentomrade(iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert, zqTButton* zqbLastDoc);

    zqTButton* zqbLastDoc() const { return zqbLastDoc_; }
    // The menu's pictures by path.
    const QHash<QString, QPixmap>& imlRecent() const { return imlRecent_; }

    void LastDocLes();
    void LastDocLagre();
    void LastDocAdd(const QString& sSti);
    void LastDocMenu(int Button);
    void zqbLastDoc_MouseUp(int Button, int Shift, float x, float y);

    // Its widgets in the colours of the current theme.
    void Tema();

private:
    QWidget* Eier() const;
    // Puts the file's small icon into imlRecent under the path; true when the file has one.
    bool FilIkonTilMeny(const QString& sti);

    iHovedvindu& hoved_;
    iHovedmenyer& menyer_;
    iVert& vert_;
    zqTButton* zqbLastDoc_;
    SisteDokumentliste SisteDokumenter;
    // The icons are read again at the next press once the list has changed.
    bool SisteIkonerUtdatert = true;
    QHash<QString, QPixmap> imlRecent_;
};

} // namespace brisna
