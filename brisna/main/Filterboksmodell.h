#pragma once

#include <QAbstractListModel>

namespace brisna {

class Hurtigfilterliste;

// The drop-down list of a pattern box: "[ INGEN FILTER ]" first, then the saved filters'
// names in the list's order. An editable box takes an entry's edit text when it is chosen,
// and that is the filter's pattern ("" for the first entry), so choosing a filter puts its
// pattern in the box.
class Filterboksmodell : public QAbstractListModel {
    Q_OBJECT
public:
    Filterboksmodell(const Hurtigfilterliste& filtre, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Shows the list's filters as they are now.
    void Oppdater();

private:
    const Hurtigfilterliste& filtre_;
};

} // namespace brisna
