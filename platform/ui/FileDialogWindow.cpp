/*
 * Adapts Qt's own file dialog: the constructor sets labels and the detail delegate, the first show
 * arranges for column widths to follow the loaded folder, and accepting a save name with wildcards
 * filters the list instead of closing. Much of it reaches Qt's child widgets by type or object
 * name, and each lookup copes with a missing child by skipping its step.
 */
#include "platform/ui/FileDialogWindow.h"

#include "platform/ui/NorwegianFileDetails.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>

namespace platform {

namespace {

// The file model's columns after the name: size, type and date.
constexpr int kFirstDetailColumn = 1;
constexpr int kLastDetailColumn = 3;

} // namespace

FileDialogWindow::FileDialogWindow(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& acceptText)
    : QFileDialog(parent, caption, folder)
{
    // The native dialog has none of the child widgets that the delegate, the pattern filter and
    // the column fitting work on.
    setOption(QFileDialog::DontUseNativeDialog);
    setItemDelegate(new NorwegianFileDetails(this));
    setLabelText(QFileDialog::LookIn, QStringLiteral("Søk i:"));
    setLabelText(QFileDialog::FileName, QStringLiteral("Filnavn:"));
    setLabelText(QFileDialog::FileType, QStringLiteral("Filtype:"));
    setLabelText(QFileDialog::Accept, acceptText);
    setLabelText(QFileDialog::Reject, QStringLiteral("Avbryt"));
}

void FileDialogWindow::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    // Qt's widths are those of short English values ("128.88 GB"); the Norwegian ones are
    // fitted once a folder's entries and their details are read.
    auto* files = findChild<QFileSystemModel*>();
    if (files == nullptr || fitting_)
        return;
    // Set once, so showing the dialog again does not connect a second time.
    fitting_ = true;
    connect(files, &QFileSystemModel::directoryLoaded, this,
            [this] { QTimer::singleShot(0, this, &FileDialogWindow::FitDetailColumns); });
    // The folder may be loaded before the connection exists, so one fit is queued without waiting
    // for the signal.
    QTimer::singleShot(0, this, &FileDialogWindow::FitDetailColumns);
}

bool FileDialogWindow::IsPattern(const QString& name)
{
    return name.contains(u'*') || name.contains(u'?');
}

void FileDialogWindow::accept()
{
    const auto* fileName = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = fileName != nullptr ? fileName->text() : QString();
    if (acceptMode() == QFileDialog::AcceptSave && IsPattern(typed)) {
        ShowOnly(typed);
        return;
    }
    QFileDialog::accept();
}

void FileDialogWindow::ShowOnly(const QString& typed)
{
    const qsizetype slash = typed.lastIndexOf(u'/');
    if (slash >= 0) {
        const QString folder = typed.left(slash + 1);
        const QDir target(QDir(directory()).absoluteFilePath(folder));
        if (target.exists())
            setDirectory(target.absolutePath());
    }
    const QString pattern = typed.mid(slash + 1);
    if (auto* files = findChild<QFileSystemModel*>())
        files->setNameFilters({pattern.isEmpty() ? QStringLiteral("*") : pattern});
    // Only the pattern stays in the field; with the folder left in, a second Enter would look for
    // "bilder" inside "bilder".
    if (auto* fileName = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        fileName->setText(pattern);
}

void FileDialogWindow::FitDetailColumns()
{
    auto* tree = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (tree == nullptr)
        return;
    QHeaderView* header = tree->header();
    // QTreeView declares sizeHintForColumn protected; it is public in the base class.
    const QAbstractItemView* details = tree;
    for (int column = kFirstDetailColumn; column <= kLastDetailColumn; ++column) {
        const int wanted = std::max(details->sizeHintForColumn(column), header->sectionSizeHint(column));
        if (wanted > header->sectionSize(column))
            header->resizeSection(column, wanted);
    }
}

} // namespace platform
