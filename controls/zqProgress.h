#pragma once

#include "controls/zqKontrollerFelles.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

// A horizontal progress bar that fills from the left in proportion to Value / MaxValue,
// in one of nine looks (Style 0 to 8), optionally with the percentage at its right end
// and a free text in the middle. To stay cheap in long loops it repaints only when the
// whole percentage changes (or stands at 0), unless a change of look forces it.
// Colours are translated when set and read back as RGB.
class zqProgress : public QWidget {
    Q_OBJECT

public:
    using OleColor = zqKontrollerFelles::OleColor;
    using RgbColor = zqKontrollerFelles::RgbColor;

    explicit zqProgress(QWidget* parent = nullptr);

    // Kept within 0..MaxValue.
    qint32 Value() const { return value_; }
    void setValue(qint32 value);
    qint32 MaxValue() const { return maxValue_; }
    void setMaxValue(qint32 maxValue);
    // The whole percentage the bar stands at; 0 when MaxValue is 0.
    int Percent() const;

    bool ViewPercent() const { return viewPercent_; }
    void setViewPercent(bool viewPercent);
    RgbColor BackColor() const { return backColor_; }
    void setBackColor(OleColor colour);
    RgbColor ForeColor() const { return foreColor_; }
    void setForeColor(OleColor colour);
    // The bar colours of Styles 0 to 2; shown from the next repaint on.
    RgbColor ColorA() const { return colorA_; }
    void setColorA(OleColor colour);
    RgbColor ColorB() const { return colorB_; }
    void setColorB(OleColor colour);
    // 0 to 8; other values draw no bar.
    int Style() const { return style_; }
    void setStyle(int style);
    bool Border() const { return border_; }
    void setBorder(bool border);
    RgbColor BorderColor() const { return borderColor_; }
    void setBorderColor(OleColor colour);
    QString Text() const { return text_; }
    void setText(const QString& text);

    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);
    QPixmap MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QPixmap& icon);

    // Repaint at once.
    void Refresh();
    // What the bar painted last.
    const QImage& Picture() const { return surface_; }

signals:
    void Resize();
    void Click();
    void DblClick();
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Repaints when the percentage stands at 0 or differs from the one painted last.
    void PaintOnChange();
    void Paint();
    void PaintLook(QPainter& dc, int w, int h, int filled) const;
    void PaintBlocks(QPainter& dc, int h, int filled) const;
    void PaintSegments(QPainter& dc, int w, int h, int filled) const;
    void PaintGlossy(QPainter& dc, int w, int h, int filled) const;
    void PaintGreen(QPainter& dc, int w, int h, int filled) const;
    void PaintTexts(QPainter& dc, int w, int h, int percent) const;

    zqKontrollerFelles::GdiplusScope gdiplus_;
    QImage surface_;
    qint32 value_ = 0;
    qint32 maxValue_ = 100;
    bool viewPercent_ = false;
    RgbColor backColor_ = 0xFFFFFF;
    RgbColor foreColor_ = 0;
    RgbColor colorA_ = 11333035;
    RgbColor colorB_ = 3265326;
    int style_ = 0;
    bool border_ = true;
    RgbColor borderColor_ = 0;
    QString text_;
    int mousePointer_ = 0;
    QPixmap mouseIcon_;
    int lastPercent_ = 0;
    bool afterDoubleClick_ = false;
};
