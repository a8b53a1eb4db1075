#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace brisna {

class iHovedvindu;
class Oversiktbilder;
struct Oversiktflater;

// The overview's commands over its list: the tool buttons, the lists it shows (Filbuffer, a
// folder, an image list, the note search's finds, the marked images alone), and what the marks
// are handed on to (the converter, a selection tab of the main window).
class Oversiktkommandoer : public QObject {
    Q_OBJECT
public:
    class iVert {
    public:
        // The page reader.
        virtual void Scan(QStringList liste) = 0;
        virtual void NullstillSide() = 0;
        virtual void NesteSide() = 0;
        virtual void Stopp() = 0;
        // The cells and the active image.
        virtual void TomSiden() = 0;
        virtual QString AktivBildefil() const = 0;
        virtual void SettAktivBildefil(const QString& sSti) = 0;
        virtual void SettAktivCelle(int i) = 0;
        // The marks.
        virtual void VisMerkedeAntall() = 0;
        virtual void FjernMerking() = 0;
        virtual void SammenlignBilder() = 0;
        virtual void SettKrympBildet(bool bKrymp) = 0;
        virtual void SettAutoRoter(bool bRoter) = 0;
        // The side panes.
        virtual void VisTrepanel(bool bVis) = 0;
        virtual void VisUtvalgpanel(bool bVis) = 0;
        // The pictures of a folder, in name order.
        virtual QStringList TreeFyllListe(const QString& sMappe) const = 0;
        // The contact sheets' commands ("skriv ut", "forhandsvis"); false for the others.
        virtual bool Kontaktarkkommando(const QString& sKommando) = 0;
        // The file commands' properties and slide show.
        virtual void Egenskaper() = 0;
        virtual void Bildevisning() = 0;

    protected:
        ~iVert() = default;
    };

    Oversiktkommandoer(iVert& vert, iHovedvindu& hoved, Oversiktbilder& bilder, const Oversiktflater& flater);

    // The tool command named by a tool button's Tag.
    void Knapp(const QString& sKommando);
    // The first page of Filbuffer's images, as soon as the window is up.
    void LesSnart() { tmrScan_.start(); }
    // Takes the images of Filbuffer into the shown list.
    void LesListe();
    // The shown list becomes the pictures of the folder (ending in "/"), in name order, and
    // its first page is read.
    void LesMappe(const QString& sMappe);
    // The overview shows the list from its first page, under the title when one is given.
    void VisListe(const QStringList& liste, const QString& sTittel);
    // The overview starts again from its first page with the list taken anew from Filbuffer.
    void NyListeFraFilbuffer();
    // Shows the images the note search left in Filbuffer.
    void ScanMerknadSok();
    // "Vis bare merkede bilder".
    void mnuVisMerkede_Click();
    bool VisMerkede() const { return visMerkede_; }
    // Fills KonverterFiler for the converter: the marked images, or the active one without
    // marks, never an icon, cursor or plain bitmap kind; true when any went in.
    bool FyllKonverterFiler();
    // The converter over the marked images.
    void Lagre();
    // The marks go to a new selection tab of the main window.
    void MerkedeTilFane();

private:
    void Verktoykommando(const QString& sKommando);
    void KobleKopierTilUtvalg();
    void mnuMenyKopierTilUtvalg_Click();

    iVert& vert_;
    iHovedvindu& hoved_;
    Oversiktbilder& bilder_;
    const Oversiktflater& flater_;
    QTimer tmrScan_;
    bool visMerkede_ = false;
};

} // namespace brisna
