#pragma once

#include "controls/GdiPaint.h"
#include "controls/KlikkbarKontroll.h"
#include "controls/KontrollIkon.h"
#include "controls/zqKontrollerFelles.h"
#include "platform/ui/DrawnTexts.h"

#include <QFont>
#include <QImage>
#include <QMimeData>
#include <QString>
#include <optional>

// The owner-drawn button of the toolbars and tool strips: a push button (Mode 0), a
// toggle (1) or an option button that releases the others of its group (2), with a
// caption and one icon, a hot look under the pointer and a pressed look while the left
// button is down, painted by its Style. A push button can repeat its Click while held
// (Repeat); a split button (DownButton) raises DownClick from the narrow part at its
// right edge, where the host opens a drop-down menu.
class zqTButton : public KlikkbarKontroll, public platform::DrawsOwnTexts {
    Q_OBJECT

public:
    using OleColor = zqKontrollerFelles::OleColor;
    using RgbColor = GdiPaint::RgbColor;

    // The looks by Style; 2 to 6 have none and paint nothing.
    enum : qint32 {
        StyleLink = 0,
        StyleFlat = 1,
        StyleDarkGlass = 7,
        StyleOrange = 8,
        StyleBands = 9,
        StyleLightBlue = 10
    };
    enum : qint32 { ModePush = 0, ModeToggle = 1, ModeOption = 2 };

    explicit zqTButton(QWidget* parent = nullptr);

    // Enabled and Font are the widget's own (isEnabled/setEnabled, font/setFont).
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    qint32 Style() const { return style_; }
    void setStyle(qint32 style);
    QImage IconDefault() const { return icon_.IconDefault(); }
    void setIconDefault(const QImage& icon);
    // Colours are stored as the RGB value the OLE colour has when it is set.
    RgbColor BackColor() const { return backColor_; }
    void setBackColor(OleColor colour);
    RgbColor ForeColor() const { return foreColor_; }
    void setForeColor(OleColor colour);
    // Place of the icon against the caption: 0 left, 1 top, 2 right, 3 bottom.
    qint32 IconAlign() const { return iconAlign_; }
    void setIconAlign(qint32 align);
    qint16 IconTextSpace() const { return iconTextSpace_; }
    void setIconTextSpace(qint16 space);
    bool Value() const { return value_; }
    void setValue(bool value);
    qint32 Mode() const { return mode_; }
    void setMode(qint32 mode);
    QString GruppeID() const { return gruppeId_; }
    void setGruppeID(const QString& group) { gruppeId_ = group; }
    // Only a push button repeats: in another mode False is stored.
    bool Repeat() const { return repeat_; }
    void setRepeat(bool repeat) { repeat_ = repeat && mode_ == ModePush; }
    // Caption alignment: 0 left, 1 centre, 2 right.
    qint32 Align() const { return align_; }
    void setAlign(qint32 align);
    qint16 AlignSpace() const { return alignSpace_; }
    void setAlignSpace(qint16 space);
    // True: the container shows behind the button; False: BackColor fills it.
    bool TransparentBG() const { return transparentBG_; }
    void setTransparentBG(bool transparent);
    // 1: files and other data can be dropped on the button (the OLEDrag events).
    qint32 OLEDropMode() const { return oleDropMode_; }
    void setOLEDropMode(qint32 mode);
    // 0: caption drawn as plain text; 1 to 5: anti-aliased text with that rendering hint.
    qint32 RenderingStyle() const { return renderingStyle_; }
    void setRenderingStyle(qint32 style);
    qint16 IconEdgeSpace() const { return iconEdgeSpace_; }
    void setIconEdgeSpace(qint16 space);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool wrap);
    // Setting True also sets DrawDownIcon.
    bool DownButton() const { return downButton_; }
    void setDownButton(bool split);
    qint16 DownButtonWidth() const { return downButtonWidth_; }
    void setDownButtonWidth(qint16 width) { downButtonWidth_ = width; }
    bool DrawDownIcon() const { return drawDownIcon_; }
    void setDrawDownIcon(bool draw);

    // Repaints with the present properties.
    void Refresh();
    void IconFromICO(const QString& IconPathA, qint32 IconSizeA = KontrollIkon::DefaultSize);
    void IconFromPNG(const QString& IconPathA, qint32 IconSizeA = KontrollIkon::DefaultSize);
    void IconFromFile(const QString& PathFile, qint32 IconSizeA = KontrollIkon::DefaultSize);
    // A numbered icon of the system's icon library; an unknown one keeps the icon as it was.
    void IconFromDLL(const QString& PathFile, qint32& IconNumber,
                     qint32 IconSizeA = KontrollIkon::DefaultSize);

    // The layout of the last paint: the icon's place and size and the caption rectangle.
    QRect iconRect() const { return QRect(iconX_, iconY_, iconWidth_, iconHeight_); }
    GdiPaint::GdiRect captionRect() const;
    // The font the caption is drawn in, and the caption's width in it: a host sizes the
    // button or its caption by them, so that the caption is read whole.
    QFont CaptionFont() const { return CaptionFontOf(font()); }
    int CaptionWidth() const;
    // The caption where the last paint put it.
    QList<platform::DrawnText> DrawnTexts() const override;

    // The repeat timer (tmrRepeat); a left press on a repeating push button starts it.
    const KontrollTimer& repeatTimer() const { return *tmrRepeat_; }

