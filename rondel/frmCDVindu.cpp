// The window side of frmCD: its controls, its painting, the lid and the lower part, the
// track list and menu, moving by the surface, and its place.
#include "rondel/frmCD.h"

#include "rondel/BildeKnapp.h"
#include "rondel/Module1.h"

#include "controls/modSlider.h"
#include "platform/files/Folders.h"
#include "platform/image/ShippedPicture.h"
#include "platform/text/Format.h"
#include "platform/text/Settings.h"
#include "platform/text/VbError.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/WindowPlace.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace rondel {

namespace {

// Heights of the closed and the opened window, in twips. iHoydeTwips_ moves between the two, and
// its starting value in the class must agree with the closed height.
constexpr int SammenslattTwips = 1175;
constexpr int UtvidetTwips = 2075;
constexpr int BreddeTwips = 5985;
const QColor Bakgrunn(175, 166, 149);
// The gradients take their colours in this form, while the palettes further down take QColor.
constexpr GdiPaint::RgbColor Lys = GdiPaint::RGB(211, 204, 195);
constexpr GdiPaint::RgbColor Mork = GdiPaint::RGB(151, 137, 117);
const QColor Gul(255, 255, 0), MorkGul(192, 192, 0), Cyan(0, 255, 255), MorkBla(0, 0, 128);

// Each key is both the name of a picture file and the key it is stored under in imlCD. settStatus
// and settRepeatBilde look their pictures up there, so a new indicator needs its name in this
// list.
const QStringList BildeNokler = {
    QStringLiteral("lyd"),       QStringLiteral("lydav"),       QStringLiteral("litendis"),
    QStringLiteral("stordis"),   QStringLiteral("peker"),       QStringLiteral("repeatdis"),
    QStringLiteral("repeatabk"), QStringLiteral("repeatak"),    QStringLiteral("repeatsk"),
    QStringLiteral("play"),      QStringLiteral("repeatalbum"), QStringLiteral("repeatspor"),
    QStringLiteral("repeata"),   QStringLiteral("repeatab"),    QStringLiteral("pause"),
    QStringLiteral("stop"),      QStringLiteral("lokkhandtak"), QStringLiteral("utvidhandtak"),
    QStringLiteral("display")};

QPixmap Bilde(const QString& navn)
{
    return platform::ShippedPixmap(platform::ResFolder() + QStringLiteral("/Rondel/") + navn +
                                   QStringLiteral(".png"));
}

QFont Skrift(const QString& familie, double punkter)
{
    QFont skrift(familie);
    skrift.setPointSizeF(punkter);
    return skrift;
}

int Piksler(int twips)
{
    return platform::TwipsToPixels(twips);
}

} // namespace

frmCD::frmCD(platform::MciSender& mci, QString kommandolinje, QWidget* parent)
    : QWidget(parent), mci_(mci), kommandolinje_(std::move(kommandolinje))
{
    setObjectName(QStringLiteral("frmCD"));
    setWindowTitle(Tittel);
    setWindowIcon(QIcon(Bilde(QStringLiteral("Rondel"))));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The pictures must be in imlCD before lagKontroller runs, since the controls take theirs from
    // it while they are built.
    for (const QString& nokkel : BildeNokler)
        imlCD.insert(nokkel, Bilde(nokkel));
    QPalette palett = palette();
    palett.setColor(QPalette::Window, Bakgrunn);
    setPalette(palett);
    setAutoFillBackground(true);
    lagKontroller();
    // A fixed size keeps the user from resizing the window; imgLukk2_Click changes the height
    // later through setFixedHeight.
    setFixedSize(Piksler(BreddeTwips), Piksler(SammenslattTwips));
    lesPlass();
    // Sets the pace but does not start the timer. Form_Load starts it once the device is open, so
    // no poll runs before that.
    Timer1.setInterval(900);
    connect(&Timer1, &QTimer::timeout, this, &frmCD::Update);
    tmrLokk_.setTimerType(Qt::PreciseTimer);
    // One pixel of the lid's slide per tick, so the lid asks for a precise timer with a tick of
    // one millisecond.
    tmrLokk_.setInterval(1);
    connect(&tmrLokk_, &QTimer::timeout, this, &frmCD::lokkSteg);
    SkjulTittellinje(this, true);
}

