#include "vendra/Mappeliste.h"

#include "platform/files/Paths.h"
#include "platform/text/VbError.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>

namespace vendra {

namespace {

constexpr int kStiRolle = Qt::UserRole;
constexpr int kInnrykk = 10;

// The folder and every folder above it, the root first.
QStringList MedForeldre(const QString& sti)
{
    QStringList mapper;
    for (QDir mappe(sti);; mappe.cdUp()) {
        mapper.prepend(mappe.absolutePath());
        if (mappe.isRoot())
            break;
    }
    return mapper;
}

QString Visningsnavn(const QString& sti)
{
    const QString navn = QFileInfo(sti).fileName();
    return navn.isEmpty() ? sti : navn;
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
    const QFileInfo mappe(sti);
    if (sti.isEmpty() || !mappe.isDir())
        throw platform::VbError(76);
    const QString ny = QDir::cleanPath(mappe.absoluteFilePath());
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
    const QStringList undermapper =
        QDir(sti_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& navn : undermapper)
        LeggTilMappe(gjeldende, platform::JoinPath(sti_, navn), navn, lukket);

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
