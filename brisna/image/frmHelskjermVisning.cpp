// The slide show's picture display: decoding the current picture into the black display less
// the room of the frame and the file name, centring it, turning it by its EXIF orientation and
// keeping the shown picture as the working copy that flips, turns and re-fits start from.

#include "brisna/image/frmHelskjerm.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/image/Bildeinfo.h"
#include "brisna/image/Effekt.h"
#include "brisna/image/modFreeImage.h"
#include "brisna/image/modGDIPlusResize.h"
#include "brisna/image/modLysKontrast.h"
#include "common/Bildetype.h"
#include "common/modFreeImage.h"
#include "controls/PersistentSurface.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/image/FreeImageFormats.h"
#include "platform/image/ImageFileReader.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace brisna {

namespace {

// Takes a picture change through three levels: Fullskjerm runs the changes one at a time,
// FullskjermBilde lays out the display and adds transition, frame and name, and TegnBilde decodes
// and paints. The place and size of the drawn picture are kept in vending_, where the zoom also
// finds them. The picture without its frame is saved as picReserve, from which Fullskjerm2 fits it
// again without reading the file. PlasserBilde and marg_ must be up to date before a picture is
// fitted. Errors travel as VbError numbers, which decide what the user sees.
const QString VisningModul = QStringLiteral("frmHelskjerm");

// Room taken off both width and height. With frame and file name on, a display of 1000 by 700
// gives a box of 946 by 646, leaving 27 pixels on each side of a picture that fills it.
constexpr int RammeMarg = 8;
constexpr int FilnavnMarg = 46;
// A reduced picture is copied without its outer edge, where the smoothing of the reduction
// blends in the background.
constexpr int Innfelling = 2;
constexpr int UkjentFormat = 999;

int Halvt(int lHele, int lDel)
{
    return int(platform::RoundHalfEven((lHele - lDel) / 2.0));
}

bool Stille(int lNummer)
{
    return lNummer == 53 || lNummer == 76 || lNummer == 380;
}

QImage HelskjermVisningSvartFlate(const QSize& storrelse)
{
    QImage bilde(storrelse, QImage::Format_RGB32);
    bilde.fill(Qt::black);
    return bilde;
}

} // namespace

// Sets the sizes that fitting and centring build on, so it must run before them when the window,
// the toolbar height or the side panel has changed. A window 1280 wide with a visible panel of 274
// leaves 1280 - 280 = 1000 for the display.
void frmHelskjerm::PlasserBilde()
{
    int bredde = width();
    if (picListe_->isVisible())
        bredde -= picListe_->width() + 6;
    picVis_->setGeometry(0, toppHoyde_, std::max(0, bredde), std::max(0, height() - toppHoyde_));
    vending_.VisBredde = qint16(picVis_->width());
    vending_.VisHoyde = qint16(picVis_->height());
    PlasserListe();
}

// A change asked for while a transition plays waits: the running change ends at once, without
// further steps, and the waiting one follows with the list's position as it then stands.
void frmHelskjerm::Fullskjerm(qint16 bUtenEffekt)
{
    if (effekt_->Kjorer()) {
        // Waiting changes become one, and the smaller value wins: of 0, which allows a transition,
        // and -1, the -1 is kept and the change is made without.
        ventendeSkift_ = ventendeSkift_ ? std::min(*ventendeSkift_, bUtenEffekt) : bUtenEffekt;
        effekt_->Fullfor();
        return;
    }
    std::optional<qint16> skift = bUtenEffekt;
    // A call made while a transition played only left its wish in ventendeSkift_; the outer call
    // carries it out here. File and number are read again on each pass, so several wishes end in
    // one change to the latest picture.
    while (skift) {
        effekt_->NyttSkift();
        FullskjermBilde(bildefil_, bildeNr_, *skift);
        skift = ventendeSkift_;
        ventendeSkift_.reset();
    }
}

