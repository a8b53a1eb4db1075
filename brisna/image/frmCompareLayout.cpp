#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/image/frmCompare.h"
#include "common/modFreeImage.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "platform/files/PathCodec.h"
#include "platform/text/Format.h"
#include "platform/ui/EventLoop.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <algorithm>
#include <optional>

namespace brisna {

namespace {

// The room kept round a picture that had to be shrunk to its place, in pixels.
constexpr int kMarg = 15;
// The top of the first picture in the column.
constexpr int kForsteTopp = 7;

int Rund(double verdi)
{
    return int(platform::RoundHalfEven(verdi));
}

// Columns × rows of the side-by-side grid for a number of pictures; none for other numbers.
std::optional<QSize> Rutenett(int iAntall)
{
    switch (iAntall) {
    case 2:
        return QSize(2, 1);
    case 3:
    case 4:
        return QSize(2, 2);
    case 5:
    case 6:
        return QSize(3, 2);
    default:
        return std::nullopt;
    }
}

// The stored picture fitted into the place; a picture that had to be shrunk loses the margin
// in both directions, so shrunk pictures never touch.
QSize Tilpasset(const QImage& picKrymp, int lMaksBredde, int lMaksHoyde)
{
    qint32 lBredde = 0;
    qint32 lHoyde = 0;
    common::FitSize(picKrymp.width(), picKrymp.height(), lMaksBredde, lMaksHoyde, lBredde, lHoyde);
    if (picKrymp.width() > lBredde || picKrymp.height() > lHoyde) {
        lBredde -= kMarg;
        lHoyde -= kMarg;
    }
    return {std::max(1, lBredde), std::max(1, lHoyde)};
}

} // namespace

void frmCompare::PlasserBokser()
{
    const int topp = shbTopp_->height();
    shbTopp_->setGeometry(0, 0, width(), shbTopp_->height());
    picBoksUt_->setGeometry(0, topp, width(), std::max(0, height() - topp));
    const int bredde = picBoksUt_->width();
    const int hoyde = picBoksUt_->height();
    if (oppstilling_ == SideVedSide) {
        picBoksInn_->setGeometry(1, 1, std::max(1, bredde - 2), std::max(1, hoyde - 2));
        vsc1_->hide();
        return;
    }
    const int felt = vsc1_->sizeHint().width();
    picBoksInn_->setGeometry(1, 1, std::max(1, bredde - felt - 2), std::max(1, hoyde - 2));
    vsc1_->setGeometry(bredde - felt, 2, felt, std::max(0, hoyde - 4));
}

// Lays the pictures out again from their stored copies. Only 2 to 6 pictures are laid out;
// the first layout (bForste) also makes their controls and lets events run after each one.
void frmCompare::Juster(bool bForste)
{
    if (!bForste && !lastet_)
        return;
    const std::optional<QSize> rutenett = Rutenett(AntallBilder());
    if (!rutenett)
        return;
    for (Bilde& bilde : bilder_)
        if (bilde.img == nullptr)
            LagBildekontroller(bilde);
    if (oppstilling_ == UnderHverandre)
        PlasserUnder();
    else
        PlasserSideVedSide(rutenett->width(), rutenett->height(), bForste);
}

void frmCompare::LagBildekontroller(Bilde& bilde)
{
    const int n = int(&bilde - bilder_.data());
    bilde.img = new QLabel(picBoksInn_);
    bilde.img->setObjectName(QStringLiteral("imgCompare(%1)").arg(n));
    bilde.img->installEventFilter(this);
    bilde.chk = new zqCheckBox(picBoksInn_);
    bilde.chk->setObjectName(QStringLiteral("chkMerk(%1)").arg(n));
    bilde.chk->setCaption(QStringLiteral("Merk"));
    bilde.chk->setStyle(FargeTemaPalettet().TemaCheckBoxStyle);
    bilde.chk->resize(bilde.chk->width(), std::max(zqCheckBox::MarkSize(), fontMetrics().height()) + 4);
    bilde.chk->hide();
}

// Each picture fitted into its cell of the grid and centred in it, row by row.
void frmCompare::PlasserSideVedSide(int iKolonner, int iRader, bool bForste)
{
    const double celleBredde = picBoksInn_->width() / double(iKolonner);
    const double celleHoyde = picBoksInn_->height() / double(iRader);
    for (size_t i = 0; i < bilder_.size(); ++i) {
        Bilde& bilde = bilder_[i];
        const QSize storrelse = Tilpasset(bilde.picKrymp, Rund(celleBredde), Rund(celleHoyde));
        const double venstre = int(i) % iKolonner * celleBredde + (celleBredde - storrelse.width()) / 2.0;
        const double topp = int(i) / iKolonner * celleHoyde + (celleHoyde - storrelse.height()) / 2.0;
        Vis(bilde, QRect(QPoint(Rund(venstre), Rund(topp)), storrelse));
        if (bForste && (!platform::DoEvents(this) || lukket_))
            return;
    }
}

// The pictures under one another, each as wide as the column allows and at most as tall as
// the window; the scroll bar shows while the column is taller than the window.
void frmCompare::PlasserUnder()
{
    const int innBredde = picBoksInn_->width();
    const int utHoyde = picBoksUt_->height();
    int topp = kForsteTopp;
    int innHoyde = 0;
    int forsteHoyde = 0;
    for (Bilde& bilde : bilder_) {
        const QSize storrelse = Tilpasset(bilde.picKrymp, innBredde, utHoyde);
        Vis(bilde, QRect(QPoint(Rund((innBredde - storrelse.width()) / 2.0), topp), storrelse));
        if (&bilde == &bilder_.front())
            forsteHoyde = storrelse.height();
        innHoyde += storrelse.height() + kMarg;
        topp += storrelse.height() + kMarg;
    }
    picBoksInn_->resize(innBredde, innHoyde);
    vsc1_->setMaximum(std::max(0, innHoyde - utHoyde));
    vsc1_->setPageStep(Rund((forsteHoyde + kMarg) / 1.5));
    vsc1_->setVisible(innHoyde > utHoyde);
    if (vsc1_->isVisible())
        vsc1_Change(vsc1_->value());
}

// The stored picture stretched smoothly into its place.
void frmCompare::Vis(Bilde& bilde, const QRect& plass)
{
    const QImage picReserve =
        bilde.picKrymp.scaled(plass.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    bilde.img->setPixmap(QPixmap::fromImage(picReserve));
    bilde.img->setGeometry(plass);
    bilde.img->show();
    PlasserMerk(bilde);
}

// The check box along the picture's lower edge with the file name, or the name as the
// picture's tooltip while the boxes are off.
void frmCompare::PlasserMerk(Bilde& bilde)
{
    const QString navn = platform::DisplayName(FinnFilnavn(bilde.sti));
    if (!showCheckBox_) {
        bilde.chk->hide();
        bilde.img->setToolTip(navn);
        return;
    }
    const QRect bildet = bilde.img->geometry();
    const int hoyde = bilde.chk->height();
    bilde.chk->setGeometry(bildet.x() + 1, bildet.bottom() + 1 - hoyde - 1, std::max(1, bildet.width() - 2),
                           hoyde);
    bilde.chk->setCaption(navn);
    bilde.chk->show();
    bilde.chk->raise();
    bilde.img->setToolTip(QString());
}

void frmCompare::vsc1_Change(int Value)
{
    picBoksInn_->move(picBoksInn_->x(), -Value);
}

// One notch of the wheel moves half a large change, stopping at either end.
void frmCompare::Rull(bool bOpp)
{
    const int stor = vsc1_->pageStep();
    const int halv = Rund(stor / 2.0);
    const int verdi = vsc1_->value();
    if (bOpp)
        vsc1_->setValue(verdi - stor < 0 ? 0 : verdi - halv);
    else
        vsc1_->setValue(verdi + stor > vsc1_->maximum() ? vsc1_->maximum() : verdi + halv);
}

} // namespace brisna
