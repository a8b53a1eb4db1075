// The drive list of the file list (Path "r1"): one row per mounted volume.

#include "controls/filelist/zqFileList.h"
#include "controls/filelist/zqFileListRows.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/ShellInfo.h"
#include "platform/files/Volumes.h"
#include "platform/text/VbError.h"

namespace {

// The label a drive row shows: the volume's label; a drive that does not answer as a
// folder (no medium, not connected) adds the shell's name for it without its root in
// brackets.
QString DriveLabel(const platform::Volume& volume)
{
    QString label = volume.label;
    if (!volume.mediaPresent || !platform::IsFolderPath(volume.root)) {
        const QString shellName = platform::DriveDisplayName(volume);
        label += shellName.left(shellName.size() - (volume.root.size() + 2));
    }
    return label;
}

} // namespace

void zqFileList::AddAllDrives()
{
    try {
        model_->clearRows();
        model_->sorted = false;
        const QList<platform::Volume> volumes = platform::VolumeModel::current().volumes();
        std::vector<zqFileListRow> rows;
        QStringList texts;
        for (const platform::Volume& volume : volumes) {
            zqFileListRow row;
            row.setTag(volume.root);
            row.type = model_->typeIndex(platform::ShellTypeName(volume.root, true));
            rows.push_back(std::move(row));
            texts.append(u'(' + volume.root + QStringLiteral(") ") + DriveLabel(volume));
        }
        // A drive is a folder, whatever its size column shows.
        antallMappeRader_ = qint32(rows.size());
        model_->appendRows(std::move(rows));
        model_->setDriveList(true);
        for (int i = 0; i < texts.size(); ++i)
            model_->setText(i, 0, texts[i]);
        zLastIkoner();
        if (autoColumnWidth_)
            AutoColWidth();
    } catch (const platform::VbError& error) {
        if (error.number() != 76)
            zFeilLogg(QStringLiteral("General_AddAllDrives"), error.number(), error.description(), true);
    } catch (const std::bad_alloc&) {
        zFeilLogg(QStringLiteral("General_AddAllDrives"), OutOfMemory,
                  platform::VbError::standardText(OutOfMemory), true);
    }
}
