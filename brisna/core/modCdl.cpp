/*
 * Translates between the NUL-separated strings Brisna's windows use and the request and answer of
 * the platform's dialog service. Both functions fill a request, ask the service and hand back the
 * chosen filter only when a file was chosen. They differ on Cancel: ShowOpen returns an empty
 * text, while ShowSave throws.
 */
#include "brisna/core/modCdl.h"

#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

namespace brisna {

namespace {

// A cancelled common dialog.
constexpr int Avbrutt = 32755;

// "Bilder\0*.jpg;*.png\0Alle\0*.*\0" in the dialog service's form "Bilder|*.jpg;*.png|Alle|*.*".
QString Filter(const QString& sFilter)
{
    QStringList deler = sFilter.split(QChar(0));
    // The closing NULs leave empty parts at the end of the split, which would otherwise become
    // extra "|" separators.
    while (!deler.isEmpty() && deler.last().isEmpty())
        deler.removeLast();
    return deler.join(u'|');
}

QString Mappe(const QString& sti)
{
    const qsizetype skille = sti.lastIndexOf(u'/');
    // A file directly under the root, such as "/a.jpg", has its slash at 0, where left(0) would
    // give an empty folder.
    return skille <= 0 ? QStringLiteral("/") : sti.left(skille);
}

} // namespace

QString ShowOpen(QWidget* hWnd, const QString& sTittel, const QString& sFilter, int& iFilterIndeks,
                 const QString& sStartmappe, int lFlagg)
{
    platform::FileDialogRequest sporsmal;
    sporsmal.title = sTittel;
    sporsmal.folder = sStartmappe;
    sporsmal.filter = Filter(sFilter);
    sporsmal.filterIndex = iFilterIndeks;
    sporsmal.multiSelect = (lFlagg & OFN_ALLOWMULTISELECT) != 0;
    const platform::FileDialogAnswer svar = platform::DialogService::current().openFile(hWnd, sporsmal);
    if (!svar.accepted || svar.files.isEmpty())
        return {};
    iFilterIndeks = svar.filterIndex;
    if (svar.files.size() == 1)
        return svar.files.first();
    // The folder comes from the first file and only names from the rest: "/b/x.jpg" and "/b/y.jpg"
    // give "/b", NUL, "x.jpg", NUL, "y.jpg". No NUL ends the text.
    QString valgt = Mappe(svar.files.first());
    for (const QString& fil : svar.files)
        valgt += QChar(0) + fil.mid(fil.lastIndexOf(u'/') + 1);
    return valgt;
}

QString ShowSave(QWidget* hWnd, const QString& sFilnavn, const QString& sTittel, const QString& sFilter,
                 int& iFilterIndeks, const QString& sStandardEndelse, const QString& sStartmappe, int lFlagg)
{
    platform::FileDialogRequest sporsmal;
    sporsmal.title = sTittel;
    sporsmal.folder = sStartmappe;
    sporsmal.fileName = sFilnavn;
    sporsmal.filter = Filter(sFilter);
    sporsmal.filterIndex = iFilterIndeks;
    sporsmal.defaultExtension = sStandardEndelse;
    sporsmal.confirmOverwrite = (lFlagg & OFN_OVERWRITEPROMPT) != 0;
    const platform::FileDialogAnswer svar = platform::DialogService::current().saveFile(hWnd, sporsmal);
    if (!svar.accepted || svar.files.isEmpty())
        throw platform::VbError(Avbrutt);
    iFilterIndeks = svar.filterIndex;
    // Spaces around the chosen path are removed.
    return svar.files.first().trimmed();
}

} // namespace brisna
