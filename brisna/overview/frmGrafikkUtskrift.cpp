/*
 * Builds the modal dialog for picture print options and moves its choices between the controls and
 * the shared state in Tilstand(). The constructor creates the controls, puts the key filter on
 * them and then loads the stored choices; the order matters, because loading and theming follow
 * the control pointers unchecked. In the open window a click on fit, frame or centre redraws a
 * small sample picture on a drawn sheet, placed by the combined value of the three boxes. The
 * choices stay in the controls until Ok copies them back.
 */
#include "brisna/overview/frmGrafikkUtskrift.h"

#include "brisna/core/ModalApner.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"

#include "controls/GdiPaint.h"
#include "controls/zqCheckBox.h"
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

// Window size in twips. The bottom buttons start at 4230 and are 390 high, so they end at 4620 and
// leave 180 twips free beneath them.
constexpr int kBredde = 4575;
constexpr int kHoyde = 4800;

// The button belongs to forelder through Qt's parent link, so callers must not delete it. The file
// name is joined to ResMappe with no separator added between them.
zqTButton* LagBilde(QWidget* forelder, const QString& navn, const QString& png, int storrelse,
                    const QRect& sted)
{
    auto* bilde = new zqTButton(forelder);
    bilde->setObjectName(navn);
    bilde->IconFromPNG(Tilstand().ResMappe + png, storrelse);
    bilde->setTransparentBG(true);
    bilde->setGeometry(sted);
    return bilde;
}

// Leaves the mode unset: the caller has to choose ModeOption or ModeCheck, and Tema sets it again
// after the style.
zqCheckBox* LagValg(QWidget* forelder, const QString& navn, const QString& tekst, const QRect& sted)
{
    auto* valg = new zqCheckBox(forelder);
    valg->setObjectName(navn);
    valg->setCaption(tekst);
    valg->setTransparentBG(true);
    valg->setGeometry(sted);
    return valg;
}

// The bottom buttons share one row and one size, so only the left edge varies. An empty png, as
// for Hjelp, gives a button without an icon. Ok at 1875 ends at 3135, 60 twips before Avbryt at
// 3195, which ends at 4455, in line with the panels' right edge.
zqCommand* LagKnapp(QWidget* forelder, const QString& navn, const QString& tekst, const QString& png,
                    int venstre)
{
    auto* knapp = new zqCommand(forelder);
    knapp->setObjectName(navn);
    knapp->setCaption(tekst);
    if (!png.isEmpty())
        knapp->IconFromPNG(Tilstand().ResMappe + png, 16);
    knapp->setGeometry(platform::TwipsRect(venstre, 4230, 1260, 390));
    return knapp;
}

// Where the sample picture lies on the sheet, in twips of the picture panel, by the sample
// state: fitting makes it larger, centring moves it towards the middle of the sheet.
struct Eksempelplass {
    int venstre, topp, bredde, hoyde;
};
// Only bits 1 and 4 count here; the frame bit, 2, does not move the picture. With s = 5 fit and
// centre are both set, which gives 495 by 345 at 645, 435, and s = 7 gives the same. Centring
// moves the fitted picture down only, while the small one also moves right, from 645 to 720.
Eksempelplass EksempelFor(int s)
{
    const bool tilpass = (s & 1) != 0;
    const bool midtstill = (s & 4) != 0;
    if (!midtstill)
        return tilpass ? Eksempelplass{645, 315, 495, 345} : Eksempelplass{645, 315, 330, 225};
    return tilpass ? Eksempelplass{645, 435, 495, 345} : Eksempelplass{720, 495, 330, 225};
}

} // namespace

Vindusapner GrafikkUtskriftApner()
{
    // The factory returns the dialog as an unnamed temporary, which C++17 builds in place. A named
    // local would not compile, as a QDialog can be neither copied nor moved.
    return ModalApner<frmGrafikkUtskrift>(
        [](iHovedvindu& hoved) { return frmGrafikkUtskrift(hoved, hoved.Eier()); });
}

