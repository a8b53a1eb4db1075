/*
 * Shared helpers for the windows: error logging, 3D frames drawn around controls, and title bar
 * switching. Both logging paths go through FeilLogg, which builds a log object for each call, so
 * no log is held between errors. Frame drawing first gets its rectangle in pixels, then paints two
 * nested rings on it.
 */
#include "rondel/Module1.h"

#include "platform/files/Folders.h"
#include "platform/media/CdioLog.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

#include <QWidget>

namespace rondel {

platform::Feillogg FeilLogg()
{
    return platform::Feillogg(
        platform::RondelVariant(platform::WritableFolder(), VersjonMajor, VersjonMinor, VersjonRevisjon));
}

void FeilRegistrer(const QString& sModul, const QString& sProsedyre, qint64 lFeilNr,
                   const QString& sBeskrivelse)
{
    FeilLogg().registrer(sModul, sProsedyre, lFeilNr, sBeskrivelse);
}

void LoggCdFeil()
{
    platform::SetCdErrorSink([](const QString& tekst) {
        FeilLogg().registrer(QStringLiteral("frmCD"), QStringLiteral("General_Update"), 71, tekst, false);
    });
}

std::optional<QRect> Ramme3DRektangel(Maleenhet skala, int nLeft, int nTop, int nWidth, int nHeight)
{
    // 15 twips make one pixel. The frame lies two pixels outside the control, and QRect's corners
    // are inclusive, hence the -1: left 150 and width 300 give 8 to 31, as do 10 and 20 in pixels.
    const auto piksler = [](int twips) { return int(platform::RoundHalfEven(twips / 15.0)); };
    if (skala == vbTwips)
        return QRect(QPoint(piksler(nLeft - 30), piksler(nTop - 30)),
                     QPoint(piksler(nLeft + nWidth + 30) - 1, piksler(nTop + nHeight + 30) - 1));
    if (skala == vbPixels)
        return QRect(QPoint(nLeft - 2, nTop - 2), QPoint(nLeft + nWidth + 1, nTop + nHeight + 1));
    return std::nullopt;
}

void Tegn3DRamme(QPainter& mal, Maleenhet skala, int nType, int nLeft, int nTop, int nWidth, int nHeight)
{
    const std::optional<QRect> ramme = Ramme3DRektangel(skala, nLeft, nTop, nWidth, nHeight);
    if (!ramme) {
        platform::MsgBox(QStringLiteral("Feil måleenhet for 3d-rammer, velg twips eller pixel"),
                         platform::vbCritical, Tittel);
        return;
    }
    const QColor hvit(255, 255, 255), lys(227, 227, 227), skygge(160, 160, 160), mork(105, 105, 105);
    // Each edge is two rings: the colours of their top-left and bottom-right sides.
    struct Ring {
        QColor oppe, nede;
    };
    Ring ytre{lys, mork}, indre{hvit, skygge};
    if (nType == Senket) {
        ytre = {skygge, hvit};
        indre = {mork, lys};
    } else if (nType == Etset) {
        ytre = {skygge, hvit};
        indre = {hvit, skygge};
    } else if (nType != Hevet) {
        // An unknown type draws nothing, and the painter is still untouched.
        return;
    }
    // The second colour is drawn last, so it takes the bottom-left and top-right corners that both
    // sides share.
    const auto tegnRing = [&mal](const QRect& r, const Ring& ring) {
        mal.setPen(ring.oppe);
        mal.drawLine(r.topLeft(), r.topRight());
        mal.drawLine(r.topLeft(), r.bottomLeft());
        mal.setPen(ring.nede);
        mal.drawLine(r.bottomLeft(), r.bottomRight());
        mal.drawLine(r.topRight(), r.bottomRight());
    };
    mal.save();
    tegnRing(*ramme, ytre);
    tegnRing(ramme->adjusted(1, 1, -1, -1), indre);
    mal.restore();
}

void SkjulTittellinje(QWidget* vindu, bool bSkjul)
{
    // Qt hides a visible window when its flags change, so the caller must show it again.
    if (vindu)
        vindu->setWindowFlag(Qt::FramelessWindowHint, bSkjul);
}

} // namespace rondel
