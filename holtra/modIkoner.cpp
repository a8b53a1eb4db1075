/*
 * Paints the gauge and the small pictures in code, so no image file is loaded. A percentage passes
 * through IkonNivaa to a level, which Maaler turns into a frame and a field, while ProgramIkon
 * enlarges one fixed gauge. Nothing is kept between calls, but the icons go through QPixmap, which
 * needs a running QGuiApplication.
 */
#include "holtra/modIkoner.h"

#include "holtra/modMinne.h"

#include <QPainter>
#include <QPixmap>

namespace holtra {

namespace {

constexpr int Ikonside = 16;
constexpr int Rader = 14;
constexpr int FeltVenstre = 2;
constexpr int FeltBredde = 12;
constexpr QRgb Svart = qRgb(0, 0, 0);
constexpr QRgb Gra = qRgb(128, 128, 128);
constexpr QRgb Hvit = qRgb(255, 255, 255);
constexpr QRgb Felt = qRgb(0, 0, 150);
constexpr QRgb Merke = qRgb(0, 0, 255);
// The bar's shades from its edge to its middle; the other half mirrors them.
constexpr QRgb Stolpe[FeltBredde / 2] = {qRgb(115, 74, 0),  qRgb(150, 98, 0),  qRgb(185, 122, 0),
                                         qRgb(220, 146, 0), qRgb(255, 170, 0), qRgb(255, 170, 0)};
// Marks on the field's 3rd, 7th and 11th rows from the top.
constexpr int MerkeRader[] = {3, 7, 11};

void TegnRamme(QImage& bilde)
{
    for (int y = 0; y < Ikonside; ++y) {
        bilde.setPixel(0, y, Svart);
        bilde.setPixel(Ikonside - 1, y, Svart);
        bilde.setPixel(1, y, Gra);
        bilde.setPixel(Ikonside - 2, y, Hvit);
    }
    // Runs after the side columns and overwrites their ends: pixel (14, 0) turns from white to
    // grey and (1, 15) from grey to white.
    for (int x = 1; x < Ikonside - 1; ++x) {
        bilde.setPixel(x, 0, Gra);
        bilde.setPixel(x, Ikonside - 1, Hvit);
    }
}

// The bar is tested before the marks, so it hides those it reaches. At level 5 the rows with y >
// 9, 10 to 14, are bar; column 8 mirrors to shade min(8, 3) = 3.
QRgb FeltFarge(int x, int y, int nivaa)
{
    const int kolonne = x - FeltVenstre;
    if (y > Rader - nivaa)
        return Stolpe[std::min(kolonne, FeltBredde - 1 - kolonne)];
    for (int rad : MerkeRader) {
        if (y == rad)
            return Merke;
    }
    return Felt;
}

QImage IkonerNyttBilde(int bredde, int hoyde)
{
    QImage bilde(bredde, hoyde, QImage::Format_ARGB32);
    bilde.fill(Qt::transparent);
    return bilde;
}

} // namespace

QImage Maaler(int nivaa)
{
    nivaa = std::clamp(nivaa, 0, Rader);
    // The new image's pixels are uninitialised; the frame and the field together set all 256, so
    // no fill is needed.
    QImage bilde(Ikonside, Ikonside, QImage::Format_RGB32);
    TegnRamme(bilde);
    for (int y = 1; y <= Rader; ++y) {
        for (int x = FeltVenstre; x < FeltVenstre + FeltBredde; ++x)
            bilde.setPixel(x, y, FeltFarge(x, y, nivaa));
    }
    return bilde;
}

QIcon SelectIcon(int prosent)
{
    return QIcon(QPixmap::fromImage(Maaler(IkonNivaa(prosent))));
}

QIcon ProgramIkon()
{
    QIcon ikon;
    // Whole multiples of 16 keep the pixel edges hard under the default fast scaling: at 48 each
    // pixel becomes a 3 x 3 block.
    for (int storrelse : {16, 32, 48})
        ikon.addPixmap(QPixmap::fromImage(Maaler(10).scaled(storrelse, storrelse)));
    return ikon;
}

QImage MinneBilde()
{
    QImage bilde = IkonerNyttBilde(Ikonside, Ikonside);
    QPainter p(&bilde);
    p.fillRect(0, 4, 16, 8, QColor(0, 110, 60));
    p.fillRect(0, 12, 16, 2, QColor(210, 170, 40));
    for (int x = 1; x < 16; x += 4)
        p.fillRect(x, 6, 3, 4, QColor(30, 30, 30));
    return bilde;
}

QImage DiskBilde()
{
    QImage bilde = IkonerNyttBilde(Ikonside, Ikonside);
    QPainter p(&bilde);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(70, 70, 70));
    p.setBrush(QColor(200, 200, 205));
    // The half-pixel offset lays the one-pixel outline on whole pixels, so antialiasing does not
    // blur its straight sides.
    p.drawRoundedRect(QRectF(0.5, 3.5, 15, 9), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 120, 130));
    p.drawRect(QRectF(2, 9, 9, 1.5));
    p.setBrush(QColor(0, 200, 0));
    p.drawEllipse(QRectF(12, 8.5, 2, 2));
    return bilde;
}

} // namespace holtra
