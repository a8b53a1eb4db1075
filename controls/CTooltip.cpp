/*
 * Shows a small tip for one owner widget, as a plain rectangle or as a balloon with a stem.
 * CTooltip keeps the settings and hands them to a new TooltipWindow in TTCreate; its title, colour
 * and text setters store the value and then pass it to the window if there is one. The window
 * listens to the owner through an event filter: pointer events start a delay timer, whose timeout
 * places and shows the tip, and a second timer hides it. The flag popped_ holds the tip back after
 * a timeout, press or wheel turn until the pointer leaves.
 */
#include "controls/CTooltip.h"

#include "controls/GdiPaint.h"

#include <QCursor>
#include <QEnterEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <optional>

namespace {

constexpr int IconSize = 16;
constexpr int IconGap = 6;
constexpr int TitleGap = 4;
constexpr int StemHeight = 14;
constexpr int StemWidth = 14;
constexpr int StemInset = 16;
constexpr int BalloonRadius = 6;
constexpr int PointerHeight = 20;

// hasTitle tests the range from IconInformation to IconError, so the kinds that can be drawn must
// keep adjoining values.
enum TitleIcon { IconNone = 0, IconInformation = 1, IconWarning = 2, IconError = 3 };

// Draws the mark with shapes and a letter scaled to the box. The save and restore keep its brush,
// font and antialiasing away from the title text that paintContent draws next. A value outside 1
// to 3 draws nothing.
void PaintTitleIcon(QPainter& painter, const QRect& box, int icon)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    QFont mark = painter.font();
    mark.setBold(true);
    mark.setPixelSize(box.height() - 4);
    painter.setFont(mark);
    switch (icon) {
    case IconInformation:
        painter.setBrush(QColor(0, 102, 204));
        painter.drawEllipse(box);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, QStringLiteral("i"));
        break;
    case IconWarning: {
        painter.setBrush(QColor(255, 200, 0));
        painter.drawPolygon(
            QPolygonF({QPointF(box.center().x() + 0.5, box.top()), QPointF(box.right() + 1, box.bottom() + 1),
                       QPointF(box.left(), box.bottom() + 1)}));
        painter.setPen(Qt::black);
        painter.drawText(box.adjusted(0, 2, 0, 0), Qt::AlignCenter, QStringLiteral("!"));
        break;
    }
    case IconError:
        painter.setBrush(QColor(220, 40, 40));
        painter.drawEllipse(box);
        painter.setPen(QPen(Qt::white, 2));
        // In a 16-pixel box at 0,0, right() and bottom() are 15, so the strokes run from 5,5 to
        // 11,11 and from 11,5 to 5,11.
        painter.drawLine(box.topLeft() + QPoint(5, 5), box.bottomRight() - QPoint(4, 4));
        painter.drawLine(QPoint(box.right() - 4, box.top() + 5), QPoint(box.left() + 5, box.bottom() - 4));
        break;
    default:
        break;
    }
    painter.restore();
}

} // namespace

// The tip window of one owner: it follows the pointer over the owner through an event
// filter and shows itself after the delay time, for the visible time.
class TooltipWindow final : public QWidget {
public:
    // TTCreate fills this by position. The two times are both int, so swapping them here would
    // still compile but exchange delay and visible time.
    struct Settings {
        bool balloon = false;
        bool centered = false;
        QString text;
        int visibleMs = 5000;
        int delayMs = 500;
    };

