/*
 * Lays out a contact sheet of framed pictures with names and dates, prints it, and draws a preview
 * of its first page. Positions are in points on the paper; the preview divides them by F to get
 * pixels. Markor decides where each cell goes and when a page is full, and the printing, the
 * preview and the page count all step through it, so a change to its rules moves the page breaks
 * in all three together.
 */
#include "brisna/overview/Kontaktark.h"

#include "platform/files/NativeFiles.h"
#include "platform/print/VbPrinter.h"
#include "platform/text/Format.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <optional>

namespace brisna::kontaktark {

namespace {

// The gaps between cells, 6 across and 17 down, are added to the cell size S in Markor::Neste.
constexpr int Kolonneavstand = 6;
constexpr int Radavstand = 17;
// Distances upwards: the heading above the first row, the page number above the bottom of the
// page, the date above the bottom of its cell.
constexpr double OverskriftOver = 15;
constexpr double SidetallOver = 10;
constexpr double DatoOver = 7.5;
constexpr int Cellestrek = 5;
constexpr double Skriftstorrelse = 6;
constexpr double OverskriftPapir = 12;
const QString Skrift = QStringLiteral("Arial");

// Halves go to the even neighbour, as the system rounds.
double Rund(double verdi)
{
    return std::nearbyint(verdi);
}

QString Sidetekst(int side)
{
    return QStringLiteral("Side ") + QString::number(side);
}

// The picture centred in its cell and shrunk by the inset on every side.
QRectF Bildeflate(const Celle& celle, double x, double y, int S)
{
    // With S = 100, a picture of 100 x 80 has an inset of 10 percent: iw = 10 and ih = 8, so it is
    // drawn at (x + 10, y + 18) in 80 x 64.
    const double W = celle.bilde.width();
    const double H = celle.bilde.height();
    const double p = Innrykk(S);
    const double iw = W * p / 100;
    const double ih = H * p / 100;
    return {x + (S - W) / 2 + iw, y + (S - H) / 2 + ih, W - 2 * iw, H - 2 * ih};
}

void Skriv(platform::VbPrinter& skriver, double x, double y, const QString& tekst)
{
    skriver.setCurrentX(x);
    skriver.setCurrentY(y);
    skriver.Print(tekst);
}

// The thick cell frame comes first, then thin lines for the picture's own frame. The texts come
// last, so the picture does not cover them. A cell without a picture still gets its frame and
// texts.
void SkrivCelle(platform::VbPrinter& skriver, const Celle& celle, const Plass& plass, int S)
{
    skriver.setDrawWidth(Cellestrek);
    skriver.Box(plass.x, plass.y, plass.x + S, plass.y + S);
    skriver.setDrawWidth(1);
    if (!celle.bilde.isNull()) {
        const QRectF flate = Bildeflate(celle, plass.x, plass.y, S);
        skriver.PaintPicture(celle.bilde, flate.x(), flate.y(), flate.width(), flate.height());
        skriver.Box(flate.left(), flate.top(), flate.right(), flate.bottom());
    }
    Skriv(skriver, plass.x + 1, plass.y + 0.5, Navn(celle.navn, S));
    // A file gone since the page was read loses its date, not its cell.
    const QString dato = Dato(celle.fil);
    if (!dato.isEmpty())
        Skriv(skriver, plass.x + 1, plass.y + S - DatoOver, dato);
}

void SkrivSidetall(platform::VbPrinter& skriver, QSizeF side, int nr)
{
    Skriv(skriver, side.width() / 2, side.height() - SidetallOver, Sidetekst(nr));
}

// drawText places the baseline, so the ascent is added to make topp the top of the text. The
// metrics use the painter's device to match its resolution.
void Tegn(QPainter& dc, QPointF topp, const QString& tekst)
{
    dc.drawText(QPointF(topp.x(), topp.y() + QFontMetricsF(dc.font(), dc.device()).ascent()), tekst);
}

QFont Forhandsvisningsskrift(double punkter)
{
    QFont skrift(Skrift);
    skrift.setPointSizeF(punkter);
    return skrift;
}

} // namespace

// The inset per side in percent of the picture's width and height. Cells below 60 or above 300 get
// none.
double Innrykk(int S)
{
    if (S >= 60 && S < 90)
        return 13;
    if (S >= 90 && S < 120)
        return 10;
    if (S >= 120 && S < 150)
        return 7.5;
    if (S >= 150 && S < 180)
        return 6;
    if (S >= 180 && S < 210)
        return 5;
    if (S >= 210 && S < 240)
        return 4.6;
    if (S >= 240 && S <= 300)
        return 3.6;
    return 0;
}

// 37 percent of S in whole characters, with halves going to the even number: S = 50 gives 18.5 and
// so 18, S = 150 gives 55.5 and so 56.
int Navnegrense(int S)
{
    const int hundredeler = S * 37;
    const int hele = hundredeler / 100;
    const int rest = hundredeler % 100;
    return rest > 50 || (rest == 50 && hele % 2 != 0) ? hele + 1 : hele;
}

QString Navn(const QString& sNavn, int S)
{
    const int L = Navnegrense(S);
    if (sNavn.size() <= L)
        return sNavn;
    // The end of the name is kept, with the extension: S = 30 allows 11 characters, so
    // "sommerferie.jpg" becomes "erie.jpg...". The max is needed because right() returns the whole
    // string for a negative count.
    return sNavn.right(std::max(0, L - 3)) + QStringLiteral("...");
}

QString Dato(const QString& sFil)
{
    // Without a status the date is empty, which SkrivCelle takes as nothing to print.
    const std::optional<struct stat> status = platform::PathStatus(sFil, true);
    if (!status)
        return {};
    return platform::Format(QDateTime::fromSecsSinceEpoch(status->st_mtim.tv_sec),
                            QStringLiteral("dd/mm/yyyy  Hh:Nn"));
}

Markor::Markor(int S, double venstre, double topp, QSizeF side)
    : S_(S), venstre_(Rund(venstre)), topp_(Rund(topp)), flate_(side), x_(venstre_), y_(topp_)
{
}

// Moves to the next cell and returns true when that cell would pass the bottom of the page; the
// caller must then call NySide or stop. With S = 100, a left edge of 20 and a width of 595, cells
// start at 20, 126, 232, 338 and 444; 550 exceeds 495, so the sixth starts a new row 117 further
// down.
bool Markor::Neste()
{
    x_ += S_ + Kolonneavstand;
    if (x_ > flate_.width() - S_) {
        x_ = venstre_;
        y_ += S_ + Radavstand;
    }
    return y_ > flate_.height() - S_;
}

void Markor::NySide()
{
    ++side_;
    x_ = venstre_;
    y_ = topp_;
}

// A cell is counted before the page is tested, so with n above 0 the result is at least 1, even
// when a cell is larger than the page. Sider relies on this for its division.
int CellerForsteSide(const Ark& ark, QSizeF side, int n)
{
    Markor markor(ark.S, ark.venstre, ark.topp, side);
    int antall = 0;
    while (antall < n) {
        ++antall;
        if (markor.Neste())
            break;
    }
    return antall;
}

int Sider(const Ark& ark, QSizeF side)
{
    const int n = int(ark.celler.size());
    const int forste = CellerForsteSide(ark, side, n);
    // Also covers a sheet without cells, which still prints one page with heading and page number.
    if (forste >= n)
        return 1;
    // Rounds up: 31 cells at 30 a page give 60 / 30 = 2.
    return (n + forste - 1) / forste;
}

void SkrivUt(platform::VbPrinter& skriver, const Ark& ark, const std::function<void(int)>& framdrift)
{
    skriver.setDrawWidth(2);
    skriver.setFontBold(false);
    // Must come before ScaleWidth and ScaleHeight are read, since the layout needs the page size
    // in points.
    skriver.setScaleMode(platform::vbPoints);
    skriver.setFontSize(Skriftstorrelse);
    skriver.setFontName(Skrift);
    const QSizeF side(skriver.ScaleWidth(), skriver.ScaleHeight());
    Markor markor(ark.S, ark.venstre, ark.topp, side);
    skriver.setFontSize(OverskriftPapir);
    // Written once, before the loop, so only the first page carries the heading.
    Skriv(skriver, markor.Her().x, markor.Her().y - OverskriftOver, ark.overskrift);
    skriver.setFontSize(Skriftstorrelse);
    for (qsizetype i = 0; i < ark.celler.size(); ++i) {
        const Celle& celle = ark.celler[i];
        if (framdrift)
            framdrift(celle.k);
        SkrivCelle(skriver, celle, markor.Her(), ark.S);
        // A full page is closed only when a cell follows: a sheet that ends on a full page
        // gets no empty page after it.
        if (markor.Neste() && i + 1 < ark.celler.size()) {
            // Printed before NySide raises the number, so the page being closed gets its own.
            SkrivSidetall(skriver, side, markor.Her().side);
            skriver.NewPage();
            markor.NySide();
        }
    }
    // The last page is not closed inside the loop, so its number is written here.
    SkrivSidetall(skriver, side, markor.Her().side);
    skriver.EndDoc();
}

QSize Forhandsvisningsside(QSizeF side, double F)
{
    // A page of 595 x 842 at F = 2 gives 297.5 and 421, rounded to 298 x 421.
    return {int(Rund(side.width() / F)), int(Rund(side.height() / F))};
}

int TegnForhandsvisning(QPainter& dc, const Ark& ark, QSizeF side, double F, const QColor& rammefarge)
{
    dc.setRenderHint(QPainter::SmoothPixmapTransform);
    dc.setBrush(Qt::NoBrush);
    dc.setPen(Qt::black);
    Markor markor(ark.S, ark.venstre, ark.topp, side);
    // The heading keeps the paper's proportions, so that it ends above the first row as it
    // does on paper: its 12 points in the 15 points above the row, both divided by F.
    // In whole pixels its descenders could still reach the frame line: it ends at least one
    // pixel row above the row's top, as the paper keeps a gap there.
    QFont overskrift(Skrift);
    // At least 1, because Qt does not accept a pixel size of 0 when F is large.
    overskrift.setPixelSize(std::max(1, int(OverskriftPapir / F)));
    dc.setFont(overskrift);
    const QFontMetricsF mal(overskrift, dc.device());
    const double rad = std::floor(markor.Her().y / F);
    // With the row at 40, F = 2 and a text height of 7, the paper's place is 12.5 but the limit is
    // 20 - 1 - 7 = 12, so 12 is used.
    const double topp = std::min((markor.Her().y - OverskriftOver) / F, rad - 1 - std::ceil(mal.height()));
    Tegn(dc, QPointF(markor.Her().x / F, topp), ark.overskrift);
    dc.setFont(Forhandsvisningsskrift(Skriftstorrelse));
    for (const Celle& celle : ark.celler) {
        const Plass plass = markor.Her();
        dc.setPen(Qt::black);
        dc.drawRect(QRectF(plass.x / F, plass.y / F, ark.S / F, ark.S / F));
        if (!celle.bilde.isNull()) {
            const QRectF flate = Bildeflate(celle, plass.x, plass.y, ark.S);
            const QRectF vist(flate.topLeft() / F, flate.size() / F);
            dc.drawImage(vist, celle.bilde);
            dc.setPen(rammefarge);
            dc.drawRect(vist);
            dc.setPen(Qt::black);
        }
        // Fixed sample texts stand in for the name and date, so the preview does not look up the
        // files.
        Tegn(dc, QPointF(plass.x / F + 2, plass.y / F), QStringLiteral("xxxxxx.xxx"));
        Tegn(dc, QPointF(plass.x / F + 2, (plass.y + ark.S - DatoOver) / F), QStringLiteral("xx.xx.xx"));
        // The preview ends with the first page; the return value still counts the pages of the
        // whole sheet.
        if (markor.Neste())
            break;
    }
    const QSize flate = Forhandsvisningsside(side, F);
    Tegn(dc, QPointF(flate.width() / 2.0, flate.height() - SidetallOver / F), QStringLiteral("xxxx x "));
    return Sider(ark, side);
}

} // namespace brisna::kontaktark
