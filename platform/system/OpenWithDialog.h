#pragma once

#include "platform/system/Desktop.h"

#include <QDialog>

class QListWidget;

namespace platform {

// The chooser of the program that is to open a file: the desktop's applications, those
// that say they handle the file's type first. OK starts the chosen one on the file.
class OpenWithDialog : public QDialog {
    Q_OBJECT
public:
    explicit OpenWithDialog(const QString& path, QWidget* parent = nullptr);

    QListWidget* applicationList() const { return list_; }
    // The application chosen; empty while none is.
    std::optional<DesktopEntry> chosen() const;

private:
    QList<DesktopEntry> entries_;
    QListWidget* list_ = nullptr;
};

// Shows the chooser modally (through the dialog service) and starts the chosen program on
// the file in the working folder. True when a program was started.
bool ChooseAndOpen(QWidget* owner, const QString& path, const QString& workingFolder);

} // namespace platform
