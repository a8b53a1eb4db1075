#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;

namespace brisna {

class Oversiktbilder;

// What the sorting asks of the overview it orders.
class iSorterEier {
public:
    virtual bool Leser() const = 0;
    // The thumbnail menu, whose two sort sub-menus the sorting fills, and an item of it by name.
    virtual QMenu* mnuMeny() const = 0;
    virtual QAction* Menypunkt(const QString& sNavn) const = 0;
    // The overview starts again from its first page with the list taken anew from Filbuffer.
    virtual void NyListeFraFilbuffer() = 0;
    virtual void Scan(QStringList liste) = 0;

protected:
    ~iSorterEier() = default;
};

// "Sorter stigende/synkende etter" of the thumbnail menu: the whole list of the overview in a
// new order, read again from its first page.
class OversiktSorter : public QObject {
    Q_OBJECT
public:
    OversiktSorter(iSorterEier& eier, const Oversiktbilder& bilder);

    // Fills both sub-menus; each is offered while no page is being read.
    void LagSorteringsmenyer();
    // Orders the whole list by a column (oversiktsortering::Kolonne), ascending (0) or
    // descending (1), and reads its first page.
    void SorterListe(int kolonne, int retning);

private:
    void mnuMenySortStigA_Click(int Index);
    void mnuMenySortSynkA_Click(int Index);

    iSorterEier& eier_;
    const Oversiktbilder& bilder_;
};

} // namespace brisna
