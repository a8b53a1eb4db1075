/*
 * Holds the rows of a table model as compact facts and turns them into column texts when a view or
 * caller asks. A request goes from data() through shownText() to text(), which prefers a text set
 * by hand and otherwise has madeText() build one from the facts. Type texts and icon keys are kept
 * once in shared lists and rows refer to them by index, so those indexes last until clearRows().
 * Size and date texts go through small memos keyed by value, which therefore survive changes to
 * the rows. The free text functions also read sizes and dates back into numbers.
 */
#include "controls/filelist/zqFileListRows.h"

#include "platform/files/Attributes.h"
#include "platform/files/PathCodec.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"

#include <QDateTime>
#include <QIcon>
#include <QLocale>
#include <QPalette>

void zqFileListRow::setDecimals(int decimals)
{
    // Both bits are cleared before the new count goes in. With facts 25 (HasSize and 3 decimals),
    // a count of 2 leaves 1 and adds 16, giving 17. The count must be 0 to 3: a 4 would land on
    // 32, the IsLink bit.
    facts = quint8((facts & ~(3 << DecimalsShift)) | (decimals << DecimalsShift));
}

void zqFileListRow::setTag(const QString& tag)
{
    // Without a slash lastIndexOf gives -1, so the folder becomes empty and the name takes the
    // whole tag. "/a/b.txt" splits into "/a/" and "b.txt", and joining the two always gives the
    // tag back.
    const qsizetype slash = tag.lastIndexOf(u'/');
    folder = tag.left(slash + 1);
    name = tag.mid(slash + 1);
}

