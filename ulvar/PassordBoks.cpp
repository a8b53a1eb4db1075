/*
 * Builds a small dialog with a prompt, a masked field and two buttons, whose accepted and rejected
 * signals close it with the matching result. The caller checks that result before using Passord.
 */
#include "ulvar/PassordBoks.h"

#include "platform/ui/QuestionBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ulvar {

PassordBoks::PassordBoks(const QString& tittel, const QString& melding, QWidget* parent)
    : QDialog(parent), txtPassord_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("PassordBoks"));
    setWindowTitle(tittel);
    txtPassord_->setObjectName(QStringLiteral("txtPassord"));
    txtPassord_->setEchoMode(QLineEdit::Password);
    auto* knapper = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knapper->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Avbryt"));
    connect(knapper, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knapper, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* oppsett = new QVBoxLayout(this);
    oppsett->addWidget(new QLabel(melding, this));
    oppsett->addWidget(txtPassord_);
    oppsett->addWidget(knapper);
    platform::MakeQuestionBox(*this);
}

QString PassordBoks::Passord() const
{
    // The field is a child of the dialog, so the text can be read after closing, as long as the
    // dialog object lives.
    return txtPassord_->text();
}

} // namespace ulvar