frmGrafikkUtskrift::frmGrafikkUtskrift(iHovedvindu& hoved, QWidget* eier) : QDialog(eier), hoved_(hoved)
{
    setObjectName(QStringLiteral("frmGrafikkUtskrift"));
    setWindowTitle(QStringLiteral("Grafikkutskrift"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::TwipsRect(0, 0, kBredde, kHoyde).size());
    LagKontroller();
    installEventFilter(this);
    // findChildren reaches every level but sees only widgets that exist now, so this must follow
    // LagKontroller. A control added later would not pass its keys through eventFilter.
    for (QWidget* kontroll : findChildren<QWidget*>())
        kontroll->installEventFilter(this);
    Form_Load();
}

// Qt stacks later siblings above earlier ones, so the shaded background is made first; made last,
// it could cover the others.
void frmGrafikkUtskrift::LagKontroller()
{
    shfForm_ = new zqShadeForm(this);
    shfForm_->setObjectName(QStringLiteral("shfForm"));
    fraTopp_ = new QWidget(this);
    fraTopp_->setObjectName(QStringLiteral("fraTopp"));
    fraTopp_->setGeometry(platform::TwipsRect(0, 0, kBredde, 870));
    SettBakgrunn(fraTopp_, Qt::white);
    zqtLogo_ = LagBilde(fraTopp_, QStringLiteral("zqtLogo"), QStringLiteral("FramePrint.png"), 32,
                        platform::TwipsRect(150, 165, 540, 540));
    lblTopp1_ = new QLabel(QStringLiteral("Justeringer for utskrift av bilder."), fraTopp_);
    lblTopp1_->setObjectName(QStringLiteral("lblTopp1"));
    lblTopp1_->setGeometry(platform::TwipsRect(750, 150, 3700, 255));
    lblTopp1_->setAlignment(Qt::AlignCenter);
    QFont fet = lblTopp1_->font();
    fet.setBold(true);
    lblTopp1_->setFont(fet);
    lblTopp2_ = new QLabel(QStringLiteral("Her kan man sette diverse innstillinger for utskrift av bilder."),
                           fraTopp_);
    lblTopp2_->setObjectName(QStringLiteral("lblTopp2"));
    lblTopp2_->setGeometry(platform::TwipsRect(750, 420, 3700, 420));
    lblTopp2_->setAlignment(Qt::AlignCenter);
    lblTopp2_->setWordWrap(true);
    lblStrek_ = new QWidget(this);
    lblStrek_->setObjectName(QStringLiteral("lblStrek"));
    lblStrek_->setGeometry(platform::TwipsRect(0, 870, kBredde, 15));
    lblStrek_->setAutoFillBackground(true);

    // Index 0 is the orientation panel and index 1 the picture panel. LagRetning and LagBilder
    // pick their parent by these numbers, so they run after the loop.
    const QString overskrift[2] = {QStringLiteral(" Papirretning"), QStringLiteral(" Bilder")};
    const QRect boks[2] = {platform::TwipsRect(120, 1020, 4335, 1530),
                           platform::TwipsRect(120, 2640, 4335, 1440)};
    for (int i = 0; i < 2; ++i) {
        auto* panel = new zqShadeBox(this);
        panel->setObjectName(QStringLiteral("shbBoks(%1)").arg(i));
        panel->setGeometry(boks[i]);
        shbBoks_[size_t(i)] = panel;
        auto* hode = new QLabel(overskrift[i], panel);
        hode->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        // The heading ends where the pictures of the panel begin, 240 twips down.
        hode->setGeometry(platform::TwipsRect(15, 15, 4305, 225));
        hode->setAutoFillBackground(true);
        Label1_[size_t(i)] = hode;
    }
    LagRetning();
    LagBilder();

    cmdHjelp_ = LagKnapp(this, QStringLiteral("cmdHjelp"), QStringLiteral("Hjelp"), {}, 120);
    cmdOk_ = LagKnapp(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"), QStringLiteral("Ok.png"), 1875);
    cmdOk_->setDefault(true);
    cmdAvbryt_ = LagKnapp(this, QStringLiteral("cmdAvbryt"), QStringLiteral("&Avbryt"),
                          QStringLiteral("Cancel.png"), 3195);
    connect(cmdHjelp_, &zqCommand::Click, this, &frmGrafikkUtskrift::cmdHjelp_Click);
    connect(cmdOk_, &zqCommand::Click, this, &frmGrafikkUtskrift::cmdOk_Click);
    connect(cmdAvbryt_, &zqCommand::Click, this, &frmGrafikkUtskrift::cmdAvbryt_Click);
}

// The three orientations, each with its picture above its option box.
void frmGrafikkUtskrift::LagRetning()
{
    zqShadeBox* panel = shbBoks_[0];
    // Listed in the order of the option boxes, auto, standing, lying, which is why the letters do
    // not run A, B, C.
    const QString ikoner[3] = {QStringLiteral("BilderetningC.png"), QStringLiteral("BilderetningA.png"),
                               QStringLiteral("BilderetningB.png")};
    // The pictures stand at 360, 1770 and 3180 and the boxes at 300, 1710 and 3120: the same step
    // of 1410, so a change to one row needs the same change in the other.
    for (int i = 0; i < 3; ++i)
        zqtBilde_[size_t(i)] = LagBilde(panel, QStringLiteral("zqtBilde(%1)").arg(i), ikoner[i], 48,
                                        platform::TwipsRect(360 + i * 1410, 360, 720, 720));
    optAuto_ = LagValg(panel, QStringLiteral("optAuto"), QStringLiteral("A&uto"),
                       platform::TwipsRect(300, 1110, 1200, 300));
    optStaende_ = LagValg(panel, QStringLiteral("optStaende"), QStringLiteral("&Stående"),
                          platform::TwipsRect(1710, 1110, 1200, 300));
    optLiggende_ = LagValg(panel, QStringLiteral("optLiggende"), QStringLiteral("&Liggende"),
                           platform::TwipsRect(3120, 1110, 1200, 300));
    // The shared group name ties the three into one choice. cmdOk_Click counts on that when it
    // takes Liggende as what is left.
    for (zqCheckBox* valg : {optAuto_, optStaende_, optLiggende_}) {
        valg->setMode(zqCheckBox::ModeOption);
        valg->setGruppeID(QStringLiteral("Retning"));
    }
}

// The sheet with the sample picture on it, and the three boxes that move the sample.
void frmGrafikkUtskrift::LagBilder()
{
    zqShadeBox* panel = shbBoks_[1];
    zqtVis_ = LagBilde(panel, QStringLiteral("zqtVis"), QStringLiteral("Ark.png"), 48,
                       platform::TwipsRect(570, 240, 720, 720));
    // A sibling of the sheet picture, made after it so that it lies on top. Its place is therefore
    // counted from the panel's corner, not the sheet's, and TegnEksempel sets it.
    pic1_ = new QFrame(panel);
    pic1_->setObjectName(QStringLiteral("pic1"));
    SettBakgrunn(pic1_, QColor(192, 192, 192));
    chkTilpassTilArket_ =
        LagValg(panel, QStringLiteral("chkTilpassTilArket"), QStringLiteral("&Tilpass bilder til arket."),
                platform::TwipsRect(1560, 360, 2700, 300));
    chkMidtplasser_ = LagValg(panel, QStringLiteral("chkMidtplasser"), QStringLiteral("&Midtplasser bildet."),
                              platform::TwipsRect(1560, 720, 2700, 300));
    chkRamme_ = LagValg(panel, QStringLiteral("chkRamme"), QStringLiteral("&Ramme på bildet."),
                        platform::TwipsRect(1560, 1080, 2700, 300));
    for (zqCheckBox* valg : {chkTilpassTilArket_, chkMidtplasser_, chkRamme_}) {
        valg->setMode(zqCheckBox::ModeCheck);
        // Until the window is visible a click draws nothing, so setting the boxes one by one in
        // Form_Load cannot draw a half-loaded state.
        connect(valg, &zqCheckBox::Click, this, [this] {
            if (isVisible())
                TegnEksempel();
        });
    }
}

// The sample is drawn last, since it is worked out from the boxes and not from Tilstand().
void frmGrafikkUtskrift::Form_Load()
{
    const BrisnaTilstand& t = Tilstand();
    Tema();
    // The array order is the stored code: 0 auto, 1 standing, 2 lying, as cmdOk_Click writes it.
    // Another value, such as -1 or 3, falls back to auto, which also keeps the index inside the
    // array.
    zqCheckBox* retning[3] = {optAuto_, optStaende_, optLiggende_};
    retning[t.UtskriftRetning >= 0 && t.UtskriftRetning <= 2 ? t.UtskriftRetning : 0]->setValue(true);
    chkTilpassTilArket_->setValue(t.UtskriftTilpass);
    chkRamme_->setValue(t.UtskriftRamme);
    chkMidtplasser_->setValue(t.UtskriftMidtstill);
    TegnEksempel();
}

// Copies the palette's values into the controls once, during loading, so a theme changed while the
// window is open does not reach it.
void frmGrafikkUtskrift::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    shfForm_->setColorA(p.TemaFormColorA);
    shfForm_->setColorB(p.TemaFormColorB);
    shfForm_->Refresh();
    for (zqCommand* knapp : {cmdOk_, cmdAvbryt_, cmdHjelp_})
        knapp->setStyle(p.TemaCommandStyle);
    // The palette holds OLE colour numbers. Plain Qt widgets need them converted, while the zq
    // controls take them as they are.
    SettBakgrunn(lblStrek_, zqKontrollerFelles::OleToQColor(p.TemaLabelBackColor));
    for (zqShadeBox* panel : shbBoks_) {
        panel->setShadow(p.TemaBoxShadow);
        panel->setColorA(p.TemaInfoBoxColorA);
        panel->setColorB(p.TemaInfoBoxColorB);
        panel->setBorderColor(p.TemaBorderColor);
        panel->setBorder(true);
        panel->setEnabled(true);
        panel->Refresh();
    }
    for (QLabel* hode : Label1_) {
        QPalette palett = hode->palette();
        palett.setColor(QPalette::Window, zqKontrollerFelles::OleToQColor(p.TemaToolButtonBackColor));
        palett.setColor(QPalette::WindowText, zqKontrollerFelles::OleToQColor(p.TemaTextColor));
        hode->setPalette(palett);
    }
    // A style sets the box's behaviour too; the options stay options whatever the theme's look.
    for (zqCheckBox* valg : {optAuto_, optStaende_, optLiggende_}) {
        valg->setStyle(p.TemaOptionStyle);
        valg->setMode(zqCheckBox::ModeOption);
    }
    for (zqCheckBox* valg : {chkTilpassTilArket_, chkMidtplasser_, chkRamme_}) {
        valg->setStyle(p.TemaCheckBoxStyle);
        valg->setMode(zqCheckBox::ModeCheck);
    }
    for (zqCheckBox* valg :
         {optAuto_, optStaende_, optLiggende_, chkTilpassTilArket_, chkMidtplasser_, chkRamme_})
        valg->Refresh();
}

// Each box has a bit of its own, so the sum can be tested with &. Fit and centre ticked without
// the frame give 1 + 0 + 4 = 5.
int frmGrafikkUtskrift::Eksempel() const
{
    return (chkTilpassTilArket_->Value() ? 1 : 0) + (chkRamme_->Value() ? 2 : 0) +
           (chkMidtplasser_->Value() ? 4 : 0);
}

// Reads the boxes, so the sample shows choices that are not confirmed yet. With frame and centre
// ticked s is 6: bit 4 without bit 1 gives 330 by 225 at 720, 495, and bit 2 turns on the box
// frame.
void frmGrafikkUtskrift::TegnEksempel()
{
    const int s = Eksempel();
    pic1_->hide();
    const Eksempelplass plass = EksempelFor(s);
    pic1_->setGeometry(platform::TwipsRect(plass.venstre, plass.topp, plass.bredde, plass.hoyde));
    pic1_->setFrameStyle((s & 2) != 0 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    pic1_->setLineWidth(1);
    // Called from Form_Load, before the window is shown, this only marks the picture to appear
    // together with the window.
    pic1_->show();
}

// The values are stored before accept(), so code that waited for the modal window finds them when
// it goes on.
void frmGrafikkUtskrift::cmdOk_Click()
{
    BrisnaTilstand& t = Tilstand();
    t.UtskriftRetning = optAuto_->Value() ? 0 : (optStaende_->Value() ? 1 : 2);
    t.UtskriftTilpass = chkTilpassTilArket_->Value();
    t.UtskriftMidtstill = chkMidtplasser_->Value();
    t.UtskriftRamme = chkRamme_->Value();
    accept();
}

// The flag sets this button apart from the other ways out: Esc and the title bar's close button go
// to QDialog's own reject and leave it as it was.
void frmGrafikkUtskrift::cmdAvbryt_Click()
{
    Tilstand().UtskriftAvbryt = true;
    reject();
}

void frmGrafikkUtskrift::cmdHjelp_Click()
{
    VisHjelp(hoved_, this, Tilstand().HlpMappe + QStringLiteral("Grafikkutskrift.rtf"), true, {}, false);
}

// The window sees the keys before its controls do, so F1 works whichever has the focus.
bool frmGrafikkUtskrift::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        cmdHjelp_Click();
        // Ends the event here. Passed on, an F1 that the control ignored would climb to its
        // parent, which has the same filter, and open the help again.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace brisna
