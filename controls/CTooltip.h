#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class TooltipWindow;

// One tip shown over one owner window, as a plain rectangle or as a balloon with a
// title and an icon. The owner sets the TT properties, calls TTCreate with its window
// when the pointer enters it and TTDestroy when the pointer leaves; in between the tip
// window watches the pointer over the owner by itself: it pops up once the pointer has
// rested TTDelayTime milliseconds and goes again after TTVisibleTime milliseconds, when
// the pointer leaves or a button is pressed.
class CTooltip {
public:
    CTooltip() = default;
    ~CTooltip();
    CTooltip(const CTooltip&) = delete;
    CTooltip& operator=(const CTooltip&) = delete;

    // 1 balloon; any other value a plain rectangle. Takes effect at the next TTCreate.
    qint32 TTStyle() const { return style_; }
    void setTTStyle(qint32 style) { style_ = style; }
    // The tip centred below the owner instead of at the pointer. Next TTCreate.
    bool TTCentered() const { return centered_; }
    void setTTCentered(bool centered) { centered_ = centered; }

    // Builds the tip window for the owner from the present settings, replacing the one
    // there was. Always returns false.
    bool TTCreate(QWidget* parentHwnd);

    // Title icon: 0 none, 1 information, 2 warning, 3 error.
    qint32 TTIcon() const { return icon_; }
    void setTTIcon(qint32 icon);
    // Text colour (red in the low byte); 0 leaves the default at TTCreate, but set while
    // the window exists it is sent as it is, so 0 then gives black.
    quint32 TTForeColor() const { return foreColor_; }
    void setTTForeColor(quint32 colour);
    QString TTTitle() const { return title_; }
    void setTTTitle(const QString& title);
    // Background colour, as TTForeColor.
    quint32 TTBackColor() const { return backColor_; }
    void setTTBackColor(quint32 colour);
    // The tip text; every "#" becomes a line break. A visible tip changes at once.
    QString TTTipText() const { return tipText_; }
    void setTTTipText(const QString& text);

    // Destroys the tip window when there is one.
    void TTDestroy();

    qint32 TTVisibleTime() const { return visibleTime_; }
    void setTTVisibleTime(qint32 milliseconds) { visibleTime_ = milliseconds; }
    qint32 TTDelayTime() const { return delayTime_; }
    void setTTDelayTime(qint32 milliseconds) { delayTime_ = milliseconds; }

    // The tip window while it exists (shown or waiting for the pointer to rest).
    QWidget* tipWindow() const;

private:
    void sendTitle();

    qint32 style_ = 0;
    bool centered_ = false;
    qint32 icon_ = 0;
    quint32 foreColor_ = 0;
    QString title_;
    quint32 backColor_ = 0;
    QString tipText_;
    qint32 visibleTime_ = 5000;
    qint32 delayTime_ = 500;
    QPointer<TooltipWindow> window_;
};
