/*
 * Builds a fixed-size dialog with a folder list and the buttons OK and Avbryt. The buttons only
 * end the dialog; the choice stays in the folder list and is read from there through Mappe().
 */
#include "vendra/frmMappe.h"

#include "platform/files/NativeFiles.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "vendra/Mappeliste.h"

#include <QPushButton>

namespace vendra {

frmMappe::frmMappe(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Velg mappe"));
    setFixedSize(platform::TwipsRect(0, 0, 6030, 3195).size());

    Dir1_ = new Mappeliste(this);
    Dir1_->setObjectName(QStringLiteral("Dir1"));
    Dir1_->setGeometry(platform::TwipsRect(120, 120, 4335, 2895));
    try {
        Dir1_->setPath(platform::CurrentFolder());
    } catch (const platform::VbError&) {
        // The working folder may have been removed. The root stands in, so that the list has a
        // current folder.
        Dir1_->setPath(QStringLiteral("/"));
    }

    OKButton_ = new QPushButton(QStringLiteral("OK"), this);
    OKButton_->setObjectName(QStringLiteral("OKButton"));
    OKButton_->setGeometry(platform::TwipsRect(4680, 120, 1215, 375));
    OKButton_->setDefault(true);
    connect(OKButton_, &QPushButton::clicked, this, &QDialog::accept);

    CancelButton_ = new QPushButton(QStringLiteral("Avbryt"), this);
    CancelButton_->setObjectName(QStringLiteral("CancelButton"));
    CancelButton_->setGeometry(platform::TwipsRect(4680, 600, 1215, 375));
    connect(CancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmMappe::Mappe() const
{
    // This follows the list even after Avbryt, so callers must check the dialog's result first.
    return Dir1_->Path();
}

} // namespace vendra
