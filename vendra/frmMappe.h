#pragma once

#include <QDialog>

class QPushButton;

namespace vendra {

class Mappeliste;

// "Velg mappe": picks the folder that the replacement text is to name.
class frmMappe : public QDialog {
    Q_OBJECT
public:
    explicit frmMappe(QWidget* parent = nullptr);

    // The chosen folder: the folder list's current folder.
    QString Mappe() const;

private:
    Mappeliste* Dir1_ = nullptr;
    QPushButton* OKButton_ = nullptr;
    QPushButton* CancelButton_ = nullptr;
};

} // namespace vendra
