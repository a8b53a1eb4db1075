// The status bar's fields for the active list: its content and its marked rows.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"

#include "controls/filelist/zqFileList.h"
#include "platform/text/VbError.h"

namespace brisna {

namespace {

constexpr qint64 UgyldigArgument = 5;
constexpr qint64 UgyldigFilnavn = 52;
constexpr qint64 FilFinnesIkke = 53;
constexpr qint64 StiFinnesIkke = 76;
// A row or tab that went away between the count and the read.
constexpr qint64 IndeksUtenfor = 35600;

// The size is given only when there are files, and the full stop comes with the folder part. No
// files and two folders give "Ingen filer, 2 mapper.", while three files and no folders end at the
// bracket.
QString Innholdstekst(qint32 filer, const QString& storrelse, qint32 mapper)
{
    QString tekst;
    if (filer == 0)
        tekst = QStringLiteral("Ingen filer");
    else if (filer == 1)
        tekst = QStringLiteral("1 fil (") + storrelse + u')';
    else
        tekst = QString::number(filer) + QStringLiteral(" filer (") + storrelse + u')';
    if (mapper == 1)
        tekst += QStringLiteral(", 1 mappe.");
    else if (mapper > 1)
        tekst += QStringLiteral(", ") + QString::number(mapper) + QStringLiteral(" mapper.");
    return tekst;
}

} // namespace

void frmBrisna::Merket()
{
    // A hidden window updates neither the field nor the count.
    if (!isVisible())
        return;
    BrisnaTilstand& t = Tilstand();
    try {
        QString storrelse;
        t.AntallMerket = AktivListe()->GetSelectedCount(&storrelse);
        statuslinje_->SettStatus(4, QString::number(t.AntallMerket) + QStringLiteral(" merket. (") +
                                        storrelse + u')');
        menyer_->RedigerMenyStyring();
    } catch (const platform::VbError& feil) {
        // An invalid argument makes the list redraw itself. Files, paths or rows that have
        // disappeared in the meantime are passed over in silence, since they are expected while a
        // list changes; anything else is logged. If the count itself fails, AntallMerket keeps its
        // former value.
        switch (feil.number()) {
        case UgyldigArgument:
            AktivListe()->Refresh();
            break;
        case UgyldigFilnavn:
        case FilFinnesIkke:
        case StiFinnesIkke:
        case IndeksUtenfor:
            break;
        default:
            FeilRegistrer(objectName(), QStringLiteral("General_Merket"), feil);
        }
    }
}

void frmBrisna::KatalogInnhold()
{
    BrisnaTilstand& t = Tilstand();
    try {
        zqFileList* liste = AktivListe();
        QString storrelse;
        // The first argument picks what is counted: 1 gives files along with their total size, 2
        // gives folders.
        const qint32 filer = liste->GetCount(1, &storrelse);
        // A negative count empties the field and leaves AntallFiler as it was.
        if (filer < 0) {
            statuslinje_->SettStatus(3, QString());
            return;
        }
        statuslinje_->SettStatus(3, Innholdstekst(filer, storrelse, liste->GetCount(2)));
        t.AntallFiler = liste->GetCount(0);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("General_KatalogInnhold"), feil);
    }
}

} // namespace brisna
