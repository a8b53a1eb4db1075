#pragma once

#include "controls/GDIplusDraw.h"
#include "controls/GdiPaint.h"
#include "controls/KlikkbarKontroll.h"
#include "controls/KontrollAccessKey.h"
#include "controls/KontrollIkon.h"
#include "controls/zqKontrollerFelles.h"
#include "platform/ui/DrawnTexts.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <optional>

class KontrollFadeIn;
class QMimeData;

// The owner-drawn check box, option button, tab head and text button of the windows.
// Style chooses the look and, through Mode, the behaviour: a check box toggles Value, an
// option button or tab head selects itself and releases the others of its group
// (GruppeID, across the containers of its window), a text button only raises Click.
// A horizontal tab head can carry an icon and a close mark whose click raises Click2.
class zqCheckBox : public KlikkbarKontroll, public platform::DrawsOwnTexts {
    Q_OBJECT

public:
    using OleColor = zqKontrollerFelles::OleColor;
    using RgbColor = GdiPaint::RgbColor;

    // The looks; another Style shows only the background.
    enum : qint32 {
        StyleCheckClassic = 0,
        StyleCheckGlossy = 1,
        StyleOptionClassic = 2,
        StyleOptionGlossy = 3,
        StyleTabVertical = 4,
        StyleTabHorizontal = 5,
        StyleTextButton = 6,
        StyleCheckFlat = 7,
        StyleOptionFlat = 8
    };
    enum : qint32 { ModePush = 0, ModeCheck = 1, ModeOption = 2 };

    // The size of the box and circle of the check and option looks, in pixels; those
    // looks are always MarkSize + 2 pixels high.
    static int MarkSize();

    explicit zqCheckBox(QWidget* parent = nullptr);

    // Enabled and Font are the widget's own (isEnabled/setEnabled, font/setFont); the
    // font is the host's unless one is set.
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Setting a Style also sets Mode: 0 and 1 check, 2 to 5 option, 6 push; 7, 8 and
    // unknown styles keep the Mode they have.
    qint32 Style() const { return style_; }
    void setStyle(qint32 style);
    bool FocusRectangle() const { return focusRectangle_; }
    void setFocusRectangle(bool draw) { focusRectangle_ = draw; }
    QImage IconDefault() const { return icon_.IconDefault(); }
    void setIconDefault(const QImage& icon);
    // BackColor and the tab colours are kept as given and translated at every paint, so
    // a system colour follows the present palette; ForeColor is kept as the RGB value it
    // has when it is set.
    OleColor BackColor() const { return backColor_; }
    void setBackColor(OleColor colour);
    RgbColor ForeColor() const { return foreColor_; }
    void setForeColor(OleColor colour);
    // Tab heads and the text button: the icon's place against the caption, 0 left, 1 top,
    // 2 right, 3 bottom. Check and option looks: the mark's side, 0 left, else right.
    qint32 IconAlign() const { return iconAlign_; }
    void setIconAlign(qint32 align);
    qint16 IconSpace() const { return iconSpace_; }
    void setIconSpace(qint16 space);
    bool Value() const { return value_; }
    void setValue(bool value);
    qint32 Mode() const { return mode_; }
    void setMode(qint32 mode);
    QString GruppeID() const { return gruppeId_; }
    void setGruppeID(const QString& group) { gruppeId_ = group; }
    OleColor TabBorderColor() const { return tabBorderColor_; }
    void setTabBorderColor(OleColor colour);
    OleColor TabSelectedColor() const { return tabSelectedColor_; }
    void setTabSelectedColor(OleColor colour);
    // Caption alignment of tab heads and the text button: 0 left, 1 centre, 2 right.
    qint32 Align() const { return align_; }
    void setAlign(qint32 align);
    qint16 AlignSpace() const { return alignSpace_; }
    void setAlignSpace(qint16 space);
    // True: the container shows behind the control; False: BackColor fills it.
    bool TransparentBG() const { return transparentBG_; }
    void setTransparentBG(bool transparent);
    // True: the hot look fades in.
    bool SoftStyle() const { return softStyle_; }
    void setSoftStyle(bool soft) { softStyle_ = soft; }
    // True: a disabled caption is grey text instead of embossed.
    bool GrayWhenDisabled() const { return grayWhenDisabled_; }
    void setGrayWhenDisabled(bool grey);
    // 1: data can be dropped on the control (the OLEDrag events).
    qint32 OLEDropMode() const { return oleDropMode_; }
    void setOLEDropMode(qint32 mode);
    // Free texts for the host.
    QString Tag2() const { return tag2_; }
    void setTag2(const QString& text) { tag2_ = text; }
    QString Tag3() const { return tag3_; }
    void setTag3(const QString& text) { tag3_ = text; }

    // The icon of a tab head, drawn size × size beside the caption.
    void IconFromPNG(const QString& IconPathA, qint32 IconSizeA = KontrollIkon::DefaultSize);
    // The close mark of a horizontal tab head, drawn size × size five pixels from its
    // top-right corner; a release on it raises Click2.
    void CancelIconFromPNG(const QString& IconPathA, qint32 IconSizeA = 10);
    void Refresh();

