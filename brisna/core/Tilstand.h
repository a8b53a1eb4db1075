#pragma once

#include "brisna/core/Vindusregister.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace brisna {

// What the overview's note commands hand the note window and get back from it; the note
// window empties it when it closes.
struct MerknadInfoPost {
    QString Farge;    // the marker "0" to "6"; empty means "0"
    bool Alle = false; // the note goes to every marked image, else only to Fil
    QString Merknad;  // the note shown first
    QString Tekst;    // the note window's heading
    QString Fil;      // the active image
};

// Brisna's published state: what the main window tells the other windows, what the
// windows hand each other, the stop flags of the long loops and the options read at
// start. One object for the program, reached through Tilstand(); tests reset it.
struct BrisnaTilstand {
    // Program folders, fixed by the splash before anything reads them.
    QString ResMappe;    // ends in "/"
    QString HlpMappe;    // ends in "/"
    QString DataMappe;   // no trailing "/"
    QString UtvalgMappe; // no trailing "/"
    QString FreeImageTemp;
    QString MinibildeMappe;
    int TwipsPerPixelX = 15;
    int TwipsPerPixelY = 15;

    // The start count as raised at this start, and what FinnOS found.
    qint64 AGS = 0;
    QString OSInfo[3];

    // The main window's published state.
    int AktivFane = 0;
    QString ListeType = QStringLiteral("filer");
    QString AktivSti;
    QString AktivFil;
    qint32 AktivIndeks = 0;
    QString AktivEndelse;
    qint32 AntallFiler = 0;
    qint32 AntallMerket = 0;
    int Fokuskontroll = 0;
    bool VisningApen = false;
    bool FilmVinduApent = false;
    // While the preview shows the current file as text.
    bool VisningTekst = false;
    bool EgenskaperForListe = false;
    qint32 VisningAvstandX = 0;
    qint32 VisningAvstandY = 0;

    // Hand-over values between windows.
    QStringList Filbuffer;
    MerknadInfoPost MerknadInfo;
    QStringList KonverterFiler;
    // The copy dialog's last destination (ending in "/") and whether it showed the
    // destination's files when it was last closed; kept for the program's run only.
    QString KopiMaalMappe;
    bool KopiVisFiler = false;
    QStringList Vedlegg;
    QString ValgtMappe;
    QString UtvalgFil;
    // The print options of the image print: orientation (0 by the picture, 1 portrait,
    // 2 landscape), fit to the sheet, centre and frame.
    qint16 UtskriftRetning = 0;
    bool UtskriftTilpass = false;
    bool UtskriftMidtstill = false;
    bool UtskriftRamme = false;
    // While the full-screen view is up.
    bool FullskjermAktiv = false;
    // Where the full-screen view placed its picture when panning, in screen pixels.
    qint16 FullskjermVenstre = 0;
    qint16 FullskjermTopp = 0;
    // The rename window's texts for the program's run: the insert text, the series name, the
    // new extension, the search text and the replacement.
    QString EndreTekster[5];

    // Stop flags of the long loops: Esc and a refused close set them.
    bool SeekPagar = false;
    bool SeekStopp = false;
    bool StoppSummering = false;
    bool Avbryt = false;
    bool UtskriftAvbryt = false;

    // The search criteria, shared by every search tab. Kriterier: 1 date, 2 size, 4 text,
    // 8 attributes; KriterierOg: all ticked criteria must hold ("Og"), else one ("Eller").
    int Kriterier = 0;
    bool KriterierOg = true;
    // "yyyy/mm/dd".
    QString DatoFra;
    QString DatoTil;
    // Kilobytes of 1024 bytes.
    double StorrelseFra = 0;
    double StorrelseTil = 10;
    // A 32, R 1, H 2, S 4.
    int Attributter = 0;
    // Lower case; empty while the text criterion is off.
    QString SokTekst;
    // 1 "Filer", 2 "Mapper", 3 "Filer og mapper".
    int Soketype = 1;
    bool AlleDisker = false;
    // The hits of the running search.
    qint32 Treff = 0;

    // The open overviews and icon viewers, each kept by the windows themselves.
    Vindusregister Oversikter;
    int AktivOversikt = 0;
    // Set by a left click on an overview thumbnail: the main window's next clearing of its
    // list selection is skipped once.
    bool IkkeAvmerk = false;
    Vindusregister Ikonvinduer;

    // Options read at start.
    int FargeTema = 0;
    qint16 FilDesimaler = 2;
    bool AutoKolonne = true;
    bool LangFiltypeBeskrivelse = false;
    bool ShowFileTooltip = true;
    bool OpenLastPath = true;
    bool VisLokaleMappenavn = false;
    bool VisningFeste = true;
    bool VisUndermapper = false;
    qint32 StanderMinibilde = 150;
    qint32 MinibildeHoyde = 150;
    // The thumbnail overview's pictures per reading cycle and its grid lines, as the options
    // window last set them.
    qint32 MaxThumbnails = 100;
    bool Ruter = false;
    // Recently opened selection lists, newest first, at most 15.
    QStringList SisteUtvalg;
    QStringList ValgteBildelister = {QString()};
};

BrisnaTilstand& Tilstand();
// A fresh state, as at program start (tests).
void TilstandNullstill();

} // namespace brisna
