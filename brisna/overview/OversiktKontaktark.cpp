/*
 * Draws a print preview of the thumbnail sheet over the overview and sends the same kind of sheet
 * to the printer. Both paths build a kontaktark::Ark from the owner's cells and the margins held
 * here, then hand it to the kontaktark functions to be drawn. The tool buttons, the wheel and the
 * margin handles change faktor_, the paper orientation or a margin and then redraw the whole page
 * through TegnForhandsvisningIgjen. Margins are kept in points while the screen works in pixels;
 * faktor_ converts between the two and is clamped at the start of a redraw.
 */
#include "brisna/overview/OversiktKontaktark.h"
#include "brisna/overview/Oversiktflater.h"

#include "brisna/core/Bildeutskrift.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modFargeTema.h"
#include "controls/GdiPaint.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/print/VbPrinter.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timeglass.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace brisna {

namespace {

// The values index Printknapper and zqbPrintT_ and select the case in zqbPrintT_Click, so the
// order here, the rows of the table and the array size of five must change together.
enum Printknapp : int { PrintSkrivUt = 0, PrintRetning, PrintZoomUt, PrintZoomInn, PrintLukk };

// Limits of faktor_: the smallest value gives the largest page. From the initial 1.4, five steps
// out reach 2.4 and two steps in reach 1.0.
constexpr double MinsteFaktor = 1.0;
constexpr double StorsteFaktor = 2.4;
constexpr double Zoomsteg = 0.2;
// The heading stands this far above the top margin, so the margin keeps it on the paper.
constexpr double MinsteToppmarg = 15;
constexpr int Handtak = 9;
constexpr int Verktoyhoyde = 48;
constexpr int Skriverfeil = 482;
// The high bit marks an OLE colour as a system colour index instead of an RGB value, so the shade
// follows the desktop's own settings.
constexpr zqKontrollerFelles::OleColor Arbeidsflate = 0x80000000 | GdiPaint::COLOR_APPWORKSPACE;

// One row for each Printknapp value, in the same order. The texts are UTF-8, and an empty ikon
// leaves the button without a picture.
const struct {
    const char* tag;
    const char* tekst;
    const char* tips;
    const char* ikon;
} Printknapper[] = {
    {"skriv ut", "Skriv ut", "Skriv ut minibildene.", "FilePrint.png"},
    {"papirretning", "Retning", "Portrett eller landskap.", ""},
    {"zoom ut", "Zoom ut", "Zoom ut.", "ZoomOut.png"},
    {"zoom inn", "Zoom inn", "Zoom inn.", "ZoomIn.png"},
    {"lukk", "Lukk", "Lukk forhåndsvisning.", "Cancel.png"},
};

// A small black triangle pointing into the page from its edge.
QPixmap Handtakbilde(bool bNed)
{
    QPixmap bilde(Handtak, Handtak);
    // A new QPixmap has undefined content. Clearing it to transparent lets the page show around
    // the triangle.
    bilde.fill(Qt::transparent);
    QPainter dc(&bilde);
    dc.setRenderHint(QPainter::Antialiasing);
    QPainterPath pil;
    if (bNed) {
        pil.moveTo(0, 0);
        pil.lineTo(Handtak, 0);
        pil.lineTo(Handtak / 2.0, Handtak);
    } else {
        pil.moveTo(0, 0);
        pil.lineTo(Handtak, Handtak / 2.0);
        pil.lineTo(0, Handtak);
    }
    pil.closeSubpath();
    dc.fillPath(pil, Qt::black);
    return bilde;
}

} // namespace

OversiktKontaktark::OversiktKontaktark(iHovedvindu& hoved, iKontaktarkEier& eier, QWidget* forelder)
    : QWidget(forelder), hoved_(hoved), eier_(eier)
{
    setObjectName(QStringLiteral("picPrintBoks"));
    // Without the fill the grid underneath would show through around the page.
    setAutoFillBackground(true);
    QPalette bakgrunn = palette();
    bakgrunn.setColor(QPalette::Window,
                      zqKontrollerFelles::OleToQColor(FargeTemaPalettet().TemaInfoBoxColorB));
    setPalette(bakgrunn);
    // An explicit hide keeps Qt from showing this child together with its parent; it appears first
    // when VisForhandsvisning calls show.
    hide();
    LagVerktoylinje();
    LagSide();
}

