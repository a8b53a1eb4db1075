// The fixed look of the file list: its five columns, the column fit, the flat header and
// the font chosen at Show.

#include "controls/UpdatesLock.h"
#include "controls/filelist/zqFileList.h"
#include "controls/filelist/zqFileListRows.h"
#include "controls/filelist/zqFileListViews.h"
#include "platform/ui/Fonts.h"

#include <QHeaderView>
#include <QListView>
#include <QTreeView>

#include <algorithm>

namespace {

// The header's window style as the list view keeps it: child window, visible, full drag;
// HDS_BUTTONS (2) gives its items the raised look of buttons that can be clicked.
constexpr int HeaderBaseStyle = 0x50000000 | 0x80;
constexpr int HdsButtons = 2;
// Room left beside the fitted columns for the vertical scroll bar.
constexpr int ScrollBarRoom = 26;
constexpr int NarrowestFittedColumn = 42;

} // namespace

void zqFileList::zLagKolonner()
{
    zFlatHeader(flatHeader_);
    model_->setColumns({{QStringLiteral("filnavn"), QStringLiteral("Filnavn"), Qt::AlignLeft},
                        {QStringLiteral("egen"), QStringLiteral("Egen"), Qt::AlignLeft},
                        {QStringLiteral("størrelse"), QStringLiteral("Størrelse"), Qt::AlignRight},
                        {QStringLiteral("dato"), QStringLiteral("Endret"), Qt::AlignRight},
                        {QStringLiteral("attr"), QStringLiteral("Attr."), Qt::AlignRight}});
    QHeaderView* header = report_->header();
    header->setSectionResizeMode(QHeaderView::Interactive);
    for (int column = 0; column < 5; ++column)
        header->resizeSection(column, columnWidths_[column]);
}

void zqFileList::AutoColWidth()
{
    const int width = report_->width();
    const UpdatesLock freeze(this);
    QHeaderView* header = report_->header();
    if (view_ >= ReportView && model_->count() > 0) {
        const zqFileListLabelEditor::SameLookMeasuredOnce once(*reportEditor_);
        // The widest text of each column, and never narrower than its header: a column whose
        // rows are all empty (the sizes of folders and drives) keeps its caption readable.
        for (int column = 0; column < model_->columnCount(); ++column)
            header->resizeSection(
                column, std::max(static_cast<const QAbstractItemView*>(report_)->sizeHintForColumn(column),
                                 header->sectionSizeHint(column)));
    }
    for (int column : {4, 1}) {
        if (column < model_->columnCount() && header->sectionSize(column) < NarrowestFittedColumn)
            header->resizeSection(column, NarrowestFittedColumn);
    }
    int sum = 0;
    for (int column = 0; column < model_->columnCount(); ++column)
        sum += header->sectionSize(column);
    if (sum < width)
        header->resizeSection(0, header->sectionSize(0) + width - sum - ScrollBarRoom);
}

qint32 zqFileList::GetColumnWidth(qint32 ColumnKey, QList<qint32>& Column) const
{
    const int columns = model_->columnCount();
    Column.clear();
    for (int column = 0; column < columns; ++column)
        Column.append(report_->header()->sectionSize(column));
    return ColumnKey >= 0 && ColumnKey < columns ? Column[ColumnKey] : -1;
}

qint32 zqFileList::SetColumnWidth(qint32 ColumnKey, qint32 ColumnWidth)
{
    if (ColumnKey < 0 || ColumnKey >= model_->columnCount() || ColumnWidth < 0)
        return -1;
    QHeaderView* header = report_->header();
    const int before = header->sectionSize(ColumnKey);
    header->resizeSection(ColumnKey, ColumnWidth);
    return header->sectionSize(ColumnKey) != before ? 1 : -1;
}

bool zqFileList::ChangeColAlign(qint32 Column, qint32 Align)
{
    if (Column < 1 || Column > 4 || Column >= model_->columnCount())
        return false;
    static const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    model_->setAlignment(Column, Align >= 0 && Align <= 2 ? alignments[Align] : Qt::AlignLeft);
    return true;
}

void zqFileList::setFlatHeader(bool flat)
{
    if (flat == flatHeader_)
        return;
    flatHeader_ = flat;
    zFlatHeader(flat);
}

int zqFileList::headerStyle() const
{
    return HeaderBaseStyle | (headerButtons_ ? HdsButtons : 0);
}

// True takes the raised button look away from the header once; False gives it back once.
void zqFileList::zFlatHeader(bool flat)
{
    int style = headerStyle();
    if (flat) {
        if (flatStil_ < style)
            style ^= HdsButtons;
        flatStil_ = style;
    } else {
        if (style == flatStil_)
            style ^= HdsButtons;
        flatStil_ = 0;
    }
    if (style != 0)
        applyHeaderStyle(style);
}

// Without the button look the header items are flat and take no clicks.
void zqFileList::applyHeaderStyle(int style)
{
    headerButtons_ = (style & HdsButtons) != 0;
    QHeaderView* header = report_->header();
    header->setSectionsClickable(headerButtons_);
    header->setStyleSheet(headerButtons_ ? QString()
                                         : QStringLiteral("QHeaderView::section { border: none; "
                                                          "border-right: 1px solid palette(mid); "
                                                          "background: palette(button); padding: 0 4px; }"));
}

// The list is drawn in the system's list font.
void zqFileList::zVelgSkrift()
{
    const QFont font = platform::ListFont();
    report_->setFont(font);
    icons_->setFont(font);
}
