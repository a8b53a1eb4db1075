#pragma once

#include "brisna/overview/Bildemerknad.h"
#include "brisna/overview/Kontaktark.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QTimer>

#include <array>
#include <vector>

class QLabel;

namespace brisna {

class Oversiktbilder;
struct Oversiktflater;

// The cells of the overview's page: a thumbnail, its caption and its note marker on the inner
// area for each picture of the page, showing what the pictures' model holds, and the active
// cell with its blinking frame.
class Oversiktceller : public QObject {
    Q_OBJECT
public:
    class iVert {
    public:
        // The image-list panel ticks the lists that hold the newly active image.
        virtual void AktivtBildeValgt(const QString& sSti) = 0;
        // The active image went, and the marks changed with what went.
        virtual void UtvTomHaker() = 0;
        virtual void MerkedeEndret() = 0;
        // The place of the page's first image in the shown list, from 1.
        virtual int StartNr() const = 0;

    protected:
        ~iVert() = default;
    };

    // The cells' thumbnails, captions and markers send their events to hendelser.
    Oversiktceller(iVert& vert, Oversiktbilder& bilder, const Oversiktflater& flater, QObject* hendelser);

    // A new cell after the last one; its index.
    int LagCelle();
    // Every cell goes, and the page of the model with them.
    void TomSiden();
    // The kept copy fitted into the box (never enlarged) becomes the shown thumbnail; without
    // a picture the kept copy shows again at the box's size.
    void Storrelse2(int i, const QImage& kopi);
    void VisKopi(int i);
    void PlasserCelle(int i, QPoint origo, bool bHeltall, int iInnrykk);
    // The cell shows nothing (its place on the page stays).
    void SkjulCelle(int i);
    // The picture went: the cell keeps its place but shows it as vanished.
    void GjorSlettet(int i);
    // The cell gives its picture back (the reader out of memory).
    void TomCelle(int i);
    // Caption, pointer, colours and note marker as the model holds them now.
    void VisCelle(int i);
    void VisTittel(int i);
    void FargTitlene();
    // The marker of every cell whose image has a note.
    void MerknadMarker(const Bildemerknader& merknader);
    // Cell i becomes the active one, its picture the active image.
    void VelgCelle(int i);
    void Aktivramme();
    // Vanished images: the active one, or every marked one, shown as vanished when its file has
    // gone (after deletes, moves and drags).
    void MerkAktivSlettet();
    void MerkMerkedeSlettet();
    // The marked thumbnail shows again (it may have been hidden in the view of the marked).
    void VisMinibilde(int i, bool bVis);

    // A cell that answers the mouse: on the page and not vanished.
    bool Virker(int i) const;
    // The cell a thumbnail or caption belongs to, -1 for any other object; the same for a marker.
    int CelleAv(const QObject* objekt) const;
    int MarkorAv(const QObject* objekt) const;
    // Where the thumbnail stands; a cell without a picture answers with its whole box.
    QRect Minibildeflate(int i) const;
    QList<kontaktark::Celle> Kontaktarkceller(bool bMerkede) const;

    int AntallCeller() const { return int(celler_.size()); }
    QLabel* Minibilde(int i) const { return celler_[size_t(i)].imgMini; }
    QLabel* Tittel(int i) const { return celler_[size_t(i)].lblTittel; }
    QLabel* Merknadmarkor(int i) const { return celler_[size_t(i)].imgMerknad; }
    QImage Kopi(int i) const { return celler_[size_t(i)].imgThumb; }
    // The side of a thumbnail's box.
    int MiniBredde() const { return miniBredde_; }
    int MiniHoyde() const { return miniHoyde_; }
    void SettStorrelse(int iBredde, int iHoyde);
    int AktivCelle() const { return aktivCelle_; }
    void SettAktivCelle(int i) { aktivCelle_ = i; }
    QString AktivBildefil() const { return aktivBildefil_; }
    void SettAktivBildefil(const QString& sSti) { aktivBildefil_ = sSti; }
    void tmrMrk_Timer();

private:
    struct Celle {
        QLabel* imgMini = nullptr;
        QImage imgThumb;
        QLabel* lblTittel = nullptr;
        QLabel* imgMerknad = nullptr;
    };
    static void FargTittel(QLabel* tittel, bool bMerket);
    // The thumbnail and its kept copy go; the cell keeps its place.
    static void TomMinibilde(Celle& celle);
    void AktivtBildeBorte();

    iVert& vert_;
    Oversiktbilder& bilder_;
    const Oversiktflater& flater_;
    QObject* hendelser_;
    std::vector<Celle> celler_;
    std::array<QPixmap, AntallMerknadmarkorer> imgMerkn_;
    int miniBredde_ = 150;
    int miniHoyde_ = 150;
    int aktivCelle_ = 0;
    QString aktivBildefil_;
    QTimer tmrMrk_;
    QColor rammeFarge_{Qt::red};
};

} // namespace brisna
