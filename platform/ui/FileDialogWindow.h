#pragma once

#include <QFileDialog>

namespace platform {

// Qt's file dialog as the programs show it: Norwegian labels, sizes and dates; the detail
// columns as wide as the values they show; and, when saving, a typed name holding "*" or "?"
// is a pattern that filters the list, as in the platform's own dialogs, never the name of the
// file to write.
class FileDialogWindow : public QFileDialog {
    Q_OBJECT
public:
    FileDialogWindow(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& acceptText);

    // True for a name the dialog takes as a pattern.
    static bool IsPattern(const QString& name);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Shows only the entries the pattern matches, in the folder the typed text names, if any.
    void ShowOnly(const QString& typed);
    // Widens the size, type and date columns to their widest value in view and their heading.
    void FitDetailColumns();

    bool fitting_ = false;
};

} // namespace platform
