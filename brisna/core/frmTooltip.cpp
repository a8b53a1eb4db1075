/*
 * Shows the dragged names in a window that three timers drive: one fades it in and then stops, one
 * watches the Ctrl key and one keeps the window at the pointer. The constructor makes the labels,
 * cuts the window to their outline and places it before the timers start. Labels and lines share
 * their index, with the hint at 0, and painting relies on that to pair icons with names. A static
 * guarded pointer holds the one open window.
 */
#include "brisna/core/frmTooltip.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modZQFunk.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/Format.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace brisna {

// Turns null by itself when the window is deleted, so Lukk need not reset it.
QPointer<frmTooltip> frmTooltip::apent_;

namespace {

constexpr int Bandhoyde = 16;
constexpr int Fadesteg = 10;
constexpr int FadeMaks = 200;
const QString Hint = QStringLiteral("       Trykk CTRL for å flytte filer");
const QString HintFlytt = QStringLiteral("       Flytte filer");
// Room after the hint, as the names have their trailing blank: the outline drawn round the
// window's shape takes its last column.
constexpr int HintLuft = 4;
const QColor Kopifarge(0, 0, 255);
const QColor Flyttefarge(255, 0, 0);
const QColor Bunnfarge(155, 155, 155);

QFont Skrift(bool fet)
{
    QFont skrift(QStringLiteral("Tahoma"));
    skrift.setPointSizeF(8.25);
    skrift.setBold(fet);
    return skrift;
}

} // namespace

void frmTooltip::Vis()
{
    Lukk();
    QStringList linjer = Tilstand().Filbuffer;
    // Goes into a local list and holds place 0 for the hint, whose text LagLinjer puts in.
    linjer.prepend(QString(45, u' '));
    apent_ = new frmTooltip(linjer);
    apent_->show();
}

void frmTooltip::Lukk()
{
    if (apent_)
        delete apent_.data();
}

frmTooltip* frmTooltip::Apent()
{
    return apent_.data();
}

frmTooltip::frmTooltip(const QStringList& linjer)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), linjer_(linjer)
{
    setObjectName(QStringLiteral("frmTooltip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFont(Skrift(true));
    // Starts invisible; tmrLoad_Timer raises the opacity.
    setWindowOpacity(0.0);
    LagLinjer();
    Form();
    // Called once by hand, so the window is at the pointer before it is first shown.
    tmrTooltip_Timer();
    connect(&tmrLoad_, &QTimer::timeout, this, &frmTooltip::tmrLoad_Timer);
    connect(&tmrCheck_, &QTimer::timeout, this, &frmTooltip::tmrCheck_Timer);
    connect(&tmrTooltip_, &QTimer::timeout, this, &frmTooltip::tmrTooltip_Timer);
    tmrLoad_.start(10);
    tmrCheck_.start(1);
    tmrTooltip_.start(10);
}

// One label a line under the hint line; the last line is bold when it counts several files.
void frmTooltip::LagLinjer()
{
    int y = 0;
    int bredest = 0;
    for (qsizetype i = 0; i < linjer_.size(); ++i) {
        auto* etikett = new QLabel(this);
        etikett->setObjectName(QStringLiteral("lblFile(%1)").arg(i + 1));
        // The hint line counts in the size: with a single name the size is 2 and nothing is bold;
        // from 3 on the last line is.
        const bool fet = linjer_.size() > 2 && i == linjer_.size() - 1;
        etikett->setFont(Skrift(fet));
        etikett->setAttribute(Qt::WA_TranslucentBackground);
        // The leading blanks leave room for the 16-pixel icon that paintEvent draws at the left
        // edge.
        etikett->setText(QString(7, u' ') + platform::DisplayName(FinnFilnavn(linjer_.at(i))) + u' ');
        etikett->adjustSize();
        etikett->resize(etikett->width(), etikett->height() + 4);
        etikett->move(0, y);
        y += etikett->height();
        bredest = std::max(bredest, etikett->width());
        lblFile_.append(etikett);
    }
    // Measured with the longer of the two hints, so the window need not grow when Ctrl changes the
    // text.
    QLabel* hint = lblFile_.constFirst();
    hint->setText(Hint);
    hint->adjustSize();
    hint->resize(hint->width() + HintLuft, hint->height());
    bredest = std::max(bredest, hint->width());
    resize(bredest, y);
}

void frmTooltip::tmrLoad_Timer()
{
    // Rises by 10 a tick and stops at 200, after 20 ticks or about 200 ms; 200 / 255 leaves the
    // window at some 78 % opacity.
    fadeniva_ = std::min(fadeniva_ + Fadesteg, FadeMaks);
    if (fadeniva_ >= FadeMaks)
        tmrLoad_.stop();
    setWindowOpacity(fadeniva_ / 255.0);
}

void frmTooltip::tmrCheck_Timer()
{
    // The first check comes after 1 ms, so a Ctrl already held shows almost at once; later ones
    // come every 50 ms.
    tmrCheck_.setInterval(50);
    // Asks the system for the keys' present state, as this window never has the focus and gets no
    // key events.
    flytt_ = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    if (flytt_ == tegnetFlytt_)
        return;
    // The state last drawn, which paintEvent takes the band's colour from; an unchanged key causes
    // no repaint.
    tegnetFlytt_ = flytt_;
    lblFile_.constFirst()->setText(flytt_ ? HintFlytt : Hint);
    update();
}

// Beside the pointer, 90 twips to its right and centred on it.
void frmTooltip::tmrTooltip_Timer()
{
    const QPoint peker = QCursor::pos();
    // At 15 twips a pixel, 90 twips are 6 pixels.
    move(peker.x() + 90 / platform::TwipsPerPixel, peker.y() - height() / 2);
}

// The window takes the shape of its lines.
void frmTooltip::Form()
{
    QRegion omrade;
    for (const QLabel* etikett : lblFile_)
        omrade += etikett->geometry();
    // The labels differ in width, so their joined rectangles give the ragged right edge.
    setMask(omrade);
}

void frmTooltip::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    QLinearGradient kropp(0, 0, 0, height());
    kropp.setColorAt(0, Qt::white);
    kropp.setColorAt(1, Bunnfarge);
    maler.fillRect(rect(), kropp);
    QLinearGradient band(0, 0, 0, Bandhoyde);
    band.setColorAt(0, Qt::white);
    band.setColorAt(1, tegnetFlytt_ ? Flyttefarge : Kopifarge);
    maler.fillRect(QRect(0, 0, width(), Bandhoyde), band);
    // The count line names no file and gets no icon.
    for (qsizetype i = 1; i < lblFile_.size(); ++i)
        if (platform::PathExists(linjer_.at(i)))
            DrawFileIcon(linjer_.at(i), maler, 16, 2, lblFile_.at(i)->y());
    QPainterPath kant;
    kant.addRegion(mask());
    maler.setPen(Qt::black);
    // simplified joins the region's rectangles into one outline, so no lines are drawn where they
    // touch.
    maler.drawPath(kant.simplified().translated(-0.5, -0.5));
}

} // namespace brisna
