/*
 * Walks the active list row by row, totals what lies below each folder row and writes the result
 * into that row before going on. SummerMapper owns the run: it sets the busy flag, locks the start
 * button and drives the progress bar, while SummerRad formats a single row. A count that reports
 * false ends the run early, and the rows already written keep their totals.
 */
#include "brisna/main/Mappesummering.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/TellMappeInnhold.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"

#include "controls/filelist/zqFileList.h"
#include "controls/filelist/zqFileListRows.h"
#include "controls/tree/zqTree.h"
#include "controls/zqProgress.h"
#include "controls/zqTButton.h"
#include "platform/files/Folders.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"

namespace brisna {

namespace {

// "1 mappe", "3 mapper", "1 fil", "5 filer"; nothing for none.
QString Innholdsantall(qint32 n, const char* en, const char* flere)
{
    if (n == 0)
        return {};
    return n == 1 ? QStringLiteral("1 ") + QString::fromUtf8(en)
                  : QString::number(n) + u' ' + QString::fromUtf8(flere);
}

} // namespace

Mappesummering::Mappesummering(iHovedvindu& hoved, iVert& vert, zqTButton* zqbVisMapper1, zqProgress* pgrFane)
    : hoved_(hoved), vert_(vert), zqbVisMapper1_(zqbVisMapper1), pgrFane_(pgrFane)
{
}

void Mappesummering::SummerMapper()
{
    const platform::LongLoop summering("SummerMapper");
    BrisnaTilstand& t = Tilstand();
    // Hiding the folder rows sets this flag even when nothing is being summed, so an old request
    // must be cleared first.
    t.StoppSummering = false;
    t.SeekPagar = true;
    zqFileList* liste = hoved_.AktivListe();
    try {
        BackSlash();
        zqbVisMapper1_->setEnabled(false);
        // At least 1, so that the bar has a range even when the list has no folder rows.
        pgrFane_->setMaxValue(std::max<qint32>(1, liste->GetCount(2)));
        pgrFane_->setValue(0);
        const qint32 antall = liste->GetCount();
        for (qint32 rad = 1; rad <= antall; ++rad) {
            const QString sti = liste->GetFile(rad);
            if (!ErMappe(sti))
                continue;
            pgrFane_->show();
            pgrFane_->setValue(pgrFane_->Value() + 1);
            MappeTotaler totaler;
            // False ends the whole loop, not just this folder, and the row gets no partial totals.
            if (!TellMappeInnhold(LeggTilBackslash(sti), totaler))
                break;
            SummerRad(liste, rad, totaler);
        }
    } catch (const platform::VbError& feil) {
        // 68 is an unavailable device: the user is told and the tree goes to the home folder. 53,
        // file not found, ends the run quietly, and other numbers are logged.
        if (feil.number() == 68) {
            platform::MsgBox(QStringLiteral("Enheten er ikke tilgjengelig."), platform::vbExclamation, {},
                             hoved_.Eier());
            hoved_.Mappetre()->setGoToPath(platform::HomeFolder());
        } else if (feil.number() != 53) {
            FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("General_SummerMapper"), feil);
        }
    }
    // Reached after a full run, an early stop and a VbError alike, so the button and the busy flag
    // are restored in each case.
    pgrFane_->hide();
    vert_.Kolonnetilpasning();
    zqbVisMapper1_->setEnabled(true);
    t.SeekPagar = false;
}

void Mappesummering::SummerRad(zqFileList* liste, qint32 rad, const MappeTotaler& totaler)
{
    const QString sti = liste->GetFile(rad);
    liste->ChangeItem(2, rad, zqFileListTexts::SizeText(totaler.Storrelse, Tilstand().FilDesimaler));
    const QString mapper = Innholdsantall(totaler.Mapper, "mappe", "mapper");
    const QString filer = Innholdsantall(totaler.Filer, "fil", "filer");
    // The text starts afresh from the type name, so summing twice does not add a second bracket. 3
    // folders and 1 file add " [3 mapper, 1 fil]", 5 files alone add " [5 filer]", and an empty
    // folder adds nothing.
    QString egen = GetFileTypeName(sti);
    if (!mapper.isEmpty() || !filer.isEmpty())
        egen += QStringLiteral(" [") + mapper +
                (!mapper.isEmpty() && !filer.isEmpty() ? QStringLiteral(", ") : QString()) + filer + u']';
    liste->ChangeItem(1, rad, egen);
}

} // namespace brisna
