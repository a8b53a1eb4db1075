/*
 * Each opening runs through FavoritterMeny, which reads the favourites, rebuilds this menu from
 * them and pops it up. A folder's path travels in its action's data from FavorittMenyFyll to the
 * handler set up in the constructor, which passes it on as the signal.
 */
#include "common/FavorittPopup.h"

#include <QAction>

namespace common {

void FavorittMenyFyll(QMenu& meny, const QList<FavorittMenyPost>& poster)
{
    // The same menu is filled at every opening, so without this the old entries would stay above
    // the new ones.
    meny.clear();
    for (const FavorittMenyPost& post : poster) {
        if (post.slag == FavorittMenyPost::Slag::Skille) {
            meny.addSeparator();
            continue;
        }
        // A folder name holding "&" shows it, rather than underlining the next letter.
        QAction* valg = meny.addAction(QString(post.tekst).replace(u'&', QStringLiteral("&&")));
        valg->setObjectName(QStringLiteral("mnuFavDrop"));
        valg->setData(post.sti);
        valg->setEnabled(post.slag == FavorittMenyPost::Slag::Mappe);
    }
}

FavorittPopup::FavorittPopup(FavorittOppsett oppsett, QWidget* picker)
    : QMenu(QStringLiteral("Fav"), picker), oppsett_(std::move(oppsett)), picker_(picker)
{
    setObjectName(QStringLiteral("mnuFav"));
    connect(this, &QMenu::triggered, this, [this](QAction* valg) {
        // Entries without a path, such as group headings, raise no signal.
        if (!valg->data().toString().isEmpty())
            emit mnuFavDrop_Click(valg->data().toString());
    });
}

void FavorittPopup::FavoritterMeny(Qt::MouseButton knapp, const QPoint& plass)
{
    const QList<Favoritt> favoritter = FavoritterLes(oppsett_, picker_);
    FavorittMenyFyll(*this, FavorittMenyPoster(favoritter, knapp, picker_->fontMetrics()));
    if (!actions().isEmpty())
        popup(picker_->mapToGlobal(plass));
}

} // namespace common
