#pragma once

#include <QAbstractTableModel>
#include <QCollatorSortKey>
#include <QHash>
#include <QPixmap>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The rows of the file list. A listed folder may hold a hundred thousand files, so a row
// keeps the facts it was listed with (name, size, time, attribute bits) and makes the
// texts of its columns when they are shown; texts that the host or a sort set are kept
// beside it. Rows are 0-based here; the control's members count them from 1.

// One entry of a folder as one read of the folder gives it.
struct zqFileListEntry {
    QString name;
    qint64 size = 0;
    qint64 modified = 0; // ms since the epoch
    int attributes = 0;  // read-only, hidden and folder; the archive mark is read when shown
    bool link = false;
};

// The colour of a hidden entry's row.
inline constexpr QRgb zqFileListHiddenColour = 0xFF587196; // RGB(88, 113, 150)
inline constexpr QRgb zqFileListBlack = 0xFF000000;

// The facts of one row.
struct zqFileListRow {
    QString folder; // the tag up to and including its last "/", shared by the rows of one listing
    QString name;   // the rest of the tag
    qint64 size = 0;
    qint64 modified = 0; // ms since the epoch
    quint32 type = 0;    // index of the type text (zqFileListModel::typeIndex)
    QRgb colour = zqFileListBlack;
    qint32 smallIcon = -1; // index of the icon key (zqFileListModel::iconKeyIndex); -1 none
    qint32 largeIcon = -1;
    // The archive bit is looked up when the attributes are first shown, on a const row.
    mutable quint8 attributes = 0; // the attribute bits (platform/Attributes.h)
    mutable quint8 facts = 0;      // Fact bits
    quint8 ownTexts = 0;           // bit n: column n shows the text set by hand in own[n]
    // Texts set by hand: the row's own text and the four column texts; null while none is.
    std::unique_ptr<std::array<QString, 5>> own;
    // The collation key of the row's text, made at the first sort by name and dropped
    // whenever that text changes; a pointer, so that rows never sorted by name keep it small.
    mutable std::unique_ptr<QCollatorSortKey> nameKey;

    enum Fact : quint8 {
        HasSize = 1,        // the size column shows the size; " " otherwise
        HasDate = 2,        // the date column shows the time; " " otherwise
        ArchivePending = 4, // the archive bit is looked up when the attributes are first shown
        DecimalsShift = 3,  // bits 3 and 4: the size text's decimals, 0 to 3
        IsLink = 32,        // a symbolic link: its icon is its own, with the link arrow
    };
    int decimals() const { return (facts >> DecimalsShift) & 3; }
    void setDecimals(int decimals);
    QString tag() const { return folder + name; }
    void setTag(const QString& tag);
};

// The texts of the columns, as the listing makes them.
namespace zqFileListTexts {
// The decimals a size text shows for FileDecimals: 0 to 3, any other count as 3.
int SizeDecimals(int fileDecimals);
// The size in kilobytes with its decimals (SizeDecimals), " kb." after it and
// blanks in front up to 16 characters, so that the text-sorted column sorts by size.
QString SizeText(qint64 bytes, int decimals);
// Day, month, year, hour and minute of the local time; " " when there is none.
QString DateText(qint64 modifiedMs);
// "a", "h", "r", "s" and "d" for the attributes present, in this order; " " for none.
QString AttributeText(int attributes);
// The kilobytes of a size text: the text without its last four characters (" kb."), read
// in the user's number format; an empty text is 0; nothing when it is not a number.
std::optional<double> Kilobytes(const QString& sizeText);
// The moment a date text (day, month, year, hour, minute) names, ms since the epoch;
// nothing when the text cannot be read as a date.
std::optional<qint64> DateValue(const QString& dateText);
} // namespace zqFileListTexts

class zqFileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString key;
        QString caption;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    // The picture of a key (empty for a row without a key) in the small or large image list.
    using IconLookup = std::function<QPixmap(const QString& key, bool large)>;

    explicit zqFileListModel(QObject* parent = nullptr);
    ~zqFileListModel() override;

    // ---- Columns: none until the control makes them.
    const QList<Column>& columns() const { return columns_; }
    void setColumns(QList<Column> columns);
    void setAlignment(int column, Qt::Alignment alignment);

    // ---- Rows
    int count() const { return int(rows_.size()); }
    const zqFileListRow& row(int index) const { return rows_[size_t(index)]; }
    void clearRows();
    // Appends the rows in one step.
    void appendRows(std::vector<zqFileListRow> rows);
    void removeRowAt(int row);
    // Puts the rows in a new order and drops those left out: order[i] is the present position
    // of the row that comes to position i. Selections and the current row follow their rows.
    void rearrange(const std::vector<int>& order);
    // The order of the rows sorted by a column (the positions, as rearrange takes them):
    // texts in Norwegian order without regard to case, sizes by their number of kilobytes,
    // dates by their moment; rows that compare equal keep their order.
    std::vector<int> sortedOrder(int column, bool descending) const;
    // The text of a row in a column (0 name, 1 type, 2 size, 3 date, 4 attributes); a name
    // keeps the exact bytes of the file's name (PathCodec).
    QString text(int row, int column) const;
    // The text as the views show it: bytes of a name that are not UTF-8 show as U+FFFD,
    // while text() keeps them for every use of the name.
    QString shownText(int row, int column) const;
    // Sets a column's text by hand (0: the row's own text).
    void setText(int row, int column, const QString& text);
    QString tag(int row) const { return rows_[size_t(row)].tag(); }
    void setTag(int row, const QString& tag);
    // New facts of the file for the size (with `withSize`), date and attribute columns:
    // their texts are made from the facts from now on.
    void setFacts(int row, const zqFileListEntry& entry, int decimals, bool withSize);
    QColor colour(int row) const;
    void setColour(int row, QRgb colour);
    // Interned type texts: one text for all rows of a type.
    quint32 typeIndex(const QString& typeText);

    // ShowFullPath: the rows show their full path instead of their name. Setting it
    // rewrites every row's text at once, also the texts set by hand.
    bool showFullPath() const { return showFullPath_; }
    void setShowFullPath(bool showFullPath);
    // True while the rows are the drive list.
    bool isDriveList() const { return driveList_; }
    void setDriveList(bool driveList) { driveList_ = driveList; }

    // ---- Icons
    qint32 iconKeyIndex(const QString& key);
    void setIcons(int row, qint32 small, qint32 large);
    void setIconLookup(IconLookup lookup) { iconLookup_ = std::move(lookup); }
    // The icon views show the large pictures, the others the small ones.
    void setLargeIcons(bool large);
    // The pictures changed: the rows repaint their icons.
    void iconsChanged();

    // ---- The drop highlight: the row a drag rests on (-1: none)
    int dropHighlight() const { return dropHighlight_; }
    void setDropHighlight(int row);

    // ---- The list view's sort settings
    bool sorted = false;
    int sortKey = 0;
    int sortOrder = 0;

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QString madeText(const zqFileListRow& row, int column) const;
    // A size or a date as its column shows it, made once for the rows that share it: a
    // folder's rows repeat them, and the column fit and the paint ask for every row's.
    QString sizeText(qint64 bytes, int decimals) const;
    QString dateText(qint64 modifiedMs) const;
    QPixmap icon(const zqFileListRow& row) const;

    QList<Column> columns_;
    std::vector<zqFileListRow> rows_;
    QStringList types_;
    QHash<QString, quint32> typeIndexes_;
    QStringList iconKeys_;
    QHash<QString, qint32> iconKeyIndexes_;
    IconLookup iconLookup_;
    bool largeIcons_ = false;
    bool showFullPath_ = false;
    bool driveList_ = false;
    int dropHighlight_ = -1;
    // The texts made so far, by size and decimals, and by the second of the change; kept
    // small, as a large folder's rows hold their facts only.
    mutable QHash<std::pair<qint64, int>, QString> sizeTexts_;
    mutable QHash<qint64, QString> dateTexts_;
};
