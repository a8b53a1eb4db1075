/*
 * Turns the records of the favourites file into the entries of a menu. FavoritterLes keeps the
 * folder records whose path is a folder and orders them by group; FavorittMenyPoster relies on
 * that order, since it finds a new group by comparing neighbours only. A file that cannot be read
 * is handled by MeldLesefeil, and the reading then gives an empty list, which makes no entries.
 */
#include "common/Favorittmeny.h"

#include "common/CompactPath.h"
#include "platform/files/NativeFiles.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QCollator>
#include <QFontMetrics>
#include <algorithm>

namespace common {

namespace {

const QString kInnrykk = QStringLiteral("    ");
constexpr int kStiBredde = 500;

const QCollator& GruppeOrden()
{
    static const QCollator orden = [] {
        QCollator collator{QLocale(QLocale::NorwegianBokmal, QLocale::Norway)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        return collator;
    }();
    return orden;
}

// Error 53 is told to the user and not logged. Error 76 is dropped unless the program asked to
// have it logged, and every other number goes to the log without a box.
void MeldLesefeil(const FavorittOppsett& oppsett, const platform::VbError& feil, QWidget* eier)
{
    if (feil.number() == 53) {
        platform::MsgBox(oppsett.ingenFavoritter, platform::vbInformation, oppsett.tittel, eier);
        return;
    }
    if (feil.number() == 76 && !oppsett.loggManglendeMappe)
        return;
    oppsett.logg.registrer(oppsett.modul, oppsett.prosedyre, feil.number(), feil.description());
}

// The display name's last part: its text after the last separator, the whole name without one.
QString SisteDel(const QString& navn)
{
    // Without a separator lastIndexOf gives -1, so the cut starts at 0.
    return navn.mid(navn.lastIndexOf(u'/') + 1);
}

} // namespace

QList<Favoritt> FavoritterLes(const FavorittOppsett& oppsett, QWidget* eier)
{
    QList<Favoritt> favoritter;
    try {
        for (const FavorittPost& post : FavorittfilLes(oppsett.fil))
            if (post.type == FavorittMappepost && platform::IsFolderPath(post.sti))
                favoritter.append({post.gruppe, post.sti, post.navn});
    } catch (const platform::VbError& feil) {
        MeldLesefeil(oppsett, feil, eier);
    }
    // The sort must be stable: folders of one group compare as equal and would otherwise lose the
    // file's order.
    std::stable_sort(favoritter.begin(), favoritter.end(), [](const Favoritt& a, const Favoritt& b) {
        return GruppeOrden().compare(a.gruppe, b.gruppe) < 0;
    });
    return favoritter;
}

QList<FavorittMenyPost> FavorittMenyPoster(const QList<Favoritt>& favoritter, Qt::MouseButton knapp,
                                           const QFontMetrics& metrics)
{
    using Slag = FavorittMenyPost::Slag;
    QList<FavorittMenyPost> poster;
    for (qsizetype i = 0; i < favoritter.size(); ++i) {
        const Favoritt& favoritt = favoritter[i];
        // Two folders in group A and one in B give six entries: heading A, two folders, a
        // separator, heading B and its folder.
        const bool nyGruppe = i == 0 || favoritter[i - 1].gruppe != favoritt.gruppe;
        if (nyGruppe && i > 0)
            poster.append({Slag::Skille, QStringLiteral("-"), {}});
        if (nyGruppe)
            poster.append({Slag::Gruppe, favoritt.gruppe, {}});
        const QString tekst = knapp == Qt::RightButton ? CompactPath(metrics, favoritt.sti, kStiBredde)
                                                       : SisteDel(favoritt.navn);
        // The indent is added after the shortening, so an entry can be wider than kStiBredde by
        // those four blanks.
        poster.append({Slag::Mappe, kInnrykk + tekst, favoritt.sti});
    }
    return poster;
}

} // namespace common
