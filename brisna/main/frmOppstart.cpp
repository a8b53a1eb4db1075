/*
 * Builds the splash window, fills it with the stored theme and the program's texts, and hands
 * control on to the loading of the main window. The constructor makes the child widgets, places
 * the window and starts a repeating timer. Once the window is exposed, or the wait has run out, a
 * tick runs the callback with the splash as its argument, so that the loading can report its steps
 * through VisFremdrift. When the callback returns, the splash closes and deletes itself, so it
 * must be created with new.
 */
#include "brisna/main/frmOppstart.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modFargeTema.h"

#include "controls/GdiPaint.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeForm.h"
#include "platform/image/ShippedPicture.h"
#include "platform/text/Format.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace brisna {

namespace {

// Sizes and positions are in twips, 1440 to the inch: at 96 dpi the window is 390 by 205 pixels.
constexpr int BreddeTwips = 5850;
constexpr int HoydeTwips = 3075;
// The bar's maximum. VisFremdrift paints a step at or above it without looking at the clock, so
// the loading's last step must be this number, or the bar may not be seen full.
constexpr int AntallSteg = 14;

QFont Skrift(const QString& navn, qreal punkt, bool fet = false)
{
    QFont skrift(navn);
    skrift.setPointSizeF(punkt);
    skrift.setBold(fet);
    return skrift;
}

void SettTekstfarge(QLabel* etikett, QColor farge)
{
    QPalette palett = etikett->palette();
    palett.setColor(QPalette::WindowText, farge);
    etikett->setPalette(palett);
}

} // namespace

frmOppstart::frmOppstart(std::function<void(frmOppstart&)> lastHovedvindu, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), lastHovedvindu_(std::move(lastHovedvindu))
{
    setObjectName(QStringLiteral("frmOppstart"));
    setFixedSize(platform::TwipsRect(0, 0, BreddeTwips, HoydeTwips).size());
    setCursor(Qt::WaitCursor);
    QPalette bakgrunn = palette();
    bakgrunn.setColor(QPalette::Window, QColor(179, 202, 247));
    setPalette(bakgrunn);
    setAutoFillBackground(true);

    zqShadeForm1_ = new zqShadeForm(this);
    zqShadeForm1_->setObjectName(QStringLiteral("zqShadeForm1"));
    pgr1_ = new zqProgress(this);
    pgr1_->setObjectName(QStringLiteral("pgr1"));
    pgr1_->setGeometry(platform::TwipsRect(195, 2835, 5460, 180));
    pgr1_->setMaxValue(AntallSteg);
    // The maker's name stands right-aligned at the top right corner, its box reaching far
    // enough left for the whole name.
    lblFirma_[0] = LagEtikett(QStringLiteral("lblFirma(0)"), QRect(3675, 150, 1980, 240),
                              Skrift(QStringLiteral("Arial"), 9.75, true), Qt::AlignRight);
    lblFirma_[1] = LagEtikett(QStringLiteral("lblFirma(1)"), QRect(795, 2370, 4305, 240),
                              Skrift(QStringLiteral("Tahoma"), 8.25), Qt::AlignHCenter);
    imgLogo_ = LagEtikett(QStringLiteral("imgLogo"), QRect(630, 570, 720, 720), font(), Qt::AlignCenter);
    lblTittel_ = LagEtikett(QStringLiteral("lblTittel"), QRect(1320, 570, 3525, 660),
                            Skrift(QStringLiteral("Times New Roman"), 36), Qt::AlignHCenter);
    SettTekstfarge(lblTittel_, QColor(0, 0, 0x80));
    lblVersjon_ = LagEtikett(QStringLiteral("lblVersjon"), QRect(1290, 1335, 3525, 330),
                             Skrift(QStringLiteral("Tahoma"), 9.75, true), Qt::AlignHCenter);
    lblDato_ = LagEtikett(QStringLiteral("lblDato"), QRect(1290, 1695, 3525, 330),
                          Skrift(QStringLiteral("Tahoma"), 8.25), Qt::AlignHCenter);

    // Form_Initialize needs the fixed size set above, and Form_Load writes into the labels and the
    // bar, so both come after the widgets are made.
    Form_Initialize();
    Form_Load();
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(1);
    // Showing the window runs the event loop before the window is on the screen; the tick
    // waits for that, so that the splash is seen during the whole loading. A splash the
    // screen never exposes (covered, or on a hidden desktop) holds the start a second at most.
    connect(&Timer1, &QTimer::timeout, this, [this] {
        if ((windowHandle() != nullptr && windowHandle()->isExposed()) || synligVentet_.hasExpired(1000))
            Timer1_Timer();
    });
    synligVentet_.start();
    Timer1.start();
}

