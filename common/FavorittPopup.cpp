#include "common/FavorittPopup.h"

#include <QAction>

namespace common {

FavorittPopup::FavorittPopup(FavorittOppsett oppsett, QWidget* picker)
    : QMenu(QStringLiteral("Fav"), picker), oppsett_(std::move(oppsett)), picker_(picker)
{
    setObjectName(QStringLiteral("mnuFav"));
}

void FavorittPopup::FavoritterMeny(Qt::MouseButton knapp, const QPoint& plass)
{
    const QList<Favoritt> favoritter = FavoritterLes(oppsett_, picker_);
    Bygg(FavorittMenyPoster(favoritter, knapp, picker_->fontMetrics()));
    if (!actions().isEmpty())
        popup(picker_->mapToGlobal(plass));
}

void FavorittPopup::Bygg(const QList<FavorittMenyPost>& poster)
{
    clear();
    for (const FavorittMenyPost& post : poster) {
        if (post.slag == FavorittMenyPost::Slag::Skille) {
            addSeparator();
            continue;
        }
        // A folder name holding "&" shows it, rather than underlining the next letter.
        QAction* valg = addAction(QString(post.tekst).replace(u'&', QStringLiteral("&&")));
        valg->setObjectName(QStringLiteral("mnuFavDrop"));
        if (post.slag == FavorittMenyPost::Slag::Gruppe) {
            valg->setEnabled(false);
            continue;
        }
        const QString sti = post.sti;
        connect(valg, &QAction::triggered, this, [this, sti] { emit mnuFavDrop_Click(sti); });
    }
}

} // namespace common
