#pragma once

#include "controls/GdiPaint.h"
#include "controls/zqKontrollerFelles.h"
#include "platform/ui/Krokla.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;

// A small entry field of up to three numeric sub-fields in a one-pixel frame: a time
// (hours, minutes and optionally seconds), a date (day, month, year) or one whole
// number with optional limits. Each sub-field takes only numbers, keeps its part within
// range while the user types, steps with the mouse wheel and reports every change with
// the number of the sub-field (1 to 3; 0 for the frame and the separators).
class zqTimePicker : public QWidget, public platform::iKrokla {
    Q_OBJECT

public:
    using OleColor = zqKontrollerFelles::OleColor;
    using RgbColor = GdiPaint::RgbColor;

    // TimeDate.
    enum : qint32 { ModeTime = 0, ModeDate = 1, ModeNumber = 2 };

    explicit zqTimePicker(QWidget* parent = nullptr);
    ~zqTimePicker() override;

    // The colours are kept as the RGB values they have when they are set. Enabled is the
    // widget's own (isEnabled/setEnabled).
    RgbColor BackColor() const { return backColor_; }
    void setBackColor(OleColor colour);
    RgbColor ForeColor() const { return foreColor_; }
    void setForeColor(OleColor colour);
    // The frame's colour while enabled.
    RgbColor BorderColor() const { return borderColor_; }
    void setBorderColor(OleColor colour);

    qint16 cHour() const { return qint16(hour_); }
    void setcHour(qint16 hour);
    qint16 cMinute() const { return qint16(minute_); }
    void setcMinute(qint16 minute);
    qint16 cSecond() const { return qint16(second_); }
    void setcSecond(qint16 second);
    // The sub-field (0 to 2) that last got the focus, and the number in its text (a
    // number beyond 16 bits fails with error 6).
    qint16 GetActiveNumber() const { return qint16(active_); }
    qint16 GetActiveNumberValue() const;
    // The time as "hh:nn:ss" (or "hh:nn" after typing without seconds), the date as
    // "dd.mm.yyyy", or the number in decimal digits.
    QString Value() const { return value_; }
    void setValue(const QString& value);
    qint16 cYear() const { return qint16(year_); }
    void setcYear(qint16 year);
    qint16 cMonth() const { return qint16(month_); }
    void setcMonth(qint16 month);
    qint16 cDay() const { return qint16(day_); }
    void setcDay(qint16 day);
    qint32 TimeDate() const { return timeDate_; }
    void setTimeDate(qint32 mode);
    qint32 cNumeric() const { return numeric_; }
    void setcNumeric(qint32 number);
    // Digits of the number field, 1 to 10.
    qint16 MaxLength() const { return qint16(maxLength_); }
    void setMaxLength(qint16 length);
    // The limits of the number field; an empty text means no limit.
    QString Min() const { return min_; }
    void setMin(const QString& limit) { min_ = limit; }
    QString Max() const { return max_; }
    void setMax(const QString& limit) { max_ = limit; }
    bool DisableChangeEvent() const { return disableChangeEvent_; }
    void setDisableChangeEvent(bool disable) { disableChangeEvent_ = disable; }
    bool ShowSeconds() const { return showSeconds_; }
    void setShowSeconds(bool show);

    // The sub-fields txtData(0 to 2) and the separators lblA(0 and 1).
    QLineEdit* txtData(int index) const { return txtData_.at(std::size_t(index)); }
    QLabel* lblA(int index) const { return lblA_.at(std::size_t(index)); }
    // The frame as last painted.
    const QImage& surfaceImage() const { return surface_; }

    // The mouse wheel (message 522), after the control's own handling of it.
    void After(qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam) override;

signals:
    void KeyDown(int NumChanged, int KeyCode, int Shift);
    void KeyPress(int NumChanged, int KeyAscii);
    void KeyUp(int NumChanged, int KeyCode, int Shift);
    void Change(int NumChanged);
    void MouseDown(int NumChanged, int Button, int Shift, float x, float y);
    void MouseMove(int NumChanged, int Button, int Shift, float x, float y);
    void MouseUp(int NumChanged, int Button, int Shift, float x, float y);
    // The focus has gone from all of the control's sub-fields to somewhere else.
    void LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Layout and frame.
    void Layout();
    void PlaceNumberField();
    void SizeField(int index);
    void DrawFrame();
    void PaintFrame();
    void RewriteFields();

    // Typing and the value text.
    void TextChanged(int index);
    QString TimeRule(int index, int number, const QString& typed);
    QString DateRule(int index, int number, const QString& typed);
    QString NumberRule(qint64 number, const QString& typed);
    void RebuildValue(bool fromTyping);
    void WriteField(int index, const QString& text);
    void WriteDateFields();
    void LeaveField(int index);
    void EnterInDateField(int index);
    void ShowNumber(qint64 number);
    qint64 ClampToLimits(qint64 number) const;

    // Keys, focus, mouse and wheel of the sub-fields.
    bool FieldEvent(int index, QEvent* event);
    void RaiseMouse(int numChanged, QEvent* event);
    void FocusChanged(QWidget* old, QWidget* now);
    void Wheel(bool up);

    RgbColor backColor_;
    RgbColor foreColor_ = 0;
    RgbColor borderColor_;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
    int year_;
    int month_;
    int day_;
    QString value_ = QStringLiteral("00:00:00");
    qint32 timeDate_ = ModeTime;
    qint32 numeric_ = 0;
    int maxLength_ = 2;
    QString min_;
    QString max_;
    bool disableChangeEvent_ = false;
    bool showSeconds_ = true;

    std::array<QLineEdit*, 3> txtData_{};
    std::array<QLabel*, 2> lblA_{};
    // The last numeric text each sub-field accepted: a refused keystroke puts it back.
    std::array<QString, 3> lastAccepted_;
    int active_ = 0;
    QImage surface_;
    platform::Krokla* krokla_;
};
