/*
 * Keeps the windows as guarded pointers, so one destroyed without signing off reads as nullptr by
 * itself. Slots are emptied but not removed, as removing one would shift the numbers of the
 * windows after it.
 */
#include "brisna/core/Vindusregister.h"

#include <algorithm>

namespace brisna {

int Vindusregister::Registrer(QWidget* vindu)
{
    plasser_.append(vindu);
    return int(plasser_.size() - 1);
}

void Vindusregister::Avregistrer(const QWidget* vindu)
{
    for (QPointer<QWidget>& plass : plasser_)
        if (plass == vindu)
            plass = nullptr;
}

QWidget* Vindusregister::Vindu(int plass) const
{
    return plass >= 0 && plass < plasser_.size() ? plasser_.at(plass).data() : nullptr;
}

QList<QWidget*> Vindusregister::Plasser() const
{
    QList<QWidget*> vinduer;
    vinduer.reserve(plasser_.size());
    for (const QPointer<QWidget>& plass : plasser_)
        vinduer.append(plass.data());
    return vinduer;
}

int Vindusregister::Antall() const
{
    // Counts living windows, not slots: three opened and one closed gives 2.
    return int(std::count_if(plasser_.cbegin(), plasser_.cend(),
                             [](const QPointer<QWidget>& plass) { return !plass.isNull(); }));
}

} // namespace brisna
