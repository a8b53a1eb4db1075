// The converter's controls, their places and their theme.
#include "brisna/image/frmKonverter.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"

#include "controls/GdiPaint.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqKontrollerFelles.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqSlider.h"
#include "controls/zqTButton.h"
#include "controls/zqUpDown.h"

#include <QComboBox>
#include <QFrame>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

namespace brisna {

namespace {

// The window's size: 9150 × 8100 twips.
constexpr int Bredde = 610;
// Both sizes come from 15 twips to a pixel: 9150 / 15 = 610 and 8100 / 15 = 540. The top panel,
// the line under it and the status bar are measured from these constants, but the other rectangles
// are plain pixel numbers and must be moved by hand if the window's size changes.
constexpr int Hoyde = 540;

// The parent widget owns the label and deletes it, so callers may drop the returned pointer. The
// object name still matters then, since a label can be found again through it. An ampersand in the
// text becomes a shortcut only once the label has a buddy.
QLabel* Etikett(QWidget* eier, const QString& navn, const QString& tekst, const QRect& plass)
{
    auto* etikett = new QLabel(tekst, eier);
    etikett->setObjectName(navn);
    etikett->setGeometry(plass);
    return etikett;
}

// Makes a check box or an option button from the same control: an empty group leaves it a check
// box in its default style, while a name such as "skaler" gives it the option style and puts it in
// that group.
zqCheckBox* Valg(QWidget* eier, const QString& navn, const QString& tekst, const QString& gruppe,
                 const QRect& plass)
{
    auto* valg = new zqCheckBox(eier);
    valg->setObjectName(navn);
    valg->setCaption(tekst);
    valg->setGeometry(plass);
    if (!gruppe.isEmpty()) {
        valg->setStyle(zqCheckBox::StyleOptionClassic);
        valg->setGruppeID(gruppe);
    }
    return valg;
}

// The caption may be empty, as for the folder button. The look is not set here; Tema gives it, so
// a new button must also be added to the list there.
zqCommand* KonverterLagKnapp(QWidget* eier, const QString& navn, const QString& tekst, const QRect& plass)
{
    auto* knapp = new zqCommand(eier);
    knapp->setObjectName(navn);
    knapp->setCaption(tekst);
    knapp->setGeometry(plass);
    return knapp;
}

// The box is the fixed frame round a picture surface. Qt clips a child to its parent, so a surface
// larger than the box shows just the part that falls inside it.
QFrame* Boks(QWidget* eier, const QString& navn, const QRect& plass)
{
    auto* boks = new QFrame(eier);
    boks->setObjectName(navn);
    boks->setFrameShape(QFrame::Box);
    boks->setGeometry(plass);
    return boks;
}

// The surface gets no geometry here, so it must be sized and placed before a picture can be seen
// in it. The hand cursor tells the user that the picture can be clicked.
QWidget* Bildeflate(QWidget* eier, const QString& navn)
{
    auto* flate = new QWidget(eier);
    flate->setObjectName(navn);
    flate->setCursor(Qt::PointingHandCursor);
    return flate;
}

// Changes one role in a copy of the control's palette and sets the copy back, so its other colours
// stay as they were. WindowText is the role a QLabel draws its text with.
void SettTekstfarge(QWidget* kontroll, zqKontrollerFelles::OleColor farge)
{
    QPalette palett = kontroll->palette();
    palett.setColor(QPalette::WindowText, zqKontrollerFelles::OleToQColor(farge));
    kontroll->setPalette(palett);
}

} // namespace

// Builds the whole window once, part by part. Tema follows the control pointers without testing
// them, so it must not run before this is done. Qt's default tab order follows the order of
// creation, so moving these calls also changes how Tab travels through the window.
void frmKonverter::LagKontroller()
{
    setFixedSize(Bredde, Hoyde);
    shfForm_ = new zqShadeForm(this);
    shfForm_->setObjectName(QStringLiteral("shfForm"));
    LagToppfelt();
    LagVisning();
    LagResultat();
    LagSkalering();
    LagMangeFiler();
    LagKnapper();
    LagStatus();
    // A single-shot timer of 1 ms lets its handler run after the current event is done. Starting
    // it again before it fires restarts it, so several starts in a row give one timeout.
    tmrVis_ = new QTimer(this);
    tmrVis_->setObjectName(QStringLiteral("tmrVis"));
    tmrVis_->setSingleShot(true);
    tmrVis_->setInterval(1);
}

// The index is both the heading's place in shbSkalerTopp_ and part of its object name. Each of 0
// to 4 is used once; using one twice would overwrite the first pointer, and that heading would no
// longer be themed.
zqShadeBox* frmKonverter::LagOverskrift(int i, const QString& sTekst, const QRect& plass)
{
    auto* overskrift = new zqShadeBox(this);
    overskrift->setObjectName(QStringLiteral("shbSkalerTopp(%1)").arg(i));
    overskrift->setText(sTekst);
    // A heading reads from the left: a check box may stand at its right end.
    overskrift->setTextAlign(0);
    overskrift->setGeometry(plass);
    shbSkalerTopp_[size_t(i)] = overskrift;
    return overskrift;
}

// The upper part of the window: the panel takes y 0 to 50, the line lies at 50, and the file list
// runs from 58 to 228, six pixels above the next heading.
void frmKonverter::LagToppfelt()
{
    fraTopp_ = new QFrame(this);
    fraTopp_->setObjectName(QStringLiteral("fraTopp"));
    fraTopp_->setGeometry(0, 0, Bredde, 50);
    zqtLogo_ = new zqTButton(fraTopp_);
    zqtLogo_->setObjectName(QStringLiteral("zqtLogo"));
    zqtLogo_->setGeometry(8, 6, 38, 38);
    QLabel* tittel =
        Etikett(fraTopp_, QStringLiteral("lblTopp1"),
                QStringLiteral("Konvertering av bilder til formatene BMP, JPEG, PNG eller TIFF."),
                QRect(54, 4, 550, 16));
    // font() gives a copy of the label's font, so the bold version has to be set back to take
    // effect.
    QFont fet = tittel->font();
    fet.setBold(true);
    tittel->setFont(fet);
    QLabel* forklaring =
        Etikett(fraTopp_, QStringLiteral("lblTopp2"),
                QStringLiteral("Konverter merkede bilder til valgfritt format, kvalitet, rotering og "
                               "størrelse. Originalbildet blir ikke endret, det blir laget kopier av "
                               "originalen."),
                QRect(54, 20, 550, 28));
    // A label keeps plain text on one line unless wrapping is on. The height of 28 gives room for
    // the wrapped lines from y 20 to 48, inside the panel's 50.
    forklaring->setWordWrap(true);
    // No pointer is kept to this line; Tema finds it by the name "lblStrek", so the name must be
    // changed in both places. It has no text and is seen by its background colour alone.
    Etikett(this, QStringLiteral("lblStrek"), {}, QRect(0, 50, Bredde, 1));

    lvw1_ = new zqFileList(this);
    lvw1_->setObjectName(QStringLiteral("lvw1"));
    lvw1_->setFillMode(1);
    lvw1_->setFullRowSelect(true);
    // One file is marked at a time, which fits the preview and the button for the marked picture;
    // the batch goes by the whole list instead.
    lvw1_->setMultiSelect(false);
    lvw1_->setFlatHeader(true);
    lvw1_->setColumnWidth1(150);
    // Columns 2 and 5 get the width 0, which leaves the room to columns 1, 3 and 4.
    lvw1_->setColumnWidth2(0);
    lvw1_->setColumnWidth3(95);
    lvw1_->setColumnWidth4(112);
    lvw1_->setColumnWidth5(0);
    lvw1_->setGeometry(8, 58, 294, 170);
}

// The left column below the list: the heading ends at y 254, where the box starts, and the box
// ends at 434. The two text lines then fill 436 to 468, clear of the buttons at 476.
void frmKonverter::LagVisning()
{
    LagOverskrift(1, QStringLiteral("Original, klikk bildet for fullskjerm."), QRect(8, 234, 294, 20));
    picVisBoks_ = Boks(this, QStringLiteral("picVisBoks"), QRect(8, 254, 294, 180));
    picVis_ = Bildeflate(picVisBoks_, QStringLiteral("picVis"));
    // lblSize_ holds labels of two kinds: 0 and 1 are lines of text about the picture, while 2 and
    // 3 caption the combo boxes and are made with them.
    lblSize_[0] = Etikett(this, QStringLiteral("lblSize(0)"), QStringLiteral("Merket bilde er..."),
                          QRect(8, 436, 294, 16));
    lblSize_[1] = Etikett(this, QStringLiteral("lblSize(1)"), {}, QRect(8, 452, 294, 16));
}

void frmKonverter::LagResultat()
{
    LagOverskrift(4, QStringLiteral("JPG bildekvalitet"), QRect(310, 58, 292, 20));
    // The check box is a child of heading 4, so that heading must be made first. Its place is
    // counted from the heading's corner: 190 to 290 within a width of 292.
    chkVis_ = Valg(shbSkalerTopp_[4], QStringLiteral("chkVis"), QStringLiteral("&Vis resultat"), {},
                   QRect(190, 1, 100, 18));
    sldKvalitet_ = new zqSlider(this);
    sldKvalitet_->setObjectName(QStringLiteral("sldKvalitet"));
    // The range agrees with the tooltip's 10 to 100. No value is set here, and the label beside
    // the slider starts empty.
    sldKvalitet_->setMin(10);
    sldKvalitet_->setMax(100);
    sldKvalitet_->setTickFrequency(10);
    sldKvalitet_->setGeometry(310, 80, 230, 26);
    sldKvalitet_->setToolTip(QStringLiteral("Sett kvalitetsgrad på JPEG komprimering fra 10 - 100."));
    lblKvalitet_ = Etikett(this, QStringLiteral("lblKvalitet(0)"), {}, QRect(548, 84, 54, 16));
    lblByte_ =
        Etikett(this, QStringLiteral("lblByte"), QStringLiteral("Filstørrelse ?"), QRect(310, 108, 292, 16));
    lblByte_->setToolTip(QStringLiteral("Filstørrelse på disk før og etter konvertering."));

    picResultatBoks_ = Boks(this, QStringLiteral("picResultatBoks"), QRect(310, 124, 276, 110));
    picResultat_ = Bildeflate(picResultatBoks_, QStringLiteral("picResultat"));
    picResultat_->setToolTip(QStringLiteral("Klikk på bildet for å se det i fullskjerm"));
    // The scroll bars lie against the result box, which covers x 310 to 586 and y 124 to 234. The
    // horizontal one starts at y 234 and the vertical one at x 586, ending at 602 like the heading
    // above. If the box is moved or resized, both must follow.
    hsc1_ = new QScrollBar(Qt::Horizontal, this);
    hsc1_->setObjectName(QStringLiteral("hsc1"));
    hsc1_->setGeometry(310, 234, 276, 16);
    vsc1_ = new QScrollBar(Qt::Vertical, this);
    vsc1_->setObjectName(QStringLiteral("vsc1"));
    vsc1_->setGeometry(586, 124, 16, 110);
}

void frmKonverter::LagSkalering()
{
    LagOverskrift(0, QStringLiteral("Nedskalering og rotering"), QRect(310, 254, 292, 20));
    // The texts and the tooltips below are matched by index, and that index also becomes the
    // option's place in optSkaler_. A choice that is added or moved must change in both arrays,
    // and the loop's count must agree with them.
    const QString tekster[] = {QStringLiteral("Ikke nedskaler bildet."), QStringLiteral("1280 x 1024"),
                               QStringLiteral("1024 x 768"), QStringLiteral("800 x 600"),
                               QStringLiteral("Valgfritt (min. 13 x 13)")};
    const QString forklaringer[] = {
        QStringLiteral("Bildet beholder sin størrelse."),
        QStringLiteral("Bildet skaleres ned til å passe innenfor 1280 x 1024 punkter."),
        QStringLiteral("Bildet skaleres ned til å passe innenfor 1024 x 768 punkter."),
        QStringLiteral("Bildet skaleres ned til å passe innenfor 800 x 600 punkter."),
        QStringLiteral("Bildet skaleres ned til å passe innenfor bredden og høyden du velger.")};
    // The first four choices leave the right of their rows to the rotation; the last one's row
    // is free to the panel's edge.
    for (int i = 0; i < 5; ++i) {
        // The rows start at y 276, 294, 312, 330 and 348. A width of 146 ends the first four at x
        // 462, just before the rotation column at 464; the fifth may run to 596.
        optSkaler_[size_t(i)] =
            Valg(this, QStringLiteral("optSkaler(%1)").arg(i), tekster[i], QStringLiteral("skaler"),
                 QRect(316, 276 + i * 18, i < 4 ? 146 : 280, 18));
        optSkaler_[size_t(i)]->setToolTip(QStringLiteral("Om reskalering.\n") + forklaringer[i]);
    }
    // Index 0 is the left field and 1 the right one, 80 pixels further on. Each spin button
    // touches its field: 330 + 44 = 374 and 410 + 44 = 454. The "x" stands at 396 to 406, between
    // the first pair's end at 390 and the second field.
    for (int i = 0; i < 2; ++i) {
        txtSkaler_[size_t(i)] = new QLineEdit(this);
        txtSkaler_[size_t(i)]->setObjectName(QStringLiteral("txtSkaler(%1)").arg(i));
        txtSkaler_[size_t(i)]->setMaxLength(4);
        // The validator accepts 0 to 9999, so it also lets through numbers below the spin button's
        // minimum of 13. The field is its parent because setValidator does not take ownership.
        txtSkaler_[size_t(i)]->setValidator(new QIntValidator(0, 9999, txtSkaler_[size_t(i)]));
        txtSkaler_[size_t(i)]->setGeometry(330 + i * 80, 368, 44, 20);
        updSkaler_[size_t(i)] = new zqUpDown(this);
        updSkaler_[size_t(i)]->setObjectName(QStringLiteral("updSkaler(%1)").arg(i));
        updSkaler_[size_t(i)]->setMin(13);
        updSkaler_[size_t(i)]->setMax(9999);
        updSkaler_[size_t(i)]->setRepeat(true);
        updSkaler_[size_t(i)]->setGeometry(374 + i * 80, 368, 16, 20);
    }
    lblGang_ = Etikett(this, QStringLiteral("lblGang"), QStringLiteral("x"), QRect(396, 370, 10, 16));

    lblSize_[2] = Etikett(this, QStringLiteral("lblSize(2)"), QStringLiteral("&Roter / vend bildet."),
                          QRect(464, 276, 138, 16));
    cboRoter_ = new QComboBox(this);
    cboRoter_->setObjectName(QStringLiteral("cboRoter"));
    cboRoter_->setGeometry(464, 294, 138, 22);
    // The buddy makes the label's ampersand work: Alt+R moves the focus to the combo box. The box
    // is left empty here.
    lblSize_[2]->setBuddy(cboRoter_);
    chkSH_ = Valg(this, QStringLiteral("chkSH"), QStringLiteral("Lag &sort/hvit bilde"), {},
                  QRect(464, 324, 138, 18));
    chkSH_->setToolTip(QStringLiteral("Gjør alle kopiene om til sort/hvit bilder."));
}

// The batch's options use the group "mange", apart from "skaler", so the choice of folder does not
// mix with the choice of size. The second option ends at x 496 to leave room for the folder button
// at 500.
void frmKonverter::LagMangeFiler()
{
    LagOverskrift(3, QStringLiteral("Konverter fortløpende alle  bilder i listen over."),
                  QRect(310, 396, 292, 20));
    optBane_[0] =
        Valg(this, QStringLiteral("optBane(0)"), QStringLiteral("Legg kopiene samme sted som &originalen"),
             QStringLiteral("mange"), QRect(316, 418, 280, 18));
    optBane_[1] = Valg(this, QStringLiteral("optBane(1)"), QStringLiteral("&Til valgt mappe"),
                       QStringLiteral("mange"), QRect(316, 436, 180, 18));
    cmdMappe_ = KonverterLagKnapp(this, QStringLiteral("cmdMappe"), {}, QRect(500, 434, 26, 22));
    cmdMappe_->setToolTip(QStringLiteral("Åpne vinduet for å velge mappe."));
    LagOverskrift(2, QStringLiteral("Valgt mappe"), QRect(310, 458, 292, 20));
    lblSize_[3] =
        Etikett(this, QStringLiteral("lblSize(3)"), QStringLiteral("Form&at:"), QRect(316, 484, 50, 16));
    cboSaveAs_ = new QComboBox(this);
    cboSaveAs_->setObjectName(QStringLiteral("cboSaveAs"));
    cboSaveAs_->setGeometry(366, 481, 70, 22);
    lblSize_[3]->setBuddy(cboSaveAs_);
}

// The indexes of cmdKonverter_ do not follow the layout: 0 converts the marked picture, 1 converts
// them all, 2 stops and 3 is help. The letters marked with ampersands in the window's captions all
// differ (V, R, S, O, T, A, M, H, L, K), so a new caption needs a free one.
void frmKonverter::LagKnapper()
{
    cmdKonverter_[0] = KonverterLagKnapp(this, QStringLiteral("cmdKonverter(0)"),
                             QStringLiteral("Konverter &merket bilde"), QRect(8, 476, 150, 28));
    cmdKonverter_[0]->setToolTip(QStringLiteral("Konverter bare det bildet som vises."));
    cmdKonverter_[3] =
        KonverterLagKnapp(this, QStringLiteral("cmdKonverter(3)"), QStringLiteral("&Hjelp"), QRect(164, 476, 66, 28));
    cmdKonverter_[3]->setToolTip(QStringLiteral("Åpne hjelpesiden"));
    cmdLukk_ = KonverterLagKnapp(this, QStringLiteral("cmdLukk"), QStringLiteral("&Lukk"), QRect(236, 476, 66, 28));
    cmdKonverter_[1] = KonverterLagKnapp(this, QStringLiteral("cmdKonverter(1)"),
                             QStringLiteral("&Konverter alle bilder"), QRect(446, 478, 156, 28));
    cmdKonverter_[1]->setToolTip(QStringLiteral("Start konvertering av alle bildene i listen over."));
    cmdKonverter_[2] =
        KonverterLagKnapp(this, QStringLiteral("cmdKonverter(2)"), QStringLiteral("STOPP"), QRect(446, 478, 156, 28));
    // The stop button has exactly the same rectangle as the button that converts all, so just one
    // of the two should be visible at a time. The window starts with this one hidden.
    cmdKonverter_[2]->hide();
}

// The bar fills the lowest 26 pixels, from y 514 to 540. The progress bar and the labels are its
// children, so their places are counted from the bar's corner.
void frmKonverter::LagStatus()
{
    shbStatus_ = new zqShadeBox(this);
    shbStatus_->setObjectName(QStringLiteral("shbStatus"));
    shbStatus_->setGeometry(0, Hoyde - 26, Bredde, 26);
    pgr1_ = new zqProgress(shbStatus_);
    pgr1_->setObjectName(QStringLiteral("pgr1"));
    pgr1_->setGeometry(4, 4, 150, 18);
    pgr1_->hide();
    // The labels start at 160, right of the progress bar's end at 154, so showing the progress bar
    // covers none of them. The last one is widest and ends at x 602.
    const QRect plasser[] = {QRect(160, 5, 40, 16), QRect(204, 5, 80, 16), QRect(290, 5, 312, 16)};
    for (int i = 0; i < 3; ++i)
        lblStatus_[size_t(i)] = Etikett(shbStatus_, QStringLiteral("lblStatus(%1)").arg(i), {}, plasser[i]);
}

// Copies the current palette into the controls. It sets properties and creates nothing, so it can
// run again whenever the theme changes. Where a control has a Refresh, it comes after the last
// setter, so that the control is drawn with the full set of new values.
void frmKonverter::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    shfForm_->setColorA(p.TemaFormColorA);
    shfForm_->setColorB(p.TemaFormColorB);
    // Goes through the entire array without a null test, so each index must have had its
    // LagOverskrift call.
    for (zqShadeBox* overskrift : shbSkalerTopp_) {
        overskrift->setBorder(p.TemaBoxBorder);
        overskrift->setBorderTopBottom(p.TemaBoxBorder);
        overskrift->setColorA(p.TemaBoxColorA);
        overskrift->setColorB(p.TemaBoxColorB);
        overskrift->setFadeDouble(p.TemaBoxFadeDouble);
        overskrift->setFadeDoublePoint(p.TemaBoxFadeDoublePoint);
        overskrift->setFadeType(p.TemaBoxFadeType);
        overskrift->setTextColor(p.TemaTextColor);
        overskrift->setStyle(p.TemaBoxStyle);
        overskrift->Refresh();
    }
    TemaHodepanel(shbStatus_, HodeDelepunkt);
    shbStatus_->Refresh();
    for (QLabel* status : lblStatus_)
        SettTekstfarge(status, p.TemaTextColor);
    pgr1_->setStyle(p.TemaProgressStyle);
    pgr1_->setBackColor(p.TemaProgressBackColor);
    pgr1_->setColorA(p.TemaProgressColorA);
    pgr1_->setColorB(p.TemaProgressColorB);
    // The hidden stop button is styled with the others, so it has the right look when it is shown.
    for (zqCommand* knapp :
         {cmdKonverter_[0], cmdKonverter_[1], cmdKonverter_[2], cmdKonverter_[3], cmdLukk_, cmdMappe_})
        knapp->setStyle(p.TemaCommandStyle);
    SettTemaBakgrunn(findChild<QLabel*>(QStringLiteral("lblStrek")), p.TemaLabelBackColor);
    lvw1_->setBorderColor(p.TemaBorderColor);
    chkVis_->setStyle(p.TemaCheckBoxStyle);
    // This check box stands on a heading and takes the heading's text colour to stay readable
    // there; chkSH_ stands on the form and gets just the style.
    chkVis_->setForeColor(p.TemaTextColor);
    chkSH_->setStyle(p.TemaCheckBoxStyle);
    for (zqUpDown* spinn : updSkaler_) {
        spinn->setStyle(p.TemaUpDownStyle);
        spinn->Refresh();
    }
    // Replaces the classic option style that Valg set at creation with the theme's own; the groups
    // are not touched.
    for (zqCheckBox* valg : optSkaler_)
        valg->setStyle(p.TemaOptionStyle);
    for (zqCheckBox* valg : optBane_)
        valg->setStyle(p.TemaOptionStyle);
    sldKvalitet_->setStyle(p.TemaSliderStyle);
    sldKvalitet_->Refresh();
    shfForm_->Refresh();
}

} // namespace brisna
