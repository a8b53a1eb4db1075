/*
 * Lets the user pick an application for a file and launches it. Candidates() orders the desktop's
 * applications once, the constructor shows them as rows, and chosen() maps the current row back to
 * its entry. ChooseAndOpen() ties this together: it runs the dialog through the dialog service and
 * launches only after acceptance.
 */
#include "platform/system/OpenWithDialog.h"

#include "platform/files/PathCodec.h"
#include "platform/ui/Dialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMimeDatabase>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

namespace {

QString Title()
{
    return QStringLiteral("Åpne med");
}

QString Prompt(const QString& path)
{
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole path; "/tmp/brev.txt" gives
    // "brev.txt".
    return QStringLiteral("Velg programmet som skal åpne ") +
           DisplayName(path.mid(path.lastIndexOf(u'/') + 1)) + QStringLiteral(":");
}

// The applications for the file's type (or a type it is a kind of) first, then the rest.
QList<DesktopEntry> Candidates(const QString& path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(MimeTypeOf(path));
    QStringList types{type.name()};
    // The ancestors let a program for plain text also count as handling a more special kind of
    // text file.
    types += type.allAncestors();
    QList<DesktopEntry> handling, others;
    for (const DesktopEntry& entry : Desktop::current().applications()) {
        if (entry.noDisplay)
            continue;
        const bool handles = std::any_of(types.begin(), types.end(),
                                         [&](const QString& t) { return entry.mimeTypes.contains(t); });
        (handles ? handling : others).append(entry);
    }
    return handling + others;
}

} // namespace

OpenWithDialog::OpenWithDialog(const QString& path, QWidget* parent)
    : QDialog(parent), entries_(Candidates(path))
{
    setObjectName(QStringLiteral("OpenWithDialog"));
    setWindowTitle(Title());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Prompt(path), this));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstProgrammer"));
    // Row n must show entries_[n], since chosen() uses the row as an index; sorting or filtering
    // the list alone would launch the wrong program.
    for (const DesktopEntry& entry : entries_)
        list_->addItem(entry.name.isEmpty() ? entry.id : entry.name);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Avbryt"));
    buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    layout->addWidget(buttons);
    // The row is -1 while no item is current, which disables OK again.
    connect(list_, &QListWidget::currentRowChanged, this,
            [buttons](int row) { buttons->button(QDialogButtonBox::Ok)->setEnabled(row >= 0); });
    // A double click accepts without going through the OK button.
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(360, 420);
}

std::optional<DesktopEntry> OpenWithDialog::chosen() const
{
    const int row = list_->currentRow();
    if (row < 0 || row >= entries_.size())
        return std::nullopt;
    return entries_[row];
}

bool ChooseAndOpen(QWidget* owner, const QString& path, const QString& workingFolder)
{
    OpenWithDialog dialog(path, owner);
    if (DialogService::current().exec(dialog, Title(), Prompt(path)) != QDialog::Accepted)
        return false;
    const std::optional<DesktopEntry> entry = dialog.chosen();
    // Acceptance without a current row leaves the entry empty, so nothing is launched and the
    // result is false.
    return entry && Desktop::current().launch(*entry, {path}, workingFolder);
}

} // namespace platform