frmCD::~frmCD() = default;

// Builds a label of the display, an indicator or a handle. The place is in pixels, unlike
// lagKnapp's, which is in twips.
QLabel* frmCD::lagEtikett(const QString& navn, const QRect& sted, const QColor& farge, const QString& tips,
                          Qt::Alignment justering)
{
    auto* etikett = new QLabel(this);
    etikett->setObjectName(navn);
    etikett->setGeometry(sted);
    etikett->setFont(Skrift(QStringLiteral("Microsoft Sans Serif"), 8.25));
    QPalette palett = etikett->palette();
    palett.setColor(QPalette::WindowText, farge);
    etikett->setPalette(palett);
    etikett->setToolTip(tips);
    etikett->setAlignment(justering | Qt::AlignVCenter);
    // Sends the label's mouse events through frmCD's eventFilter, where a press either works a
    // handle or starts moving the window. The buttons get no such filter, because it swallows
    // presses and releases and they would no longer click.
    etikett->installEventFilter(this);
    return etikett;
}

// A button of the player: while off it shows its own picture greyed, so the user still sees
// which command waits there.
BildeKnapp* frmCD::lagKnapp(const QString& navn, const QString& bilde, const QRect& twips,
                            const QString& tips)
{
    auto* knapp = new BildeKnapp(this);
    knapp->setObjectName(navn);
    knapp->setGeometry(platform::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    // A key of the image list is taken from there, as "lyd" is; another name, such as
    // "knapp-play", is loaded from its file.
    knapp->setPicture(imlCD.contains(bilde) ? imlCD.value(bilde) : Bilde(bilde));
    knapp->setToolTip(tips);
    return knapp;
}

void frmCD::lagKontroller()
{
    // Created first so that it lies at the bottom: later siblings are stacked above earlier ones,
    // and the labels, the seek bar and the indicators sit on this picture.
    picDisplay = new QLabel(this);
    picDisplay->setObjectName(QStringLiteral("picDisplay"));
    picDisplay->setGeometry(platform::TwipsRect(60, 60, 2145, 870));
    picDisplay->setPixmap(imlCD.value(QStringLiteral("display")));
    picDisplay->setScaledContents(true);
    picDisplay->installEventFilter(this);

    TrackWindow =
        lagEtikett(QStringLiteral("TrackWindow"), {9, 7, 80, 13}, Cyan, QStringLiteral("Aktivt spor"));
    TimeWindow = lagEtikett(QStringLiteral("TimeWindow"), {102, 7, 40, 13}, Gul,
                            QStringLiteral("Brukt spilletid for aktivt spor"));
    picGraf = new QWidget(this);
    picGraf->setObjectName(QStringLiteral("picGraf"));
    // The corner is in pixels but the size comes from twips. sokMus reads the real width from the
    // widget, so the seek arithmetic does not depend on these numbers.
    picGraf->setGeometry(9, 24, Piksler(1080), Piksler(135));
    picGraf->setAutoFillBackground(true);
    QPalette graf = picGraf->palette();
    graf.setColor(QPalette::Window, MorkBla);
    picGraf->setPalette(graf);
    picGraf->setCursor(QCursor(imlCD.value(QStringLiteral("peker")), 1, 1));
    // The transport handlers hand the keyboard focus to this bar, so that it does not rest on the
    // button just pressed.
    picGraf->setFocusPolicy(Qt::ClickFocus);
    picGraf->installEventFilter(this);
    TrackTime = lagEtikett(QStringLiteral("TrackTime"), {84, 22, 58, 13}, MorkGul,
                           QStringLiteral("Lengde på aktivt spor"), Qt::AlignRight);
    imgStatus = lagEtikett(QStringLiteral("imgStatus"), {9, 39, 10, 10}, Cyan,
                           QStringLiteral("Avspillings indikator"));
    imgRepStatus = lagEtikett(QStringLiteral("imgRepStatus"), {22, 39, 22, 10}, Cyan,
                              QStringLiteral("Avspillings indikator"));
    lblSpilletid = lagEtikett(QStringLiteral("lblSpilletid"), {46, 37, 80, 13}, Cyan,
                              QStringLiteral("Brukt tid på plate"));
    lblSpilletid->setText(QStringLiteral("Venter på CD..."));
    TotalPlay = lagEtikett(QStringLiteral("TotalPlay"), {96, 37, 46, 13}, MorkGul,
                           QStringLiteral("Total tid på plate"), Qt::AlignRight);
    // Needs both lblSpilletid and TotalPlay, as it measures the one against the other; it cannot
    // move above their creation.
    visTotaltid(false);
    lblLogo = lagEtikett(QStringLiteral("lblLogo"), {6, 62, 45, 10}, QColor(0, 0, 255), {});
    lblLogo->setFont(Skrift(QStringLiteral("Arial"), 6.75));
    lblLogo->setText(Tittel);
    lagKnapper();
    lagNedreDel();
    // Comes after lagNedreDel, which creates the two widgets it shows or hides.
    VisNedreDel(iHoydeTwips_ > SammenslattTwips);
}

void frmCD::lagKnapper()
{
    // Two rows of buttons form one block. The upper widths 1200 + 600 + 600 + 600 + 300 + 300 and
    // the lower 1200 + 1200 + 600 + 600 both make 3600 twips, and each row is 405 high. paintEvent
    // frames that block with 3 * 1200 by 2 * 405, so a changed width or height must be changed
    // there too.
    play = lagKnapp(QStringLiteral("play"), QStringLiteral("knapp-play"), {2295, 90, 1200, 405},
                    QStringLiteral("Start avspilling"));
    pause = lagKnapp(QStringLiteral("pause"), QStringLiteral("knapp-pause"), {3495, 90, 600, 405},
                     QStringLiteral("Pause"));
    stopbtn = lagKnapp(QStringLiteral("stopbtn"), QStringLiteral("knapp-stopbtn"), {4095, 90, 600, 405},
                       QStringLiteral("Stopp"));
    eject = lagKnapp(QStringLiteral("eject"), QStringLiteral("knapp-eject"), {4695, 90, 600, 405},
                     QStringLiteral("Åpne CD skuffen"));
    cmdMinimer = lagKnapp(QStringLiteral("cmdMinimer"), QStringLiteral("knapp-minimer"), {5295, 90, 300, 405},
                          QStringLiteral("Minimer"));
    steng = lagKnapp(QStringLiteral("steng"), QStringLiteral("knapp-steng"), {5595, 90, 300, 405},
                     QStringLiteral("Lukk"));
    btrack = lagKnapp(QStringLiteral("btrack"), QStringLiteral("knapp-btrack"), {2295, 495, 1200, 405},
                      QStringLiteral("Ett spor tilbake"));
    ftrack = lagKnapp(QStringLiteral("ftrack"), QStringLiteral("knapp-ftrack"), {3495, 495, 1200, 405},
                      QStringLiteral("Ett spor fram"));
    lyd =
        lagKnapp(QStringLiteral("lyd"), QStringLiteral("lyd"), {4695, 495, 600, 405}, QStringLiteral("Mute"));
    spor = lagKnapp(QStringLiteral("spor"), QStringLiteral("knapp-spor"), {5295, 495, 600, 405},
                    QStringLiteral("Spor liste"));
    // Off until a disc is found: lastPlate turns on eject, and through settKnapper the others.
    // Minimise and close stay usable throughout.
    for (BildeKnapp* knapp : {play, pause, stopbtn, eject, btrack, ftrack, lyd, spor})
        knapp->setEnabled(false);
    connect(play, &QAbstractButton::clicked, this, &frmCD::Play_Click);
    connect(pause, &QAbstractButton::clicked, this, &frmCD::pause_Click);
    connect(stopbtn, &QAbstractButton::clicked, this, &frmCD::stopbtn_Click);
    connect(eject, &QAbstractButton::clicked, this, &frmCD::eject_Click);
    connect(cmdMinimer, &QAbstractButton::clicked, this, &frmCD::cmdMinimer_Click);
    connect(steng, &QAbstractButton::clicked, this, &frmCD::steng_Click);
    connect(btrack, &QAbstractButton::clicked, this, &frmCD::btrack_Click);
    connect(ftrack, &QAbstractButton::clicked, this, &frmCD::ftrack_Click);
    connect(lyd, &QAbstractButton::clicked, this, &frmCD::lyd_Click);
    connect(spor, &QAbstractButton::clicked, this, &frmCD::spor_Click);

    imgLukk =
        lagEtikett(QStringLiteral("imgLukk"), {264, 63, 16, 8}, Cyan, QStringLiteral("Lukk knappedeksel"));
    imgLukk->setPixmap(imlCD.value(QStringLiteral("lokkhandtak")));
    imgLukk2 =
        lagEtikett(QStringLiteral("imgLukk2"), {367, 63, 16, 8}, Cyan, QStringLiteral("Utvid spilleren"));
    imgLukk2->setPixmap(imlCD.value(QStringLiteral("utvidhandtak")));
    // settKnapper turns this handle on together with the transport, so the lower part opens once
    // the track data has been read.
    imgLukk2->setEnabled(false);
    for (QLabel* handtak : {imgLukk, imgLukk2})
        handtak->setCursor(QCursor(imlCD.value(QStringLiteral("peker")), 1, 1));

    // The lid starts hidden and gets its picture and size when it first slides. The logo is its
    // child and so moves, shows and hides with it.
    picLokk = new QLabel(this);
    picLokk->setObjectName(QStringLiteral("picLokk"));
    picLokk->installEventFilter(this);
    picLokk->hide();
    lblLogo2 = new QLabel(QStringLiteral("Brisna-gruppen"), picLokk);
    lblLogo2->setObjectName(QStringLiteral("lblLogo2"));
    lblLogo2->setFont(Skrift(QStringLiteral("Arial"), 6.75));
    lblLogo2->setAlignment(Qt::AlignCenter);
    QPalette logo = lblLogo2->palette();
    logo.setColor(QPalette::WindowText, QColor(88, 80, 67));
    lblLogo2->setPalette(logo);
    lblLogo2->installEventFilter(this);
}

void frmCD::lagNedreDel()
{
    picRepeat = new QWidget(this);
    picRepeat->setObjectName(QStringLiteral("picRepeat"));
    picRepeat->setGeometry(9, 84, 92, 40);
    picRepeat->setAutoFillBackground(true);
    QPalette lys = picRepeat->palette();
    lys.setColor(QPalette::Window, QColor(211, 204, 195));
    picRepeat->setPalette(lys);
    const QString tips[] = {QStringLiteral("Repeat (album)"), QStringLiteral("Repeat (spor)")};
    const QString bilder[] = {QStringLiteral("repeatak"), QStringLiteral("repeatsk")};
    // Index 0 is album repeat and 1 is track repeat, the order chkRepeat_Click relies on. The
    // boxes start at x = 4 and 4 + 28 = 32, and the A-B button follows at 60.
    for (int i = 0; i < 2; ++i) {
        chkRepeat[i] = new BildeKnapp(picRepeat);
        chkRepeat[i]->setObjectName(QStringLiteral("chkRepeat%1").arg(i));
        chkRepeat[i]->setCheckable(true);
        chkRepeat[i]->setGeometry(4 + 28 * i, 4, 24, 16);
        chkRepeat[i]->setPicture(imlCD.value(bilder[i]));
        // The pressed look is the same picture turned upside down, so no second file is needed.
        // The third picture is for the time an A-B loop is being marked or runs, when both boxes
        // are disabled.
        chkRepeat[i]->setCheckedPicture(imlCD.value(bilder[i]).transformed(QTransform().rotate(180)));
        chkRepeat[i]->setDisabledPicture(imlCD.value(QStringLiteral("repeatdis")));
        chkRepeat[i]->setToolTip(tips[i]);
        connect(chkRepeat[i], &QAbstractButton::clicked, this, [this, i] { chkRepeat_Click(i); });
    }
    cmdRepeatAB = new BildeKnapp(picRepeat);
    cmdRepeatAB->setObjectName(QStringLiteral("cmdRepeatAB"));
    cmdRepeatAB->setGeometry(60, 4, 24, 16);
    cmdRepeatAB->setPicture(imlCD.value(QStringLiteral("repeatabk")));
    cmdRepeatAB->setToolTip(QStringLiteral("Repeat (fra punkt a til b)"));
    connect(cmdRepeatAB, &QAbstractButton::clicked, this, &frmCD::cmdRepeatAB_Click);
    auto* tekst = new QLabel(QStringLiteral(" Album  Spor   A -B"), picRepeat);
    tekst->setGeometry(4, 23, 84, 13);
    tekst->setFont(Skrift(QStringLiteral("Arial"), 6.75));
    tekst->setAutoFillBackground(true);
    QPalette bla = tekst->palette();
    bla.setColor(QPalette::Window, MorkBla);
    bla.setColor(QPalette::WindowText, Cyan);
    tekst->setPalette(bla);

    lstSpor = new QListWidget(this);
    lstSpor->setObjectName(QStringLiteral("lstSpor"));
    lstSpor->setGeometry(platform::TwipsRect(2295, 1260, 1725, 645));
    lstSpor->setPalette(bla);
    lstSpor->setFont(Skrift(QStringLiteral("Microsoft Sans Serif"), 8.25));
    lstSpor->setStyleSheet(QStringLiteral("QListWidget { background: #000080; color: #00ffff; }"));
    // Rows count from 0 and tracks from 1. itemClicked comes from the user's mouse and not from
    // setCurrentRow, so the poll can move the marked row without starting a track.
    connect(lstSpor, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* rad) { GaTilSpor(lstSpor->row(rad) + 1); });
}

