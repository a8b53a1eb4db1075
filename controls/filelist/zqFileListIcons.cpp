// The row icons of the file list: one picture per file type (and one faded for hidden
// files), own pictures for the types whose icon lives in the file, for folders and drives;
// a short list gets all its icons at once, a long one in report view only those of the
// visible page and two rows around it, renewed by the timer when the page moves.

#include "controls/filelist/zqFileList.h"
#include "controls/filelist/zqFileListRows.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/Paths.h"
#include "platform/files/ShellInfo.h"
#include "platform/text/VbError.h"

#include <QListView>
#include <QPainter>
#include <QTreeView>

namespace {

constexpr int SmallIcons = 1;
constexpr int LargeIcons = 2;
constexpr int BothIcons = 3;

// The types whose icon lives in the file itself.
const QStringList OwnIconTypes = {QStringLiteral("EXE"), QStringLiteral("ICO"), QStringLiteral("CUR"),
                                  QStringLiteral("LNK"), QStringLiteral("SCF"), QStringLiteral("SCR"),
                                  QStringLiteral("MSC"), QStringLiteral("ANI"), QStringLiteral("PIF"),
                                  QStringLiteral("URL")};

bool WantsSmall(int mode)
{
    return mode == SmallIcons || mode == BothIcons;
}

bool WantsLarge(int mode)
{
    return mode == LargeIcons || mode == BothIcons;
}

// One icon drawn at a size: blended at 50 % when faded, with the link arrow in its lower
// left quarter for a link.
QPixmap DrawnIcon(const platform::ShellIconInfo& info, int size, bool faded)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    if (faded)
        painter.setOpacity(0.5);
    painter.drawPixmap(0, 0, info.icon.pixmap(size, size));
    if (info.link) {
        painter.setOpacity(1.0);
        painter.drawPixmap(0, size / 2, platform::ShellLinkOverlay().pixmap(size / 2, size / 2));
    }
    return picture;
}

bool IsLink(const QString& path)
{
    try {
        const std::optional<struct stat> status = platform::PathStatus(path);
        return status && S_ISLNK(status->st_mode);
    } catch (const platform::VbError&) {
        return false;
    }
}

QPixmap BlankIcon(int size)
{
    QPixmap room(size, size);
    room.fill(Qt::transparent);
    return room;
}

} // namespace

// The icons after a listing: none, all at once, or those of the visible page later.
void zqFileList::zLastIkoner()
{
    if (loadFileIcons_ < 1) {
        tmr2_.stop();
        return;
    }
    if (view_ < ReportView || model_->count() <= iconLimit()) {
        tmr2_.stop();
        zFyllBildelister();
        return;
    }
    startDeferredIcons();
}

void zqFileList::startDeferredIcons()
{
    tmr2_.stop();
    tmr2_.setInterval(1);
    tmr2_.start();
}

bool zqFileList::isFolderRow(int row) const
{
    return model_->isDriveList() || model_->text(row, 1) == platform::FolderTypeName();
}

// The key of a row's picture: a type key ("#JPG#", or "%JPG%" faded for hidden rows) shared
// by all rows of the type, or the row's own key ("#" + path + "#") for the types whose icon
// is the file's own, for links (which carry the link arrow), folders, drives and files
// without an extension.
zqFileList::IconKey zqFileList::iconKey(const QString& tag, bool ownIcon, bool folderRow, bool hidden) const
{
    const QString name = tag.mid(tag.lastIndexOf(u'/') + 1);
    const QString extension = folderRow && name.contains(u'.') ? QString() : zFinnFilendelsen(name);
    if (ownIcon || extension.isEmpty() || OwnIconTypes.contains(extension))
        return {u'#' + platform::PathKey(tag) + u'#', false, true};
    const QChar marker = hidden ? u'%' : u'#';
    // Archives are asked without attributes, so that nothing opens them.
    return {marker + extension + marker, hidden, extension != QLatin1String("ZIP")};
}

zqFileList::IconKey zqFileList::iconKeyOfRow(int row) const
{
    const bool link = (model_->row(row).facts & zqFileListRow::IsLink) != 0;
    return iconKey(model_->tag(row), link, isFolderRow(row), model_->text(row, 4).contains(u'h'));
}

// Draws the picture of a key once per pass into the image lists.
void zqFileList::loadPicture(const IconKey& key, const QString& path)
{
    if (ikonNokler_.contains(key.key))
        return;
    ikonNokler_.insert(key.key);
    zHentIkon(path, key.faded, key.withAttributes);
    if (WantsSmall(loadFileIcons_))
        iml16_.insert(key.key, pic16_);
    if (WantsLarge(loadFileIcons_))
        iml32_.insert(key.key, pic32_);
}

