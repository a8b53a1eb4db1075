// "Sorter stigende/synkende etter": the whole list of the overview in a new order, read again
// from its first page.
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/overview/OversiktSortering.h"
#include "brisna/overview/frmOversikt.h"
#include "controls/zqTButton.h"
#include "platform/text/VbError.h"
#include "platform/ui/Timeglass.h"

#include <QAction>
#include <QMenu>

#include <iterator>
#include <optional>

namespace brisna {

namespace {

// The items of both sub-menus by their index, the column they sort by ("-" a separator).
const char* const Sorteringspunkter[] = {"Filnavn",   "Bildetype", "Filstørrelse",         "Sist endret",
                                         "Attributt", "-",         "Eksponeringstidspunkt"};

} // namespace

void frmOversikt::LagSorteringsmenyer()
{
    const struct {
        const char* navn;
        void (frmOversikt::*klikk)(int);
    } menyer[] = {{"mnuMenySortStig", &frmOversikt::mnuMenySortStigA_Click},
                  {"mnuMenySortSynk", &frmOversikt::mnuMenySortSynkA_Click}};
    for (const auto& m : menyer) {
        const QString navn = QString::fromUtf8(m.navn);
        QMenu* meny = mnuMeny_->findChild<QMenu*>(navn);
        for (int i = 0; i < int(std::size(Sorteringspunkter)); ++i) {
            const QString tekst = QString::fromUtf8(Sorteringspunkter[i]);
            QAction* punkt = tekst == QStringLiteral("-") ? meny->addSeparator() : meny->addAction(tekst);
            punkt->setObjectName(navn + QStringLiteral("A(%1)").arg(i));
            const auto klikk = m.klikk;
            connect(punkt, &QAction::triggered, this, [this, i, klikk] { (this->*klikk)(i); });
        }
        Menypunkt(navn)->setEnabled(true);
    }
    // A new order while a page is being read would pull the cells away under the reader.
    connect(mnuMeny_, &QMenu::aboutToShow, this, [this] {
        for (const char* navn : {"mnuMenySortStig", "mnuMenySortSynk"})
            Menypunkt(QString::fromUtf8(navn))->setEnabled(!leser_);
    });
}

void frmOversikt::mnuMenySortStigA_Click(int Index)
{
    SorterListe(Index, oversiktsortering::Stigende);
}

void frmOversikt::mnuMenySortSynkA_Click(int Index)
{
    SorterListe(Index, oversiktsortering::Synkende);
}

void frmOversikt::SorterListe(int kolonne, int retning)
{
    // The hourglass while the list is put in order, gone before the thumbnails are made.
    std::optional<platform::Timeglass> timeglass(std::in_place);
    try {
        BrisnaTilstand& t = Tilstand();
        t.Filbuffer = oversiktsortering::Sorter(bilder_.Liste(), kolonne, retning);
        zqbTopp_[Forste]->setEnabled(false);
        NullstillSide();
        t.AktivIndeks = 1;
        visMerkede_ = false;
        TomSiden();
        LesListe();
        timeglass.reset();
        Scan(bilder_.Liste());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("General_SorterListe"), feil);
    }
}

} // namespace brisna