void frmHelskjerm::FullskjermBilde(const QString& sFil, qint16 iNr, qint16 bUtenEffekt)
{
    if (!tmr1_->isActive())
        timeglass_.emplace();
    SkjulFilnavn();
    vending_.ZoomSperret = false;
    zoomet_ = false;
    zqbTopp_[19]->setEnabled(true);
    marg_ = qint16((ramme_ ? RammeMarg : 0) + (visFilnavn_ ? FilnavnMarg : 0));
    // Decided once, so that phase 0 before the drawing and phase 1 after it come as a pair, also
    // when the drawing fails with a VbError, which is caught in between.
    const bool overgang = bUtenEffekt == 0 && effektOn_;
    if (overgang)
        KjorEffekt(0);
    bool vist = false;
    try {
        PersistentSurface::Clear(picVis_);
        picVis_->show();
        PlasserBilde();
        vist = TegnBilde(sFil);
        if (vist && toppHoyde_ > 0)
            SettTekst(platform::DisplayName(FinnFilnavn(sFil)) + QStringLiteral("  (") +
                      QString::number(iNr) + QStringLiteral(" av ") + QString::number(AntallBilder()) + u')');
        if (vist && autoVendt_ < 1)
            Ramme(vending_.BildeBredde, vending_.BildeHoyde);
    } catch (const platform::VbError& feil) {
        if (feil.number() == platform::VbError::InvalidPicture) {
            PersistentSurface::Clear(picVis_);
        } else if (feil.number() == UkjentFormat) {
            platform::MsgBox(QStringLiteral("Gjenkjenner ikke formatet på dette bildet...") + u'\n' +
                                 platform::DisplayName(FinnFilnavn(sFil)),
                             platform::vbExclamation, {}, this);
        } else if (!Stille(feil.number())) {
            FeilRegistrer(VisningModul, QStringLiteral("General_Fullskjerm"), feil);
        }
    }
    if (overgang)
        KjorEffekt(1);
    if (vist && visFilnavn_)
        VisFilnavn(vending_.BildeHoyde);
    if (zqbTopp_[10]->Value())
        zqbTopp_[10]->setValue(false);
    UtvMerkAktivt();
    timeglass_.reset();
}