void OversiktKontaktark::LagVerktoylinje()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    shbPrint_ = new zqShadeBox(this);
    shbPrint_->setObjectName(QStringLiteral("shbPrint"));
    TemaHodepanel(shbPrint_, HodeKant);
    int x = 2;
    QList<int> linjer;
    for (int i = 0; i < int(zqbPrintT_.size()); ++i) {
        const auto& b = Printknapper[i];
        auto* knapp = new zqTButton(shbPrint_);
        knapp->setObjectName(QStringLiteral("zqbPrintT(%1)").arg(i));
        knapp->setTag(QString::fromUtf8(b.tag));
        knapp->setCaption(QString::fromUtf8(b.tekst));
        knapp->setIconAlign(1);
        knapp->setzqToolTip(QString::fromUtf8(b.tips));
        if (*b.ikon != '\0')
            knapp->IconFromPNG(Tilstand().ResMappe + QString::fromUtf8(b.ikon), 18);
        knapp->setRepeat(i == PrintZoomUt || i == PrintZoomInn);
        knapp->setStyle(p.TemaToolbarButtonStyle);
        knapp->setForeColor(p.TemaTextColor);
        // At least 44 pixels wide, and wider when the caption with 14 pixels of padding needs it.
        const int bredde = std::max(44, knapp->fontMetrics().horizontalAdvance(knapp->Caption()) + 14);
        knapp->setGeometry(x, 2, bredde, 44);
        const bool skille = i == PrintRetning || i == PrintZoomInn;
        // A group ends with a gap of 8 pixels and a line at its middle. A button at x 53, 60 wide,
        // has its right edge at 112, so the line falls at 116 and the next button starts at 121.
        // The line position is scaled by TwipsPerPixelX before it goes to Lines.
        x += bredde + (skille ? 8 : 1);
        if (skille)
            linjer << (knapp->geometry().right() + 4) * Tilstand().TwipsPerPixelX;
        zqbPrintT_[size_t(i)] = knapp;
        connect(knapp, &zqTButton::Click, this, [this, i] {
            // The bar is disabled while the command runs, since printing opens a dialog and a
            // second click must not start another command inside the first.
            shbPrint_->setEnabled(false);
            zqbPrintT_Click(i);
            shbPrint_->setEnabled(true);
        });
    }
    shbPrint_->Lines(linjer, p.TemaLinesColor, 255);
}

void OversiktKontaktark::LagSide()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    shpPrintRamme_ = new QFrame(this);
    shpPrintRamme_->setObjectName(QStringLiteral("shpPrintRamme"));
    shpPrintRamme_->setStyleSheet(QStringLiteral("border: 1px solid %1; background: transparent;")
                                      .arg(zqKontrollerFelles::OleToQColor(p.TemaHeaderBorderColor).name()));
    picPrint_ = new QLabel(this);
    picPrint_->setObjectName(QStringLiteral("picPrint"));
    picPrint_->setAutoFillBackground(true);
    picPrint_->setPalette(QPalette(Qt::white));
    // The guide line and the handles are children of the page, so their positions are page pixels
    // and convert to points by faktor_ alone, wherever the page lies in the window.
    linMarg_ = new QFrame(picPrint_);
    linMarg_->setObjectName(QStringLiteral("linMarg"));
    linMarg_->setStyleSheet(QStringLiteral("border: 1px dotted black; background: transparent;"));
    linMarg_->hide();
    for (size_t i = 0; i < imgMarg_.size(); ++i) {
        imgMarg_[i] = new QLabel(picPrint_);
        imgMarg_[i]->setObjectName(QStringLiteral("imgMarg(%1)").arg(i));
        // Handle 0 sits on the top edge, points down and sets the left margin; handle 1 sits on
        // the left edge, points right and sets the top margin.
        imgMarg_[i]->setPixmap(Handtakbilde(i == 0));
        imgMarg_[i]->resize(Handtak, Handtak);
        imgMarg_[i]->setCursor(i == 0 ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        imgMarg_[i]->installEventFilter(this);
    }
}

