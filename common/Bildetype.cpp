/*
 * Sorts files by extension: BildeEndelse cuts the extension from a path in upper case,
 * FinnBildetype looks it up in three fixed sets, and ErBildetype tells the image kinds from the
 * rest.
 */
#include "common/Bildetype.h"

#include <QSet>

namespace common {

namespace {

const QSet<QString>& GdiPlusEndelser()
{
    static const QSet<QString> endelser = {"TIF", "TIFF", "JPG", "JPEG", "BMP", "PNG", "ICO", "WMF", "EMF"};
    return endelser;
}

const QSet<QString>& FreeImageEndelser()
{
    static const QSet<QString> endelser = {"PSD", "PCX", "JP2", "DNG", "CR2", "NEF", "ARW", "CRW", "MRW",
                                           "NRW", "ORF", "PEF", "SRW", "X3F", "DCR", "ERF", "MDC", "MEF",
                                           "MOS", "RAF", "RAW", "RW2", "SR2", "SRF", "3FR"};
    return endelser;
}

const QSet<QString>& BildelasterEndelser()
{
    static const QSet<QString> endelser = {"DIB", "GIF", "CUR", "RLE"};
    return endelser;
}

} // namespace

int FinnBildetype(const QString& sEndelse)
{
    // The sets are matched with regard to case, so "JPG" gives 0 but "jpg" gives 3; an empty
    // extension gives 3 too.
    if (GdiPlusEndelser().contains(sEndelse))
        return 0;
    if (FreeImageEndelser().contains(sEndelse))
        return 1;
    if (BildelasterEndelser().contains(sEndelse))
        return 2;
    return 3;
}

QString BildeEndelse(const QString& sFil)
{
    // Only the last name is searched, so the dot in "/a.b/fil" is not taken for an extension.
    const QString navn = sFil.section(QLatin1Char('/'), -1);
    const qsizetype punktum = navn.lastIndexOf(QLatin1Char('.'));
    return punktum < 0 ? QString() : navn.mid(punktum + 1).toUpper();
}

bool ErBildetype(int bildetype)
{
    return bildetype >= 0 && bildetype <= 2;
}

} // namespace common