void zqFileList::setRowIcon(int row, const QString& key)
{
    const qint32 index = model_->iconKeyIndex(key);
    const zqFileListRow& facts = model_->row(row);
    model_->setIcons(row, WantsSmall(loadFileIcons_) ? index : facts.smallIcon,
                     WantsLarge(loadFileIcons_) ? index : facts.largeIcon);
}

// The list attached for the mode (the small one, or the large one alone) holds no picture.
bool zqFileList::attachedListEmpty() const
{
    if (WantsSmall(loadFileIcons_))
        return iml16_.isEmpty();
    return !WantsLarge(loadFileIcons_) || iml32_.isEmpty();
}

void zqFileList::zFyllBildelister()
{
    if (WantsSmall(loadFileIcons_))
        iml16_.clear();
    if (WantsLarge(loadFileIcons_))
        iml32_.clear();
    int first = 0;
    int last = model_->count() - 1;
    if (view_ >= ReportView && model_->count() > iconLimit()) {
        const int page = std::min(synligeRader_, model_->count());
        first = std::max(forsteSynlige_ - 2, 1) - 1;
        last = std::min(model_->count(), forsteSynlige_ + page - 1 + 2) - 1;
    }
    ikonNokler_.clear();
    QList<IconKey> keys;
    for (int row = first; row <= last; ++row) {
        keys.append(iconKeyOfRow(row));
        loadPicture(keys.last(), model_->tag(row));
    }
    if (attachedListEmpty())
        return;
    for (int row = first; row <= last; ++row)
        setRowIcon(row, keys[row - first].key);
    model_->iconsChanged();
}

// One row's icon; `row` counts from 1, 0 is the last row.
void zqFileList::zFyllBildelisterEnkle(const QString& path, qint32 row)
{
    const int index = (row == 0 ? model_->count() : row) - 1;
    if (index < 0 || index >= model_->count())
        return;
    loadPicture(iconKey(path, IsLink(path), false, model_->text(index, 4).contains(u'h')), path);
    if (attachedListEmpty())
        return;
    setRowIcon(index, iconKeyOfRow(index).key);
    model_->iconsChanged();
}

bool zqFileList::zHentIkon(const QString& path, bool faded, bool withAttributes)
{
    const platform::ShellIconInfo info = platform::ShellIconWithAttributes(path, withAttributes);
    const bool drawFaded = faded || info.ghosted;
    if (WantsSmall(loadFileIcons_))
        pic16_ = DrawnIcon(info, 16, drawFaded);
    if (WantsLarge(loadFileIcons_))
        pic32_ = DrawnIcon(info, 32, drawFaded);
    return info.known;
}

void zqFileList::UpdateItem(qint32 lIndex, bool)
{
    if (lIndex < 1 || lIndex > model_->count())
        return;
    zFyllBildelisterEnkle(model_->tag(lIndex - 1), lIndex);
    const bool hidden = model_->text(lIndex - 1, 4).contains(u'h');
    model_->setColour(lIndex - 1, hidden ? zqFileListHiddenColour : zqFileListBlack);
}

// While an image list is attached every row keeps the room of an icon, as a row of the
// list view does, so rows do not change height when the pictures come.
QPixmap zqFileList::picture(const QString& key, bool large) const
{
    if (!(large ? WantsLarge(loadFileIcons_) : WantsSmall(loadFileIcons_)))
        return {};
    static const QPixmap blank16 = BlankIcon(16);
    static const QPixmap blank32 = BlankIcon(32);
    const QPixmap found = (large ? iml32_ : iml16_).value(key);
    if (!found.isNull())
        return found;
    return large ? blank32 : blank16;
}

qint32 zqFileList::GetVisibleCount() const
{
    if (view_ < ReportView)
        return 0;
    const int rowHeight = model_->count() > 0 ? report_->sizeHintForRow(0) : report_->fontMetrics().height();
    return rowHeight > 0 ? report_->viewport()->height() / rowHeight : 0;
}

qint32 zqFileList::firstVisibleRow() const
{
    const QModelIndex top = hWnd()->indexAt(QPoint(1, 1));
    if (top.isValid())
        return top.row() + 1;
    return model_->count() > 0 ? 1 : 0;
}

void zqFileList::tmr2_Timer()
{
    if (!autoUpdate_)
        return;
    if (view_ < ReportView)
        tmr2_.stop();
    forsteSynlige_ = firstVisibleRow();
    tmr2_.setInterval(500);
    synligeRader_ = GetVisibleCount();
    if (forsteSynlige_ == ikonStart_)
        return;
    zFyllBildelister();
    ikonStart_ = forsteSynlige_;
}
