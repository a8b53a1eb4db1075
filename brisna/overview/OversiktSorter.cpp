/*
 * Turns a pick in either sort sub-menu into a re-ordered overview. Both click handlers pass their
 * item's index and a direction to SorterListe, which sorts the present list into the shared
 * Filbuffer, has the owner take its list from there, and then starts the reading. Those steps
 * depend on one another and must keep this order.
 */
#include "brisna/overview/OversiktSorter.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/overview/OversiktSortering.h"
#include "brisna/overview/Oversiktbilder.h"
#include "brisna/overview/Oversiktflater.h"
#include "platform/text/VbError.h"
#include "platform/ui/Timeglass.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <iterator>
#include <optional>

namespace brisna {

namespace {

// The items of both sub-menus by their index, the column they sort by ("-" a separator).
const char* const Sorteringspunkter[] = {"Filnavn",   "Bildetype", "Filstørrelse",         "Sist endret",
                                         "Attributt", "-",         "Eksponeringstidspunkt"};

} // namespace

OversiktSorter::OversiktSorter(iSorterEier& eier, const Oversiktbilder& bilder) : eier_(eier), bilder_(bilder)
{
}

void OversiktSorter::LagSorteringsmenyer()
{
    const struct {
        const char* navn;
        void (OversiktSorter::*klikk)(int);
    } menyer[] = {{"mnuMenySortStig", &OversiktSorter::mnuMenySortStigA_Click},
                  {"mnuMenySortSynk", &OversiktSorter::mnuMenySortSynkA_Click}};
    for (const auto& m : menyer) {
        const QString navn = QString::fromUtf8(m.navn);
        QMenu* meny = eier_.mnuMeny()->findChild<QMenu*>(navn);
        // The index doubles as the column number, so the separator at 5 has to stay: it gives the
        // exposure time its 6, the value of Eksponeringstidspunkt.
        for (int i = 0; i < int(std::size(Sorteringspunkter)); ++i) {
            const QString tekst = QString::fromUtf8(Sorteringspunkter[i]);
            QAction* punkt = tekst == QStringLiteral("-") ? meny->addSeparator() : meny->addAction(tekst);
            punkt->setObjectName(navn + QStringLiteral("A(%1)").arg(i));
            // Copied by value, since the connection outlives the loop and its table.
            const auto klikk = m.klikk;
            connect(punkt, &QAction::triggered, this, [this, i, klikk] { (this->*klikk)(i); });
        }
        eier_.Menypunkt(navn)->setEnabled(true);
    }
    // A new order while a page is being read would pull the cells away under the reader.
    connect(eier_.mnuMeny(), &QMenu::aboutToShow, this, [this] {
        for (const char* navn : {"mnuMenySortStig", "mnuMenySortSynk"})
            eier_.Menypunkt(QString::fromUtf8(navn))->setEnabled(!eier_.Leser());
    });
}

void OversiktSorter::mnuMenySortStigA_Click(int Index)
{
    SorterListe(Index, oversiktsortering::Stigende);
}

void OversiktSorter::mnuMenySortSynkA_Click(int Index)
{
    SorterListe(Index, oversiktsortering::Synkende);
}

void OversiktSorter::SorterListe(int kolonne, int retning)
{
    // The hourglass while the list is put in order, gone before the thumbnails are made.
    std::optional<platform::Timeglass> timeglass(std::in_place);
    try {
        BrisnaTilstand& t = Tilstand();
        t.Filbuffer = oversiktsortering::Sorter(bilder_.Liste(), kolonne, retning);
        // Set before the owner takes the new list, so no position from the old order remains.
        t.AktivIndeks = 1;
        eier_.NyListeFraFilbuffer();
        // An error skips this line; the optional then ends the hourglass when the function
        // returns.
        timeglass.reset();
        // Liste is asked anew here, after the owner has replaced it, and so gives the new order.
        eier_.Scan(bilder_.Liste());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Oversiktmodul, QStringLiteral("General_SorterListe"), feil);
    }
}

} // namespace brisna
