#include "platform/image/WmfReader.h"

#include "platform/image/PixelBudget.h"

#include <limits>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/gd.h>
}

namespace platform {

namespace {

// One libwmf session over the metafile's bytes, torn down on every path.
class WmfSession {
public:
    explicit WmfSession(const QByteArray& metafile) : bytes_(metafile)
    {
        wmfAPI_Options options{};
        options.function = wmf_gd_function;
        const unsigned long flags =
            WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (bytes_.isEmpty() || wmf_api_create(&api_, flags, &options) != wmf_E_None) {
            api_ = nullptr;
            return;
        }
        auto* data = reinterpret_cast<unsigned char*>(bytes_.data());
        scanned_ = wmf_mem_open(api_, data, long(bytes_.size())) == wmf_E_None &&
                   wmf_scan(api_, 0, &bbox_) == wmf_E_None;
        if (scanned_)
            useFrame();
    }
    ~WmfSession()
    {
        if (api_) {
            wmf_mem_close(api_);
            wmf_api_destroy(api_);
        }
    }
    WmfSession(const WmfSession&) = delete;
    WmfSession& operator=(const WmfSession&) = delete;

    QSize size()
    {
        unsigned width = 0;
        unsigned height = 0;
        if (!scanned_ ||
            wmf_display_size(api_, &width, &height, MetafileDotsPerInch, MetafileDotsPerInch) != wmf_E_None ||
            width == 0 || height == 0 || width > unsigned(std::numeric_limits<int>::max()) ||
            height > unsigned(std::numeric_limits<int>::max()))
            return {};
        return QSize(int(width), int(height));
    }

    // libwmf draws into a buffer of 4 bytes a pixel and the picture takes as much again:
    // neither is begun for a size over the budget.
    QImage play(const QSize& size)
    {
        if (!WithinPixelBudget(size))
            return {};
        wmf_gd_t* device = WMF_GD_GetData(api_);
        device->type = wmf_gd_image;
        device->width = unsigned(size.width());
        device->height = unsigned(size.height());
        device->bbox = bbox_;
        if (wmf_play(api_, 0, &bbox_) != wmf_E_None || !device->gd_image)
            return {};
        // The drawing's true-colour pixels, row by row, each 0x00RRGGBB under a 7-bit alpha.
        const int* pixels = wmf_gd_image_pixels(device->gd_image);
        if (!pixels)
            return {};
        QImage image(size, QImage::Format_RGB32);
        if (image.isNull())
            return {};
        for (int y = 0; y < size.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                const int colour = pixels[size_t(y) * size_t(size.width()) + size_t(x)];
                row[x] = qRgb((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
            }
        }
        return image;
    }

private:
    // The scan gives the extent of what is drawn; a placeable metafile names its own frame,
    // which is the picture (margins included). libwmf's device units are points there.
    void useFrame()
    {
        const wmfPlaceableMetaHeader& header = api_->PlaceableMetaHeader;
        if (header.Key != 0x9AC6CDD7 || header.Inch == 0 || header.Right <= header.Left ||
            header.Bottom <= header.Top)
            return;
        const float points = 72.0f / header.Inch;
        bbox_.TL.x = header.Left * points;
        bbox_.TL.y = header.Top * points;
        bbox_.BR.x = header.Right * points;
        bbox_.BR.y = header.Bottom * points;
    }

    QByteArray bytes_;
    wmfAPI* api_ = nullptr;
    wmfD_Rect bbox_{};
    bool scanned_ = false;
};

} // namespace

QSize WmfSize(const QByteArray& metafile)
{
    WmfSession session(metafile);
    return session.size();
}

QImage ReadWmf(const QByteArray& metafile, const QSize& size)
{
    WmfSession session(metafile);
    const QSize own = session.size();
    if (!WithinPixelBudget(own))
        return {};
    const QSize target = size.isValid() && !size.isEmpty() ? size : own;
    QImage image = session.play(target);
    if (!image.isNull()) {
        image.setDotsPerMeterX(qRound(MetafileDotsPerInch / 0.0254));
        image.setDotsPerMeterY(qRound(MetafileDotsPerInch / 0.0254));
    }
    return image;
}

} // namespace platform
