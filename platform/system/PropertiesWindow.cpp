/*
 * Shows one file or folder as a dialog of label and text rows. ShowPropertiesWindow turns away a
 * path without a status, then makes a window that reads the status again and fills its form, with
 * small helpers turning the raw fields into text. The form is the only store of the rows, so
 * value() reads a row back from the labels on screen.
 */
#include "platform/system/PropertiesWindow.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/ShellInfo.h"
#include "platform/text/Format.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

namespace platform {

namespace {

// Local time in whole seconds; the nanoseconds are dropped.
QString TimeText(const struct timespec& time)
{
    const QDateTime when = QDateTime::fromSecsSinceEpoch(time.tv_sec);
    return Format(when, QStringLiteral("dd/mm/yyyy hh:nn:ss"));
}

QString OwnerText(const struct stat& status)
{
    // An id without an entry in the user or group database is shown as its number, as in
    // "1000:users".
    const struct passwd* user = ::getpwuid(status.st_uid);
    const struct group* group = ::getgrgid(status.st_gid);
    return (user ? QString::fromLocal8Bit(user->pw_name) : QString::number(status.st_uid)) + u':' +
           (group ? QString::fromLocal8Bit(group->gr_name) : QString::number(status.st_gid));
}

QString SizeText(qint64 bytes)
{
    return FormatByteSize(bytes) + QStringLiteral(" (") + Format(double(bytes), QStringLiteral("#,##0")) +
           QStringLiteral(" byte)");
}

} // namespace

QString PermissionText(unsigned mode)
{
    const char letters[] = "rwxrwxrwx";
    QString text;
    // The mask starts at the owner's read bit and moves right in step with the letters: 0754 gives
    // "rwxr-xr--". The file type and set-id bits lie above it and are left out.
    for (int bit = 0; bit < 9; ++bit)
        text += (mode & (0400u >> bit)) ? QChar::fromLatin1(letters[bit]) : QChar(u'-');
    return text;
}

PropertiesWindow::PropertiesWindow(const QString& path, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PropertiesWindow"));
    // The root "/" has nothing after its last slash, so the path itself then stands in for the
    // name.
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    setWindowTitle(QStringLiteral("Egenskaper for ") + DisplayName(name.isEmpty() ? path : name));
    auto* layout = new QVBoxLayout(this);
    form_ = new QFormLayout;
    layout->addLayout(form_);

    const std::optional<struct stat> status = PathStatus(path);
    const bool folder = status && S_ISDIR(status->st_mode);
    addRow(QStringLiteral("Navn"), DisplayName(name.isEmpty() ? path : name));
    addRow(QStringLiteral("Type"), ShellTypeName(path, folder));
    // At least one character is kept: "/etc", with its slash at index 0, lies in "/", and
    // "/home/a.txt" in "/home".
    addRow(QStringLiteral("Plassering"), DisplayName(path.left(qMax<qsizetype>(1, path.lastIndexOf(u'/')))));
    // Without a status, as when the file vanishes after the caller's check, the window keeps just
    // the three rows above.
    if (status) {
        if (!folder)
            addRow(QStringLiteral("Størrelse"), SizeText(status->st_size));
        addRow(QStringLiteral("Endret"), TimeText(status->st_mtim));
        addRow(QStringLiteral("Åpnet"), TimeText(status->st_atim));
        addRow(QStringLiteral("Eier"), OwnerText(*status));
        addRow(QStringLiteral("Rettigheter"), PermissionText(status->st_mode));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Lukk"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
}

QString PropertiesWindow::value(const QString& label) const
{
    for (int row = 0; row < form_->rowCount(); ++row) {
        // addRow() puts a label in both roles of each row, so neither item is null here.
        const auto* key = qobject_cast<QLabel*>(form_->itemAt(row, QFormLayout::LabelRole)->widget());
        const auto* text = qobject_cast<QLabel*>(form_->itemAt(row, QFormLayout::FieldRole)->widget());
        if (key && text && key->text() == label)
            return text->text();
    }
    return {};
}

void PropertiesWindow::addRow(const QString& label, const QString& text)
{
    auto* field = new QLabel(text, this);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form_->addRow(new QLabel(label, this), field);
}

PropertiesWindow* ShowPropertiesWindow(const QString& path, QWidget* owner)
{
    if (!PathStatus(path))
        return nullptr;
    // The pointer is good until the window closes or its owner is destroyed, whichever comes
    // first.
    auto* window = new PropertiesWindow(path, owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(false);
    window->show();
    return window;
}

} // namespace platform
