#include "platform/image/WmfReader.h"

#include "platform/image/PixelBudget.h"

#include <QtEndian>
#include <limits>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/gd.h>
}

namespace platform {

namespace {

int AppendToPng(void* context, char* buffer, int length)
{
    static_cast<QByteArray*>(context)->append(buffer, length);
    return length;
}

constexpr quint32 PlaceableKey = 0x9AC6CDD7;
constexpr int PlaceableHeaderSize = 22;
constexpr int HeaderSize = 18;
constexpr int MaxRecordAt = 12;

// libwmf allocates a buffer for the largest record the header names before it reads one: a
// header that names a record longer than the whole file (2.9 GB in 200 bytes) is no metafile.
bool PlausibleHeader(const QByteArray& metafile)
{
    const bool placeable =
        metafile.size() >= 4 && qFromLittleEndian<quint32>(metafile.constData()) == PlaceableKey;
    const int start = placeable ? PlaceableHeaderSize : 0;
    if (metafile.size() < start + HeaderSize)
        return false;
    const quint64 maxRecordWords = qFromLittleEndian<quint32>(metafile.constData() + start + MaxRecordAt);
    return maxRecordWords * 2 <= quint64(metafile.size());
}

// One libwmf session over the metafile's bytes, torn down on every path.
class WmfSession {
public:
    explicit WmfSession(const QByteArray& metafile) : bytes_(metafile)
    {
        wmfAPI_Options options{};
        options.function = wmf_gd_function;
        const unsigned long flags =
            WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (!PlausibleHeader(bytes_) || wmf_api_create(&api_, flags, &options) != wmf_E_None) {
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
    // neither is begun for a size over the budget. The drawing is taken as a PNG through a
    // sink: so libwmf frees its own drawing, which it keeps for the caller (who has no call to
    // free it) when asked for the pixels themselves.
    QImage play(const QSize& size)
    {
        if (!WithinPixelBudget(size))
            return {};
        QByteArray png;
        wmf_gd_t* device = WMF_GD_GetData(api_);
        device->type = wmf_gd_png;
        device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
        device->sink.context = &png;
        device->sink.function = AppendToPng;
        device->width = unsigned(size.width());
        device->height = unsigned(size.height());
        device->bbox = bbox_;
        if (wmf_play(api_, 0, &bbox_) != wmf_E_None || png.isEmpty())
            return {};
        QImage image;
        if (!image.loadFromData(png, "png") || image.size() != size)
            return {};
        return image.convertToFormat(QImage::Format_RGB32);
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
