/*
 * Answers each query straight from the filter list it refers to, which must therefore outlive the
 * model; call Oppdater after that list changes.
 */
#include "brisna/main/Filterboksmodell.h"

#include "brisna/main/Hurtigfilterliste.h"

namespace brisna {

Filterboksmodell::Filterboksmodell(const Hurtigfilterliste& filtre, QObject* parent)
    : QAbstractListModel(parent), filtre_(filtre)
{
}

int Filterboksmodell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : filtre_.Antall() + 1;
}

QVariant Filterboksmodell::data(const QModelIndex& index, int role) const
{
    // Row 0 is the fixed entry, so with three filters rows 0 to 3 are valid and row 3 reads
    // Rad(2).
    if (!index.isValid() || index.row() > filtre_.Antall())
        return {};
    const int rad = index.row();
    if (role == Qt::DisplayRole)
        return rad == 0 ? QStringLiteral("[ INGEN FILTER ]") : filtre_.Rad(rad - 1).Navn;
    if (role == Qt::EditRole)
        return rad == 0 ? QString() : filtre_.Rad(rad - 1).Filter;
    return {};
}

void Filterboksmodell::Oppdater()
{
    beginResetModel();
    endResetModel();
}

} // namespace brisna
