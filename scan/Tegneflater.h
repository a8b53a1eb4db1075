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

private:
    // Fits the loaded picture into the thumbnail surface.
    void Storrelse();
    // Takes a picture already drawn at its thumbnail size.
    void StorrelseHdc(const QImage& hDC, qint32 lBredde, qint32 lHoyde);

    QImage picOriginal_;
    QImage picKrymp_;
};

} // namespace scan
