#pragma once

#include <QImage>
#include <QString>

// The two hidden drawing surfaces one thumbnail is made on: the decoded picture and the
// thumbnail. Every image of the list gets surfaces of its own, so that several can be drawn
// at once.
namespace scan {

class Tegneflater {
public:
    // Draws the image by Scan's kind of its extension; the thumbnail stays empty when nothing
    // could be drawn.
    void Tegn(const QString& sBildefil);
    void TomFlatene();

    const QImage& picKrymp() const { return picKrymp_; }
    // The size the image states when it was refused for lying over the pixel budget; invalid
    // otherwise.
    const QSize& ForStort() const { return forStort_; }
    // How the decoding process failed on the image, when it did; empty otherwise.
    const QString& Tolkfeil() const { return tolkfeil_; }

private:
    void TegnFreeImage(const QString& sBildefil, const QString& sEndelse);
    void TegnBildelaster(const QString& sBildefil);
    // Notes the stated size of a picture refused because its decode costs more than the budget.
    void NoterStorrelse(const QSize& oppgitt);
    // Fits the loaded picture into the thumbnail surface.
    void Storrelse();
    // Takes a picture already drawn at its thumbnail size.
    void StorrelseHdc(const QImage& hDC, qint32 lBredde, qint32 lHoyde);

    QImage picOriginal_;
    QImage picKrymp_;
    QSize forStort_;
    QString tolkfeil_;
};

} // namespace scan
