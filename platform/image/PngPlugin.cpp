// The plugin is built into the program: its entry point is registered below by hand.
#define QT_STATICPLUGIN

#include "platform/image/PngPlugin.h"

#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QImageReader>
#include <QScopedValueRollback>
#include <QtPlugin>

#include <memory>

// Made by the meta-object compiler below.
extern const QStaticPlugin qt_static_plugin_PngPlugin();

namespace platform {

namespace {

// Set while a handler below reads through Qt's own PNG reader: asked by that reader, the
// plugin declines, so that Qt falls back to its own reader instead of coming here again.
thread_local bool readingThroughQt = false;

bool StartsAsPng(QIODevice* device)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    return device != nullptr && device->peek(signature.size()) == signature;
}

// Hands the reading to Qt's own PNG reader. It names no option of its own: the reader that
// asked then clips and scales the picture itself, as it does for Qt's own PNG reader.
class PngHandler : public QImageIOHandler {
public:
    bool canRead() const override
    {
        if (!StartsAsPng(device()))
            return false;
        setFormat("png");
        return true;
    }

    bool read(QImage* image) override
    {
        *image = OwnReader()->read();
        return !image->isNull();
    }

    bool supportsOption(ImageOption option) const override { return option == Size || option == ImageFormat; }

    QVariant option(ImageOption option) const override
    {
        const qint64 start = device()->pos();
        const std::unique_ptr<QImageReader> own = OwnReader();
        const QVariant value = option == Size ? QVariant(own->size()) : QVariant(int(own->imageFormat()));
        device()->seek(start);
        return value;
    }

private:
    // Qt's own reader on this handler's device, its handler chosen while the plugin declines.
    std::unique_ptr<QImageReader> OwnReader() const
    {
        auto own = std::make_unique<QImageReader>(device(), "png");
        own->setAutoDetectImageFormat(false);
        const QScopedValueRollback<bool> declining(readingThroughQt, true);
        own->canRead();
        return own;
    }
};

class PngPlugin : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "PngPlugin.json")

public:
    Capabilities capabilities(QIODevice* device, const QByteArray& format) const override
    {
        if (readingThroughQt || format != "png" || (device != nullptr && !device->isReadable()))
            return {};
        return CanRead;
    }

    QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override
    {
        auto* handler = new PngHandler;
        handler->setDevice(device);
        handler->setFormat(format);
        return handler;
    }
};

} // namespace

void InstallPngPlugin()
{
    [[maybe_unused]] static const bool installed = [] {
        qRegisterStaticPluginFunction(qt_static_plugin_PngPlugin());
        return true;
    }();
}

} // namespace platform

#include "PngPlugin.moc"
