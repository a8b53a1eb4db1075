#include "brisna/core/modClipboard.h"

#include "platform/system/ClipboardFiles.h"

namespace brisna {

bool ClipboardHasFiles()
{
    return platform::ClipboardHasFileList();
}

bool ClipboardCopyFiles(const QStringList& sFiler)
{
    return platform::WriteClipboardFiles(sFiler, false);
}

qint32 ClipboardPasteFiles(QString& sFiler)
{
    const std::optional<platform::ClipboardFileList> liste = platform::ReadClipboardFiles();
    if (!liste)
        return 0;
    for (const QString& sti : liste->paths)
        sFiler += sti + QChar(0);
    sFiler += QChar(0);
    return qint32(liste->paths.size());
}

} // namespace brisna
