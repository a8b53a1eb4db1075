// Folder operations in place: a new folder below the Path folder, deleting the Path folder
// (to the trash or for good), and renaming a folder by editing its caption.

#include "controls/tree/zqTree.h"

#include "controls/tree/zqTreeFolders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/files/ShellFileOperation.h"
#include "platform/files/Volumes.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

namespace {

const QString NewFolderName = QStringLiteral("Ny mappe");

QString CreateFailureText()
{
    return QStringList{QStringLiteral("Får ingen tilgang til å opprette mappen. Mulig årsak kan være..."),
                       QString(),
                       QStringLiteral("- Mappen finnes kanskje fra før."),
                       QStringLiteral("- Disken kan være skrivebeskyttet."),
                       QStringLiteral("- Du er på en CD-ROM/DVD stasjon."),
                       QStringLiteral("- Det er ikke diskett i stasjonen."),
                       QStringLiteral("- Mappenavnet må ikke inneholde karakterene \\ / : * ? < > \" |"),
                       QStringLiteral("- For mange filer/mapper på root-nivå, maks 75. (Gjelder bare 1.44 mb "
                                      "disketter).")}
        .join(u'\n');
}

// Any entry takes a name, a file or a dangling link as much as a folder.
bool NameTaken(const QString& path)
{
    return platform::PathExists(path);
}

// The folder a path lies in ("/" for one right below the root).
QString ParentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

bool MadeFolder(const QString& path)
{
    try {
        platform::MakeFolder(path);
        return true;
    } catch (const platform::VbError&) {
        return false;
    }
}

QString FreeFolderName(const QString& folder)
{
    QString name = NewFolderName;
    for (int n = 1; NameTaken(platform::JoinPath(folder, name)); ++n)
        name = NewFolderName + QStringLiteral(" (") + QString::number(n) + u')';
    return name;
}

// A name that would take the folder out of its parent, or names no entry of its own.
bool LeavesItsFolder(const QString& name)
{
    return name.contains(u'/') || name.contains(QChar(u'\0')) || name == QLatin1String(".") ||
           name == QLatin1String("..");
}

} // namespace

qint32 zqTree::CreateNewFolder()
{
    // A caption edit still open is finished as the click on its node would finish it.
    if (renaming_ && tvwDir->selectedNode() != nullptr)
        OnNodeClick(tvwDir->selectedNode());
    const QString tag = zqTreeView::tagOf(tvwDir->selectedNode());
    if (tag == QLatin1String("r1") || tag == QLatin1String("Bosskorg"))
        return 0;
    if (pathValue_.isEmpty())
        pathValue_ = tvwDir->selectedKey();
    if (!zqTreeFolders::IsAbsolute(pathValue_))
        return 0;
    return TryCreateNewFolder();
}

qint32 zqTree::TryCreateNewFolder()
{
    const QString folder = pathValue_;
    const QString name = FreeFolderName(folder);
    if (!MadeFolder(platform::JoinPath(folder, name))) {
        // What a retry that succeeds gives is what the host gets.
        if (platform::MsgBox(CreateFailureText(), platform::vbRetryCancel + platform::vbCritical, {}, this) ==
            platform::vbRetry)
            return CreateNewFolder();
        return -1;
    }
    try {
        ShowNewFolder(folder, name);
    } catch (const platform::VbError& error) {
        zFeilRegistrer(QStringLiteral("General_CreateNewFolder"), error, true);
    }
    return 1;
}

void zqTree::ShowNewFolder(const QString& parentKey, const QString& name)
{
    const QString key = platform::JoinPath(parentKey, name);
    tvwDir->addChild(tvwDir->node(parentKey), key, name, QStringLiteral("ClosedFolder"));
    if (tvwDir->node(key) == nullptr)
        return;
    tvwDir->selectNode(tvwDir->node(key));
    // The new folder's name is open for editing at once, whether or not the host allows renaming.
    const bool allowed = allowRenaming_;
    allowRenaming_ = true;
    tvwDir->editCaption(tvwDir->node(key));
    allowRenaming_ = allowed;
    zSettSti(key);
    zValgtBilde();
    emit NodeClick(tvwDir->info(key), lastShift_);
}

