#pragma once

#include <QDialog>

class QLineEdit;

namespace ulvar {

// The password question: a prompt and a field that shows a mark for each character typed.
class PassordBoks : public QDialog {
    Q_OBJECT
public:
    PassordBoks(const QString& tittel, const QString& melding, QWidget* parent = nullptr);

    QString Passord() const;
    QLineEdit* Felt() const { return txtPassord_; }

private:
    QLineEdit* txtPassord_;
};

} // namespace ulvar