bool OversiktKontaktark::Kontaktarkkommando(const QString& sKommando)
{
    if (sKommando == QStringLiteral("forhandsvis")) {
        // Noted when the preview is opened by command, -1 for marked and 0 for all. The print
        // button reads this value, while redraws look at the marks afresh.
        forhandsvisMerkede_ = eier_.Merkede().isEmpty() ? 0 : -1;
        TegnForhandsvisningIgjen();
        return true;
    }
    if (sKommando != QStringLiteral("skriv ut"))
        return false;
    if (eier_.Merkede().isEmpty()) {
        MinibilderUtskriftAlle();
        return true;
    }
    // No is the default button, so Enter prints all. Cancel prints nothing, yet the command still
    // counts as handled and returns true.
    const int svar = platform::MsgBox(QStringLiteral("Det er ") + QString::number(eier_.Merkede().size()) +
                                          QStringLiteral(" merkede bilder, vil du skrive ut bare de som er "
                                                         "merket?\nTrykk Nei for å skrive ut alle."),
                                      platform::vbYesNoCancel + platform::vbDefaultButton2,
                                      QStringLiteral("Forhåndsvisning"), window());
    if (svar == platform::vbYes)
        MinibilderUtskriftMerkede();
    else if (svar == platform::vbNo)
        MinibilderUtskriftAlle();
    return true;
}

kontaktark::Ark OversiktKontaktark::Kontaktark(bool bMerkede, const QString& sOverskrift) const
{
    // Cells and margins are read at the moment of the call, so a sheet shows the marks and margins
    // as they stand then. The zoom has no part in it.
    kontaktark::Ark ark;
    ark.S = eier_.MiniBredde();
    ark.venstre = margVenstre_;
    ark.topp = margTopp_;
    ark.overskrift = sOverskrift;
    ark.celler = eier_.Kontaktarkceller(bMerkede);
    return ark;
}

void OversiktKontaktark::MinibilderVisAlle()
{
    VisForhandsvisning(false, QStringLiteral("General_MinibilderVisAlle"));
}

void OversiktKontaktark::MinibilderVisMerkede()
{
    VisForhandsvisning(true, QStringLiteral("General_MinibilderVisMerkede"));
}

void OversiktKontaktark::MinibilderUtskriftAlle()
{
    SkrivKontaktark(false, QStringLiteral("General_MinibilderUtskriftAlle"));
}

void OversiktKontaktark::MinibilderUtskriftMerkede()
{
    SkrivKontaktark(true, QStringLiteral("General_MinibilderUtskriftMerkede"));
}

// sProsedyre is the procedure name that goes into the log with an unexpected error.
void OversiktKontaktark::VisForhandsvisning(bool bMerkede, const QString& sProsedyre)
{
    try {
        // The zoom buttons and setFaktor change faktor_ unchecked; this is where it is brought
        // into range, before any size is worked out from it. A step out from 2.4 gives 2.6 and
        // comes back to 2.4.
        faktor_ = std::clamp(faktor_, MinsteFaktor, StorsteFaktor);
        platform::VbPrinter& skriver = platform::Printer();
        // With the scale in points, the page size has the same unit as the margins.
        skriver.setScaleMode(platform::vbPoints);
        const QSizeF side(skriver.ScaleWidth(), skriver.ScaleHeight());
        // A printer that gives no page has failed as surely as one that refuses a document.
        if (side.isEmpty())
            throw platform::VbError(Skriverfeil);
        // The preview of all has always shown two blanks after "listen".
        const QString overskrift =
            (bMerkede ? QStringLiteral("Bilder i listen ") : QStringLiteral("Bilder i listen  ")) +
            hoved_.AktivFaneTekst();
        QImage bilde(kontaktark::Forhandsvisningsside(side, faktor_), QImage::Format_RGB32);
        bilde.fill(Qt::white);
        QPainter dc(&bilde);
        const int sider = kontaktark::TegnForhandsvisning(dc, Kontaktark(bMerkede, overskrift), side, faktor_,
                                                          zqKontrollerFelles::OleToQColor(Arbeidsflate));
        // The painter must let go of the image before the image is converted to a pixmap.
        dc.end();
        picPrint_->setPixmap(QPixmap::fromImage(bilde));
        picPrint_->resize(bilde.size());
        // The widget has to be shown before it is placed, because PlasserForhandsvisning returns
        // at once while it is invisible.
        show();
        raise();
        PlasserForhandsvisning();
        PlasserMarger();
        eier_.Statustekst(QStringLiteral("Totalt ") + QString::number(sider) + QStringLiteral(" side(r)"));
    } catch (const platform::VbError& feil) {
        if (feil.number() == Skriverfeil) {
            // The preview is taken down before the message box, so no outdated page stays behind
            // it. Other errors are logged and leave the preview as it is.
            SkjulForhandsvisning();
            VisSkriverfeil(window());
        } else {
            FeilRegistrer(Oversiktmodul, sProsedyre, feil);
        }
    }
}