    // The layout of the last paint.
    QRect iconRect() const { return QRect(iconX_, iconY_, iconWidth_, iconHeight_); }
    QRect captionRect() const { return QRect(captionX_, captionY_, captionWidth_, captionHeight_); }
    QString displayCaption() const { return displayCaption_; }
    // Where a left release raises Click2 instead of MouseUp.
    bool OnCloseMark(float x, float y) const;

signals:
    void Click();
    void Click2();
    void DoubleClick(int Button);
    // Data is what is dragged; Effect the effect the host allows (0 none, 1 copy, 2 move);
    // State 0 entering, 1 leaving, 2 moving over the control.
    void OLEDragOver(const QMimeData* Data, qint32& Effect, int Button, int Shift, float x, float y,
                     int State);
    void GotFocus();
    void LostFocus();

protected:
    void DrawLook(int button, float x, float y, bool capture) override;
    void PaintResting() override;
    bool PaintHot(bool firstOfHover) override;
    bool PaintPressed() override;
    void LeavesControl() override;

    void OnMouseDown(const MusArgumenter& mouse) override;
    void OnMouseMove(const MusArgumenter& mouse) override;
    void OnMouseUp(const MusArgumenter& mouse) override;
    void OnDblClick(const MusArgumenter& mouse) override;
    void OnClick() override;
    bool OnKeyDown(int keyCode, int shift) override;

    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void RaiseDragOver(const QMimeData* data, qint32& effect, const MusArgumenter& mouse, int state) override;
    // The caption where the last paint put it.
    QList<platform::DrawnText> DrawnTexts() const override;

private:
    // What a release asked for, carried out once the base has finished with the event.
    struct Release {
        std::optional<MusArgumenter> mouse;
        bool click = false;
    };

    // The state machine (zqCheckBox.cpp).
    bool Selected() const;
    bool ClickLogic();
    bool ReleaseGroup();
    bool KeyboardClick();
    bool MouseUpLogic(const MusArgumenter& mouse);
    void ShowUnderPointer(const QPointF& pointer);
    void AccessKeyPress();
    bool HasMarkLook() const;
    void KeepMarkHeight();

    // The paint half (zqCheckBoxPaint.cpp).
    void Layout();
    void Place();
    int PainterState(int look) const;
    QImage PaintedBitmap(int look) const;
    void ShowLook(const QImage& bitmap);
    void DrawCheckBackground(QPainter& dc) const;
    QFont CaptionFont(bool underline) const;
    void DrawCheckText(QPainter& dc, int left, int top) const;
    void NoteCaption(const QString& caption, const QFont& captionFont, const QRect& room) const;
    void DrawCheckIcon(QPainter& dc) const;
    void DrawCheckMark(QPainter& dc, bool atRight, RgbColor colour) const;
    void DrawFocusMark(QPainter& dc) const;

    // The looks by Style (zqCheckBoxStyles.cpp).
    void PaintStyle(QPainter& dc, int state) const;
    void PaintCheckClassic(QPainter& dc, int state) const;
    void PaintCheckGlossy(QPainter& dc, int state) const;
    void PaintCheckFlat(QPainter& dc, int state) const;
    void PaintOptionClassic(QPainter& dc, int state) const;
    void PaintOptionGlossy(QPainter& dc, int state) const;
    void PaintOptionFlat(QPainter& dc, int state) const;
    void PaintTabHead(QPainter& dc, int state) const;
    void PaintTextButton(QPainter& dc, int state) const;
    GdiPaint::GdiRect CheckInside() const;
    void DrawCheckFrame(QPainter& dc, RgbColor colour) const;
    int CircleLeft() const;
    void DrawOptionDot(QPainter& dc, GDIplusDraw::Argb colour) const;
    int MarkCaptionLeft(int afterMark) const;
    // The box or circle sits at the right edge.
    bool MarkAtRight() const { return iconAlign_ != 0; }

    QString caption_;
    qint32 style_ = StyleCheckClassic;
    bool focusRectangle_ = true;
    OleColor backColor_ = 0x8000000F;
    RgbColor foreColor_;
    qint32 iconAlign_ = 0;
    qint16 iconSpace_ = 2;
    bool value_ = false;
    qint32 mode_ = ModeCheck;
    QString gruppeId_;
    OleColor tabBorderColor_ = 11839377;
    OleColor tabSelectedColor_ = 14763292;
    qint32 align_ = 1;
    qint16 alignSpace_ = 3;
    bool transparentBG_ = true;
    bool softStyle_ = false;
    bool grayWhenDisabled_ = false;
    qint32 oleDropMode_ = 0;
    QString tag2_;
    QString tag3_;

    KontrollIkon icon_;
    KontrollIkon closeMark_;
    KontrollFadeIn* fade_;
    bool hasFocus_ = false;
    KontrollAccessKey* accessKey_;
    Release release_;

    // Layout of the present paint.
    int iconWidth_ = 0;
    int iconHeight_ = 0;
    int iconX_ = 0;
    int iconY_ = 0;
    int captionWidth_ = 0;
    int captionHeight_ = 0;
    int captionX_ = 0;
    int captionY_ = 0;
    QString displayCaption_;
    mutable std::optional<platform::DrawnText> drawnCaption_;
};