// The "#" stays until Form_Load gives the label its text or picture, so a label added in the
// constructor needs a value there too.
QLabel* frmOppstart::LagEtikett(const QString& navn, const QRect& plassTwips, const QFont& skrift,
                                Qt::Alignment justering)
{
    auto* etikett = new QLabel(QStringLiteral("#"), this);
    etikett->setObjectName(navn);
    etikett->setGeometry(
        platform::TwipsRect(plassTwips.x(), plassTwips.y(), plassTwips.width(), plassTwips.height()));
    etikett->setFont(skrift);
    etikett->setAlignment(justering | Qt::AlignTop);
    return etikett;
}

// An available area of 1920 by 1040 at the origin has its centre at 959, 519; a window of 390 by
// 205 pixels has its own at 194, 102, so it goes to 765, 417. With no screen it is not moved.
void frmOppstart::Form_Initialize()
{
    // Centred on the screen; the frame (Shape1) is painted one pixel inside the edge.
    if (const QScreen* skjerm = QGuiApplication::primaryScreen())
        move(skjerm->availableGeometry().center() - rect().center());
}

void frmOppstart::Form_Load()
{
    BrisnaTilstand& t = Tilstand();
    // The theme must be current before OppstartTema runs, since that reads its colours from
    // FargeTemaPalettet().
    t.FargeTema = FargeTemaFraLagret(LesTall(innstilling::FargeTema));
    FargeTemaSett(t.FargeTema);
    OppstartTema();
    ProgramMapperSett();
    const QIcon logo = platform::ShippedIcon(t.ResMappe + QStringLiteral("Brisna48.ico"));
    if (!logo.isNull())
        imgLogo_->setPixmap(logo.pixmap(48, 48));
    else
        imgLogo_->clear();
    lblTittel_->setText(ProgramTittel);
    lblVersjon_->setText(QStringLiteral("Versjon: ") + Versjon());
    lblDato_->setText(QStringLiteral("Dato: ") + Programdato());
    lblFirma_[0]->setText(Produsentnavn());
    lblFirma_[1]->setText(JuridiskMerknad());
}

void frmOppstart::OppstartTema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    // Off while its five settings change, so the gradient is painted once, when it comes on.
    zqShadeForm1_->setEnabled(false);
    zqShadeForm1_->setFadeType(2);
    zqShadeForm1_->setTriColorTL(p.TemaFormColorB);
    zqShadeForm1_->setTriColorBR(p.TemaFormColorB);
    zqShadeForm1_->setTriColorTR(p.TemaFormColorA);
    zqShadeForm1_->setTriColorBL(p.TemaFormColorA);
    pgr1_->setStyle(p.TemaProgressStyle);
    pgr1_->setBackColor(p.TemaProgressBackColor);
    pgr1_->setColorA(p.TemaProgressColorA);
    pgr1_->setColorB(p.TemaProgressColorB);
    shape1Farge_ = zqKontrollerFelles::OleToQColor(p.TemaShapeBorderColor);
    const QColor tekst = zqKontrollerFelles::OleToQColor(p.TemaTextColor);
    // lblTittel_ is not in this list and keeps the dark blue from the constructor.
    for (QLabel* etikett : {lblVersjon_, lblDato_, lblFirma_[0], lblFirma_[1]})
        SettTekstfarge(etikett, tekst);
    zqShadeForm1_->setEnabled(true);
}

void frmOppstart::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter dc(this);
    dc.setPen(shape1Farge_);
    // drawRect() puts the right line at left plus width. In a window 390 wide the upright lines
    // fall at x = 1 and x = 388, which leaves one pixel free on both sides.
    dc.drawRect(rect().adjusted(1, 1, -2, -2));
}

void frmOppstart::VisFremdrift(int steg)
{
    const QScreen* skjerm = screen();
    const qreal bilderISekundet = skjerm != nullptr && skjerm->refreshRate() > 0 ? skjerm->refreshRate() : 60.0;
    // Cut to whole milliseconds: 60 Hz gives 16.
    const auto bildetid = static_cast<qint64>(1000.0 / bilderISekundet);
    if (steg < pgr1_->MaxValue() && fremdriftMalt_.isValid() && !fremdriftMalt_.hasExpired(bildetid))
        return;
    pgr1_->setValue(steg);
    // repaint() paints at once; update() would only queue a paint for the event loop, which does
    // not run during the loading.
    pgr1_->repaint();
    fremdriftMalt_.start();
}

void frmOppstart::Timer1_Timer()
{
    // Stopped first: if the loading runs the event loop, another tick would start it a second
    // time.
    Timer1.stop();
    if (lastHovedvindu_)
        lastHovedvindu_(*this);
    close();
    // Deferred, because this runs inside a signal from Timer1, which is a member and would be
    // destroyed along with the window.
    deleteLater();
}

QString frmOppstart::Tittel() const
{
    return lblTittel_->text();
}

QString frmOppstart::VersjonTekst() const
{
    return lblVersjon_->text();
}

QString frmOppstart::DatoTekst() const
{
    return lblDato_->text();
}

bool frmOppstart::HarLogo() const
{
    return !imgLogo_->pixmap().isNull();
}

} // namespace brisna
