#include "brisna/image/VisNettleser.h"

#include "brisna/core/modZQFunk.h"

#include "platform/files/NativeFiles.h"
#include "platform/text/DataText.h"
#include "platform/text/VbError.h"

#include <QStringDecoder>
#include <QUrl>

namespace brisna {

namespace {

// A page names its neighbours in UTF-8 or, in older pages, in the Windows code page.
QString SomTekst(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString tekst = utf8(bytes);
    return utf8.hasError() ? platform::DecodeWindows1252(bytes) : tekst;
}

} // namespace

VisNettleser::VisNettleser(QWidget* eier) : QTextBrowser(eier)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

void VisNettleser::Vis(const QString& sFil, bool bHtml)
{
    mappe_ = StiUtenFilnavn(sFil);
    avvist_ = false;
    const QString tekst = SomTekst(platform::ReadWholeFile(sFil));
    if (bHtml)
        setHtml(tekst);
    else
        setPlainText(tekst);
}

QVariant VisNettleser::loadResource(int type, const QUrl& name)
{
    // Only a relative name or a local file is read, and only from the disk.
    const QString skjema = name.scheme();
    if ((!skjema.isEmpty() && skjema != QStringLiteral("file")) || !name.host().isEmpty()) {
        avvist_ = true;
        return {};
    }
    const QString sti = skjema.isEmpty() ? mappe_ + name.path() : name.toLocalFile();
    try {
        const QByteArray bytes = platform::ReadWholeFile(sti);
        if (type == QTextDocument::ImageResource)
            return bytes;
        return SomTekst(bytes);
    } catch (const platform::VbError&) {
        return {};
    }
}

} // namespace brisna
