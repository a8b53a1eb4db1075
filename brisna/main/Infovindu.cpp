/*
 * Builds a fixed-size dialog that windows of this kind share: a white header with logo, title and
 * explanation, a rule beneath it, and a row of four buttons along the bottom. The constructor lays
 * out the background, header and buttons from sizes in twips, which are converted to pixels.
 * LagBoks then adds content boxes, and TemaFelles colours the whole, so it belongs after the boxes
 * are made. F1 and the help button both end in cmdHjelp_Click, which opens the page given to the
 * constructor.
 */
#include "brisna/main/Infovindu.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"

#include "controls/GdiPaint.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"
#include "platform/text/Format.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>

namespace brisna {

namespace {

// In twips, 15 to a pixel at 96 dpi: the header is 59 pixels high and a button 81 by 25.
constexpr int ToppHoyde = 885;
constexpr int KnappBredde = 1215;
constexpr int KnappHoyde = 375;

QLabel* LagEtikett(QWidget* forelder, const QString& navn, const QString& tekst, const QRect& sted)
{
    auto* etikett = new QLabel(tekst, forelder);
    etikett->setObjectName(navn);
    etikett->setGeometry(sted);
    etikett->setAlignment(Qt::AlignCenter);
    etikett->setWordWrap(true);
    return etikett;
}

QFont Tahoma()
{
    QFont skrift(QStringLiteral("Tahoma"));
    skrift.setPointSizeF(8.25);
    return skrift;
}

zqCommand* LagKnapp(QWidget* forelder, const QString& navn, const QString& tekst, int venstre, int topp)
{
    auto* knapp = new zqCommand(forelder);
    knapp->setObjectName(navn);
    knapp->setCaption(tekst);
    knapp->setGeometry(platform::TwipsRect(venstre, topp, KnappBredde, KnappHoyde));
    knapp->setFont(Tahoma());
    return knapp;
}

} // namespace

Infovindu::Infovindu(iHovedvindu& hoved, const QString& navn, int bredde, int hoyde, const QString& logo,
                     const QString& tittel, const QString& tekst, const QString& hjelpeside)
    : QDialog(hoved.Eier()), hoved_(hoved), hjelpeside_(hjelpeside)
{
    setObjectName(navn);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(platform::TwipsToPixels(bredde), platform::TwipsToPixels(hoyde));
    // Every text of these windows is drawn in the header's and the buttons' font.
    setFont(Tahoma());
    // Made before the other children, because later siblings are stacked above earlier ones and
    // this one covers the whole window.
    zqShadeForm1_ = new zqShadeForm(this);
    zqShadeForm1_->setObjectName(QStringLiteral("zqShadeForm1"));
    zqShadeForm1_->setFadeType(1);
    zqShadeForm1_->setGeometry(rect());
    LagTopp(logo, tittel, tekst, bredde);
    LagKnapper(bredde, hoyde);
}

void Infovindu::LagTopp(const QString& logo, const QString& tittel, const QString& tekst, int bredde)
{
    auto* fraTopp = new QFrame(this);
    fraTopp->setObjectName(QStringLiteral("fraTopp"));
    fraTopp->setGeometry(platform::TwipsRect(0, 0, bredde, ToppHoyde));
    // The frame fills itself with its palette's Window colour only when this is set, so the white
    // below depends on it.
    fraTopp->setAutoFillBackground(true);
    QPalette hvit = fraTopp->palette();
    hvit.setColor(QPalette::Window, Qt::white);
    fraTopp->setPalette(hvit);
    auto* zqtLogo = new zqTButton(fraTopp);
    zqtLogo->setObjectName(QStringLiteral("zqtLogo"));
    zqtLogo->setStyle(1);
    zqtLogo->setGeometry(platform::TwipsRect(90, 80, 720, 720));
    zqtLogo->IconFromPNG(Tilstand().ResMappe + logo, 48);
    // Both texts start at 900 and end 100 twips short of the right edge. The explanation runs from
    // 390 to 855, which leaves 30 twips above the rule at 885.
    QLabel* lblTopp1 = LagEtikett(fraTopp, QStringLiteral("lblTopp1"), tittel,
                                  platform::TwipsRect(900, 120, bredde - 1000, 255));
    QFont fet = lblTopp1->font();
    fet.setBold(true);
    lblTopp1->setFont(fet);
    // The explanation takes the header's height under the title, so that two lines stand
    // clear of the title and the rule.
    LagEtikett(fraTopp, QStringLiteral("lblTopp2"), tekst,
               platform::TwipsRect(900, 390, bredde - 1000, ToppHoyde - 420));
    lblStrek_ = new QLabel(this);
    lblStrek_->setObjectName(QStringLiteral("lblStrek"));
    lblStrek_->setGeometry(platform::TwipsRect(0, ToppHoyde, bredde, 30));
    lblStrek_->setAutoFillBackground(true);
}

void Infovindu::LagKnapper(int bredde, int hoyde)
{
    // The buttons stand 150 twips above the bottom edge, with 120 at the sides and between
    // neighbours. At a width of 9000, Ok starts at 6330 and Avbryt at 7665. Below a width of 5340,
    // Utskrift and Ok would overlap.
    const int topp = hoyde - KnappHoyde - 150;
    cmdHjelp_ = LagKnapp(this, QStringLiteral("cmdHjelp"), QStringLiteral("Hjelp"), 120, topp);
    cmdUtskrift_ = LagKnapp(this, QStringLiteral("cmdUtskrift"), QStringLiteral("&Utskrift..."), 1455, topp);
    cmdOk_ =
        LagKnapp(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"), bredde - 2 * KnappBredde - 240, topp);
    cmdAvbryt_ = LagKnapp(this, QStringLiteral("cmdAvbryt"), QStringLiteral("&Avbryt"),
                          bredde - KnappBredde - 120, topp);
    const QString& res = Tilstand().ResMappe;
    cmdOk_->IconFromPNG(res + QStringLiteral("Ok.png"));
    cmdAvbryt_->IconFromPNG(res + QStringLiteral("Cancel.png"));
    cmdUtskrift_->IconFromPNG(res + QStringLiteral("FilePrint.png"), 20);
    // Ok starts out disabled, so a window that needs it has to enable it.
    cmdOk_->setEnabled(false);
    cmdOk_->setDefault(true);
    cmdAvbryt_->setCancel(true);
    connect(cmdHjelp_, &zqCommand::Click, this, &Infovindu::cmdHjelp_Click);
    connect(cmdUtskrift_, &zqCommand::Click, this, [this] { cmdUtskrift_Click(); });
    connect(cmdOk_, &zqCommand::Click, this, [this] { cmdOk_Click(); });
    connect(cmdAvbryt_, &zqCommand::Click, this, &QDialog::reject);
}

zqShadeBox* Infovindu::LagBoks(const QString& navn, int venstre, int topp, int bredde, int hoyde)
{
    // The dialog owns the box, and TemaFelles finds it among the children without any
    // registration. A box made after that call stays unthemed until the next one.
    auto* boks = new zqShadeBox(this);
    boks->setObjectName(navn);
    boks->setGeometry(platform::TwipsRect(venstre, topp, bredde, hoyde));
    return boks;
}

void Infovindu::TemaFelles(const QList<QLabel*>& etiketter)
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    zqShadeForm1_->setColorA(p.TemaFormColorA);
    zqShadeForm1_->setColorB(p.TemaFormColorB);
    for (zqCommand* knapp : {cmdHjelp_, cmdUtskrift_, cmdOk_, cmdAvbryt_})
        knapp->setStyle(p.TemaCommandStyle);
    QPalette strek = lblStrek_->palette();
    strek.setColor(QPalette::Window, zqKontrollerFelles::OleToQColor(p.TemaLabelBackColor));
    lblStrek_->setPalette(strek);
    // Only the labels passed in get the theme's text colour, so the header's texts keep theirs on
    // the white ground unless the caller includes them.
    for (QLabel* etikett : etiketter) {
        QPalette tekst = etikett->palette();
        tekst.setColor(QPalette::WindowText, zqKontrollerFelles::OleToQColor(p.TemaTextColor));
        etikett->setPalette(tekst);
    }
    for (zqShadeBox* boks : findChildren<zqShadeBox*>()) {
        boks->setShadow(p.TemaBoxShadow);
        boks->Refresh();
    }
}

void Infovindu::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        cmdHjelp_Click();
        return;
    }
    // Other keys must go on to QDialog, which handles Escape and Enter.
    QDialog::keyPressEvent(event);
}

void Infovindu::cmdHjelp_Click()
{
    // The path is joined without a separator, so HlpMappe must end with one or the page name begin
    // with one.
    VisHjelp(hoved_, this, Tilstand().HlpMappe + hjelpeside_, true, {}, false);
}

} // namespace brisna
