#include "brisna/image/modLysKontrast.h"

#include "controls/PersistentSurface.h"

#include <QImage>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace brisna {

namespace {

constexpr const char* Egenskap = "brisnaFargejustering";

// Moves every pixel away from (or towards) its own grey by the colourfulness: -100 leaves the
// grey alone, 0 the colours as they are, 100 doubles their distance from the grey.
void Juster(QImage& bilde, int lVerdi)
{
    if (lVerdi == 0)
        return;
    const double faktor = 1.0 + lVerdi / 100.0;
    for (int y = 0; y < bilde.height(); ++y) {
        auto* rad = reinterpret_cast<QRgb*>(bilde.scanLine(y));
        for (int x = 0; x < bilde.width(); ++x) {
            const QRgb p = rad[x];
            const double gra = 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p);
            auto kanal = [&](int c) { return std::clamp(int(gra + (c - gra) * faktor + 0.5), 0, 255); };
            rad[x] = qRgba(kanal(qRed(p)), kanal(qGreen(p)), kanal(qBlue(p)), qAlpha(p));
        }
    }
}

} // namespace

void SettFargejustering(QWidget* picBoks, int lVerdi)
{
    if (lVerdi < -100 || lVerdi > 100)
        return;
    picBoks->setProperty(Egenskap, lVerdi);
}

int Fargejustering(const QWidget* picBoks)
{
    return picBoks->property(Egenskap).toInt();
}

void LagSortHvitt(QWidget* picBoks)
{
    SettFargejustering(picBoks, -100);
    QImage bilde = PersistentSurface::Picture(picBoks).convertToFormat(QImage::Format_ARGB32);
    Juster(bilde, Fargejustering(picBoks));
    PersistentSurface::Keep(picBoks, bilde);
    picBoks->update();
}

} // namespace brisna