void frmCD::lesPlass()
{
    // The place is stored in twips and divided by 15 for pixels: 3000 becomes 200. Settings not
    // yet written give 0, the upper left corner.
    platform::PlaceWindow(
        *this, QPoint(int(platform::GetSettingLong(Tittel, CDVindu::Seksjon, CDVindu::Venstre, 0) / 15),
                      int(platform::GetSettingLong(Tittel, CDVindu::Seksjon, CDVindu::Topp, 0) / 15)));
}

void frmCD::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    ::modSlider::FillGradient(dc, ::modSlider::TopToBottom, Lys, Mork, 0, 0, qint16(width() + 1),
                              qint16(height()));
    ::modSlider::FillGradient(dc, ::modSlider::TopToBottom, GdiPaint::RGB(151, 137, 137), Lys, 4, 63, 51, 70);
    // The sunken edge around the block of buttons; the numbers repeat the origin and the total
    // size laid out in lagKnapper.
    Tegn3DRamme(dc, vbTwips, Senket, 2295, 90, 3 * 1200, 2 * 405);
    // The line between the upper and the lower part. With a height of 0 the edge alone remains,
    // and since the frame grows by two pixels on each side, a start at 2 and a width of width() -
    // 4 reach from one window side to the other. imgLukk2_Click asks for a repaint when the height
    // passes this limit.
    if (iHoydeTwips_ > 1230)
        Tegn3DRamme(dc, vbPixels, Senket, 2, 75, width() - 4, 0);
}

