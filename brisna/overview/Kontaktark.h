#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;

namespace platform {
class VbPrinter;
}

// A contact sheet: the thumbnails of an overview page laid out on paper as framed square
// cells, each with its picture, name and date, under a heading on the first page and with the
// page number at the foot of every page. One grid pixel becomes one point on paper. The
// same layout draws the preview of the first page, F points of paper to a preview pixel.
namespace brisna::kontaktark {

// A thumbnail of the grid as the sheet takes it.
struct Celle {
    // Its place in the grid (the progress of a print counts by it).
    int k = 0;
    // The picture as the grid shows it, W × H pixels.
    QImage bilde;
    QString navn;
    // The file whose date the cell carries.
    QString fil;
};

struct Ark {
    // The side of a cell in points (the grid's thumbnail size).
    int S = 150;
    // The margins in points.
    double venstre = 25;
    double topp = 30;
    QString overskrift;
    QList<Celle> celler;
};

// The inset of the picture on each side, in percent of its own size.
double Innrykk(int S);
// How many characters of a name a cell of side S holds.
int Navnegrense(int S);
// The name as the cell prints it: a longer one keeps its end, where names differ most.
QString Navn(const QString& sNavn, int S);
// The file's last change as the cell prints it; "" when the file is gone.
QString Dato(const QString& sFil);

// Where a cell lands, in whole points on its page (pages count from 1).
struct Plass {
    int side = 1;
    double x = 0;
    double y = 0;
};

// The cursor that walks the cells over the pages: a row ends when the next cell would run
// past the page's right edge, a page when the next row would run past its foot.
class Markor {
public:
    Markor(int S, double venstre, double topp, QSizeF side);
    Plass Her() const { return {side_, x_, y_}; }
    // On past the cell just placed; true when that cell filled its page.
    bool Neste();
    void NySide();

private:
    int S_;
    double venstre_;
    double topp_;
    QSizeF flate_;
    int side_ = 1;
    double x_;
    double y_;
};

// The cells of the first page of a sheet of n cells.
int CellerForsteSide(const Ark& ark, QSizeF side, int n);
// The pages a sheet takes: one when every cell fits on the first, else as many as the
// first page's share goes into the cells.
int Sider(const Ark& ark, QSizeF side);

// Prints the sheet on the printer's printable area (in points) and ends the document;
// framdrift hears each cell's grid place before it is printed.
void SkrivUt(platform::VbPrinter& skriver, const Ark& ark, const std::function<void(int)>& framdrift = {});

// Draws the first page of the sheet as the preview shows it, F points to a pixel, names and
// dates as placeholders; pictures framed in rammefarge. Answers the sheet's page count.
int TegnForhandsvisning(QPainter& dc, const Ark& ark, QSizeF side, double F, const QColor& rammefarge);
// The preview's page in pixels.
QSize Forhandsvisningsside(QSizeF side, double F);

} // namespace brisna::kontaktark