    TooltipWindow(QWidget* owner, const Settings& settings)
        : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::WindowDoesNotAcceptFocus),
          owner_(owner), balloon_(settings.balloon), centered_(settings.centered), text_(settings.text)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        // Keeps the area outside the outline clear; a balloon's corners and the strip beside its
        // stem would otherwise be filled.
        setAttribute(Qt::WA_TranslucentBackground);
        setFont(QToolTip::font());
        delay_.setSingleShot(true);
        // A negative time counts as 0. Even then the timeout waits for the event loop, so TTCreate
        // can still set title and colours before the tip shows.
        delay_.setInterval(std::max(0, settings.delayMs));
        visible_.setSingleShot(true);
        visible_.setInterval(std::max(0, settings.visibleMs));
        QObject::connect(&delay_, &QTimer::timeout, this, [this] { popUp(); });
        QObject::connect(&visible_, &QTimer::timeout, this, [this] { popDown(true); });
        resize(naturalSize());
        owner->installEventFilter(this);
        // Created while the pointer is already over the owner: the wait starts now.
        if (owner->underMouse())
            pointerMoved(QCursor::pos());
    }

    void setTitle(const QString& title, int icon)
    {
        title_ = title;
        icon_ = icon;
        refit();
    }
    void setTextColour(GdiPaint::RgbColor colour)
    {
        textColour_ = GdiPaint::ToQColor(colour);
        update();
    }
    void setBackColour(GdiPaint::RgbColor colour)
    {
        backColour_ = GdiPaint::ToQColor(colour);
        update();
    }
    void setText(const QString& text)
    {
        text_ = text;
        // A tip without text is hidden but not held down: once new text is set, the next pointer
        // movement can start the wait again.
        if (text_.isEmpty())
            popDown(false);
        refit();
    }
    // Stops watching the owner and goes; the object itself follows once the event loop runs.
    void dismiss()
    {
        // The object lives on until the event loop deletes it, so timers and filter are stopped
        // first; a late timeout or owner event could otherwise show the tip again.
        delay_.stop();
        visible_.stop();
        if (owner_)
            owner_->removeEventFilter(this);
        hide();
        deleteLater();
    }

    QSize sizeHint() const override { return naturalSize(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != owner_)
            return false;
        switch (event->type()) {
        case QEvent::Enter:
            pointerMoved(static_cast<QEnterEvent*>(event)->globalPosition().toPoint());
            break;
        // Qt sends moves without a pressed button only to widgets with mouse tracking, and hover
        // moves only to those with WA_Hover. For other owners Enter alone starts the wait.
        case QEvent::MouseMove:
            pointerMoved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            break;
        case QEvent::HoverMove:
            pointerMoved(owner_->mapToGlobal(static_cast<QHoverEvent*>(event)->position().toPoint()));
            break;
        case QEvent::Leave:
        case QEvent::Hide:
            // Leaving or hiding the owner ends the hold, so the next entry may show the tip again.
            // popDown(false) leaves the flag as it is, hence the reset here.
            popped_ = false;
            popDown(false);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            popDown(true);
            break;
        default:
            break;
        }
        // False lets the event go on to the owner, which still handles its own clicks and moves.
        return false;
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // A press on the tip itself counts like one on the owner: the tip stays away until the
        // pointer has left.
        popDown(true);
        event->accept();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, balloon_);
        const QColor border = palette().color(QPalette::ToolTipText);
        painter.setPen(QPen(border, 1));
        painter.setBrush(backColour_.value_or(palette().color(QPalette::ToolTipBase)));
        painter.drawPath(outline());
        painter.setRenderHint(QPainter::Antialiasing, false);
        paintContent(painter, QRect(QPoint(0, 0), size()).marginsRemoved(contentMargins()));
    }