signals:
    // Data is what is dragged; Effect the effect the host allows (0 none, 1 copy, 2 move);
    // State 0 entering, 1 leaving, 2 moving over the button.
    void OLEDragOver(const QMimeData* Data, qint32& Effect, int Button, int Shift, float x, float y,
                     int State);
    void DownClick(int Button, int Shift, float x, float y);
    void Click();

protected:
    void DrawLook(int button, float x, float y, bool capture) override;
    void PaintResting() override;
    bool PaintHot(bool firstOfHover) override;
    bool PaintPressed() override;
    void LeavesControl() override;
    void StaysInside(float x, float y) override;

    void OnMouseDown(const MusArgumenter& mouse) override;
    void OnMouseMove(const MusArgumenter& mouse) override;
    void OnMouseUp(const MusArgumenter& mouse) override;
    void OnDblClick(const MusArgumenter& mouse) override;
    void OnClick() override;
    bool OnKeyDown(int keyCode, int shift) override;

    void RaiseDragOver(const QMimeData* data, qint32& effect, const MusArgumenter& mouse, int state) override;

private:
    // The state machine (zqTButton.cpp).
    bool Selected() const;
    void ClickLogic();
    void ReleaseGroup();
    void RepeatTick();

    // The paint half (zqTButtonPaint.cpp).
    int ReservedWidth() const;
    void Layout(float x);
    void PlaceIcon();
    void PlaceCaption();
    void PaintLook(int state);
    void DrawButtonBackground(QPainter& dc) const;
    QFont CaptionFontOf(const QFont& surfaceFont) const;
    void DrawButtonText(QPainter& dc, RgbColor colour) const;
    void DrawButtonText(QPainter& dc, RgbColor colour, const QFont& surfaceFont) const;
    void DrawButtonTextGdiPlus(QPainter& dc, RgbColor colour, const QFont& surfaceFont) const;
    void DrawButtonIcon(QPainter& dc) const;
    void DrawDownArrow(QPainter& dc, bool enabled, std::optional<RgbColor> colour) const;

    // The looks by Style (zqTButtonStyles.cpp).
    void PaintStyle(QPainter& dc, int state) const;
    void PaintLink(QPainter& dc, int state) const;
    void PaintFlat(QPainter& dc) const;
    void PaintOrange(QPainter& dc, int state) const;
    void PaintLightBlue(QPainter& dc, int state) const;
    void PaintDarkGlass(QPainter& dc, int state) const;
    void PaintBands(QPainter& dc, int state) const;
    void PaintBandsPressed(QPainter& dc) const;

    QString caption_;
    qint32 style_ = StyleOrange;
    RgbColor backColor_;
    RgbColor foreColor_;
    qint32 iconAlign_ = 0;
    qint16 iconTextSpace_ = 3;
    bool value_ = false;
    qint32 mode_ = ModePush;
    QString gruppeId_;
    bool repeat_ = false;
    qint32 align_ = 1;
    qint16 alignSpace_ = 3;
    bool transparentBG_ = true;
    qint32 oleDropMode_ = 0;
    qint32 renderingStyle_ = 0;
    qint16 iconEdgeSpace_ = 4;
    bool wordWrap_ = false;
    bool downButton_ = false;
    qint16 downButtonWidth_ = 16;
    bool drawDownIcon_ = false;

    KontrollIkon icon_;
    KontrollTimer* tmrRepeat_;
    int repeatCount_ = 0;
    float pressX_ = 0;
    float pressY_ = 0;
    // Split buttons: the last position seen lay on the main part.
    bool onMainPart_ = false;

    // Layout of the present paint.
    int part_ = 0;
    int iconWidth_ = 0;
    int iconHeight_ = 0;
    int iconX_ = 0;
    int iconY_ = 0;
    float captionLeft_ = 0;
    float captionTop_ = 0;
    float captionRight_ = 0;
    float captionBottom_ = 0;
    mutable std::optional<platform::DrawnText> drawnCaption_;
};