void frmCD::closeEvent(QCloseEvent* event)
{
    // The timer stops first, so that no poll reaches a device that is being closed. Errors from
    // the two commands stay silent, as the window is going away in any case.
    Timer1.stop();
    MCI_Send(QStringLiteral("stop cd"), false);
    MCI_Send(QStringLiteral("close cd"), false);
    // A minimised window has no useful place on the screen, so the one stored earlier is kept.
    if (!isMinimized()) {
        try {
            const QPoint ramme = platform::FramePosition(*this);
            platform::SaveSetting(Tittel, CDVindu::Seksjon, CDVindu::Venstre,
                                  QString::number(platform::PixelsToTwips(ramme.x())));
            platform::SaveSetting(Tittel, CDVindu::Seksjon, CDVindu::Topp,
                                  QString::number(platform::PixelsToTwips(ramme.y())));
        } catch (const platform::VbError& feil) {
            // A place that cannot be saved is logged and shown, and the window still closes.
            FeilRegistrer(objectName(), QStringLiteral("Form_Unload"), feil.number(), feil.description());
        }
    }
    event->accept();
}

void frmCD::flyttStart(const QPoint& globalt)
{
    bFlytter_ = true;
    // Keeps the distance from the window's corner to the pointer. Pressed at (500, 300) with the
    // window at (420, 250) it is (80, 50); when the pointer reaches (510, 300) the window goes to
    // (430, 250).
    flyttFra_ = globalt - pos();
}

