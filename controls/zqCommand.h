#pragma once

#include "controls/GdiPaint.h"
#include "controls/KlikkbarKontroll.h"
#include "controls/KontrollAccessKey.h"
#include "controls/KontrollIkon.h"
#include "controls/zqKontrollerFelles.h"
#include "platform/ui/DrawnTexts.h"

#include <QImage>
#include <QString>
#include <optional>

class KontrollFadeIn;
class QShortcut;

// The owner-drawn push button of the dialogs: a caption with an access key and one
// icon, a hot look under the pointer (faded in with SoftStyle), a pressed look while
// the left button is held on it, the default-button look while it is its window's
// default button, and a focus rectangle, painted by its Style (0 to 6). Its window's
// default button (Default) answers Enter and its cancel button (Cancel) answers Esc,
// wherever the focus is in that window; a focused button answers Enter itself.
class zqCommand : public KlikkbarKontroll, public platform::DrawsOwnTexts {
    Q_OBJECT

public:
    using OleColor = zqKontrollerFelles::OleColor;
    using RgbColor = GdiPaint::RgbColor;

    enum : qint32 {
        StyleClassic = 0,
        StyleLight = 1,
        StyleBeige = 2,
        StyleSilver = 3,
        StyleGlossyBlue = 4,
        StylePaleBlue = 5,
        StyleFlat = 6
    };

    explicit zqCommand(QWidget* parent = nullptr);

    // Enabled and Font are the widget's own (isEnabled/setEnabled, font/setFont); a new
    // button has its container's font.
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool FocusRectangle() const { return focusRectangle_; }
    void setFocusRectangle(bool draw) { focusRectangle_ = draw; }
    QImage IconDefault() const { return icon_.IconDefault(); }
    void setIconDefault(const QImage& icon);
    // Kept as set and translated at every paint; only Style 0 fills with it.
    OleColor BackColor() const { return backColor_; }
    void setBackColor(OleColor colour);
    // Kept as the RGB value the colour has when it is set.
    RgbColor ForeColor() const { return foreColor_; }
    void setForeColor(OleColor colour);
    // Place of the icon against the caption: 0 left, 1 above, 2 right, 3 below.
    qint32 IconAlign() const { return iconAlign_; }
    void setIconAlign(qint32 align);
    qint16 IconSpace() const { return iconSpace_; }
    void setIconSpace(qint16 space);
    // Caption alignment: 0 left, 1 centre, 2 right.
    qint32 Align() const { return align_; }
    void setAlign(qint32 align);
    qint16 AlignSpace() const { return alignSpace_; }
    void setAlignSpace(qint16 space);
    // True: the default button shows its Style's default-button look.
    bool DefaultView() const { return defaultView_; }
    void setDefaultView(bool show);
    bool SoftStyle() const { return softStyle_; }
    void setSoftStyle(bool soft) { softStyle_ = soft; }
    qint32 Style() const { return style_; }
    void setStyle(qint32 style);

    // The window's default button (Enter) and cancel button (Esc); making a button one
    // of them takes that part from the window's other command buttons.
    bool Default() const { return default_; }
    void setDefault(bool isDefault);
    bool Cancel() const { return cancel_; }
    void setCancel(bool isCancel);

    void Refresh();
    void IconFromICO(const QString& IconPathA, qint32 IconSizeA = KontrollIkon::DefaultSize);
    void IconFromPNG(const QString& IconPathA, qint32 IconSizeA = KontrollIkon::DefaultSize);
    void IconFromFile(const QString& PathFile, qint32 IconSizeA = KontrollIkon::DefaultSize);
    // A numbered icon of the system's icon library; an unknown one keeps the icon as it was.
    void IconFromDLL(const QString& PathFile, qint32& IconNumber,
                     qint32 IconSizeA = KontrollIkon::DefaultSize);

    // The layout of the last paint.
    QRect iconRect() const { return QRect(iconX_, iconY_, iconWidth_, iconHeight_); }
    QRect captionRect() const { return QRect(captionX_, captionY_, captionWidth_, captionHeight_); }
    // The character after the first "&" of the caption that Alt answers to.
    QChar AccessKey() const { return accessKey_->key(); }

    // The fade of the hot look (its step interval can be set for tests).
    KontrollFadeIn& fadeIn() { return *fade_; }

signals:
    void Click();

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

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // The caption where the last paint put it.
    QList<platform::DrawnText> DrawnTexts() const override;

private:
    // The state machine (zqCommand.cpp).
    void ClickLogic();
    void AccessKeyPress(int keyAscii);
    void UpdateAccessKey();
    void ResizeLogic();
    // The host's word that this is its default button.
    bool DisplayAsDefault() const { return default_; }
    QList<zqCommand*> OtherButtonsOfWindow() const;
    void RoleChanged();

    // The paint half (zqCommandPaint.cpp).
    void Layout();
    void MeasureIcon();
    void MeasureCaption();
    void Place();
    QImage PaintBitmap(int state) const;
    void ShowLook(const QImage& bitmap);
    void DrawBackground(QPainter& dc) const;
    void DrawCaptionAndIcon(QPainter& dc, int shift) const;
    void DrawFocus(QPainter& dc) const;
    bool IsMarlett() const;
    QFont CaptionFont() const;

    // The looks by Style (zqCommandStyles.cpp).
    void PaintStyle(QPainter& dc, int state) const;
    void PaintClassic(QPainter& dc, int state) const;
    void PaintLight(QPainter& dc, int state) const;
    void PaintBeige(QPainter& dc, int state) const;
    void PaintSilver(QPainter& dc, int state) const;
    void PaintGlossyBlue(QPainter& dc, int state) const;
    void PaintPaleBlue(QPainter& dc, int state) const;
    void PaintFlat(QPainter& dc, int state) const;
    bool ShowsDefaultLook() const { return defaultView_ && DisplayAsDefault(); }

    QString caption_;
    bool focusRectangle_ = true;
    OleColor backColor_;
    RgbColor foreColor_;
    qint32 iconAlign_ = 0;
    qint16 iconSpace_ = 2;
    qint32 align_ = 1;
    qint16 alignSpace_ = 3;
    bool defaultView_ = true;
    bool softStyle_ = false;
    qint32 style_ = StyleLight;
    bool default_ = false;
    bool cancel_ = false;

    KontrollIkon icon_;
    KontrollFadeIn* fade_;
    KontrollAccessKey* accessKey_;
    QShortcut* defaultShortcut_;
    QShortcut* cancelShortcut_;
    bool hasFocus_ = false;
    float lastMoveX_ = 0;
    float lastMoveY_ = 0;

    // Layout of the present paint, 16-bit as the button keeps it between paints.
    qint16 iconWidth_ = 0;
    qint16 iconHeight_ = 0;
    qint16 captionWidth_ = 0;
    qint16 captionHeight_ = 0;
    qint16 iconX_ = 0;
    qint16 iconY_ = 0;
    qint16 captionX_ = 0;
    qint16 captionY_ = 0;
    mutable std::optional<platform::DrawnText> drawnCaption_;
};
