#pragma once

#include <QStyledItemDelegate>

namespace platform {

// The size and date columns of Qt's file dialog in the programs' own locale. Qt's file model
// writes them in the system's locale, which may be English ("271 bytes", "49.78 KiB",
// "16 Dec 2026"); the programs speak Norwegian whatever the system's locale.
class NorwegianFileDetails : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace platform
