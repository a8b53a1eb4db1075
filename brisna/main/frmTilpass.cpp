/*
 * Builds and runs the modal options window: the constructor lays out the controls, then
 * Form_Load() fills them from the stored settings and from Tilstand(), the options the running
 * program shares. Some choices act before OK: a theme is previewed through hoved_, and the grid
 * and the thumbnail count go straight into Tilstand(). The rest wait in controls and members until
 * cmdOk_Click() has Lagre() write them out. Closing runs through done(), where lagret_ tells a
 * stored window from an abandoned one, while listerEndret_ gathers whether the main window must
 * take over new list options.
 */
#include "brisna/main/frmTilpass.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"

#include "controls/GdiPaint.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"

#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace brisna {

namespace {

// Serves both as the window's object name and as the module name given to FeilRegistrer().
const QString kTilpassModul = QStringLiteral("frmTilpass");

// The window and its parts, in twips.
constexpr int kBredde = 6405;
constexpr int kHoyde = 5010;
constexpr int kTilpassToppHoyde = 840;
// Both pages share this rectangle. The tabs stand in the 330 twips above its top and the buttons
// start 150 below its bottom, so moving it moves them too.
const QRect kSide(120, 1290, 6165, 3030);
// The option list's viewport inside the general page, and the first switch's top.
const QRect kPicBox(120, 1560, 5900, 1230);
constexpr int kDiverseTopp = 50;
// The step from one switch's top to the next, 15 twips more than a switch's height: the tops fall
// at 50, 305, 560, 815 and 1070.
constexpr int kDiverseAvstand = 255;
constexpr int kDiverseHoyde = 240;

// The five switches: caption, the option in Tilstand() and its stored key.
struct Bryter {
    // Must end in a null character, as the literals do, because QString::fromUtf16() is given no
    // length.
    const char16_t* tekst;
    // A pointer to member, so that one loop can read and write each option as t.*verdi.
    bool BrisnaTilstand::*verdi;
    // Only refers to the setting, which therefore has to outlive the table.
    const Innstilling& innstilling;
};
// The order is binding: entry n belongs to zqck1_[n], and Lagre() picks out VisLokaleMappenavn by
// index 4. The loops run over the size of zqck1_, so a new switch needs a new place in that array
// as well, and one inserted ahead of the last entry moves that index.
const Bryter kBrytere[] = {
    {u"Vis lang filtypebeskrivelse i fillistene.", &BrisnaTilstand::LangFiltypeBeskrivelse,
     innstilling::LangFiltypeBeskrivelse},
    {u"Automatisk kolonnejustering.", &BrisnaTilstand::AutoKolonne, innstilling::AutoKolonne},
    {u"Start Brisna i sist brukte mappe.", &BrisnaTilstand::OpenLastPath, innstilling::OpenLastPath},
    {u"Vis tooltip filinformasjon i fillistene.", &BrisnaTilstand::ShowFileTooltip,
     innstilling::ShowFileTooltip},
    {u"Vis lokalspråklige mappenavn.", &BrisnaTilstand::VisLokaleMappenavn, innstilling::VisLokaleMappenavn},
};

QFont TilpassTahoma(bool fet = false)
{
    // The size goes through setPointSizeF() because 8.25 points is not a whole number; at 96 dots
    // per inch it makes 11 pixels.
    QFont skrift(QStringLiteral("Tahoma"));
    skrift.setPointSizeF(8.25);
    skrift.setBold(fet);
    return skrift;
}

// Like the helpers below, takes its rectangle in twips and converts it here, so callers never mix
// units. The parent owns the new control; the returned pointer must not be deleted.
QLabel* TilpassEtikett(QWidget* forelder, const QString& navn, const QString& tekst, const QRect& twips)
{
    auto* etikett = new QLabel(tekst, forelder);
    etikett->setObjectName(navn);
    etikett->setGeometry(platform::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    etikett->setFont(TilpassTahoma());
    return etikett;
}

// A plain box frame is drawn in the palette's WindowText colour, which is what Tema() changes to
// recolour Shape1_.
QFrame* Ramme(QWidget* forelder, const QString& navn, const QRect& twips)
{
    auto* ramme = new QFrame(forelder);
    ramme->setObjectName(navn);
    ramme->setFrameShape(QFrame::Box);
    ramme->setGeometry(platform::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return ramme;
}

// Connects nothing itself, as the callers differ in what a click or a mouse release has to do.
zqCheckBox* Avkrysning(QWidget* forelder, const QString& navn, const QString& tekst, const QRect& twips)
{
    auto* boks = new zqCheckBox(forelder);
    boks->setObjectName(navn);
    boks->setCaption(tekst);
    boks->setMode(zqCheckBox::ModeCheck);
    boks->setTransparentBG(true);
    boks->setFont(TilpassTahoma());
    boks->setGeometry(platform::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return boks;
}

QComboBox* Nedtrekk(QWidget* forelder, const QString& navn, const QRect& twips)
{
    auto* liste = new QComboBox(forelder);
    liste->setObjectName(navn);
    liste->setFont(TilpassTahoma());
    liste->setGeometry(platform::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return liste;
}

zqCommand* Kommando(QWidget* forelder, const QString& navn, const QString& tekst, const QRect& twips)
{
    auto* kommando = new zqCommand(forelder);
    kommando->setObjectName(navn);
    kommando->setCaption(tekst);
    kommando->setFont(TilpassTahoma());
    kommando->setGeometry(platform::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return kommando;
}

} // namespace

Vindusapner TilpassApner()
{
    Vindusapner apner;
    apner.apne = [](iHovedvindu& hoved) {
        // The window lives on the stack for one showing, so choices that were not stored vanish
        // with it and the next opening loads afresh.
        frmTilpass vindu(hoved, hoved.Eier());
        platform::DialogService::current().exec(vindu, vindu.windowTitle(), QString());
    };
    return apner;
}

frmTilpass::frmTilpass(iHovedvindu& hoved, QWidget* eier)
    : QDialog(eier, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint),
      hoved_(hoved)
{
    setObjectName(kTilpassModul);
    setWindowTitle(QStringLiteral("Tilpass Brisna"));
    setFont(TilpassTahoma());
    setFixedSize(platform::TwipsRect(0, 0, kBredde, kHoyde).size());
    // The controls must exist before Form_Load(), which fills them through the member pointers
    // without testing for null.
    LagKontroller();
    Form_Load();
}

void frmTilpass::LagKontroller()
{
    // Made first so that it lies at the bottom: Qt stacks later siblings above earlier ones.
    shfForm_ = new zqShadeForm(this);
    LagToppfelt();
    const std::array<const char16_t*, 2> faner = {u"&Generelt", u"&Bildeoversikt"};
    const std::array<const char16_t*, 2> tips = {u"Generelle innstillinger for Brisna.",
                                                 u"Innstillinger for bildeoversikten."};
    // Runs along the tab row: the first tab starts at 120 and is 1200 wide, so the second starts
    // at 1320.
    int venstre = 120;
    for (int i = 0; i < 2; ++i) {
        auto* fane = new zqCheckBox(this);
        fane->setObjectName(QStringLiteral("chkFane(%1)").arg(i));
        fane->setCaption(QString::fromUtf16(faner[size_t(i)]));
        fane->setStyle(zqCheckBox::StyleTabHorizontal);
        fane->setMode(zqCheckBox::ModeOption);
        // The shared group name ties the two tabs together as alternatives.
        fane->setGruppeID(QStringLiteral("Gruppe"));
        fane->setFocusRectangle(false);
        fane->setzqToolTip(QString::fromUtf16(tips[size_t(i)]));
        fane->setzqToolTipStyle(1);
        fane->setFont(TilpassTahoma());
        const int bredde = i == 0 ? 1200 : 1500;
        fane->setGeometry(platform::TwipsRect(venstre, kSide.y() - 330, bredde, 330));
        venstre += bredde;
        // The index is captured by value; a reference to the loop variable would be dangling when
        // the click comes.
        connect(fane, &zqCheckBox::Click, this, [this, i] { chkFane_Click(i); });
        chkFane_[size_t(i)] = fane;

        auto* side = new zqShadeBox(this);
        side->setObjectName(QStringLiteral("shbBoks(%1)").arg(i));
        side->setGeometry(platform::TwipsRect(kSide.x(), kSide.y(), kSide.width(), kSide.height()));
        shbBoks_[size_t(i)] = side;
    }
    LagGenerelt(shbBoks_[0]);
    LagBildeoversikt(shbBoks_[1]);
    LagKommandoer();
}

void frmTilpass::LagToppfelt()
{
    auto* fraTopp = new QWidget(this);
    fraTopp->setObjectName(QStringLiteral("fraTopp"));
    fraTopp->setGeometry(platform::TwipsRect(0, 0, kBredde, kTilpassToppHoyde));
    SettTemaBakgrunn(fraTopp, 0xFFFFFF);
    zqtLogo_ = new zqTButton(fraTopp);
    zqtLogo_->setObjectName(QStringLiteral("zqtLogo"));
    zqtLogo_->setStyle(1);
    zqtLogo_->setGeometry(platform::TwipsRect(120, 120, 600, 600));
    QLabel* topp1 = TilpassEtikett(fraTopp, QStringLiteral("lblTopp1"),
                            QStringLiteral("Tilpass Brisna etter eget behov."), QRect(840, 150, 5400, 255));
    topp1->setFont(TilpassTahoma(true));
    QLabel* topp2 =
        TilpassEtikett(fraTopp, QStringLiteral("lblTopp2"),
                QStringLiteral("Her settes enkelte innstillinger for tilpasning av Brisna til eget behov."),
                QRect(840, 405, 5400, 400));
    topp2->setWordWrap(true);
    lblStrek_ = new QLabel(this);
    lblStrek_->setObjectName(QStringLiteral("lblStrek"));
    // Set in pixels, not through TwipsRect(), so that the line is exactly 2 pixels high, right
    // below the top panel.
    lblStrek_->setGeometry(0, platform::TwipsToPixels(kTilpassToppHoyde), platform::TwipsToPixels(kBredde), 2);
    // A starting colour only: Tema() replaces it with the theme's, whereas the top panel keeps its
    // own in every theme.
    SettTemaBakgrunn(lblStrek_, 0xC00000);
}

void frmTilpass::LagGenerelt(zqShadeBox* side)
{
    TilpassEtikett(side, QStringLiteral("Label2"), QStringLiteral("Skjul filer og mapper av typen..."),
            QRect(180, 120, 3000, 240));
    // Made before the boxes it surrounds, so that they lie above the frame and receive the mouse.
    Shape1_ = Ramme(side, QStringLiteral("Shape1"), QRect(120, 360, 2900, 870));
    chkGenSkjult_ = Avkrysning(side, QStringLiteral("chkGenSkjult"), QStringLiteral("Skjulte filer (&h)"),
                               QRect(240, 480, 2600, 270));
    chkGenSystem_ = Avkrysning(side, QStringLiteral("chkGenSystem"), QStringLiteral("&Systemfiler (s)"),
                               QRect(240, 840, 2600, 270));
    connect(chkGenSkjult_, &zqCheckBox::Click, this, &frmTilpass::chkGenSkjult_Click);
    connect(chkGenSystem_, &zqCheckBox::Click, this, &frmTilpass::chkGenSystem_Click);
    for (zqCheckBox* boks : {chkGenSkjult_, chkGenSystem_})
        connect(boks, &zqCheckBox::MouseUp, this, [this] { listerEndret_ = true; });

    TilpassEtikett(side, QStringLiteral("lblFilDesimaler"), QStringLiteral("Vis filstørrelser med antall desimaler"),
            QRect(3240, 120, 2800, 255));
    cboFilDesimaler_ = Nedtrekk(side, QStringLiteral("cboFilDesimaler"), QRect(3240, 390, 1000, 315));
    // Fires during loading too, since the first item added to an empty list becomes the current
    // one. Form_Load() therefore clears the flag at its end.
    connect(cboFilDesimaler_, &QComboBox::currentIndexChanged, this, [this] { listerEndret_ = true; });
    TilpassEtikett(side, QStringLiteral("lblTema"), QStringLiteral("Velg fra listen et fargetema for Brisna"),
            QRect(3240, 780, 2800, 255));
    cboTema_ = Nedtrekk(side, QStringLiteral("cboTema"), QRect(3240, 1050, 2400, 315));
    connect(cboTema_, &QComboBox::currentIndexChanged, this, &frmTilpass::cboTema_Click);
    LagDiverse(side);
}

void frmTilpass::LagDiverse(zqShadeBox* side)
{
    TilpassEtikett(side, QStringLiteral("lblDiverse"), QStringLiteral("Diverse"), QRect(180, 1320, 2000, 240));
    // The list's viewport scrolls the option panel under it, one pixel a scroll unit.
    picBox_ = new QScrollArea(side);
    picBox_->setObjectName(QStringLiteral("picBox"));
    picBox_->setFrameShape(QFrame::NoFrame);
    picBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    picBox_->setGeometry(platform::TwipsRect(kPicBox.x(), kPicBox.y(), kPicBox.width(), kPicBox.height()));
    // Made without a parent, as is the panel below; setVerticalScrollBar() and setWidget() hand
    // the two over to the scroll area, which then owns them.
    vsc1_ = new QScrollBar(Qt::Vertical);
    vsc1_->setObjectName(QStringLiteral("vsc1"));
    picBox_->setVerticalScrollBar(vsc1_);
    zqsbDiverse_ = new zqShadeBox;
    zqsbDiverse_->setObjectName(QStringLiteral("zqsbDiverse"));
    for (int n = 0; n < int(zqck1_.size()); ++n) {
        // The caption stays empty here; DiverseFyll() sets it from kBrytere.
        zqCheckBox* boks = Avkrysning(zqsbDiverse_, QStringLiteral("zqck1(%1)").arg(n), {},
                                      QRect(120, kDiverseTopp + kDiverseAvstand * n, 5400, kDiverseHoyde));
        connect(boks, &zqCheckBox::MouseUp, this, [this] { listerEndret_ = true; });
        zqck1_[size_t(n)] = boks;
    }
    // The scroll area does not resize its widget by default, so the panel keeps the size that
    // DiverseFyll() gives it.
    picBox_->setWidget(zqsbDiverse_);
}

void frmTilpass::LagBildeoversikt(zqShadeBox* side)
{
    TilpassEtikett(side, QStringLiteral("Label3"), QStringLiteral("Innstillinger for modulen bildeoversikt."),
            QRect(180, 120, 4000, 255));
    Ramme(side, QStringLiteral("Shape2"), QRect(120, 360, 5900, 2520));
    chkLines_ = Avkrysning(side, QStringLiteral("chkLines"), QStringLiteral("Tegn rutemønster rundt bildene"),
                           QRect(240, 480, 4000, 270));
    connect(chkLines_, &zqCheckBox::Click, this, &frmTilpass::chkLines_Click);
    QLabel* antall = TilpassEtikett(side, QStringLiteral("Label1(0)"),
                             QStringLiteral("Antall bilder ved hver lesesyklus"), QRect(240, 900, 4000, 255));
    const QString antallTips =
        QStringLiteral("Velg antall thumbnail som skal vises ved hver lesesyklus i vinduet bildeoversikt, "
                       "høyere antall tar mer systemressurser.");
    antall->setToolTip(antallTips);
    cboThumb_ = Nedtrekk(side, QStringLiteral("cboThumb"), QRect(240, 1170, 1200, 315));
    cboThumb_->setToolTip(antallTips);
    connect(cboThumb_, &QComboBox::currentIndexChanged, this, &frmTilpass::cboThumb_Click);
    TilpassEtikett(side, QStringLiteral("Label1(2)"), QStringLiteral("Thumbnail lagres i denne mappen"),
            QRect(240, 1680, 4000, 255));
    txtPath_ = new QLineEdit(side);
    txtPath_->setObjectName(QStringLiteral("txtPath"));
    // The path cannot be typed, only picked through zqbEditPath_Click().
    txtPath_->setReadOnly(true);
    txtPath_->setFont(TilpassTahoma());
    txtPath_->setGeometry(platform::TwipsRect(240, 1950, 4300, 315));
    zqbEditPath_ = Kommando(side, QStringLiteral("zqbEditPath"), QStringLiteral("&Rediger..."),
                            QRect(4680, 1920, 1200, 375));
    zqbEditPath_->setzqToolTip(QStringLiteral(
        "Stien bør ligge på en rask harddisk #slik at lesing av thumbnails går raskest mulig."));
    zqbEditPath_->setzqToolTipHeader(QStringLiteral("Tips"));
    zqbEditPath_->setzqToolTipIcon(1);
    zqbEditPath_->setzqToolTipTime(8000);
    connect(zqbEditPath_, &zqCommand::Click, this, &frmTilpass::zqbEditPath_Click);
}

void frmTilpass::LagKommandoer()
{
    // 1290 + 3030 + 150 gives 4470, so the buttons end at 4920, 90 twips above the window's lower
    // edge.
    const int topp = kSide.y() + kSide.height() + 150;
    cmdHjelp_ =
        Kommando(this, QStringLiteral("cmdHjelp"), QStringLiteral("Hjelp"), QRect(120, topp, 1050, 450));
    cmdOk_ = Kommando(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"), QRect(4005, topp, 1050, 450));
    cmdAvbryt_ =
        Kommando(this, QStringLiteral("cmdAvbryt"), QStringLiteral("&Avbryt"), QRect(5175, topp, 1050, 450));
    connect(cmdHjelp_, &zqCommand::Click, this, &frmTilpass::cmdHjelp_Click);
    connect(cmdOk_, &zqCommand::Click, this, &frmTilpass::cmdOk_Click);
    connect(cmdAvbryt_, &zqCommand::Click, this, &frmTilpass::cmdAvbryt_Click);
}

// Loading: the theme, the first page, the icons, the option list, then every choice as
// stored or as the program runs with it now.
void frmTilpass::Form_Load()
{
    BrisnaTilstand& t = Tilstand();
    try {
        // Comes first so that the controls have the theme's colours and styles before the window
        // is shown. An error from here on is registered and ends the loading, but the window still
        // opens.
        Tema();
        shbBoks_[1]->setGeometry(shbBoks_[0]->geometry());
        chkFane_[0]->setValue(true);
        // Called directly, so that the first page is shown whether or not setValue() raises a
        // click.
        chkFane_Click(0);
        zqtLogo_->IconFromPNG(t.ResMappe + QStringLiteral("Settings.png"), 32);
        cmdOk_->IconFromPNG(t.ResMappe + QStringLiteral("Ok.png"));
        cmdAvbryt_->IconFromPNG(t.ResMappe + QStringLiteral("Cancel.png"));
        DiverseFyll();

        SkjulSkjulte_ = LesBool(innstilling::SkjulSkjulte);
        // The box has the opposite sense of the setting: a stored True means that hidden files are
        // shown, and leaves the box unticked.
        chkGenSkjult_->setValue(!SkjulSkjulte_);
        lastGenSkjult_ = chkGenSkjult_->Value();
        SkjulSystem_ = LesBool(innstilling::SkjulSystem);
        chkGenSystem_->setValue(!SkjulSystem_);
        lastGenSystem_ = chkGenSystem_->Value();

        for (int d = 0; d <= 3; ++d)
            cboFilDesimaler_->addItem(QString::number(d));
        t.FilDesimaler = qint16(LesTall(innstilling::FilDesimaler));
        cboFilDesimaler_->setCurrentIndex(cboFilDesimaler_->findText(QString::number(t.FilDesimaler)));
        lastDesimaler_ = t.FilDesimaler;

        for (int tema = 0; tema < AntallFargeTema; ++tema)
            cboTema_->addItem(FargeTemaNavn(tema));
        // Remembered before any preview; Lagre() and TemaTilbake() both compare the list with this
        // number.
        lastTema_ = t.FargeTema;
        cboTema_->setCurrentIndex(lastTema_);

        // A stored number the list does not offer leaves the list unselected and the number
        // in force.
        for (int antall = 100; antall <= 1000; antall += 100)
            cboThumb_->addItem(QString::number(antall));
        // Has to be read after the list is filled: adding "100" to the empty list selects it, and
        // cboThumb_Click() then puts 100 into MaxThumbnails. With 350 stored, findText() gives -1,
        // which cboThumb_Click() ignores, so 350 stays.
        t.MaxThumbnails = qint32(LesTall(innstilling::MaxThumbnails));
        cboThumb_->setCurrentIndex(cboThumb_->findText(QString::number(t.MaxThumbnails)));
        chkLines_->setValue(LesBool(innstilling::Ruter));
        chkLines_Click();

        txtPath_->setText(t.MinibildeMappe);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kTilpassModul, QStringLiteral("Form_Load"), feil);
    }
    // Filling the lists has set the flag by now; without this reset, OK would refresh the main
    // window even when nothing was changed.
    listerEndret_ = false;
}

// The switches show the options the program runs with; the panel holding them takes their
// height, and the list shows its scroll bar when they do not fit its viewport.
void frmTilpass::DiverseFyll()
{
    const BrisnaTilstand& t = Tilstand();
    for (size_t n = 0; n < zqck1_.size(); ++n) {
        zqck1_[n]->setCaption(QString::fromUtf16(kBrytere[n].tekst));
        zqck1_[n]->setValue(t.*kBrytere[n].verdi);
    }
    const zqCheckBox* siste = zqck1_.back();
    // The last switch ends at 50 + 4 * 255 + 240 = 1310 twips, and with 75 below it the panel
    // needs 1385. The viewport has 1230, so the scroll bar is wanted and its width is taken off
    // the panel's.
    const int hoyde = siste->y() + siste->height() + platform::TwipsToPixels(75);
    const int bredde = picBox_->width() - (hoyde > picBox_->height() ? vsc1_->sizeHint().width() : 0);
    zqsbDiverse_->resize(bredde, hoyde);
}

// Paints this window from the palette in force, so a new theme must be set with FargeTemaSett()
// before the call. It runs at loading and again at each preview.
void frmTilpass::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    shfForm_->setColorA(p.TemaFormColorA);
    shfForm_->setColorB(p.TemaFormColorB);
    for (zqCheckBox* fane : chkFane_) {
        fane->setTabBorderColor(p.TemaTabBorderColor);
        fane->setTabSelectedColor(p.TemaTabSelectedColor);
    }
    for (zqShadeBox* side : shbBoks_) {
        side->setShadow(p.TemaBoxShadow);
        side->setColorA(p.TemaInfoBoxColorA);
        side->setColorB(p.TemaInfoBoxColorB);
        side->setBorderColor(p.TemaBorderColor);
        side->setBorder(true);
        side->Refresh();
    }
    SettTemaBakgrunn(lblStrek_, p.TemaLabelBackColor);
    QPalette ramme = Shape1_->palette();
    ramme.setColor(QPalette::WindowText,
                   zqKontrollerFelles::OleToQColor(p.TemaBorderColor));
    Shape1_->setPalette(ramme);
    for (zqCommand* kommando : {cmdOk_, cmdAvbryt_, cmdHjelp_, zqbEditPath_})
        kommando->setStyle(p.TemaCommandStyle);
    for (zqCheckBox* boks : {chkGenSkjult_, chkGenSystem_, chkLines_})
        boks->setStyle(p.TemaCheckBoxStyle);
    for (zqCheckBox* boks : zqck1_)
        boks->setStyle(p.TemaCheckBoxStyle);
    zqsbDiverse_->setColorA(p.TemaInfoBoxColorA);
    zqsbDiverse_->setColorB(p.TemaInfoBoxColorB);
    zqsbDiverse_->Refresh();
    OppdaterBokser();
    chkLines_->Refresh();
    zqtLogo_->Refresh();
    shfForm_->Refresh();
}

void frmTilpass::OppdaterBokser()
{
    chkGenSkjult_->Refresh();
    chkGenSystem_->Refresh();
}

// Index must be 0 or 1: the array is not range-checked here, and 1 - Index finds the other page
// only because there are two.
void frmTilpass::chkFane_Click(int Index)
{
    for (zqShadeBox* side : shbBoks_)
        side->setEnabled(false);
    zqShadeBox* side = shbBoks_[size_t(Index)];
    side->setEnabled(true);
    side->show();
    side->raise();
    shbBoks_[size_t(1 - Index)]->hide();
    // Raised after the page, so that the chosen tab ends up on top of it.
    chkFane_[size_t(Index)]->raise();
    OppdaterBokser();
}

void frmTilpass::chkGenSkjult_Click()
{
    // Kept in the setting's sense, where True means shown, so Lagre() can pass it on without
    // turning it round.
    SkjulSkjulte_ = !chkGenSkjult_->Value();
    listerEndret_ = true;
}

void frmTilpass::chkGenSystem_Click()
{
    SkjulSystem_ = !chkGenSystem_->Value();
    listerEndret_ = true;
}

// The chosen theme shows at once on the main window and here; nothing is stored yet.
void frmTilpass::cboTema_Click()
{
    // Filling the list in Form_Load() also lands here, but the window is not visible yet, so
    // loading never sets off a preview.
    if (!isVisible() || cboTema_->currentIndex() < 0)
        return;
    // Neither button can be used until the main window, this window and the drive list have taken
    // the theme.
    cmdOk_->setEnabled(false);
    cmdAvbryt_->setEnabled(false);
    // Must precede both Tema() calls, and the drive list is emptied and refilled after them.
    FargeTemaSett(cboTema_->currentIndex());
    hoved_.Tema();
    Tema();
    hoved_.DriveListClear();
    hoved_.DriveListFill();
    cmdOk_->setEnabled(true);
    cmdAvbryt_->setEnabled(true);
}

void frmTilpass::chkLines_Click()
{
    // Goes into the running options at once; Lagre() later stores the value from there, not from
    // the box.
    Tilstand().Ruter = chkLines_->Value();
}

void frmTilpass::cboThumb_Click()
{
    // An index of -1 means that nothing is selected; its empty text would turn into 0.
    if (cboThumb_->currentIndex() >= 0)
        Tilstand().MaxThumbnails = cboThumb_->currentText().toInt();
}

// The cache folder changes only on OK; the picker starts at the folder shown.
void frmTilpass::zqbEditPath_Click()
{
    // ValgtMappe carries the folder both ways: it is the picker's starting point and is read back
    // afterwards. If it comes back empty, the path shown stays.
    Tilstand().ValgtMappe = txtPath_->text();
    Vinduer().Katalog.apne(hoved_);
    if (!Tilstand().ValgtMappe.isEmpty())
        txtPath_->setText(Tilstand().ValgtMappe);
}

void frmTilpass::cmdHjelp_Click()
{
    VisHjelp(hoved_, this, Tilstand().HlpMappe + QStringLiteral("Tilpass.rtf"), true, {}, false);
}

void frmTilpass::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        cmdHjelp_Click();
        // F1 stops here. Other keys go on to QDialog, whose handling of Esc ends in done().
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmTilpass::cmdOk_Click()
{
    hide();
    try {
        Lagre();
    } catch (const platform::VbError& feil) {
        // Errors 75 and 400 pass without being registered. Any error ends Lagre() where it arose,
        // with the earlier steps already carried out, and the window closes as accepted all the
        // same.
        if (feil.number() != 75 && feil.number() != 400)
            FeilRegistrer(kTilpassModul, QStringLiteral("cmdOk_Click"), feil);
    }
    // Must be set before done(), which would otherwise put the old theme back.
    lagret_ = true;
    done(QDialog::Accepted);
}

// OK's work: every option into the program and the settings, then the lists and the tree
// when a choice asks them to take it over.
void frmTilpass::Lagre()
{
    BrisnaTilstand& t = Tilstand();
    // Has to be compared before the loop below copies the switch into t, after which the two would
    // always agree.
    if (t.VisLokaleMappenavn != zqck1_[4]->Value())
        listerEndret_ = true;
    for (size_t n = 0; n < zqck1_.size(); ++n) {
        t.*kBrytere[n].verdi = zqck1_[n]->Value();
        LagreBool(kBrytere[n].innstilling, zqck1_[n]->Value());
    }
    // Without a folder tree only this step is skipped; the two settings are stored either way.
    if (zqTree* tre = hoved_.Mappetre()) {
        tre->setShowHidden(SkjulSkjulte_);
        tre->setShowSystem(SkjulSystem_);
    }
    LagreBool(innstilling::SkjulSkjulte, SkjulSkjulte_);
    LagreBool(innstilling::SkjulSystem, SkjulSystem_);
    t.FilDesimaler = qint16(cboFilDesimaler_->currentText().toInt());
    // Qualified because the member Lagre() hides the namespace's function of the same name.
    brisna::Lagre(innstilling::FilDesimaler, qint64(t.FilDesimaler));
    if (t.FilDesimaler != lastDesimaler_)
        listerEndret_ = true;
    // Compares with the theme found at loading, so previewing others and returning to the first
    // one stores nothing.
    if (cboTema_->currentIndex() != lastTema_) {
        t.FargeTema = cboTema_->currentIndex();
        brisna::Lagre(innstilling::FargeTema, qint64(t.FargeTema));
    }
    brisna::Lagre(innstilling::MaxThumbnails, qint64(t.MaxThumbnails));
    LagreBool(innstilling::Ruter, t.Ruter);
    const QString sti = txtPath_->text().trimmed();
    // The folder is kept with a closing slash: "D:/bilder" becomes "D:/bilder/", and a path that
    // already has one is left as it is.
    t.MinibildeMappe = sti.endsWith(u'/') ? sti : sti + u'/';
    brisna::Lagre(innstilling::ZOLK_DefaultFolder(), t.MinibildeMappe);
    if (listerEndret_) {
        // Comes last, when the options above are in Tilstand() and the tree has its two flags, so
        // the main window takes over the finished set.
        hoved_.ListevalgBruk();
        listerEndret_ = false;
    }
}

void frmTilpass::cmdAvbryt_Click()
{
    done(QDialog::Rejected);
}

// Avbryt calls this directly, and Esc and the close box arrive through QDialog's reject().
// cmdOk_Click() arrives with lagret_ already set and skips the taking back.
void frmTilpass::done(int result)
{
    if (!lagret_) {
        chkGenSkjult_->setValue(lastGenSkjult_);
        chkGenSystem_->setValue(lastGenSystem_);
        TemaTilbake();
    }
    // Keeps a second call from undoing the choices again.
    lagret_ = true;
    QDialog::done(result);
}

// A previewed theme goes back to the one the window found.
void frmTilpass::TemaTilbake()
{
    // With theme 2 at loading and 5 previewed, the numbers differ and 2 is set again; with no
    // change the main window is left alone.
    if (cboTema_->currentIndex() == lastTema_)
        return;
    // This window goes away first, so only the main window has to be repainted and its own Tema()
    // is not called.
    hide();
    FargeTemaSett(lastTema_);
    hoved_.Tema();
    hoved_.DriveListClear();
    hoved_.DriveListFill();
}

} // namespace brisna
