#include "vendra/Mappeliste.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/text/VbError.h"

#include <QHeaderView>
#include <QStyle>
#include <algorithm>

namespace vendra {

namespace {

constexpr int kStiRolle = Qt::UserRole;
constexpr int kInnrykk = 10;

// The absolute path without "." and ".." parts or doubled separators, worked out on the text
// alone so that every byte of every name stays.
QString Rensket(const QString& sti)
{
    const QString full = sti.startsWith(u'/') ? sti : platform::CurrentFolder() + u'/' + sti;
    QStringList deler;
    for (const QString& del : full.split(u'/', Qt::SkipEmptyParts)) {
        if (del == u"..") {
            if (!deler.isEmpty())
                deler.removeLast();
        } else if (del != u".")
            deler.append(del);
    }
    return u'/' + deler.join(u'/');
}

// The folder and every folder above it, the root first.
QStringList MedForeldre(const QString& sti)
{
    QStringList mapper{QStringLiteral("/")};
    for (qsizetype skille = sti.indexOf(u'/', 1); skille > 0; skille = sti.indexOf(u'/', skille + 1))
        mapper.append(sti.left(skille));
    if (sti != u"/")
        mapper.append(sti);
    return mapper;
}

QString Visningsnavn(const QString& sti)
{
    const QString navn = sti.mid(sti.lastIndexOf(u'/') + 1);
    return navn.isEmpty() ? sti : platform::DisplayName(navn);
}

// The visible folders in the folder (links to folders included), by name without regard to case.
QStringList Undermapper(const QString& sti)
{
    QStringList navn;
    try {
        for (const platform::FolderEntry& post : platform::ReadFolder(sti)) {
            if (!post.name.startsWith(u'.') && platform::IsFolderPath(platform::JoinPath(sti, post.name)))
                navn.append(post.name);
        }
    } catch (const platform::VbError&) {
        // A folder that cannot be read shows no subfolders.
    }
    std::sort(navn.begin(), navn.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return navn;
}

} // namespace

Mappeliste::Mappeliste(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(kInnrykk);
    setColumnCount(1);
    connect(this, &QTreeWidget::itemActivated, this, &Mappeliste::Mappe_Activated);
}

void Mappeliste::setPath(const QString& sti)
{
    if (sti.isEmpty() || !platform::IsFolderPath(sti))
        throw platform::VbError(76);
    const QString ny = Rensket(sti);
    if (ny == sti_)
        return;
    sti_ = ny;
    Fyll();
    emit Change();
}

void Mappeliste::Fyll()
{
    clear();
    const QIcon apen = style()->standardIcon(QStyle::SP_DirOpenIcon);
    QTreeWidgetItem* gjeldende = nullptr;
    for (const QString& mappe : MedForeldre(sti_))
        gjeldende = LeggTilMappe(gjeldende, mappe, Visningsnavn(mappe), apen);

    const QIcon lukket = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (const QString& navn : Undermapper(sti_))
        LeggTilMappe(gjeldende, platform::JoinPath(sti_, navn), platform::DisplayName(navn), lukket);

    expandAll();
    setCurrentItem(gjeldende);
    scrollToItem(gjeldende);
}

QTreeWidgetItem* Mappeliste::LeggTilMappe(QTreeWidgetItem* forelder, const QString& sti, const QString& navn,
                                          const QIcon& ikon)
{
    auto* item = forelder ? new QTreeWidgetItem(forelder) : new QTreeWidgetItem(this);
    item->setText(0, navn);
    item->setIcon(0, ikon);
    item->setData(0, kStiRolle, sti);
    return item;
}

// A folder that vanished since the list was filled is passed over, as the list box does.
void Mappeliste::Mappe_Activated(QTreeWidgetItem* item)
{
    try {
        setPath(item->data(0, kStiRolle).toString());
    } catch (const platform::VbError&) {
        Fyll();
    }
}

} // namespace vendra