void frmCD::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        flyttStart(event->globalPosition().toPoint());
}

void frmCD::mouseMoveEvent(QMouseEvent* event)
{
    if (bFlytter_)
        move(event->globalPosition().toPoint() - flyttFra_);
}

void frmCD::mouseReleaseEvent(QMouseEvent*)
{
    bFlytter_ = false;
}

// Handles the mouse for the seek bar, the two handles and the surfaces that move the window.
// Presses, moves and releases on watched widgets end here with true; other events, such as
// painting and tool tips, pass on to QWidget.
bool frmCD::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto* mus = static_cast<QMouseEvent*>(event);
    if (watched == picGraf) {
        if (type == QEvent::MouseButtonPress && mus->button() == Qt::LeftButton && bLastet_) {
            // Seeking and an A-B loop exclude each other: the loop would pull the player back from
            // the place chosen. Ending it here also lets Update skip tegnSokelinje during the
            // drag.
            AvbrytAB();
            bDrar_ = true;
            sokMus(int(mus->position().x()), false);
        } else if (type == QEvent::MouseMove && bDrar_) {
            sokMus(int(mus->position().x()), false);
        } else if (type == QEvent::MouseButtonRelease && bDrar_) {
            // Cleared before the seek, because sokMus ends with Update, which does not read the
            // position while this flag is set.
            bDrar_ = false;
            // The disc may have gone since the press, or another button may have been released;
            // the drag then ends without a seek.
            if (mus->button() == Qt::LeftButton && bLastet_)
                sokMus(int(mus->position().x()), true);
        }
        return true;
    }
    if (watched == imgLukk || watched == imgLukk2) {
        auto* handtak = static_cast<QLabel*>(watched);
        if (type == QEvent::MouseButtonPress) {
            // The handle shifts by a pixel to look pressed, and the release shifts it back. It
            // counts as a click if the mouse is let go over the handle.
            handtak->move(handtak->pos() + QPoint(1, 1));
        } else if (type == QEvent::MouseButtonRelease) {
            handtak->move(handtak->pos() - QPoint(1, 1));
            if (handtak->rect().contains(mus->position().toPoint()))
                watched == imgLukk ? imgLukk_Click() : imgLukk2_Click();
        }
        return true;
    }
    // The display's labels, the indicators, the logos and the lid move the window by any button.
    if (type == QEvent::MouseButtonPress)
        flyttStart(mus->globalPosition().toPoint());
    else if (type == QEvent::MouseMove && bFlytter_)
        move(mus->globalPosition().toPoint() - flyttFra_);
    else if (type == QEvent::MouseButtonRelease)
        bFlytter_ = false;
    return true;
}

