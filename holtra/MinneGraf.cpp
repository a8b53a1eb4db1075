/*
 * Draws memory use as pairs of one-pixel columns in an off-screen image and paints that image,
 * with its frame, scale and legend, into the widget. LeggTil and Tom change the image and then ask
 * for a repaint, so paintEvent can redraw without the old samples. One image row stands for one
 * percent, with 100 % at the top.
 */
#include "holtra/MinneGraf.h"

#include <QPainter>

namespace holtra {

namespace {

const QColor Bakgrunn(0, 0, 64);
const QColor Rutenett(128, 128, 0);
const QColor Fysisk(255, 0, 0);
const QColor Side(255, 255, 255);
const QColor ForklaringFysisk(192, 0, 0);
constexpr int Rutesteg = 20;
constexpr int RutenettBredde = 260;
// Bars start below the graph's bottom edge; only the part inside it shows.
constexpr int StolpeBunn = 125;
constexpr int Venstre = 36;
constexpr int Topp = 7;

QFont SkalaSkrift()
{
    QFont skrift(QStringLiteral("Arial"));
    skrift.setPixelSize(10);
    return skrift;
}

} // namespace

MinneGraf::MinneGraf(QWidget* parent) : QWidget(parent), bilde_(Bredde, Hoyde, QImage::Format_RGB32)
{
    // A new QImage has undefined pixels, so it is filled before the first paint.
    Tom();
}

QRect MinneGraf::GrafRect() const
{
    return QRect(Venstre, Topp, Bredde, Hoyde);
}

void MinneGraf::LeggTil(double ledigFysisk, double ledigSide)
{
    TegnStolpe(x_, ledigFysisk, Fysisk);
    TegnStolpe(x_ + 1, ledigSide, Side);
    x_ += 2;
    if (x_ > Bredde)
        Tom();
    update();
}

void MinneGraf::Tom()
{
    bilde_.fill(Bakgrunn);
    TegnRutenett();
    x_ = 0;
}

void MinneGraf::TegnRutenett()
{
    QPainter p(&bilde_);
    p.setPen(Rutenett);
    for (int y = Rutesteg; y <= Hoyde; y += Rutesteg)
        p.drawLine(0, y, RutenettBredde, y);
    update();
}

void MinneGraf::TegnStolpe(int kolonne, double ledigProsent, QColor farge)
{
    // The bar runs from the free percentage down, so its height is the used one.
    const int topp = std::clamp(qRound(ledigProsent), 0, StolpeBunn);
    QPainter p(&bilde_);
    // With 30 % free the bar covers rows 30 to 124, of which rows 30 to 99 show: 70 rows for 70 %
    // used.
    p.fillRect(kolonne, topp, 1, StolpeBunn - topp, farge);
}

void MinneGraf::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect graf = GrafRect();
    p.drawImage(graf.topLeft(), bilde_);
    p.setPen(Qt::white);
    // drawRect reaches one pixel past the given width and height, so the frame lies just outside
    // the image.
    p.drawRect(graf.adjusted(-1, -1, 0, 0));
    TegnSkala(p);
    TegnForklaring(p);
}

void MinneGraf::TegnSkala(QPainter& p) const
{
    p.setFont(SkalaSkrift());
    p.setPen(Qt::black);
    const QRect graf = GrafRect();
    for (int prosent = 100; prosent >= 0; prosent -= Rutesteg) {
        // 80 % gives 7 + 20 = 27, level with the image's grid line at row 20.
        const int y = graf.top() + (100 - prosent) * Hoyde / 100;
        const QRect felt(0, y - 7, graf.left() - 4, 14);
        p.drawText(felt, Qt::AlignRight | Qt::AlignVCenter, QString::number(prosent) + QStringLiteral("%"));
    }
}

void MinneGraf::TegnForklaring(QPainter& p) const
{
    p.setFont(font());
    const QRect graf = GrafRect();
    const int y = graf.bottom() + 4;
    const QRect fysisk(graf.left(), y, graf.width() / 2, fontMetrics().height());
    p.setPen(ForklaringFysisk);
    p.drawText(fysisk, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Brukt minne"));
    p.setPen(Side);
    p.drawText(fysisk.translated(graf.width() / 2, 0), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Brukt vekslingsfil"));
}

} // namespace holtra
