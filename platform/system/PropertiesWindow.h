#pragma once

#include <QDialog>

class QFormLayout;

namespace platform {

// The properties of a file or folder as the desktop shows them: name, type, place, size,
// dates, owner and permissions. Each opening makes a window of its own, shown modeless.
class PropertiesWindow : public QDialog {
    Q_OBJECT
public:
    explicit PropertiesWindow(const QString& path, QWidget* parent = nullptr);

    // The text of a row by its label ("Type", "Størrelse", ...); empty when there is none.
    QString value(const QString& label) const;

private:
    void addRow(const QString& label, const QString& text);

    QFormLayout* form_ = nullptr;
};

// Opens the window of the path; nullptr when the path does not exist. The window closes
// and deletes itself.
PropertiesWindow* ShowPropertiesWindow(const QString& path, QWidget* owner);

// "rwxr-xr-x" for the permission bits of a mode.
QString PermissionText(unsigned mode);

} // namespace platform
