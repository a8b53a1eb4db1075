// The status bar's fields for the active list (its content and its marked rows) and the
// folder display of the path bar, which changes what those fields count.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/main/Omradekobling.h"

#include "controls/filelist/zqFileList.h"
#include "controls/zqTButton.h"
#include "platform/text/VbError.h"

namespace brisna {

namespace {

constexpr qint64 UgyldigArgument = 5;
constexpr qint64 UgyldigFilnavn = 52;
constexpr qint64 FilFinnesIkke = 53;
constexpr qint64 StiFinnesIkke = 76;
// A row or tab that went away between the count and the read.
constexpr qint64 IndeksUtenfor = 35600;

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
    if (!isVisible())
        return;
    BrisnaTilstand& t = Tilstand();
    try {
        QString storrelse;
        t.AntallMerket = Hovedvindu().AktivListe()->GetSelectedCount(&storrelse);
        Status().SettStatus(4, QString::number(t.AntallMerket) + QStringLiteral(" merket. (") + storrelse +
                                   u')');
        Menyer().RedigerMenyStyring();
    } catch (const platform::VbError& feil) {
        switch (feil.number()) {
        case UgyldigArgument:
            Hovedvindu().AktivListe()->Refresh();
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
        zqFileList* liste = Hovedvindu().AktivListe();
        QString storrelse;
        const qint32 filer = liste->GetCount(1, &storrelse);
        if (filer < 0) {
            Status().SettStatus(3, QString());
            return;
        }
        Status().SettStatus(3, Innholdstekst(filer, storrelse, liste->GetCount(2)));
        t.AntallFiler = liste->GetCount(0);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("General_KatalogInnhold"), feil);
    }
}

// 0 shows or hides the folder rows of every folder list; 1 sums the sizes of the folder
// rows of the active list.
void frmBrisna::zqbVisMapper_Click(int Index)
{
    BrisnaTilstand& t = Tilstand();
    if (Index == 0) {
        t.VisUndermapper = zqbVisMapper_[0]->Value();
        for (int n = 0; n < Faner().lsvRapportA().size(); ++n) {
            if (Faner().ListeTag(n) != QStringLiteral("filer"))
                continue;
            Faner().lsvRapportA(n)->setShowFolders(t.VisUndermapper);
            Faner().lsvRapportA(n)->Refresh();
        }
        if (!t.VisUndermapper)
            t.StoppSummering = true;
        if (isVisible()) {
            KatalogInnhold();
            Hovedvindu().KnappeStyring();
        }
    } else if (Index == 1 && (t.VisUndermapper || t.ListeType != QStringLiteral("filer")) &&
               Hovedvindu().AktivListe()->GetCount(2) > 0) {
        Mappesummeringen().SummerMapper();
    }
    Merket();
}

} // namespace brisna