void zqTree::DeleteSelectedFolder(bool hindreBekreft, bool slettPermanent)
{
    // The folder that is checked is the folder that is deleted: the Path folder's node, which
    // must be a plain folder: no volume, root folder, trash or computer root.
    const QString key = pathValue_;
    const QTreeWidgetItem* item = tvwDir->node(key);
    if (item == nullptr || !zqTreeView::tagOf(item).isEmpty() || !zqTreeFolders::IsAbsolute(key))
        return;
    tmr1->setEnabled(false);
    try {
        if (!platform::VolumeModel::current().isRoot(key)) {
            platform::ShellOperation operation;
            operation.owner = this;
            operation.function = platform::ShellFunction::Delete;
            operation.from = {platform::WithoutTrailingSeparator(key)};
            operation.flags = (slettPermanent ? 0 : platform::FOF_ALLOWUNDO) +
                              (hindreBekreft ? platform::FOF_NOCONFIRMATION : 0);
            const platform::ShellResult result = platform::ShellFileOperation(operation);
            if (result.result == 0 && result.anyOperationsAborted)
                platform::MsgBox(QStringLiteral("Sletting avbrutt."), platform::vbOKOnly, {}, this);
            else if (!NameTaken(key))
                RemoveDeletedFolder(key);
        }
    } catch (const platform::VbError& error) {
        zFeilRegistrer(QStringLiteral("General_DeleteSelectedFolder"), error, true);
    }
    tmr1->setEnabled(true);
}

void zqTree::RemoveDeletedFolder(const QString& key)
{
    tvwDir->removeNode(key);
    const QString instead = tvwDir->selectedKey();
    SelectAndReport(instead);
    pathValue_ = instead;
    zValgtBilde();
    emit NodeClick(tvwDir->info(instead), lastShift_);
}

bool zqTree::RenameSelectedFolder()
{
    if (allowRenaming_) {
        tvwDir->selectNode(tvwDir->node(pathValue_));
        tvwDir->editCaption(tvwDir->node(pathValue_));
    }
    return false;
}

void zqTree::OnCaptionEditStarting(QTreeWidgetItem* item, bool* cancel)
{
    const QString key = zqTreeView::keyOf(item);
    qint16 Cancel = 0;
    emit BeforeLabelEdit(Cancel);
    if (!allowRenaming_ || RefusesRenaming(tvwDir->node(key)))
        Cancel = 1;
    changeHandle_.close();
    if (Cancel == 0)
        renaming_ = true;
    else
        RenewWatch(); // no edit follows to open the watch again
    *cancel = Cancel != 0;
}

bool zqTree::RefusesRenaming(const QTreeWidgetItem* item) const
{
    if (item == nullptr)
        return true;
    const QString tag = zqTreeView::tagOf(item);
    const QString caption = item->text(0);
    if (tag == QLatin1String("r1") || tag == QLatin1String("Root") || tag == QLatin1String("Bosskorg") ||
        caption == QLatin1String("Skrivebord") || caption == QLatin1String("Mine dokumenter") ||
        caption == QLatin1String("Min datamaskin"))
        return true;
    // The desktop, the documents and the other well-known folders are found by their paths.
    return specialFolders_.contains(zqTreeView::keyOf(item));
}

void zqTree::OnCaptionEditEnded(const QString& key, const QString& text)
{
    RenewWatch();
    renaming_ = false;
    QString NewString = text.trimmed();
    const QString oldPath = platform::WithoutTrailingSeparator(key);
    // The caption shows bytes of the name that are not UTF-8 as U+FFFD: a caption left as it
    // was keeps the name with its own bytes.
    const QString oldName = oldPath.mid(oldPath.lastIndexOf(u'/') + 1);
    if (NewString == platform::DisplayName(oldName))
        NewString = oldName;
    const QString newPath = platform::JoinPath(ParentOf(oldPath), NewString);
    qint16 Cancel = 0;
    if (NewString.isEmpty()) {
        Cancel = 1;
    } else if (LeavesItsFolder(NewString)) {
        platform::MsgBox(QStringLiteral("Navnet ble ikke endret, det inneholdt ugyldige karakterer."),
                         platform::vbCritical, {}, this);
        Cancel = 1;
    } else if (!zEndreFilnavn(oldPath, newPath)) {
        Cancel = 1;
    }
    if (Cancel == 0)
        pathValue_ = newPath;
    zValgtBilde();
    const QString name = NewString;
    emit AfterLabelEdit(Cancel, NewString);
    // The caption is the folder's name on disk; a cancelled edit keeps the old one.
    if (Cancel == 0)
        if (QTreeWidgetItem* renamed = tvwDir->node(newPath))
            zqTreeView::setCaption(renamed, name);
}

bool zqTree::zEndreFilnavn(const QString& oldPath, const QString& newPath)
{
    if (!zqTreeFolders::FolderExists(oldPath))
        return false;
    try {
        platform::ShellOperation operation;
        operation.owner = this;
        operation.function = platform::ShellFunction::Rename;
        operation.from = {oldPath};
        operation.to = newPath;
        if (!platform::ShellFileOperation(operation).succeeded())
            return false;
        QTreeWidgetItem* renamed = tvwDir->node(oldPath);
        tvwDir->setKey(renamed, newPath);
        zSettSti(newPath);
        // Its children's keys still hold the old name: the tree is read again.
        if (renamed != nullptr && renamed->childCount() > 0)
            Refresh();
        return true;
    } catch (const platform::VbError& error) {
        if (error.number() != 91)
            zFeilRegistrer(QStringLiteral("General_zEndreFilnavn"), error, true);
        return false;
    }
}
