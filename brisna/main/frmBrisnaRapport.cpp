// The folder report: the active tab's list printed in character units, with the files'
// icons, a closing summary and page numbers.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/Bildeutskrift.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modBrisna.h"

#include "controls/filelist/zqFileList.h"
#include "controls/zqCheckBox.h"
#include "platform/print/VbPrinter.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QRegularExpression>

namespace brisna {

namespace {

// Layout in characters (120 twips across, 240 down).
constexpr double Topp = 3;
constexpr double Venstre = 6;
// Added above each row by RapportRad, so rows stand a little further apart than plain lines of
// text.
constexpr double Radavstand = 0.3;
// Least column widths in characters; FilRapport uses them as a floor when the list's own columns
// are narrower or missing.
constexpr double MinsteBredde[5] = {12, 5, 13, 9, 5};
constexpr int TykkLinje = 10;
constexpr int TynnLinje = 2;
// A list that loses the row it is read at is read again, this many times at most.
constexpr int ForsokPerSteg = 3;

// Runs the step and returns its result. Errors 35601 and 35603 are swallowed on attempts 1 and 2
// and thrown on at attempt 3; other errors pass through at once. The step may run several times,
// so wrap reads only, never printing.
template <class Steg> auto Gjenta(Steg steg)
{
    for (int n = 1;; ++n) {
        try {
            return steg();
        } catch (const platform::VbError& feil) {
            if ((feil.number() != 35601 && feil.number() != 35603) || n >= ForsokPerSteg)
                throw;
        }
    }
}

// A negative dy moves back up the page, which FilRapport uses to undo a line feed.
void Framover(platform::VbPrinter& p, double dy)
{
    p.setCurrentY(p.CurrentY() + dy);
}

// A rule across the page, half a line of air above and below.
void Skillelinje(platform::VbPrinter& p)
{
    Framover(p, 0.5);
    const double y = p.CurrentY();
    p.Line(0, y, p.ScaleWidth(), y);
    p.setCurrentY(y + 0.5);
}

// Prints at x and comes back to the same line.
void SkrivPaLinja(platform::VbPrinter& p, double x, const QString& tekst)
{
    const double y = p.CurrentY();
    p.setCurrentX(x);
    p.Print(tekst);
    p.setCurrentY(y);
}

// The rule and the text at the foot of a page.
void Bunntekst(platform::VbPrinter& p, double x, const QString& tekst)
{
    // The foot takes the last three lines. CurrentY is left down here, so the caller must set the
    // position before printing more body text.
    const double y = p.ScaleHeight() - 3;
    p.Line(0, y, p.ScaleWidth(), y);
    p.setCurrentX(x);
    p.setCurrentY(y + 0.1);
    p.Print(tekst);
}

// The report's columns: where each one starts.
struct Kolonner {
    double w[5] = {};
    // The gaps are set per column and do not add up from one to the next. With the least widths
    // 12, 5, 13, 9 the columns start at 6, 18, 27.5, 42.5 and 47.
    double x(int kolonne) const
    {
        switch (kolonne) {
        case 0:
            return Venstre;
        case 1:
            return Venstre + w[0];
        case 2:
            return Venstre + w[0] + w[1] + 4.5;
        case 3:
            return Venstre + w[0] + w[1] + w[2] + 6.5;
        default:
            return Venstre + w[0] + w[1] + w[2] + w[3] + 2;
        }
    }
};

} // namespace

void frmBrisna::KobleRapport()
{
    Koble(Meny("mnuFilRapport"), [this] { mnuFilRapport_Click(); });
}

void frmBrisna::mnuFilRapport_Click()
{
    try {
        FilRapport();
    } catch (const platform::VbError& feil) {
        // The half-made document is dropped before any message is shown. Error 32755 then ends
        // silently, and 482 gets the printer message instead of the error log.
        platform::Printer().KillDoc();
        if (feil.number() == 482)
            VisSkriverfeil(this);
        else if (feil.number() != 32755)
            FeilRegistrer(objectName(), QStringLiteral("mnuFilRapport_Click"), feil);
    }
}

void frmBrisna::FilRapport()
{
    BrisnaTilstand& t = Tilstand();
    zqFileList* liste = AktivListe();
    BackSlash();
    platform::VbPrinter& p = platform::Printer();
    p.setScaleMode(platform::vbCharacters);
    p.setFontName(QStringLiteral("MS Sans Serif"));
    p.setFontSize(8);
    p.setFontBold(true);
    p.setDrawWidth(TykkLinje);
    Kolonner k;
    QList<qint32> bredder;
    Gjenta([&] { return liste->GetColumnWidth(0, bredder); });
    // Pixels become characters by way of twips: 100 pixels at 15 twips each give 1500 / 120 =
    // 12.5. A column absent from bredder counts as 0 and gets its least width.
    for (int n = 0; n < 5; ++n)
        k.w[n] = std::max(MinsteBredde[n], double(bredder.value(n)) * t.TwipsPerPixelX / 120.0);
    const QString tittel = QStringLiteral("Innhold i listen ") + faner_->chkFaneA(t.AktivFane)->Caption();
    const QDateTime na = QDateTime::currentDateTime();
    QString summering = QStringLiteral("\nAntall:\t\t") + statuslinje_->lblStatus(3)->text() +
                        QStringLiteral("\nDato:\t\t") + platform::Format(na, QStringLiteral("dd.mmm.yyyy")) +
                        QStringLiteral("\nTidspunkt:\t") + platform::Format(na, QStringLiteral("hh:nn:ss"));
    // Measured while the font is still 8 points; the page break below holds this height back.
    const double summeringHoyde = p.TextHeight(summering);

    const qint32 valgte = Gjenta([&] { return liste->GetSelectedCount(); });
    // The dialog starts on "selection" only when two or more rows are selected; what is printed
    // follows the answer in valgt.
    qint32 flagg =
        (valgte >= 2 ? PD_SELECTION : PD_NOSELECTION) | PD_NOPAGENUMS | PD_RETURNDC | PD_HIDEPRINTTOFILE;
    qint32 valgt = 0;
    // Nothing has been printed yet, so leaving here needs no cleanup.
    if (!ShowPrinter(this, flagg, &valgt))
        return;
    const bool bareValgte = (valgt & PD_SELECTION) != 0;
    int side = 1;

    p.setCurrentY(Topp);
    p.setFontSize(14);
    // The width must be measured after the font is set to 14. A title 20 wide on a page 80 wide
    // starts at 30.
    p.setCurrentX((p.ScaleWidth() - p.TextWidth(tittel)) / 2);
    p.Print(tittel);
    p.setFontSize(8);
    p.setFontBold(false);
    // Taken after the return to 8 points, since later steps move by this height in body text.
    const double linjehoyde = p.TextHeight(Gjenta([&] { return liste->GetItem(0, 1); }));
    Skillelinje(p);
    const char* overskrifter[5] = {"Filnavn", "Egen", "Størrelse", "Endret", "Attr"};
    for (int n = 0; n < 5; ++n)
        SkrivPaLinja(p, k.x(n), QString::fromUtf8(overskrifter[n]));
    Framover(p, linjehoyde);
    Skillelinje(p);
    p.setDrawWidth(TynnLinje);

    // Rows count from 1. The page check runs after the last row too, so the summary can land on a
    // fresh page. Later pages carry on with rows, without title or headings.
    for (qint32 i = 1; i <= t.AntallFiler; ++i) {
        if (!bareValgte || Gjenta([&] { return liste->IsSelected(i); }))
            RapportRad(liste, i, k.w);
        // With a page height of 66 and a summary of 4, a new page starts once a row ends below 58,
        // well above the foot rule at 63. No page check follows the loop, hence the room kept for
        // the summary.
        if (p.CurrentY() > p.ScaleHeight() - 4 - summeringHoyde) {
            Bunntekst(p, p.ScaleWidth() / 2, QStringLiteral("Side ") + QString::number(side));
            ++side;
            p.NewPage();
            p.setCurrentY(Topp);
        }
    }

    Skillelinje(p);
    // The summary begins with a line break, so its empty first line is taken back here.
    Framover(p, -linjehoyde);
    if (t.AntallMerket > 1)
        summering += QStringLiteral("\nMerkede:\t") + statuslinje_->lblStatus(4)->text() +
                     QStringLiteral(" denne listen.");
    p.Print(summering);
    Framover(p, 0.5);
    p.Line(0, p.CurrentY(), 40, p.CurrentY());
    Bunntekst(p, 0, QStringLiteral("Brisna ") + Versjon());
    // A one-page report gets no page number. Printing the version moved down a line, so the
    // position goes back up to put the number beside it.
    if (side > 1) {
        Framover(p, -linjehoyde);
        p.setCurrentX(p.ScaleWidth() / 2);
        p.Print(QStringLiteral("Side ") + QString::number(side));
    }
    p.EndDoc();
}

// Prints row i from the current position and leaves CurrentY below it, which FilRapport's page
// check reads. The array w must hold five widths.
void frmBrisna::RapportRad(zqFileList* liste, qint32 i, const double* w)
{
    platform::VbPrinter& p = platform::Printer();
    const BrisnaTilstand& t = Tilstand();
    Kolonner k;
    std::copy(w, w + 5, k.w);
    Framover(p, Radavstand);
    TegnLiteIkon(Gjenta([&] { return liste->GetFile(i); }), Qt::white);
    // Twips are turned into characters: a 16-pixel icon at 15 twips per pixel is 2 wide and 1
    // high, which is why the name starts 2.5 to the right of the margin.
    p.PaintPicture(picDriveIcon16_.toImage(), Venstre, p.CurrentY() - 0.2,
                   double(picDriveIcon16_.width()) * t.TwipsPerPixelX / 120.0,
                   double(picDriveIcon16_.height()) * t.TwipsPerPixelY / 240.0);
    QString tekst[5];
    for (int n = 0; n < 5; ++n)
        tekst[n] = Gjenta([&] { return liste->GetItem(n, i); });
    SkrivPaLinja(p, Venstre + 2.5, tekst[0]);
    SkrivPaLinja(p, k.x(1), tekst[1]);
    // The sizes stand right-aligned in a field of 16 characters.
    const qsizetype forste = tekst[2].indexOf(QRegularExpression(QStringLiteral("[^ ]")));
    // A size such as "1 234" has 5 characters and is moved in by the width of 11 blanks.
    const QString blanke(std::abs(16 - int(forste < 0 ? 0 : tekst[2].size() - forste)), u' ');
    SkrivPaLinja(p, Venstre + k.w[0] + k.w[1] + p.TextWidth(blanke), tekst[2]);
    SkrivPaLinja(p, Venstre + k.w[0] + k.w[1] + k.w[2], tekst[3]);
    p.setCurrentX(k.x(4));
    // The last column uses plain Print, whose line feed ends the row.
    p.Print(tekst[4]);
}

} // namespace brisna
