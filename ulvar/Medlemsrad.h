#pragma once

#include <QIcon>
#include <QString>
#include <QTreeWidgetItem>

namespace ulvar {

// One member's row in the member list. A long archive has hundreds of thousands of rows and
// most of their texts repeat (days, times, sizes, types, folders): the row keeps its texts as
// shared strings and hands them to the view when it asks, instead of a list of values for
// each column. A text or icon set through the item's own setters stands above the row's.
class Medlemsrad : public QTreeWidgetItem {
public:
    static constexpr int Radtype = QTreeWidgetItem::UserType + 1;

    // The texts of a row; `dag` and `klokke` together make the date column.
    struct Tekster {
        QString navn;  // the stored file name, every byte kept
        QString mappe; // the stored folder part, "" or ending in "/"
        QString type;
        QString dag;
        QString klokke;
        QString storrelse;
        QString pakket;
        QString ratio;
    };

    explicit Medlemsrad(Tekster tekster);

    // The row of a list item; every row of the member list is one.
    static const Medlemsrad& Av(const QTreeWidgetItem* rad) { return *static_cast<const Medlemsrad*>(rad); }

    // A column's text as the list shows it.
    QString Tekst(int kolonne) const;
    // The stored name's parts.
    const QString& Navn() const { return tekster_.navn; }
    const QString& Mappe() const { return tekster_.mappe; }

    // For a row outside a list: no view is told.
    void SettType(const QString& type) { tekster_.type = type; }
    void SettIkon(const QIcon& ikon) { ikon_ = ikon; }

    QVariant data(int kolonne, int rolle) const override;

private:
    // The row's own text of a column, below any text set on the item.
    QString EgenTekst(int kolonne) const;

    Tekster tekster_;
    QIcon ikon_;
};

} // namespace ulvar