void OversiktKontaktark::SkrivKontaktark(bool bMerkede, const QString& sProsedyre)
{
    zqProgress& pgr1 = eier_.Fremdrift();
    if (!ShowPrinter(window(), PD_NOSELECTION | PD_HIDEPRINTTOFILE)) {
        pgr1.hide();
        return;
    }
    // Fetched after the dialog has been accepted, so that the sheet goes to the printer as the
    // user has just set it up.
    platform::VbPrinter& skriver = platform::Printer();
    const kontaktark::Ark ark =
        Kontaktark(bMerkede, QStringLiteral("Bilder i listen ") + hoved_.AktivFaneTekst());
    // The maximum is kept at 1 or more, so the bar has a valid range even when the page has no
    // cells.
    pgr1.setMaxValue(std::max(1, eier_.AntallCeller()));
    pgr1.show();
    {
        // The inner block ends the wait cursor's lifetime before the progress bar is hidden, also
        // when printing fails.
        const platform::Timeglass timeglass;
        try {
            kontaktark::SkrivUt(skriver, ark, [&pgr1](int k) { pgr1.setValue(k + 1); });
        } catch (const platform::VbError& feil) {
            // The pages done so far still go to the printer.
            try {
                skriver.EndDoc();
            } catch (const platform::VbError&) {
                // The device has failed already; its box follows.
            }
            if (feil.number() == Skriverfeil)
                VisSkriverfeil(window());
            else
                FeilRegistrer(Oversiktmodul, sProsedyre, feil);
        }
    }
    pgr1.hide();
}

void OversiktKontaktark::TegnForhandsvisningIgjen()
{
    if (eier_.Merkede().isEmpty())
        MinibilderVisAlle();
    else
        MinibilderVisMerkede();
}

void OversiktKontaktark::PlasserForhandsvisning()
{
    if (!isVisible())
        return;
    setGeometry(eier_.Arbeidsflate());
    shbPrint_->setGeometry(0, 0, width(), Verktoyhoyde);
    // The page is centred below the tool bar; a page larger than the room starts at its top
    // left corner, so that the heading and the first row are what the user sees of it.
    const QSize side = picPrint_->size();
    // Half the bar's height moves the centre down to the middle of the room below it. With a
    // height of 700 and a page of 601, the top is 49 + 24 = 73. The lower bounds leave one pixel
    // for the frame at the left edge and under the bar.
    const QPoint plass(std::max(1, (width() - side.width()) / 2),
                       std::max(Verktoyhoyde + 1, (height() - side.height()) / 2 + Verktoyhoyde / 2));
    picPrint_->move(plass);
    // The frame lies one pixel outside the page on each side, so it covers nothing of it.
    shpPrintRamme_->setGeometry(QRect(plass, side).adjusted(-1, -1, 1, 1));
    shbPrint_->raise();
}

// The handles stand at the margins on the page's top and left edges.
void OversiktKontaktark::PlasserMarger()
{
    // The handle's middle marks the margin: 25 points at 1.4 is 17.86, rounded to pixel 18, so the
    // 9 pixel handle starts at 14. Marghendelse adds the same half back when it reads the
    // position.
    imgMarg_[0]->move(int(std::lround(margVenstre_ / faktor_)) - Handtak / 2, 0);
    imgMarg_[1]->move(0, int(std::lround(margTopp_ / faktor_)) - Handtak / 2);
    for (QLabel* handtak : imgMarg_)
        handtak->raise();
}

void OversiktKontaktark::SkjulForhandsvisning()
{
    hide();
    // Drops the page's pixmap; the next preview draws a new one.
    picPrint_->clear();
}

bool OversiktKontaktark::LukkForhandsvisning()
{
    if (!isVisible())
        return false;
    // Goes through the close button's command so that the status text is emptied as well.
    zqbPrintT_Click(PrintLukk);
    return true;
}