// The lid slides over the buttons, or back off them, one pixel at each tick of its timer; a
// click while it slides is ignored.
void frmCD::imgLukk_Click()
{
    if (tmrLokk_.isActive())
        return;
    if (!bLokkNede_) {
        const QRect sted = play->geometry();
        imgLukk->setToolTip(QStringLiteral("Åpne knappedeksel"));
        picLokk->setPixmap(QPixmap::fromImage(lokkFlate()));
        picLokk->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The lid starts at height 0 over the play button and covers the block from its upper left
        // corner.
        picLokk->setGeometry(sted.x(), sted.y(), 240, 0);
        picLokk->show();
        // The order matters: the lid rises above the buttons, then the handles above the lid, so
        // that the handle which opens it again stays within reach.
        picLokk->raise();
        imgLukk->raise();
        imgLukk2->raise();
        // Two rows of buttons. At 15 twips a pixel 405 twips are 27 pixels, so the target is 54,
        // the height of the picture lokkFlate draws.
        lokkMal_ = 2 * sted.height();
    } else {
        imgLukk->setToolTip(QStringLiteral("Lukk knappedeksel"));
        lokkMal_ = 0;
    }
    // lokkSteg does the sliding and stops this timer itself; the click returns at once.
    tmrLokk_.start();
}

