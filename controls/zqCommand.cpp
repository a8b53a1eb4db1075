#include "controls/zqCommand.h"

#include "controls/KontrollFadeIn.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>

namespace {

using zqKontrollerFelles::ButtonFace;
using zqKontrollerFelles::ButtonText;
using zqKontrollerFelles::KeyEnter;
using zqKontrollerFelles::KeyEscape;

bool IsEnterKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

zqCommand::zqCommand(QWidget* parent)
    : KlikkbarKontroll(parent), backColor_(ButtonFace),
      foreColor_(zqKontrollerFelles::TranslateColor(ButtonText)),
      fade_(new KontrollFadeIn(this, [this] { return lastButton_ == 1; })),
      accessKey_(new KontrollAccessKey(this)), defaultShortcut_(new QShortcut(this)),
      cancelShortcut_(new QShortcut(this))
{
    setFocusPolicy(Qt::StrongFocus);
    connect(fade_, &KontrollFadeIn::Blended, this, &zqCommand::ShowSurface);
    connect(fade_, &KontrollFadeIn::PressArrived, this,
            [this](QPoint at) { DrawLook(1, float(at.x()), float(at.y()), false); });
    connect(fade_, &KontrollFadeIn::PointerLeft, this, &zqCommand::RepaintLook);

    connect(accessKey_, &KontrollAccessKey::Pressed, this,
            [this] { AccessKeyPress(accessKey_->key().toUpper().unicode()); });
    defaultShortcut_->setKeys({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    defaultShortcut_->setContext(Qt::WindowShortcut);
    defaultShortcut_->setAutoRepeat(false);
    defaultShortcut_->setEnabled(false);
    connect(defaultShortcut_, &QShortcut::activated, this, [this] { AccessKeyPress(KeyEnter); });
    cancelShortcut_->setKey(QKeySequence(Qt::Key_Escape));
    cancelShortcut_->setContext(Qt::WindowShortcut);
    cancelShortcut_->setAutoRepeat(false);
    cancelShortcut_->setEnabled(false);
    connect(cancelShortcut_, &QShortcut::activated, this, [this] { AccessKeyPress(KeyEscape); });
}

void zqCommand::setCaption(const QString& caption)
{
    caption_ = caption;
    RepaintLook();
    UpdateAccessKey();
}

void zqCommand::setIconDefault(const QImage& icon)
{
    icon_.setIconDefault(icon);
    RepaintLook();
}

void zqCommand::setBackColor(OleColor colour)
{
    backColor_ = colour;
    RepaintLook();
    UpdateAccessKey();
}

void zqCommand::setForeColor(OleColor colour)
{
    foreColor_ = zqKontrollerFelles::TranslateColor(colour);
    RepaintLook();
    UpdateAccessKey();
}

void zqCommand::setIconAlign(qint32 align)
{
    iconAlign_ = align;
    RepaintLook();
}

void zqCommand::setIconSpace(qint16 space)
{
    iconSpace_ = space;
    RepaintLook();
}

void zqCommand::setAlign(qint32 align)
{
    align_ = align;
    RepaintLook();
}

void zqCommand::setAlignSpace(qint16 space)
{
    alignSpace_ = space;
    RepaintLook();
}

void zqCommand::setDefaultView(bool show)
{
    defaultView_ = show;
    RepaintLook();
}

// The new look is painted twice, as after a resize and once more: a click still
// pending swallows the first paint.
void zqCommand::setStyle(qint32 style)
{
    style_ = style;
    ResizeLogic();
    RepaintLook();
}

QList<zqCommand*> zqCommand::OtherButtonsOfWindow() const
{
    QList<zqCommand*> others = window()->findChildren<zqCommand*>();
    others.removeAll(const_cast<zqCommand*>(this));
    return others;
}

void zqCommand::setDefault(bool isDefault)
{
    if (isDefault) {
        for (zqCommand* other : OtherButtonsOfWindow()) {
            if (other->default_) {
                other->default_ = false;
                other->RoleChanged();
            }
        }
    }
    default_ = isDefault;
    RoleChanged();
}

void zqCommand::setCancel(bool isCancel)
{
    if (isCancel) {
        for (zqCommand* other : OtherButtonsOfWindow()) {
            if (other->cancel_) {
                other->cancel_ = false;
                other->RoleChanged();
            }
        }
    }
    cancel_ = isCancel;
    RoleChanged();
}

// A change of the window's default button repaints the button's look.
void zqCommand::RoleChanged()
{
    defaultShortcut_->setEnabled(default_);
    cancelShortcut_->setEnabled(cancel_);
    RepaintLook();
}

void zqCommand::Refresh()
{
    RepaintLook();
    update();
}

void zqCommand::IconFromICO(const QString& IconPathA, qint32 IconSizeA)
{
    icon_.IconFromICO(IconPathA, IconSizeA);
    RepaintLook();
}

void zqCommand::IconFromPNG(const QString& IconPathA, qint32 IconSizeA)
{
    icon_.IconFromPNG(IconPathA, IconSizeA);
    RepaintLook();
}

void zqCommand::IconFromFile(const QString& PathFile, qint32 IconSizeA)
{
    icon_.IconFromFile(PathFile, IconSizeA);
    RepaintLook();
}

void zqCommand::IconFromDLL(const QString& PathFile, qint32& IconNumber, qint32 IconSizeA)
{
    icon_.IconFromDLL(PathFile, IconNumber, IconSizeA);
    RepaintLook();
}

// The click is raised, then the tooltip goes and a pending left press is used up: the
// pressed look stays until the pointer moves over the button again or the hover poll
// finds it gone.
void zqCommand::ClickLogic()
{
    if (lastButton_ != 1)
        return;
    emit Click();
    DrawLook(-1, -1, -1, true);
}

// The access key clicks without touching the look; Enter and Esc, given to the default
// and the cancel button, click as a release over the button does.
void zqCommand::AccessKeyPress(int keyAscii)
{
    if (keyAscii == KeyEnter || keyAscii == KeyEscape) {
        lastButton_ = 1;
        ClickLogic();
        return;
    }
    emit Click();
}

// The character after the first "&"; a caption without one keeps the key it had.
void zqCommand::UpdateAccessKey()
{
    // A caption without "&" leaves the key as it was.
    if (caption_.contains(QLatin1Char('&')))
        accessKey_->setCaption(caption_);
}

void zqCommand::ResizeLogic()
{
    RepaintLook();
    UpdateAccessKey();
}

void zqCommand::DrawLook(int button, float x, float y, bool capture)
{
    Layout();
    DrawState(button, x, y, capture);
}

void zqCommand::PaintResting()
{
    ShowLook(PaintBitmap(0));
}

// With SoftStyle the hot look fades in, and the drawing routine ends here: a press that
// came with the pointer is drawn when the fade hands over to it.
bool zqCommand::PaintHot(bool firstOfHover)
{
    Q_UNUSED(firstOfHover)
    const QImage hot = PaintBitmap(1);
    if (softStyle_) {
        fade_->Start(hot, KontrollFadeIn::HotMaximum, KontrollFadeIn::HotStep);
        return false;
    }
    ShowLook(hot);
    return true;
}

bool zqCommand::PaintPressed()
{
    ShowLook(PaintBitmap(2));
    return true;
}

void zqCommand::LeavesControl()
{
    fade_->HandOver();
}

void zqCommand::OnMouseDown(const MusArgumenter& mouse)
{
    emit MouseDown(mouse.Button, mouse.Shift, mouse.x, mouse.y);
    lastButton_ = mouse.Button;
    if (mouse.Button == 1) {
        GuardPress(mouse.Button);
        DrawLook(mouse.Button, mouse.x, mouse.y, true);
    }
}

void zqCommand::OnMouseMove(const MusArgumenter& mouse)
{
    emit MouseMove(mouse.Button, mouse.Shift, mouse.x, mouse.y);
    lastMoveX_ = mouse.x;
    lastMoveY_ = mouse.y;
    StartHoverPoll();
    if (GuardAllows(mouse.Button))
        DrawLook(mouse.Button, mouse.x, mouse.y, true);
}

// Nothing is painted at the release.
void zqCommand::OnMouseUp(const MusArgumenter& mouse)
{
    GuardRelease();
    emit MouseUp(mouse.Button, mouse.Shift, mouse.x, mouse.y);
    lastButton_ = mouse.Button;
    StartHoverPoll();
}

// The second press of a double click acts as a left press where the pointer last moved;
// the release that ends it raises no second Click.
void zqCommand::OnDblClick(const MusArgumenter& mouse)
{
    Q_UNUSED(mouse)
    OnMouseDown({1, 0, lastMoveX_, lastMoveY_});
}

void zqCommand::OnClick()
{
    ClickLogic();
}

// Enter clicks the focused button and raises no KeyDown; Space is an ordinary key here.
bool zqCommand::OnKeyDown(int keyCode, int shift)
{
    Q_UNUSED(shift)
    if (keyCode != KeyEnter)
        return false;
    lastButton_ = 1;
    ClickLogic();
    lastButton_ = -1;
    return true;
}

// Enter on the focused button is its own, not the window's default button's.
bool zqCommand::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsEnterKey(key) && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            key->accept();
            return true;
        }
    }
    return KlikkbarKontroll::event(event);
}

void zqCommand::resizeEvent(QResizeEvent* event)
{
    KlikkbarKontroll::resizeEvent(event);
    UpdateAccessKey();
}

// The focus rectangle is drawn straight onto the look on the surface.
void zqCommand::focusInEvent(QFocusEvent* event)
{
    KlikkbarKontroll::focusInEvent(event);
    hasFocus_ = true;
    if (surfaceImage().isNull())
        return;
    QImage surface = surfaceImage();
    QPainter dc(&surface);
    DrawFocus(dc);
    dc.end();
    ShowSurface(surface);
}

void zqCommand::focusOutEvent(QFocusEvent* event)
{
    KlikkbarKontroll::focusOutEvent(event);
    hasFocus_ = false;
    RepaintLook();
}
