#pragma once

#include "platform/ui/Dialogs.h"

#include <memory>

class QInputDialog;
class QMessageBox;

namespace platform {

// The questions shown as real modal windows: message boxes and the input box in
// the style of Norwegian Windows, and Qt's file, folder, colour, font, printer and
// page-setup dialogs. A window without an owner is owned by the active window.
class QtDialogService : public DialogService {
public:
    int msgBox(QWidget* owner, const QString& prompt, int style, const QString& title) override;
    QString inputBox(QWidget* owner, const QString& prompt, const QString& title, const QString& defaultText,
                     bool* cancelled) override;
    QString passwordBox(QWidget* owner, const QString& prompt, const QString& title,
                        bool* cancelled) override;
    FileDialogAnswer openFile(QWidget* owner, const FileDialogRequest& request) override;
    FileDialogAnswer saveFile(QWidget* owner, const FileDialogRequest& request) override;
    QString chooseFolder(QWidget* owner, const QString& title, const QString& startFolder) override;
    bool chooseColour(QWidget* owner, QColor& colour) override;
    bool chooseFont(QWidget* owner, QFont& font) override;
    bool print(QWidget* owner, QPrinter& printer) override;
    bool pageSetup(QWidget* owner, QPrinter& printer) override;
    int exec(QDialog& dialog, const QString& title, const QString& text) override;

    // The boxes as they are shown, not yet shown: a test answering a question by its script
    // lets the watcher of the boxes see them too.
    static std::unique_ptr<QMessageBox> messageBox(QWidget* owner, const QString& prompt, int style,
                                                   const QString& title);
    static std::unique_ptr<QInputDialog> inputDialog(QWidget* owner, const QString& prompt,
                                                     const QString& title, const QString& defaultText,
                                                     bool hidden);
};

} // namespace platform