void frmCD::lokkSteg()
{
    // The target also gives the direction: above 0 the lid grows towards it, at 0 it shrinks. The
    // height is held at 1 or more, so on the way up 1 marks the end.
    const bool ned = lokkMal_ > 0;
    const int h = std::max(picLokk->height() + (ned ? 1 : -1), 1);
    picLokk->resize(240, h);
    // The logo hangs 20 pixels above the lid's lower edge. At a height of 10 it lies at -10, out
    // of sight, and at 54 it has come down to 34.
    lblLogo2->setGeometry(0, h - 20, 240, 12);
    if (ned && h >= lokkMal_) {
        tmrLokk_.stop();
        QImage flate = lokkFlate();
        QPainter ramme(&flate);
        // The raised edge is drawn once the lid has its full height. The place starts at 3 and is
        // 233 wide and 47 high for h = 54; grown by two pixels on each side, the frame starts at 1
        // and measures 237 by 51.
        Tegn3DRamme(ramme, vbPixels, Hevet, 1 + 2, 1 + 2, 240 - 3 - 4, h - 3 - 4);
        // The painter must let go of the image before it is turned into a pixmap.
        ramme.end();
        picLokk->setPixmap(QPixmap::fromImage(flate));
        // Changes at the end of a slide and not at the click, so it tells where the lid rests;
        // clicks in between are turned away by the running timer.
        bLokkNede_ = true;
    } else if (!ned && h == 1) {
        tmrLokk_.stop();
        picLokk->hide();
        picLokk->clear();
        bLokkNede_ = false;
    }
}

QImage frmCD::lokkFlate()
{
    // A plain gradient without the edge, drawn anew for each call, so the frame added at the end
    // of a slide does not show when the lid next comes down.
    QImage flate(240, 54, QImage::Format_RGB32);
    QPainter dc(&flate);
    ::modSlider::FillGradient(dc, ::modSlider::TopToBottom, Lys, Mork, 0, 0, 241, 54);
    return flate;
}

