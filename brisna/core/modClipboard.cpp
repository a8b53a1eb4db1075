/*
 * Moves file lists and rich text between Brisna and the system clipboard. File lists go through
 * the platform layer, which also carries the copy-or-move mark, while rich text is placed directly
 * through Qt.
 */
#include "brisna/core/modClipboard.h"

#include "platform/rtf/RtfWriter.h"
#include "platform/system/ClipboardFiles.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextEdit>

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
    // Two paths become "/a", NUL, "/b", NUL, NUL. The text is added to what sFiler already holds,
    // so callers wanting only this list pass it empty.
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

void ClipboardCopyRtf(const QTextEdit& boks)
{
    const QTextCursor markor = boks.textCursor();
    const QByteArray rtf =
        markor.hasSelection()
            ? platform::WriteRtf(*boks.document(), markor.selectionStart(), markor.selectionEnd())
            : platform::WriteRtf(*boks.document());
    QClipboard* utklipp = QGuiApplication::clipboard();
    utklipp->clear();
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), rtf);
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    utklipp->setMimeData(data);
}

} // namespace brisna