void OversiktKontaktark::zqbPrintT_Click(int Index)
{
    switch (Index) {
    case PrintSkrivUt:
        if (forhandsvisMerkede_ == -1)
            MinibilderUtskriftMerkede();
        else
            MinibilderUtskriftAlle();
        // The preview closes after the print call returns, also when the user cancelled the print
        // dialog.
        SkjulForhandsvisning();
        break;
    case PrintRetning: {
        platform::VbPrinter& skriver = platform::Printer();
        // The orientation is set on the shared printer object, and the redraw then reads the
        // turned page size from it.
        skriver.setOrientation(skriver.Orientation() == platform::vbPRORLandscape
                                   ? platform::vbPRORPortrait
                                   : platform::vbPRORLandscape);
        TegnForhandsvisningIgjen();
        break;
    }
    case PrintZoomUt:
        // More points to a pixel make a smaller page, so zooming out adds and zooming in
        // subtracts.
        faktor_ += Zoomsteg;
        TegnForhandsvisningIgjen();
        break;
    case PrintZoomInn:
        faktor_ -= Zoomsteg;
        TegnForhandsvisningIgjen();
        break;
    case PrintLukk:
        eier_.Statustekst({});
        SkjulForhandsvisning();
        break;
    default:
        break;
    }
}

bool OversiktKontaktark::ForhandsvisningHjul(int iRetning)
{
    if (!isVisible())
        return false;
    // A direction of zero or above zooms out, a negative one zooms in.
    zqbPrintT_Click(iRetning >= 0 ? PrintZoomUt : PrintZoomInn);
    return true;
}

bool OversiktKontaktark::eventFilter(QObject* objekt, QEvent* hendelse)
{
    return Marghendelse(objekt, hendelse) || QWidget::eventFilter(objekt, hendelse);
}

bool OversiktKontaktark::Marghendelse(QObject* objekt, QEvent* hendelse)
{
    const auto handtak = std::find(imgMarg_.begin(), imgMarg_.end(), objekt);
    if (handtak == imgMarg_.end())
        return false;
    const bool venstre = handtak == imgMarg_.begin();
    QLabel* bilde = *handtak;
    const auto type = hendelse->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    // The cast holds because the three event types let through above are mouse events.
    auto* mus = static_cast<QMouseEvent*>(hendelse);
    const QPoint pos = mus->position().toPoint();
    const int midt = Handtak / 2;
    // The margin's place in page pixels, taken from the handle's current position rather than from
    // margVenstre_ or margTopp_, which stay unchanged until the button is released.
    const int sted = venstre ? bilde->x() + midt : bilde->y() + midt;
    if (type == QEvent::MouseButtonPress && mus->button() == Qt::LeftButton) {
        // Where inside the handle it was gripped. Subtracting this during the drag keeps that
        // point under the pointer instead of letting the handle jump.
        margStart_ = venstre ? pos.x() : pos.y();
        linMarg_->setGeometry(venstre ? QRect(sted, 8, 1, picPrint_->height() - 8)
                                      : QRect(8, sted, picPrint_->width() - 8, 1));
        linMarg_->show();
        return true;
    }
    if (type == QEvent::MouseMove && (mus->buttons() & Qt::LeftButton)) {
        if (venstre) {
            // The mouse position is relative to the handle, which moves along, so each step starts
            // from its present middle. With the middle at 18, a grip at 3 and the pointer at 13,
            // the new middle is 28. The left margin stops at half the page.
            const int ny = std::clamp(sted + pos.x() - margStart_, 0, picPrint_->width() / 2);
            bilde->move(ny - midt, 0);
            linMarg_->move(ny, 8);
        } else {
            // Rounded up so the pixel never means less than the least margin: 15 / 1.4 is 10.7,
            // giving 11 pixels or 15.4 points. The upper limit is raised to minst when needed,
            // since std::clamp requires the low bound not to exceed the high one.
            const int minst = int(std::ceil(MinsteToppmarg / faktor_));
            const int ny =
                std::clamp(sted + pos.y() - margStart_, minst, std::max(minst, picPrint_->height() / 2));
            bilde->move(0, ny - midt);
            linMarg_->move(8, ny);
        }
        return true;
    }
    if (type == QEvent::MouseButtonRelease && mus->button() == Qt::LeftButton) {
        linMarg_->hide();
        // Pixels become points here, so 18 pixels at 1.4 give 25.2. The top is checked again
        // because PlasserMarger rounds to nearest: 15 points at 2.4 stand at pixel 6, which would
        // read back as 14.4.
        if (venstre)
            margVenstre_ = sted * faktor_;
        else
            margTopp_ = std::max(MinsteToppmarg, sted * faktor_);
        // The redraw lays the sheet out with the new margin and puts both handles back in place
        // through PlasserMarger.
        TegnForhandsvisningIgjen();
        return true;
    }
    return false;
}

} // namespace brisna
