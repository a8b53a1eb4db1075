/*
 * Builds the status line with its five labels and fills two of them from the active file list: the
 * content field (3) and the marked count (4). Both texts go through SettStatus, which fits the
 * content label to its text and moves the marked count along after it. The counts are also kept in
 * the shared Tilstand. A VbError raised while counting stops in the method that counts, where it
 * is either passed over or registered.
 */
#include "brisna/main/Statuslinje.h"
#include "brisna/main/Fargetema.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modFargeTema.h"

#include "controls/filelist/zqFileList.h"
#include "controls/zqShadeBox.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"

#include <QLabel>

namespace brisna {

namespace {

// The marked-count label keeps this far right of the content label, in twips.
constexpr int StatusAvstand = 400;

// Error numbers by which Merket tells a list that changed while it was being counted from a
// failure worth registering.
constexpr qint64 UgyldigArgument = 5;
constexpr qint64 UgyldigFilnavn = 52;
constexpr qint64 FilFinnesIkke = 53;
constexpr qint64 StiFinnesIkke = 76;
// A row or tab that went away between the count and the read.
constexpr qint64 IndeksUtenfor = 35600;

// Three files of "12 KB" and two folders give "3 filer (12 KB), 2 mapper." Without files the size
// is left out, and without folders so is the closing full stop.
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

Statuslinje::Statuslinje(QWidget* flate, iHovedvindu& hoved, iVert& vert)
    : hoved_(hoved), vert_(vert), shbStatus_(new zqShadeBox(flate))
{
    shbStatus_->setObjectName(QStringLiteral("shbStatus"));
    shbStatus_->setGeometry(0, 0, flate->width(), platform::TwipsToPixels(300));
    shbStatus_->setAlign(zqShadeBox::AlignBottom);
    const char* tekster[5] = {"Total", "Ledig", "Brukt", "Innhold", "0 merket"};
    const int venstre[5] = {60, 1860, 3660, 5460, 10500};
    const int bredde[5] = {1700, 1700, 1700, 4900, 3000};
    // The labels are children of shbStatus_, which owns them. Their places and widths across are
    // in twips, their top and height in pixels.
    for (int n = 0; n < 5; ++n) {
        auto* etikett = new QLabel(QString::fromUtf8(tekster[n]), shbStatus_);
        etikett->setObjectName(QStringLiteral("lblStatus(%1)").arg(n));
        etikett->setGeometry(platform::TwipsToPixels(venstre[n]), 3, platform::TwipsToPixels(bredde[n]), 15);
        lblStatus_[n] = etikett;
    }
}

void Statuslinje::SettStatus(int Index, const QString& sTekst)
{
    // Index goes straight into the array, so it must be from 0 to 4.
    QLabel* etikett = lblStatus_[Index];
    etikett->setText(sTekst);
    if (Index != 3)
        return;
    etikett->adjustSize();
    lblStatus_[4]->move(etikett->x() + etikett->width() + platform::TwipsToPixels(StatusAvstand),
                        lblStatus_[4]->y());
}

void Statuslinje::Merket()
{
    if (!hoved_.Eier()->isVisible())
        return;
    BrisnaTilstand& t = Tilstand();
    try {
        QString storrelse;
        // The list returns the number of marked rows and writes their size as text into
        // `storrelse`.
        t.AntallMerket = hoved_.AktivListe()->GetSelectedCount(&storrelse);
        SettStatus(4, QString::number(t.AntallMerket) + QStringLiteral(" merket. (") + storrelse + u')');
        // Comes after the new count is stored, and is skipped when the counting throws.
        vert_.RedigerMenyStyring();
    } catch (const platform::VbError& feil) {
        switch (feil.number()) {
        case UgyldigArgument:
            // The list is refreshed but not counted again here; the field keeps its text until the
            // next call.
            hoved_.AktivListe()->Refresh();
            break;
        case UgyldigFilnavn:
        case FilFinnesIkke:
        case StiFinnesIkke:
        case IndeksUtenfor:
            break;
        default:
            FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("General_Merket"), feil);
        }
    }
}

void Statuslinje::KatalogInnhold()
{
    BrisnaTilstand& t = Tilstand();
    try {
        zqFileList* liste = hoved_.AktivListe();
        QString storrelse;
        const qint32 filer = liste->GetCount(1, &storrelse);
        // A negative count means there is no content to show: the field is emptied and AntallFiler
        // keeps its former value.
        if (filer < 0) {
            SettStatus(3, QString());
            return;
        }
        // The list is asked with 1 for files and 2 for folders; the count for 0 is the one stored
        // in AntallFiler.
        SettStatus(3, Innholdstekst(filer, storrelse, liste->GetCount(2)));
        t.AntallFiler = liste->GetCount(0);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("General_KatalogInnhold"), feil);
    }
}

void Statuslinje::RaderLagtTil()
{
    // Merket does nothing while the window is hidden, but the content is still counted.
    Merket();
    KatalogInnhold();
}

void Statuslinje::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    TemaHodepanel(shbStatus_, HodeDelepunkt);
    shbStatus_->setBorderColor(p.TemaBoxBorderColor);
    // The dividing lines stand 60 to the left of the fields that start at 1860, 3660 and 5460; a
    // field moved in the constructor needs its line moved here.
    shbStatus_->Lines({1800, 3600, 5400}, p.TemaLinesColor, 200);
    shbStatus_->Refresh();
    // The content and the marked count stand out in bold.
    for (int n = 0; n < 5; ++n) {
        QLabel* etikett = lblStatus_[n];
        TemaTekstfarge(etikett);
        QFont skrift = etikett->font();
        skrift.setBold(n >= 3);
        etikett->setFont(skrift);
    }
}

} // namespace brisna
