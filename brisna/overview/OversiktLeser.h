#pragma once

#include "brisna/overview/OversiktMinibilde.h"

#include "platform/system/WorkAhead.h"

#include <QObject>
#include <QPoint>
#include <QStringList>

#include <functional>
#include <memory>

class QImage;

namespace brisna {

class iHovedvindu;
class Oversiktbilder;
struct Oversiktflater;

// The overview's page reader: reads one page of a list from the thumbnail cache, making the
// thumbnails that are missing or stale on worker threads a few images ahead, and keeps where
// the page stands in the list. Esc or a close stops it after the image under way.
class OversiktLeser : public QObject {
    Q_OBJECT
public:
    class iVert {
    public:
        // The cells of the page, as Oversiktceller keeps them.
        virtual int LagCelle() = 0;
        virtual int AntallCeller() const = 0;
        virtual int MiniBredde() const = 0;
        virtual int MiniHoyde() const = 0;
        virtual void Storrelse2(int i, const QImage& kopi) = 0;
        virtual void PlasserCelle(int i, QPoint origo, bool bHeltall, int iInnrykk) = 0;
        virtual void VisTittel(int i) = 0;
        virtual void TomCelle(int i) = 0;
        virtual int AktivCelle() const = 0;
        virtual void VelgCelle(int i) = 0;
        virtual void SettAktivBildefil(const QString& sSti) = 0;
        virtual void Rullefelt(int lIndreHoyde) = 0;
        virtual void JusterSnart() = 0;
        // The marks and notes shown on the page read, and the buttons that follow the marks.
        virtual void VisMerkene() = 0;
        virtual void MerknadMarker() = 0;
        virtual void SammenlignKnapp() = 0;
        // The image-list panel answers only between reads, and forgets its ticks at a read.
        virtual void UtvalgPa(bool bPa) = 0;
        virtual void UtvTomHaker() = 0;

    protected:
        ~iVert() = default;
    };

    // Gets one picture's thumbnail (by the cache root and the picture), on any thread.
    using Henter = std::function<oversiktminibilde::Minibilde(const QString& sRot, const QString& sBildefil)>;

    OversiktLeser(iVert& vert, iHovedvindu& hoved, Oversiktbilder& bilder, const Oversiktflater& flater,
                  Henter henter = oversiktminibilde::HentMinibilde);
    ~OversiktLeser() override;

    // The thumbnail cache under the root the state names, made when it is missing.
    void ForberedMinibildemappe();
    // Reads one page of the list (the shown list or the marked images) from StartNr on. The
    // read works on its own copy: marks may change while it runs.
    void Scan(QStringList liste);
    // The first page again, at the top.
    void NullstillSide();
    // The page after the one read.
    void NesteSide();
    // Ends the read after the image under way.
    void Stopp() { stopp_ = true; }

    bool Leser() const { return leser_; }
    int SideNr() const { return sideNr_; }
    // The place of the page's first image in the whole list, from 1.
    int StartNr() const { return startNr_; }
    int SideAntall() const { return sideAntall_; }
    int LestNr() const { return lestNr_; }

signals:
    // A page read has ended (every way).
    void LestFerdig();

private:
    // What the reader does after an image's error.
    enum class Feilvalg { Videre, Igjen, Slutt, MinneSlutt };

    void ScanStart();
    void LesSiden(const QStringList& liste);
    // Reads the image into its cell; false when the read ends with it.
    bool LesBilde(int indeks, int n, const QString& sti, bool& bSlutt);
    void ScanSlutt(int lAntall);
    void BestillFra(const QStringList& liste, int lSiste);
    oversiktminibilde::Minibilde VentPa(int n);
    Feilvalg VedFeil(int feilNr, const QString& sTekst, const QString& sFil);
    void MeldLagreFeil(const oversiktminibilde::Minibilde& minibilde);
    void MinneTomt();

    iVert& vert_;
    iHovedvindu& hoved_;
    Oversiktbilder& bilder_;
    const Oversiktflater& flater_;
    int sideNr_ = 0;
    int startNr_ = 1;
    int sideAntall_ = 0;
    int lestNr_ = 0;
    int listeAntall_ = 0;
    bool leser_ = false;
    bool stopp_ = false;
    const Henter henter_;
    // The page's thumbnails made ahead, the first of them the picture at `forutFra_`.
    using Forut = platform::WorkAhead<oversiktminibilde::Minibilde>;
    std::shared_ptr<Forut> forut_;
    int forutFra_ = 1;
    QString rot_;
    bool lagreFeilMeldt_ = false;
};

} // namespace brisna