private:
    // Space around the content, with the stem's strip added on the side where the stem is. The sum
    // is the same for both sides, so place can measure the size before it has chosen one. Text of
    // 100 by 15 gives a balloon of 120 by 45 and a rectangle of 108 by 20.
    QMargins contentMargins() const
    {
        const int stemTop = balloon_ && !stemBelow_ ? StemHeight : 0;
        const int stemBottom = balloon_ && stemBelow_ ? StemHeight : 0;
        return balloon_ ? QMargins(10, 8 + stemTop, 10, 8 + stemBottom) : QMargins(4, 2, 4, 3);
    }

    QSize naturalSize() const
    {
        const QSize content = contentSize();
        const QMargins margins = contentMargins();
        return QSize(content.width() + margins.left() + margins.right(),
                     content.height() + margins.top() + margins.bottom());
    }

    bool hasTitle() const { return !title_.isEmpty() || (icon_ >= IconInformation && icon_ <= IconError); }

    QFont titleFont() const
    {
        QFont bold = font();
        bold.setBold(true);
        return bold;
    }

    int titleHeight() const
    {
        return hasTitle() ? std::max(icon_ == IconNone ? 0 : IconSize, QFontMetrics(titleFont()).height())
                          : 0;
    }

    QRect textBounds() const
    {
        // The oversized rectangle and the absence of a word-wrap flag mean that lines break only
        // at line breaks in the text.
        return QFontMetrics(font()).boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop,
                                                 text_);
    }

    // Must reserve exactly what paintContent uses. With text 120 by 15, a title 80 wide, a bold
    // font 15 high and an icon, the width is max(120, 22 + 80) = 120 and the height 15 + 16 + 4 =
    // 35.
    QSize contentSize() const
    {
        int width = textBounds().width();
        int height = textBounds().height();
        if (hasTitle()) {
            const int iconWidth = icon_ == IconNone ? 0 : IconSize + IconGap;
            width = std::max(width, iconWidth + QFontMetrics(titleFont()).horizontalAdvance(title_));
            height += titleHeight() + TitleGap;
        }
        return QSize(width, height);
    }

    QPainterPath outline() const
    {
        // The half-pixel inset centres the one-pixel border on the outermost pixels; without it
        // half the line would fall outside the window.
        const QRectF all = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        if (!balloon_) {
            path.addRect(all);
            return path;
        }
        const QRectF body = all.adjusted(0, stemBelow_ ? 0 : StemHeight, 0, stemBelow_ ? -StemHeight : 0);
        path.addRoundedRect(body, BalloonRadius, BalloonRadius);
        const double tipX = stemX_ + 0.5;
        QPolygonF stem;
        // The stem reaches one pixel into the body so that united() merges both into one outline
        // with no border between them. Centred, it spreads 7 pixels to either side of the tip
        // point; otherwise its left edge is upright and the base extends 14 pixels to the right.
        if (stemBelow_)
            stem << QPointF(tipX, all.bottom())
                 << QPointF(tipX + (centered_ ? -StemWidth / 2 : 0), body.bottom() - 1)
                 << QPointF(tipX + (centered_ ? StemWidth / 2 : StemWidth), body.bottom() - 1);
        else
            stem << QPointF(tipX, all.top())
                 << QPointF(tipX + (centered_ ? -StemWidth / 2 : 0), body.top() + 1)
                 << QPointF(tipX + (centered_ ? StemWidth / 2 : StemWidth), body.top() + 1);
        QPainterPath stemPath;
        stemPath.addPolygon(stem);
        stemPath.closeSubpath();
        return path.united(stemPath);
    }

    void paintContent(QPainter& painter, const QRect& area)
    {
        const QColor text = textColour_.value_or(palette().color(QPalette::ToolTipText));
        painter.setPen(text);
        int top = area.top();
        if (hasTitle()) {
            const int height = titleHeight();
            int left = area.left();
            if (icon_ != IconNone) {
                PaintTitleIcon(painter, QRect(left, top + (height - IconSize) / 2, IconSize, IconSize),
                               icon_);
                // Any value but IconNone moves the title by 22 pixels, as contentSize reckons,
                // even if PaintTitleIcon draws nothing for it.
                left += IconSize + IconGap;
            }
            painter.setPen(text);
            painter.setFont(titleFont());
            painter.drawText(QRect(left, top, area.right() - left + 1, height),
                             Qt::AlignLeft | Qt::AlignVCenter, title_);
            top += height + TitleGap;
        }
        painter.setFont(font());
        painter.drawText(QRect(area.left(), top, area.width(), area.bottom() - top + 1),
                         Qt::AlignLeft | Qt::AlignTop, text_);
    }

    void pointerMoved(const QPoint& global)
    {
        pointer_ = global;
        // Starting a running timer begins its interval anew, so the tip waits for the pointer to
        // rest. While the tip is visible only the position is stored, for a later refit.
        if (!isVisible() && !popped_)
            delay_.start();
    }

    void popUp()
    {
        // The text may have been cleared or the owner hidden or destroyed since the wait began. A
        // title alone does not bring up a tip.
        if (text_.isEmpty() || !owner_ || !owner_->isVisible())
            return;
        place();
        show();
        visible_.start();
    }

    // Hides the tip; with stayDown it does not come back before the pointer has left.
    void popDown(bool stayDown)
    {
        delay_.stop();
        visible_.stop();
        if (stayDown)
            popped_ = true;
        hide();
    }

    void refit()
    {
        // A hidden tip just takes its new size, as popUp places it later. A visible one is placed
        // afresh, at the latest pointer position unless it is centred.
        if (!isVisible()) {
            resize(naturalSize());
            return;
        }
        place();
        update();
    }

    // The point the tip belongs to: the middle of the owner's lower edge (upper edge for
    // a tip above it) when centred, else the pointer.
    QPoint anchor(bool above) const
    {
        if (centered_ && owner_)
            return owner_->mapToGlobal(QPoint(owner_->width() / 2, above ? 0 : owner_->height()));
        return pointer_;
    }

    // Chooses the side, keeps the tip within the screen's width and aims the stem at the anchor.
    // It sets stemBelow_ and stemX_, which painting depends on, so it must run before the tip is
    // shown.
    void place()
    {
        const QSize size = naturalSize();
        const QScreen* screen = owner_ ? owner_->screen() : nullptr;
        const QRect room = screen != nullptr ? screen->availableGeometry() : QRect(anchor(false), size);
        const int gap = balloon_ || centered_ ? 0 : PointerHeight;
        // Below is tried first. On a screen ending at 1080, a rectangle 20 high with the pointer
        // at y 1050 would end at 1050 + 20 + 20 = 1090, so it goes above, with its top at 1030.
        const bool above = anchor(false).y() + gap + size.height() > room.bottom() + 1;
        const QPoint point = anchor(above);
        // The lower bound keeps the clamp range valid for a tip wider than the screen, which then
        // starts at the left edge.
        const int rightmost = std::max(room.left(), room.right() + 1 - size.width());
        QPoint topLeft(centered_ ? point.x() - size.width() / 2 : point.x() - (balloon_ ? StemInset : 0),
                       above ? point.y() - size.height() : point.y() + gap);
        topLeft.setX(std::clamp(topLeft.x(), room.left(), rightmost));
        stemBelow_ = above;
        // The stem makes up for a sideways shift. For a balloon 200 wide on a screen from 0 to
        // 1920 with the pointer at 1900, the left edge moves from 1884 to 1720 and the stem from
        // 16 to 180; 184 is the limit, which keeps its base inside the body.
        stemX_ = std::clamp(point.x() - topLeft.x(), StemWidth / 2,
                            std::max(StemWidth / 2, size.width() - StemWidth - 2));
        setGeometry(QRect(topLeft, size));
    }

    QPointer<QWidget> owner_;
    bool balloon_;
    bool centered_;
    QString text_;
    QString title_;
    int icon_ = IconNone;
    // Empty means the palette's tip colour. An optional is needed because black is a colour that
    // can be set.
    std::optional<QColor> textColour_;
    std::optional<QColor> backColour_;
    QTimer delay_;
    QTimer visible_;
    QPoint pointer_;
    bool popped_ = false;
    bool stemBelow_ = false;
    int stemX_ = StemInset;
};