// Decodes the file fitted into the display less the margin, draws it centred and turns it by
// its orientation. False when nothing could be drawn.
bool frmHelskjerm::TegnBilde(const QString& sFil)
{
    // Types 1 and 2 are decoded first and then fitted by the size found. Other files have their
    // size read first, so that the decoder can be asked for the fitted size at once.
    const int iType = common::FinnBildetype(common::BildeEndelse(sFil));
    const qint32 boksBredde = picVis_->width() - marg_;
    const qint32 boksHoyde = picVis_->height() - marg_;
    QImage original;
    qint32 bredde = 0;
    qint32 hoyde = 0;
    bool redusert = false;
    if (iType == 1) {
        qint32 w = 0;
        qint32 h = 0;
        original = common::LoadDib(sFil, 0, w, h, FreeImageFlagg(sFil, platform::FiRawPreview),
                                   QSize(boksBredde, boksHoyde));
        if (original.isNull())
            throw platform::VbError(UkjentFormat);
        common::FitSize(w, h, boksBredde, boksHoyde, bredde, hoyde);
    } else if (iType == 2) {
        original = platform::LoadPicture(sFil);
        if (original.isNull())
            throw platform::VbError(platform::VbError::InvalidPicture);
        common::FitSize(original.width(), original.height(), boksBredde, boksHoyde, bredde, hoyde);
    } else {
        Bildeinfo info;
        if (!GetImageInfo(sFil, info))
            return false;
        common::FitSize(info.Bredde, info.Hoyde, boksBredde, boksHoyde, bredde, hoyde);
        redusert = bredde < info.Bredde;
        int w = bredde;
        int h = hoyde;
        original = gdipLoadPicture(sFil, w, h, Qt::white, true);
        if (original.isNull())
            throw platform::VbError(platform::VbError::InvalidPicture);
    }
    if (bredde <= 0 || hoyde <= 0)
        return false;

    vending_.BildeX = Halvt(vending_.VisBredde, bredde);
    vending_.BildeY = Halvt(vending_.VisHoyde, hoyde);
    vending_.BildeBredde = bredde;
    vending_.BildeHoyde = hoyde;
    // Stays empty until the picture is finished, so an error on the way leaves no old picture for
    // Fullskjerm2 to show.
    vending_.picReserve = QImage();
    QImage flate = HelskjermVisningSvartFlate(picVis_->size());
    QPainter dc(&flate);
    // Two pixels are dropped at the left and top, one at the right and bottom: of 800 by 600,
    // columns 2 to 798 and rows 2 to 598 are copied to their own places. The test keeps the source
    // at least one pixel wide and high.
    if (redusert && bredde > Innfelling + 1 && hoyde > Innfelling + 1) {
        const QRect kilde(Innfelling, Innfelling, bredde - 3, hoyde - 3);
        dc.drawImage(QPoint(vending_.BildeX + Innfelling, vending_.BildeY + Innfelling), original, kilde);
    } else {
        const QImage tilpasset =
            original.size() == QSize(bredde, hoyde)
                ? original
                : original.scaled(bredde, hoyde, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        dc.drawImage(vending_.BildeX, vending_.BildeY, tilpasset);
    }
    dc.end();
    PersistentSurface::Keep(picVis_, flate);

    if (sortHvitt_) {
        picVis_->hide();
        LagSortHvitt(picVis_);
        picVis_->show();
    }
    autoVendt_ = -1;
    if (autoRoter_) {
        const QString retning = ExifRetning(sFil);
        for (const qint16 iKode : ExifVendinger(retning))
            vending_.Vend(iKode);
        if (retning == QLatin1String("Left-Bottom"))
            autoVendt_ = Bildevending::RoterVenstre;
        else if (retning == QLatin1String("Right-Top"))
            autoVendt_ = Bildevending::RoterHoyre;
    }
    // Taken after the turns and before the frame, so a later fit has the turns in it and no old
    // frame. The rectangle is read from vending_, so that changes made by the turns count.
    vending_.picReserve = PersistentSurface::Picture(
        picVis_, QRect(vending_.BildeX, vending_.BildeY, vending_.BildeBredde, vending_.BildeHoyde));
    return true;
}

// Fits the working copy again, without decoding or transition. The copy is not replaced, so
// repeated resizing starts from the same pixels each time; enlarging scales up that copy and not
// the file.
void frmHelskjerm::Fullskjerm2()
{
    try {
        marg_ = qint16((ramme_ ? RammeMarg : 0) + (visFilnavn_ ? FilnavnMarg : 0));
        const platform::Timeglass timeglass;
        PersistentSurface::Clear(picVis_);
        PlasserBilde();
        SkjulFilnavn();
        const QImage& reserve = vending_.picReserve;
        if (reserve.isNull())
            throw platform::VbError(platform::VbError::InvalidPicture);
        qint32 bredde = 0;
        qint32 hoyde = 0;
        common::FitSize(reserve.width(), reserve.height(), vending_.VisBredde - marg_,
                        vending_.VisHoyde - marg_, bredde, hoyde);
        if (bredde <= 0 || hoyde <= 0)
            throw platform::VbError(380);
        const QRect plass(Halvt(vending_.VisBredde, bredde), Halvt(vending_.VisHoyde, hoyde), bredde, hoyde);
        QImage flate = HelskjermVisningSvartFlate(picVis_->size());
        QPainter dc(&flate);
        dc.drawImage(plass.topLeft(),
                     reserve.size() == plass.size()
                         ? reserve
                         : reserve.scaled(plass.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        dc.end();
        PersistentSurface::Keep(picVis_, flate);
        vending_.BildeX = plass.x();
        vending_.BildeY = plass.y();
        vending_.BildeBredde = bredde;
        vending_.BildeHoyde = hoyde;
        if (sortHvitt_)
            LagSortHvitt(picVis_);
        if (visFilnavn_)
            VisFilnavn(hoyde);
        Ramme(bredde, hoyde);
    } catch (const platform::VbError& feil) {
        if (feil.number() == platform::VbError::InvalidPicture)
            PersistentSurface::Clear(picVis_);
        else if (!Stille(feil.number()))
            FeilRegistrer(VisningModul, QStringLiteral("General_Fullskjerm2"), feil);
    }
    UtvMerkAktivt();
}

// Black just around the picture, white one pixel further out.
void frmHelskjerm::Ramme(qint32 w, qint32 h)
{
    if (!ramme_)
        return;
    // For a picture 800 wide at 100, black falls on columns 100 and 900 and white on 99 and 901,
    // as drawRect with a one-pixel pen reaches one pixel past the given width. Only the kept
    // display is changed, not picReserve.
    const int venstre = Halvt(picVis_->width(), w);
    const int topp = Halvt(picVis_->height(), h);
    QImage flate = PersistentSurface::Picture(picVis_);
    QPainter dc(&flate);
    dc.setBrush(Qt::NoBrush);
    dc.setPen(QPen(Qt::black, 1));
    dc.drawRect(venstre, topp, w, h);
    dc.setPen(QPen(Qt::white, 1));
    dc.drawRect(venstre - 1, topp - 1, w + 2, h + 2);
    dc.end();
    PersistentSurface::Keep(picVis_, flate);
}

// The name stands above the picture between two lines. With a display 700 high and a picture of
// 646, over is 27: the lines lie at 6 and 23 and the label at 8. Without the room from FilnavnMarg
// they could end up above the display's top edge.
void frmHelskjerm::VisFilnavn(qint32 lHoyde)
{
    lblFilnavn_->setText(u' ' + platform::DisplayName(FinnFilnavn(bildefil_)) + u' ');
    lblFilnavn_->adjustSize();
    const int over = Halvt(vending_.VisHoyde, lHoyde);
    lblFilnavn_->move(Halvt(vending_.VisBredde, lblFilnavn_->width()), over - 19);
    const int linjer[2] = {over - 21, over - 4};
    for (size_t i = 0; i < imgStrk_.size(); ++i) {
        QWidget* strek = imgStrk_[i];
        strek->setGeometry(Halvt(vending_.VisBredde, lblFilnavn_->width() + 40), linjer[i],
                           lblFilnavn_->width() + 40, 1);
        strek->show();
    }
    lblFilnavn_->show();
    lblFilnavn_->raise();
}

void frmHelskjerm::SkjulFilnavn()
{
    lblFilnavn_->hide();
    for (QWidget* strek : imgStrk_)
        strek->hide();
}

void frmHelskjerm::KjorEffekt(int iFase)
{
    effekt_->Kjor(effektNr_, iFase, effektStep_, toppHoyde_);
}

} // namespace brisna
