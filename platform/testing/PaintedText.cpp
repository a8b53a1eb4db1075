/*
 * Renders a widget into a paint device that has no pixels and collects the strings the painter
 * hands over. PaintedTexts owns the list; the device gives its engine a reference to it, and
 * drawTextItem appends each item's text while the other drawing calls do nothing.
 */
#include "platform/testing/PaintedText.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <climits>

namespace testing_support {

namespace {

// Keeps the text items painted and draws nothing else.
class TextRecorder : public QPaintEngine {
public:
    // Claiming all features keeps QPainter from emulating missing ones, which could turn text into
    // other drawing calls.
    explicit TextRecorder(QStringList& texts) : QPaintEngine(AllFeatures), texts_(texts) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts_.append(item.text()); }
    Type type() const override { return User; }

private:
    QStringList& texts_;
};

class TextDevice : public QPaintDevice {
public:
    TextDevice(QSize size, QStringList& texts) : size_(size), engine_(texts) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            // 25.4 mm per inch at 96 dpi, in whole numbers: 960 pixels give 254 mm, 100 give 26.
            return size_.width() * 254 / 960;
        case PdmHeightMM:
            return size_.height() * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize size_;
    mutable TextRecorder engine_;
};

} // namespace

QStringList PaintedTexts(QWidget& widget)
{
    QStringList texts;
    TextDevice device(widget.size(), texts);
    // The empty offset and region mean the whole widget, drawn from the device's top left corner.
    widget.render(&device, {}, {}, QWidget::DrawChildren);
    return texts;
}

} // namespace testing_support