void frmCD::imgLukk2_Click()
{
    // A reference to the member, because paintEvent reads iHoydeTwips_ while the window is still
    // growing.
    int& twips = iHoydeTwips_;
    if (twips < UtvidetTwips) {
        imgLukk2->setToolTip(QStringLiteral("Lukk spilleren"));
        // Filled and shown before the window grows, so that the slide uncovers finished contents.
        FyllSporListe();
        VisNedreDel(true);
        while (twips < UtvidetTwips) {
            ++twips;
            setFixedHeight(Piksler(twips));
            // The first height above paintEvent's limit of 1230: the whole window is repainted so
            // that the dividing line appears.
            if (twips == 1231)
                update();
            // Lets the window repaint and its timers run between steps; without it the new size
            // would show at the end alone. Opening takes 900 steps of one twip, closing 300 steps
            // of three.
            platform::DoEvents(this);
        }
    } else {
        imgLukk2->setToolTip(QStringLiteral("Utvid spilleren"));
        while (twips > SammenslattTwips) {
            // Held at the closed height, so a step of three cannot overshoot it.
            twips = std::max(twips - 3, SammenslattTwips);
            setFixedHeight(Piksler(twips));
            platform::DoEvents(this);
        }
        // Hidden after the slide, so that the lower part stays visible while the window closes
        // over it.
        VisNedreDel(false);
    }
}

// The lower part slides out below the window's edge; closed, it is not left lying there.
void frmCD::VisNedreDel(bool vis)
{
    picRepeat->setVisible(vis);
    lstSpor->setVisible(vis);
}

void frmCD::FyllSporListe()
{
    try {
        // Emptying the list first keeps tracks of an earlier disc from staying on when it is
        // opened again. Update marks a row in a list that has entries and leaves an empty one
        // alone.
        lstSpor->clear();
        for (int n = 1; n <= iAntallSpor_; ++n)
            lstSpor->addItem(SporTekst(n, sSporLengde_.value(n - 1)));
        if (iSpor_ >= 1 && iSpor_ <= lstSpor->count())
            lstSpor->setCurrentRow(iSpor_ - 1);
    } catch (const std::exception& feil) {
        FeilRegistrer(objectName(), QStringLiteral("General_FyllSporListe"), 0,
                      QString::fromUtf8(feil.what()));
    }
}

void frmCD::spor_Click()
{
    // Works as a toggle: the flag is set on opening and cleared by choosing a track or by the next
    // click here, which then opens nothing.
    if (bSporMeny_) {
        bSporMeny_ = false;
        return;
    }
    bSporMeny_ = true;
    FyllSporMeny();
    // popup() returns at once, so polling goes on while the menu is open; the choice arrives later
    // through the actions' triggered signal. The menu hangs from the button's lower left corner,
    // given in screen coordinates.
    mnuSpor_->popup(mapToGlobal(QPoint(spor->x(), spor->y() + spor->height())));
}

void frmCD::FyllSporMeny()
{
    if (!mnuSpor_) {
        mnuSpor_ = new QMenu(QStringLiteral("Spor"), this);
        mnuSpor_->setObjectName(QStringLiteral("mnuSpor"));
    }
    // The menu object is made once and refilled. clear() deletes the actions the menu owns, and
    // their connections go with them.
    mnuSpor_->clear();
    for (int n = 1; n <= iAntallSpor_; ++n) {
        QAction* punkt = mnuSpor_->addAction(SporTekst(n, sSporLengde_.value(n - 1)));
        // n is captured by value, so each entry keeps its own track number after the loop has
        // moved on. GaTilSpor sets bSkip_ before Update polls, which keeps track repeat from
        // undoing the choice.
        connect(punkt, &QAction::triggered, this, [this, n] {
            bSporMeny_ = false;
            GaTilSpor(n);
            Update();
        });
        if (n == iSpor_)
            mnuSpor_->setDefaultAction(punkt);
    }
}

void frmCD::cmdMinimer_Click()
{
    showMinimized();
}

void frmCD::steng_Click()
{
    // Handles waiting events before the window goes. close() then leads to closeEvent, where the
    // device is stopped and closed and the place saved.
    platform::DoEvents(this);
    close();
}

} // namespace rondel