CTooltip::~CTooltip()
{
    TTDestroy();
}

bool CTooltip::TTCreate(QWidget* parentHwnd)
{
    // The old window goes even when there is no new owner, so a null argument amounts to
    // TTDestroy.
    TTDestroy();
    if (parentHwnd == nullptr)
        return false;
    // The owner becomes the Qt parent and deletes the tip with itself; window_ is a QPointer and
    // turns null then.
    window_ = new TooltipWindow(parentHwnd, {style_ == 1, centered_, tipText_, visibleTime_, delayTime_});
    if (!title_.isEmpty() || icon_ != 0)
        window_->setTitle(title_, icon_);
    if (foreColor_ != 0)
        window_->setTextColour(foreColor_);
    if (backColor_ != 0)
        window_->setBackColour(backColor_);
    return false;
}

void CTooltip::setTTIcon(qint32 icon)
{
    icon_ = icon;
    sendTitle();
}

void CTooltip::setTTForeColor(quint32 colour)
{
    foreColor_ = colour;
    if (window_)
        window_->setTextColour(colour);
}

void CTooltip::setTTTitle(const QString& title)
{
    title_ = title;
    sendTitle();
}

void CTooltip::setTTBackColor(quint32 colour)
{
    backColor_ = colour;
    if (window_)
        window_->setBackColour(colour);
}

void CTooltip::setTTTipText(const QString& text)
{
    // The converted text is what is stored, so TTTipText returns line breaks in place of the "#"
    // characters.
    tipText_ = QString(text).replace(QLatin1Char('#'), QLatin1Char('\n'));
    if (window_)
        window_->setText(tipText_);
}

void CTooltip::TTDestroy()
{
    if (window_)
        window_->dismiss();
    // Deletion is deferred, so the QPointer would still point at the dismissed window; clearing it
    // keeps later setters and tipWindow away from it.
    window_ = nullptr;
}

QWidget* CTooltip::tipWindow() const
{
    return window_;
}

void CTooltip::sendTitle()
{
    // An open window only takes a title together with an icon; a title alone waits for
    // the next TTCreate.
    if (window_ && !title_.isEmpty() && icon_ != 0)
        window_->setTitle(title_, icon_);
}
