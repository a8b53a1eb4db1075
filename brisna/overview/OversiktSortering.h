#pragma once

#include <QString>
#include <QStringList>

// The order of an overview's images by one of the file list's columns, or by the time the
// camera took them. The file list knows how its columns sort (names in the user's alphabet,
// sizes by their number, dates by their moment), so the images are put into a hidden one
// and read back in its order.
namespace brisna::oversiktsortering {

// The columns the overview sorts by: the file list's five, and the exposure time.
enum Kolonne : int {
    Filnavn = 0,
    Bildetype = 1,
    Filstorrelse = 2,
    SistEndret = 3,
    Attributt = 4,
    Eksponeringstidspunkt = 6
};
enum Retning : int { Stigende = 0, Synkende = 1 };

// The exposure time as the sort takes it from the EXIF reader's answer for the item: a
// blank for a file without EXIF ("-1"), "" when the block lacks the item, else the time as
// "yyyy.mm.dd  hh:mm:ss", or the answer with points in its date when it is no time. So the
// pictures without a time come first, and the others in the order they were taken.
QString Eksponeringsnokkel(const QString& sSvar);

// The paths in the order of the column; a path whose file is gone drops out.
QStringList Sorter(const QStringList& liste, int kolonne, int retning);

} // namespace brisna::oversiktsortering
