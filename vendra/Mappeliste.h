#pragma once

#include <QString>
#include <QTreeWidget>

namespace vendra {

// A folder list box: the current folder below each of its parent folders, down from the
// root, with its own subfolders under it. Double-click or Enter on a folder makes it the
// current one. Folders are found by the bytes of their names; a name is shown through
// platform::DisplayName, and Path() keeps every byte.
class Mappeliste : public QTreeWidget {
    Q_OBJECT
public:
    explicit Mappeliste(QWidget* parent = nullptr);

    QString Path() const { return sti_; }
    // Throws platform::VbError 76 when the folder does not exist.
    void setPath(const QString& sti);

signals:
    // The current folder changed.
    void Change();

protected:
    // A folder list draws no expand marks: every row it shows is open already.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

private:
    void Fyll();
    QTreeWidgetItem* LeggTilMappe(QTreeWidgetItem* forelder, const QString& sti, const QString& navn,
                                  const QIcon& ikon);
    void Mappe_Activated(QTreeWidgetItem* item);

    QString sti_;
};

} // namespace vendra
