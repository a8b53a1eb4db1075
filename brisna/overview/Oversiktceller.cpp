/*
 * Builds and draws the cells of the overview page, three labels per cell: thumbnail, caption and
 * note marker. Cell i shows picture i of bilder_, so changes go into bilder_ first and the labels
 * are then redrawn from it. The thumbnail must be set before the cell is placed, because placement
 * and the active frame use the size of its label. The active cell and its path are kept here, and
 * vert_ is told when another picture is chosen, the marks may have changed or the active one is
 * gone.
 */
#include "brisna/overview/Oversiktceller.h"

#include "brisna/core/Tilstand.h"
#include "brisna/overview/OversiktRutenett.h"
#include "brisna/overview/Oversiktbilder.h"
#include "brisna/overview/Oversiktflater.h"
#include "common/modFreeImage.h"
#include "platform/files/NativeFiles.h"
#include "platform/image/ShippedPicture.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>

namespace brisna {

namespace {

const QColor Merkefarge(253, 180, 89);
// Milliseconds between colour changes, so a full round of red and yellow takes 1.5 seconds.
constexpr int BlinkTid = 750;

} // namespace

Oversiktceller::Oversiktceller(iVert& vert, Oversiktbilder& bilder, const Oversiktflater& flater,
                               QObject* hendelser)
    : vert_(vert), bilder_(bilder), flater_(flater), hendelser_(hendelser)
{
    tmrMrk_.setInterval(BlinkTid);
    connect(&tmrMrk_, &QTimer::timeout, this, &Oversiktceller::tmrMrk_Timer);
    // Runs from construction on, also while the frame is hidden.
    tmrMrk_.start();
}

int Oversiktceller::LagCelle()
{
    QWidget* flate = flater_.picBoksInn;
    Celle celle;
    celle.imgMini = new QLabel(flate);
    // The size before the new cell is added is its number, so the first one becomes imgMini(0).
    // The same number is returned at the end.
    celle.imgMini->setObjectName(QStringLiteral("imgMini(%1)").arg(celler_.size()));
    celle.lblTittel = new QLabel(flate);
    celle.lblTittel->setObjectName(QStringLiteral("lblTittel(%1)").arg(celler_.size()));
    celle.lblTittel->setAlignment(Qt::AlignCenter);
    celle.lblTittel->setFrameShape(QFrame::Box);
    celle.lblTittel->setAutoFillBackground(true);
    QFont skrift(QStringLiteral("Tahoma"));
    skrift.setPointSizeF(6.75);
    celle.lblTittel->setFont(skrift);
    celle.imgMerknad = new QLabel(flate);
    celle.imgMerknad->hide();
    // Mouse tracking delivers moves without a button held down. The marker label gets its event
    // filter in VisCelle, once it has something to show.
    for (QLabel* del : {celle.imgMini, celle.lblTittel}) {
        del->setMouseTracking(true);
        del->installEventFilter(hendelser_);
    }
    celler_.push_back(celle);
    return int(celler_.size()) - 1;
}

void Oversiktceller::TomSiden()
{
    flater_.shp1->hide();
    for (auto celle = celler_.rbegin(); celle != celler_.rend(); ++celle) {
        delete celle->imgMini;
        delete celle->lblTittel;
        delete celle->imgMerknad;
    }
    // The labels are gone, so their pointers must go too, and the page is emptied with them to
    // keep cell and picture numbers alike. aktivCelle_ keeps its old value, which is why its users
    // test it against the number of cells.
    celler_.clear();
    bilder_.TomSide();
}

void Oversiktceller::Storrelse2(int i, const QImage& kopi)
{
    Celle& celle = celler_[size_t(i)];
    // The copy is kept at its own size, so VisKopi can scale from it again after SettStorrelse
    // instead of from an already scaled picture.
    celle.imgThumb = kopi;
    qint32 bredde = 0;
    qint32 hoyde = 0;
    common::FitSize(kopi.width(), kopi.height(), miniBredde_, miniHoyde_, bredde, hoyde);
    const QImage vist = QSize(bredde, hoyde) == kopi.size()
                            ? kopi
                            : kopi.scaled(bredde, hoyde, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    celle.imgMini->setPixmap(QPixmap::fromImage(vist));
    // The label takes the exact size of the picture, since PlasserCelle and Aktivramme read it
    // from there.
    celle.imgMini->resize(vist.size());
    celle.imgMini->show();
}

void Oversiktceller::VisKopi(int i)
{
    if (!celler_[size_t(i)].imgThumb.isNull())
        Storrelse2(i, celler_[size_t(i)].imgThumb);
}

void Oversiktceller::PlasserCelle(int i, QPoint origo, bool bHeltall, int iInnrykk)
{
    Celle& celle = celler_[size_t(i)];
    const oversiktrutenett::Plassregel regel{0, iInnrykk, bHeltall};
    // Without a picture the size is invalid and the thumbnail stays where it is; caption and
    // marker are placed all the same.
    const QSize bilde = celle.imgMini->pixmap().isNull() ? QSize() : celle.imgMini->size();
    if (bilde.isValid())
        celle.imgMini->setGeometry(oversiktrutenett::Minibildeplass(origo, miniBredde_, bilde, regel));
    celle.lblTittel->setGeometry(oversiktrutenett::Tittelplass(origo, miniBredde_, regel));
    celle.imgMerknad->setGeometry(oversiktrutenett::Merknadplass(origo, miniBredde_));
    celle.imgMerknad->raise();
}

void Oversiktceller::SkjulCelle(int i)
{
    // Hides without clearing, so picture and text are still there for a later show, unlike after
    // TomCelle.
    const Celle& celle = celler_[size_t(i)];
    celle.imgMini->hide();
    celle.lblTittel->hide();
    celle.imgMerknad->hide();
}

void Oversiktceller::GjorSlettet(int i)
{
    // The picture must already be gone in bilder_, because VisCelle fetches the caption and
    // pointer from there.
    TomMinibilde(celler_[size_t(i)]);
    VisCelle(i);
}

void Oversiktceller::MerkAktivSlettet()
{
    const QString sti = aktivBildefil_;
    // The cell must still show the active path, as the page may have changed since, and the file
    // must really be missing, so a deletion that did not happen changes nothing. StartNr counts
    // from 1: with 21 and cell 3, the list position is 23.
    if (!sti.isEmpty() && aktivCelle_ >= 0 && aktivCelle_ < int(celler_.size()) &&
        bilder_.SideSti(aktivCelle_) == sti && !platform::PathExists(sti)) {
        // In the whole list the page's own entry is the one; in the view of the marked images
        // the page counts in another list, so every entry of the path goes.
        bilder_.Borte(aktivCelle_, vert_.StartNr() - 1 + aktivCelle_);
        GjorSlettet(aktivCelle_);
        AktivtBildeBorte();
    }
    // Sent even when no picture went away.
    vert_.MerkedeEndret();
}

void Oversiktceller::MerkMerkedeSlettet()
{
    // A copy, because Borte takes paths out of the marked list while the loop runs.
    const QStringList merkede = bilder_.Merkede();
    for (auto sti = merkede.crbegin(); sti != merkede.crend(); ++sti) {
        if (platform::PathExists(*sti))
            continue;
        for (int i : bilder_.Borte(*sti))
            GjorSlettet(i);
        // Runs for any marked picture that vanished, whether or not it was the active one.
        AktivtBildeBorte();
    }
    vert_.MerkedeEndret();
}

void Oversiktceller::AktivtBildeBorte()
{
    flater_.shp1->hide();
    // The empty path is the sign that no picture is active; aktivCelle_ is left as it is.
    aktivBildefil_.clear();
    vert_.UtvTomHaker();
}

void Oversiktceller::TomCelle(int i)
{
    Celle& celle = celler_[size_t(i)];
    // Empties the labels only; the picture's entry in bilder_ is not touched.
    TomMinibilde(celle);
    celle.lblTittel->clear();
    celle.lblTittel->hide();
    celle.imgMerknad->hide();
}

// Marked captions in orange with black text, the others in the button face; a vanished
// picture's caption says so and shows the plain pointer.
void Oversiktceller::VisCelle(int i)
{
    QLabel* tittel = celler_[size_t(i)].lblTittel;
    tittel->setText(bilder_.Tittel(i));
    tittel->setCursor(bilder_.ErBorte(i) ? Qt::ArrowCursor : Qt::PointingHandCursor);
    FargTittel(tittel, bilder_.VisesMerket(i));
    QLabel* markor = celler_[size_t(i)].imgMerknad;
    const int iMarkor = bilder_.Merknadmarkor(i);
    // Must return here, since -1 cannot index the marker pictures below.
    if (iMarkor < 0) {
        markor->hide();
        markor->clear();
        return;
    }
    markor->setPixmap(imgMerkn_[size_t(iMarkor)]);
    // Repeated at each redraw without harm: Qt moves a filter that is already installed instead of
    // adding it twice.
    markor->installEventFilter(hendelser_);
    markor->show();
}

void Oversiktceller::TomMinibilde(Celle& celle)
{
    celle.imgMini->clear();
    celle.imgMini->hide();
    // A null copy makes VisKopi skip the cell.
    celle.imgThumb = QImage();
}

void Oversiktceller::VisTittel(int i)
{
    celler_[size_t(i)].lblTittel->show();
}

void Oversiktceller::FargTitlene()
{
    // Enough after a change of marks alone, as texts and note markers are left as they are.
    for (int i = 0; i < int(celler_.size()); ++i)
        FargTittel(celler_[size_t(i)].lblTittel, bilder_.VisesMerket(i));
}

void Oversiktceller::FargTittel(QLabel* tittel, bool bMerket)
{
    QPalette palett = tittel->palette();
    // The button colour is read from the application at each call, so a changed palette is picked
    // up. The label paints it because LagCelle turned on automatic background filling.
    palett.setColor(QPalette::Window, bMerket ? Merkefarge : QApplication::palette().color(QPalette::Button));
    palett.setColor(QPalette::WindowText, Qt::black);
    tittel->setPalette(palett);
}

void Oversiktceller::MerknadMarker(const Bildemerknader& merknader)
{
    // The marker pictures are loaded on the first call. Only the first is tested, so if that one
    // failed to load, the whole set is tried again next time.
    if (imgMerkn_[0].isNull())
        for (int k = 0; k < AntallMerknadmarkorer; ++k)
            imgMerkn_[size_t(k)] =
                platform::ShippedPixmap(Tilstand().ResMappe + QStringLiteral("Merknad%1.png").arg(k));
    for (int i = 0; i < int(celler_.size()); ++i) {
        // A vanished picture or one without a note gives a negative number, stored as -1. The
        // marker must be stored before VisCelle, which reads it back.
        const qsizetype n = bilder_.Virker(i) ? MerknadFinn(merknader, bilder_.SideSti(i)) : -1;
        bilder_.SettMerknadmarkor(i, n < 0 ? -1 : MerknadMarkor(merknader[n].Farge));
        VisCelle(i);
    }
}

void Oversiktceller::VelgCelle(int i)
{
    // A number outside the page keeps the current choice.
    if (i < 0 || i >= int(celler_.size()))
        return;
    aktivCelle_ = i;
    // Cell and path are set before the frame is drawn and vert_ is told, so both work from the new
    // choice.
    aktivBildefil_ = bilder_.SideSti(i);
    Aktivramme();
    vert_.AktivtBildeValgt(aktivBildefil_);
}

void Oversiktceller::Aktivramme()
{
    QFrame* ramme = flater_.shp1;
    if (aktivCelle_ < 0 || aktivCelle_ >= int(celler_.size()) || bilder_.ErBorte(aktivCelle_)) {
        ramme->hide();
        return;
    }
    // Copies the thumbnail's place at this moment, so it has to be called again after the cells
    // are moved or resized.
    ramme->setGeometry(celler_[size_t(aktivCelle_)].imgMini->geometry());
    ramme->raise();
    ramme->show();
}

void Oversiktceller::VisMinibilde(int i, bool bVis)
{
    QLabel* mini = celler_[size_t(i)].imgMini;
    if (!bVis)
        mini->hide();
    else if (!mini->pixmap().isNull())
        mini->show();
}

void Oversiktceller::tmrMrk_Timer()
{
    // Any colour other than red turns red, so the first change is defined whatever the start
    // colour.
    rammeFarge_ = rammeFarge_ == QColor(Qt::red) ? QColor(Qt::yellow) : QColor(Qt::red);
    flater_.shp1->setStyleSheet(
        QStringLiteral("border: 2px solid %1; background: transparent;").arg(rammeFarge_.name()));
}

bool Oversiktceller::Virker(int i) const
{
    // Both tests are needed: KortSide can leave fewer pictures than there are cells.
    return i >= 0 && i < int(celler_.size()) && bilder_.Virker(i);
}

int Oversiktceller::CelleAv(const QObject* objekt) const
{
    // Marker labels are not matched here; MarkorAv finds those.
    for (size_t i = 0; i < celler_.size(); ++i)
        if (celler_[i].imgMini == objekt || celler_[i].lblTittel == objekt)
            return int(i);
    return -1;
}

int Oversiktceller::MarkorAv(const QObject* objekt) const
{
    for (size_t i = 0; i < celler_.size(); ++i)
        if (celler_[i].imgMerknad == objekt)
            return int(i);
    return -1;
}

QRect Oversiktceller::Minibildeflate(int i) const
{
    const Celle& celle = celler_[size_t(i)];
    if (!celle.imgMini->pixmap().isNull())
        return celle.imgMini->geometry();
    const QRect tittel = celle.lblTittel->geometry();
    // Without a picture, the area is worked out upwards from the caption: with the caption at y
    // 120 and a height of 100 it starts at 19 and ends at 118, one pixel row clear of the caption.
    return {tittel.x(), tittel.y() - miniHoyde_ - 1, miniBredde_, miniHoyde_};
}

// The thumbnails of the page in grid order, without the vanished ones (and, for the marked
// sheet, without the unmarked ones).
QList<kontaktark::Celle> Oversiktceller::Kontaktarkceller(bool bMerkede) const
{
    QList<kontaktark::Celle> celler;
    for (int k = 0; k < int(celler_.size()); ++k) {
        if (!bilder_.Virker(k) || (bMerkede && !bilder_.VisesMerket(k)))
            continue;
        // k is the cell number, not the place in the result: with cell 1 gone, the numbers run 0,
        // 2. The image is the scaled one on show, not the kept copy.
        celler.append(
            {k, celler_[size_t(k)].imgMini->pixmap().toImage(), bilder_.Tittel(k), bilder_.SideSti(k)});
    }
    return celler;
}

void Oversiktceller::SettStorrelse(int iBredde, int iHoyde)
{
    // Stores the size only. Existing cells follow when VisKopi has rescaled them and PlasserCelle
    // has then placed them.
    miniBredde_ = iBredde;
    miniHoyde_ = iHoyde;
}

} // namespace brisna
