/*
 * Answers the member list's questions about a row from the texts the row holds. Both Tekst and
 * data look first for a value set on the item itself and fall back to the row's own, so a set
 * value wins.
 */
#include "ulvar/Medlemsrad.h"

#include "ulvar/frmUlvar.h"

#include <utility>

namespace ulvar {

Medlemsrad::Medlemsrad(Tekster tekster) : QTreeWidgetItem(Radtype), tekster_(std::move(tekster))
{
}

QString Medlemsrad::Tekst(int kolonne) const
{
    // Asks the base class directly, since the row's own data() would already mix in its own text.
    const QVariant satt = QTreeWidgetItem::data(kolonne, Qt::DisplayRole);
    return satt.isValid() ? satt.toString() : EgenTekst(kolonne);
}

QString Medlemsrad::EgenTekst(int kolonne) const
{
    switch (kolonne) {
    case frmUlvar::KolNavn:
        return tekster_.navn;
    case frmUlvar::KolType:
        return tekster_.type;
    case frmUlvar::KolEndret: {
        QString tekst;
        // The 2 is for the two blanks between day and time.
        tekst.reserve(tekster_.dag.size() + 2 + tekster_.klokke.size());
        return tekst.append(tekster_.dag).append(u"  ").append(tekster_.klokke);
    }
    case frmUlvar::KolStorrelse:
        return tekster_.storrelse;
    case frmUlvar::KolPakket:
        return tekster_.pakket;
    case frmUlvar::KolRatio:
        return tekster_.ratio;
    case frmUlvar::KolSti:
        return tekster_.mappe;
    default:
        return {};
    }
}

QVariant Medlemsrad::data(int kolonne, int rolle) const
{
    QVariant satt = QTreeWidgetItem::data(kolonne, rolle);
    if (satt.isValid())
        return satt;
    if ((rolle == Qt::DisplayRole || rolle == Qt::EditRole) && kolonne >= frmUlvar::KolNavn &&
        kolonne <= frmUlvar::KolSti)
        return EgenTekst(kolonne);
    if (rolle == Qt::DecorationRole && kolonne == frmUlvar::KolNavn && !ikon_.isNull())
        return ikon_;
    // Still invalid here, which tells the view there is nothing for this role.
    return satt;
}

} // namespace ulvar
