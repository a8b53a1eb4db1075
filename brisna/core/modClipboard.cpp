#include "brisna/core/modClipboard.h"

#include "platform/system/ClipboardFiles.h"

#include <QClipboard>
#include <QGuiApplication>

namespace brisna {

bool ClipboardHasFiles()
{
    return platform::ClipboardHasFileList();
}

bool ClipboardCopyFiles(const QStringList& sFiler, bool bFlytt)
{
    return platform::WriteClipboardFiles(sFiler, bFlytt);
}

qint32 ClipboardPasteFiles(QString& sFiler, bool* bFlytt)
{
    const std::optional<platform::ClipboardFileList> liste = platform::ReadClipboardFiles();
    if (!liste)
        return 0;
    for (const QString& sti : liste->paths)
        sFiler += sti + QChar(0);
    sFiler += QChar(0);
    if (bFlytt != nullptr)
        *bFlytt = liste->cut;
    return qint32(liste->paths.size());
}

void ClipboardClear()
{
    if (QClipboard* utklipp = QGuiApplication::clipboard())
        utklipp->clear();
}

} // namespace brisna
