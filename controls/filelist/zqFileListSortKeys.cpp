// The order of the file list's rows by one column. A folder may hold a hundred thousand
// files, so the rows are not sorted by their texts: each row gets a key once per sort
// (the collation key of its name is kept with the row until the name changes), and only
// the positions are sorted.

#include "controls/filelist/zqFileListRows.h"
#include "platform/text/Collation.h"

#include <QHash>
#include <algorithm>
#include <numeric>
#include <tuple>

namespace {

// The key of a row in the size, date, type and attribute columns: an empty text first,
// then numbers (kilobytes, moments), then any other text by its rank in Norwegian order.
struct SortKey {
    enum Kind { Blank, Number, Text };
    int kind = Blank;
    double number = 0;
    int rank = 0;

    bool operator<(const SortKey& other) const
    {
        return std::tie(kind, number, rank) < std::tie(other.kind, other.number, other.rank);
    }
};

// The distinct texts of a column and, once all are in, the rank of each in Norwegian order;
// texts the collation holds equal share a rank.
class TextRanks {
public:
    int add(const QString& text)
    {
        const auto found = index_.constFind(text);
        if (found != index_.constEnd())
            return *found;
        const int index = int(texts_.size());
        index_.insert(text, index);
        texts_.append(text);
        return index;
    }

    std::vector<int> ranks() const
    {
        const QCollator& collator = platform::NorwegianOrder();
        std::vector<int> ordered(size_t(texts_.size()));
        std::iota(ordered.begin(), ordered.end(), 0);
        std::sort(ordered.begin(), ordered.end(),
                  [&](int a, int b) { return collator.compare(texts_[a], texts_[b]) < 0; });
        std::vector<int> rank(ordered.size());
        int current = 0;
        for (size_t i = 0; i < ordered.size(); ++i) {
            if (i > 0 && collator.compare(texts_[ordered[i - 1]], texts_[ordered[i]]) != 0)
                ++current;
            rank[size_t(ordered[i])] = current;
        }
        return rank;
    }

private:
    QHash<QString, int> index_;
    QStringList texts_;
};

// The key of a size or date made from the file's facts.
SortKey FactKey(const zqFileListRow& row, int column)
{
    if (column == 2)
        return (row.facts & zqFileListRow::HasSize) != 0 ? SortKey{SortKey::Number, double(row.size) / 1024.0}
                                                         : SortKey{};
    return (row.facts & zqFileListRow::HasDate) != 0 ? SortKey{SortKey::Number, double(row.modified)}
                                                     : SortKey{};
}

// The key of a size or date text the host gave; a text that is no size or date is text.
SortKey TextKey(const QString& text, int column)
{
    if (text.trimmed().isEmpty())
        return {};
    const std::optional<double> number = column == 2
                                             ? zqFileListTexts::Kilobytes(text)
                                             : std::optional<double>(zqFileListTexts::DateValue(text));
    if (number)
        return {SortKey::Number, *number};
    return {SortKey::Text};
}

// What tells the made texts of the type and attribute columns apart without making them:
// the row's type, or its attribute bits (the archive mark is read once, at the first need).
quint32 MadeTextId(const zqFileListModel& model, int row, int column)
{
    const zqFileListRow& facts = model.row(row);
    if (column == 1)
        return facts.type;
    if ((facts.facts & zqFileListRow::ArchivePending) != 0)
        model.text(row, column);
    return facts.attributes;
}

std::vector<SortKey> SortKeys(const zqFileListModel& model, int column)
{
    std::vector<SortKey> keys(size_t(model.count()));
    TextRanks texts;
    QHash<quint32, int> madeTexts;
    const bool numeric = column == 2 || column == 3;
    for (int i = 0; i < model.count(); ++i) {
        SortKey& key = keys[size_t(i)];
        const bool own = (model.row(i).ownTexts & (1 << column)) != 0;
        if (numeric) {
            key = own ? TextKey(model.text(i, column), column) : FactKey(model.row(i), column);
            if (key.kind == SortKey::Text)
                key.rank = texts.add(model.text(i, column));
            continue;
        }
        key.kind = SortKey::Text;
        if (own) {
            key.rank = texts.add(model.text(i, column));
            continue;
        }
        const quint32 id = MadeTextId(model, i, column);
        auto known = madeTexts.constFind(id);
        if (known == madeTexts.constEnd())
            known = madeTexts.insert(id, texts.add(model.text(i, column)));
        key.rank = *known;
    }
    // The keys hold the index of their text until now.
    const std::vector<int> ranks = texts.ranks();
    for (SortKey& key : keys) {
        if (key.kind == SortKey::Text)
            key.rank = ranks[size_t(key.rank)];
    }
    return keys;
}

} // namespace

std::vector<int> zqFileListModel::sortedOrder(int column, bool descending) const
{
    std::vector<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    const auto sortBy = [&](const auto& less) {
        if (descending)
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(b, a); });
        else
            std::stable_sort(order.begin(), order.end(), less);
    };
    if (column == 0) {
        const QCollator& collator = platform::NorwegianOrder();
        for (int i = 0; i < count(); ++i) {
            const zqFileListRow& row = rows_[size_t(i)];
            if (!row.nameKey)
                row.nameKey = std::make_unique<QCollatorSortKey>(collator.sortKey(text(i, 0)));
        }
        sortBy([this](int a, int b) {
            return rows_[size_t(a)].nameKey->compare(*rows_[size_t(b)].nameKey) < 0;
        });
        return order;
    }
    const std::vector<SortKey> keys = SortKeys(*this, column);
    sortBy([&keys](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    return order;
}