namespace zqFileListTexts {

int SizeDecimals(int fileDecimals)
{
    // The result is also the index into the four patterns of SizeText, so it has to stay within 0
    // to 3; -1 and 7 both become 3.
    return fileDecimals >= 0 && fileDecimals <= 2 ? fileDecimals : 3;
}

QString SizeText(qint64 bytes, int decimals)
{
    static const QString patterns[] = {QStringLiteral("###,##0"), QStringLiteral("###,##0.0"),
                                       QStringLiteral("###,##0.00"), QStringLiteral("###,##0.000")};
    const QString text = platform::Format(double(bytes) / 1024.0, patterns[SizeDecimals(decimals)]);
    // Padding in front makes shorter numbers sort before longer ones when compared as text. A text
    // already longer than 16 characters is kept whole, not cut.
    return (text + QStringLiteral(" kb.")).rightJustified(16, u' ');
}

QString DateText(qint64 modifiedMs)
{
    const QString text =
        platform::Format(QDateTime::fromMSecsSinceEpoch(modifiedMs), QStringLiteral("dd/mm/yyyy  Hh:Nn"));
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

QString AttributeText(int attributes)
{
    // The order of this table is the order of the letters: a hidden folder gives "hd" whichever
    // bit has the higher value.
    static const std::pair<int, char16_t> letters[] = {{platform::vbArchive, u'a'},
                                                       {platform::vbHidden, u'h'},
                                                       {platform::vbReadOnly, u'r'},
                                                       {platform::vbSystem, u's'},
                                                       {platform::vbDirectory, u'd'}};
    QString text;
    for (const auto& [bit, letter] : letters) {
        if ((attributes & bit) != 0)
            text += QChar(letter);
    }
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

std::optional<double> Kilobytes(const QString& sizeText)
{
    const QString trimmed = sizeText.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    // "12,5 kb." loses its last four characters and leaves "12,5". The minimum keeps chopped()
    // within the length of the text; a text of four characters or fewer leaves nothing, which
    // fails to parse and gives nullopt rather than 0.
    QString number = trimmed.chopped(std::min<qsizetype>(4, trimmed.size())).trimmed();
    // Thousands are parted by a no-break space; a plain blank is read the same way.
    number.remove(QChar(0x00A0)).remove(QChar(0x202F)).remove(u' ');
    bool ok = false;
    // The locale is fixed, so a decimal comma is read the same way whatever the system is set to:
    // "12,5" gives 12.5.
    const double value = QLocale(QLocale::NorwegianBokmal, QLocale::Norway).toDouble(number, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<qint64> DateValue(const QString& dateText)
{
    // DateText asks for two blanks between date and time, while the patterns below have one;
    // simplified() brings them together.
    const QString text = dateText.simplified();
    // A pattern has to match the whole text, so a text with seconds falls through to the second
    // one. A date alone counts as midnight local time.
    for (const char* pattern : {"d.M.yyyy H:mm", "d.M.yyyy H:mm:ss", "d.M.yyyy"}) {
        const QDateTime moment = QDateTime::fromString(text, QLatin1String(pattern));
        if (moment.isValid())
            return moment.toMSecsSinceEpoch();
    }
    return std::nullopt;
}

} // namespace zqFileListTexts

zqFileListModel::zqFileListModel(QObject* parent) : QAbstractTableModel(parent)
{
}

zqFileListModel::~zqFileListModel() = default;

void zqFileListModel::setColumns(QList<Column> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

void zqFileListModel::setAlignment(int column, Qt::Alignment alignment)
{
    columns_[column].alignment = alignment;
    emit headerDataChanged(Qt::Horizontal, column, column);
    // With no rows the last index would be row -1, so the cells are announced only when there are
    // some. The header signal goes out either way.
    if (!rows_.empty())
        emit dataChanged(index(0, column), index(count() - 1, column), {Qt::TextAlignmentRole});
}

// Empties the shared type and icon key lists along with the rows. Indexes taken earlier from
// typeIndex() or iconKeyIndex() mean nothing afterwards, so rows to be appended must get theirs
// after this call. Columns, the full path setting and the icon size stay.
void zqFileListModel::clearRows()
{
    beginResetModel();
    rows_.clear();
    // clear() alone would keep the vector's capacity, which after a large folder is a lot of
    // memory.
    rows_.shrink_to_fit();
    types_.clear();
    typeIndexes_.clear();
    iconKeys_.clear();
    iconKeyIndexes_.clear();
    driveList_ = false;
    dropHighlight_ = -1;
    endResetModel();
}

void zqFileListModel::appendRows(std::vector<zqFileListRow> rows)
{
    if (rows.empty())
        return;
    // The first batch is taken over as a whole vector under a reset, without moving single rows.
    // Later batches are announced as insertions, so selections and the current row survive them.
    if (rows_.empty()) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    // The last row is inclusive: adding 3 rows to 10 announces rows 10 to 12. An empty batch would
    // make the range run backwards, hence the early return above.
    beginInsertRows({}, count(), count() + int(rows.size()) - 1);
    // No exact reserve: rows added one at a time must keep the vector's geometric growth.
    std::move(rows.begin(), rows.end(), std::back_inserter(rows_));
    endInsertRows();
}

void zqFileListModel::removeRowAt(int row)
{
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    // The highlight is a position, not tied to a row, and after the erase it could point at a
    // neighbour.
    dropHighlight_ = -1;
    endRemoveRows();
}

// Rows are moved out of the old vector, so order must name a position at most once and stay within
// the present rows.
void zqFileListModel::rearrange(const std::vector<int>& order)
{
    // Views may save their places as persistent indexes in answer to this signal, so the list of
    // them is read only after it.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // This is order turned round, from old position to new. For three rows and order {2, 0} it
    // becomes {1, -1, 0}: old row 0 goes to 1, old row 2 goes to 0, and row 1 is dropped, its
    // persistent indexes becoming invalid.
    std::vector<int> newPosition(rows_.size(), -1);
    for (size_t i = 0; i < order.size(); ++i)
        newPosition[size_t(order[i])] = int(i);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
        const int row = newPosition[size_t(index.row())];
        after.append(row < 0 ? QModelIndex() : createIndex(row, index.column()));
    }
    changePersistentIndexList(before, after);
    std::vector<zqFileListRow> arranged;
    arranged.reserve(order.size());
    for (const int from : order)
        arranged.push_back(std::move(rows_[size_t(from)]));
    rows_ = std::move(arranged);
    dropHighlight_ = -1;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString zqFileListModel::madeText(const zqFileListRow& row, int column) const
{
    using namespace zqFileListTexts;
    switch (column) {
    case 0:
        return showFullPath_ ? row.tag() : row.name;
    case 1:
        return types_.value(qsizetype(row.type));
    case 2:
        return (row.facts & zqFileListRow::HasSize) != 0 ? sizeText(row.size, row.decimals())
                                                         : QStringLiteral(" ");
    case 3:
        return (row.facts & zqFileListRow::HasDate) != 0 ? dateText(row.modified) : QStringLiteral(" ");
    default:
        if ((row.facts & zqFileListRow::ArchivePending) != 0) {
            // The mark is cleared before the lookup, so a lookup that throws is not tried again at
            // each paint. The row is const here; facts and attributes are mutable for this
            // purpose.
            row.facts &= ~zqFileListRow::ArchivePending;
            try {
                if (platform::HasArchiveMark(row.tag()))
                    row.attributes |= platform::vbArchive;
            } catch (const platform::VbError&) {
                // A file gone since the listing shows the attributes it was listed with.
            }
        }
        return AttributeText(row.attributes);
    }
}

namespace {

// Past this many texts a memo starts again, so that it stays a fraction of the rows' room.
constexpr qsizetype MadeTextsKept = 4096;

// The key must settle the text completely, because a known key returns the stored text without
// calling make. The result is a copy, so a later clear of the memo cannot pull it from under the
// caller.
template <typename Key, typename Make>
QString Remembered(QHash<Key, QString>& made, const Key& key, Make make)
{
    if (const auto known = made.constFind(key); known != made.cend())
        return *known;
    // The memo is emptied as a whole, with no record of which texts were used last; those still
    // needed are simply made again.
    if (made.size() >= MadeTextsKept)
        made.clear();
    return *made.insert(key, make());
}

} // namespace

QString zqFileListModel::sizeText(qint64 bytes, int decimals) const
{
    return Remembered(sizeTexts_, std::pair(bytes, decimals),
                      [&] { return zqFileListTexts::SizeText(bytes, decimals); });
}

QString zqFileListModel::dateText(qint64 modifiedMs) const
{
    // The text shows the local minute, and local time is the universal time moved by whole
    // seconds: the moments of one second show one text.
    const qint64 second = modifiedMs >= 0 ? modifiedMs / 1000 : -((-modifiedMs + 999) / 1000);
    return Remembered(dateTexts_, second, [&] { return zqFileListTexts::DateText(modifiedMs); });
}

QString zqFileListModel::text(int rowIndex, int column) const
{
    const zqFileListRow& row = rows_[size_t(rowIndex)];
    // A set bit implies that own exists, since setText() creates the array before setting the bit.
    // The bit decides, not the string: an empty text set by hand is shown as empty.
    if ((row.ownTexts & (1 << column)) != 0)
        return (*row.own)[column];
    return madeText(row, column);
}

QString zqFileListModel::shownText(int row, int column) const
{
    const QString made = text(row, column);
    return platform::HasEscapedBytes(made) ? platform::DisplayName(made) : made;
}

void zqFileListModel::setText(int rowIndex, int column, const QString& text)
{
    zqFileListRow& row = rows_[size_t(rowIndex)];
    if (!row.own)
        row.own = std::make_unique<std::array<QString, 5>>();
    (*row.own)[column] = text;
    // The column must be 0 to 4, the size of the array. From here text() returns this string until
    // setFacts() or setShowFullPath() clears the bit.
    row.ownTexts |= quint8(1 << column);
    if (column == 0)
        row.nameKey.reset();
    emit dataChanged(index(rowIndex, column), index(rowIndex, column), {Qt::DisplayRole});
}

// A text set by hand in column 0 stays in front of the new tag, as its bit is left alone here.
void zqFileListModel::setTag(int rowIndex, const QString& tag)
{
    zqFileListRow& row = rows_[size_t(rowIndex)];
    row.setTag(tag);
    row.nameKey.reset();
    emit dataChanged(index(rowIndex, 0), index(rowIndex, 0), {Qt::DisplayRole});
}

void zqFileListModel::setFacts(int rowIndex, const zqFileListEntry& entry, int decimals, bool withSize)
{
    zqFileListRow& row = rows_[size_t(rowIndex)];
    // Bits of the columns whose texts set by hand give way to the new facts: 8 for the date, 16
    // for the attributes and, with the size, 4 more, 28 in all. Without the size, both the old
    // size and a size text set by hand remain. The entry's name and link flag are not used.
    quint8 made = (1 << 3) | (1 << 4);
    if (withSize) {
        row.size = entry.size;
        row.setDecimals(decimals);
        row.facts |= quint8(zqFileListRow::HasSize);
        made |= 1 << 2;
    }
    row.modified = entry.modified;
    row.attributes = quint8(entry.attributes);
    // The attributes are taken as the entry gives them, so a lookup still pending from the listing
    // is called off.
    row.facts = quint8((row.facts | zqFileListRow::HasDate) & ~zqFileListRow::ArchivePending);
    row.ownTexts &= quint8(~made);
    emit dataChanged(index(rowIndex, 2), index(rowIndex, 4), {Qt::DisplayRole});
}

QColor zqFileListModel::colour(int row) const
{
    return QColor::fromRgb(rows_[size_t(row)].colour);
}

void zqFileListModel::setColour(int rowIndex, QRgb colour)
{
    rows_[size_t(rowIndex)].colour = colour;
    emit dataChanged(index(rowIndex, 0), index(rowIndex, columnCount() - 1), {Qt::ForegroundRole});
}

quint32 zqFileListModel::typeIndex(const QString& typeText)
{
    const auto found = typeIndexes_.constFind(typeText);
    if (found != typeIndexes_.constEnd())
        return *found;
    // The index is the length before the append, so the first text gets 0. Entries are not removed
    // singly, which keeps the indexes stored in rows valid.
    const quint32 index = quint32(types_.size());
    types_.append(typeText);
    typeIndexes_.insert(typeText, index);
    return index;
}

void zqFileListModel::setShowFullPath(bool showFullPath)
{
    showFullPath_ = showFullPath;
    for (zqFileListRow& row : rows_) {
        // Clearing bit 0 brings back the text made from the tag, and the stored string is emptied
        // to free its room. The collation key goes too, as it belonged to the old text.
        row.ownTexts &= quint8(~1);
        if (row.own)
            (*row.own)[0].clear();
        row.nameKey.reset();
    }
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(count() - 1, 0), {Qt::DisplayRole});
}

qint32 zqFileListModel::iconKeyIndex(const QString& key)
{
    const auto found = iconKeyIndexes_.constFind(key);
    if (found != iconKeyIndexes_.constEnd())
        return *found;
    const qint32 index = qint32(iconKeys_.size());
    iconKeys_.append(key);
    iconKeyIndexes_.insert(key, index);
    return index;
}

// Sends no signal; a caller that wants the new pictures painted at once follows up with
// iconsChanged(). The indexes come from iconKeyIndex(), or are -1 for no key.
void zqFileListModel::setIcons(int rowIndex, qint32 small, qint32 large)
{
    zqFileListRow& row = rows_[size_t(rowIndex)];
    row.smallIcon = small;
    row.largeIcon = large;
}

void zqFileListModel::setLargeIcons(bool large)
{
    largeIcons_ = large;
    iconsChanged();
}

void zqFileListModel::iconsChanged()
{
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(count() - 1, 0), {Qt::DecorationRole});
}

void zqFileListModel::setDropHighlight(int row)
{
    if (row == dropHighlight_)
        return;
    const int before = dropHighlight_;
    // Set before the signals, so that a view asking for colours in answer gets the new state. Both
    // the row left and the row entered need repainting; -1 is skipped by the range check.
    dropHighlight_ = row;
    for (const int changed : {before, row}) {
        if (changed >= 0 && changed < count())
            emit dataChanged(index(changed, 0), index(changed, columnCount() - 1),
                             {Qt::BackgroundRole, Qt::ForegroundRole});
    }
}

QPixmap zqFileListModel::icon(const zqFileListRow& row) const
{
    if (!iconLookup_)
        return {};
    const qint32 key = largeIcons_ ? row.largeIcon : row.smallIcon;
    // A row without a key still reaches the lookup, with an empty key, so the lookup can choose a
    // picture for it.
    return iconLookup_(key < 0 ? QString() : iconKeys_.at(key), largeIcons_);
}

int zqFileListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : count();
}

int zqFileListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant zqFileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const bool highlighted = index.row() == dropHighlight_;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The editor starts from the same text as the display, in which undecodable bytes of a
        // name are already replaced.
        return shownText(index.row(), index.column());
    case Qt::ForegroundRole:
        // The drop highlight overrides the row's own colour without changing it, so the colour
        // returns once the drag moves on.
        return highlighted ? QPalette().color(QPalette::HighlightedText) : colour(index.row());
    case Qt::BackgroundRole:
        return highlighted ? QVariant(QPalette().color(QPalette::Highlight)) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::Alignment(columns_.value(index.column()).alignment | Qt::AlignVCenter));
    case Qt::DecorationRole:
        if (index.column() == 0) {
            const QPixmap picture = icon(rows_[size_t(index.row())]);
            return picture.isNull() ? QVariant() : QVariant(picture);
        }
        return {};
    default:
        return {};
    }
}

QVariant zqFileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return {};
    if (role == Qt::DisplayRole)
        return columns_[section].caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(columns_[section].alignment | Qt::AlignVCenter));
    return {};
}

// Rows can be dragged; the name is edited in place when the list lets it be.
Qt::ItemFlags zqFileListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid())
        flags |= Qt::ItemIsDragEnabled;
    // This only makes the name editable; whether editing starts is up to the view's edit triggers.
    if (index.isValid() && index.column() == 0)
        flags |= Qt::ItemIsEditable;
    return flags;
}
