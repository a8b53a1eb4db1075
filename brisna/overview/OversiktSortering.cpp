#include "brisna/overview/OversiktSortering.h"

#include "brisna/image/clsEXIF.h"
#include "controls/filelist/zqFileList.h"
#include "platform/text/Format.h"

namespace brisna::oversiktsortering {

namespace {

// The EXIF item of the exposure time.
constexpr int ExifEksponert = 14;
// The file list's column that the exposure times are written into for the sort.
constexpr int Tidskolonne = 1;

// Filled by hand, watching no folder and loading no icons: it is never shown.
void Klargjor(zqFileList& lvwSorter)
{
    lvwSorter.setFillMode(1);
    lvwSorter.setAutoUpdate(false);
    lvwSorter.setLoadFileIcons(0);
    lvwSorter.setHideZOLKfiles(true);
    lvwSorter.setFileDecimals(3);
}

void OppdaterEgenKolonnen(zqFileList& lvwSorter)
{
    clsEXIF exif;
    const qint32 antall = lvwSorter.GetCount();
    for (qint32 i = 1; i <= antall; ++i) {
        exif.setImageFile(lvwSorter.GetFile(i));
        lvwSorter.ChangeItem(Tidskolonne, i, Eksponeringsnokkel(exif.ListInfoSpesific(ExifEksponert)));
    }
}

} // namespace

QString Eksponeringsnokkel(const QString& sSvar)
{
    if (sSvar == QStringLiteral("-1"))
        return QStringLiteral(" ");
    if (sSvar.isEmpty())
        return {};
    const std::optional<QDateTime> tid = ExifTidspunkt(sSvar);
    return tid ? platform::Format(*tid, QStringLiteral("yyyy.mm.dd  Hh:Nn:Ss")) : ExifDatotekst(sSvar);
}

QStringList Sorter(const QStringList& liste, int kolonne, int retning)
{
    zqFileList lvwSorter;
    Klargjor(lvwSorter);
    for (const QString& sti : liste)
        lvwSorter.AddFile(sti, 0, false);
    if (kolonne == Eksponeringstidspunkt) {
        OppdaterEgenKolonnen(lvwSorter);
        lvwSorter.SortColumn2(Tidskolonne, retning);
    } else {
        lvwSorter.SortColumn2(qint16(kolonne), retning);
    }
    QStringList sortert;
    const qint32 antall = lvwSorter.GetCount();
    for (qint32 i = 1; i <= antall; ++i)
        sortert << lvwSorter.GetFile(i);
    return sortert;
}

} // namespace brisna::oversiktsortering
