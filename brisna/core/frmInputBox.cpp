/*
 * Builds the prompt's controls at fixed places, fills them from the request and keeps the user's
 * answer for the caller to read once the dialog has ended. The constructor creates every control
 * before Form_Load, which sets texts and colours on them. The OK and Avbryt handlers settle the
 * answer before they end the dialog. An empty optional means no answer, while OK on an empty field
 * gives an empty string.
 */
#include "brisna/core/frmInputBox.h"

#include "controls/GdiPaint.h"
#include "controls/zqKontrollerFelles.h"
#include "platform/text/Format.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace brisna {

namespace {

} // namespace

frmInputBox::frmInputBox(const InputForesporsel& foresporsel, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmInputBox"));
    setFont(QFont(QStringLiteral("Microsoft Sans Serif"), 8));
    // Sizes are in twips, 1440 to the inch: at 15 twips a pixel, 6000 by 1935 comes to 400 by 129
    // pixels.
    setFixedSize(platform::TwipsRect(0, 0, Bredde, Hoyde).size());

    shp1_ = new QWidget(this);
    shp1_->setObjectName(QStringLiteral("shp1"));
    shp1_->setGeometry(platform::TwipsRect(0, 0, 6000, 630));
    // A plain child widget does not paint its palette's window colour unless told to; without this
    // the band would not show.
    shp1_->setAutoFillBackground(true);
    lblPrompt_ = new QLabel(this);
    lblPrompt_->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt_->setGeometry(platform::TwipsRect(180, 135, 5625, 510));
    lblPrompt_->setWordWrap(true);
    lblPrompt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPrompt2_ = new QLabel(this);
    lblPrompt2_->setObjectName(QStringLiteral("lblPrompt2"));
    lblPrompt2_->setGeometry(platform::TwipsRect(180, 660, 4290, 675));
    lblPrompt2_->setWordWrap(true);
    lblPrompt2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtInput_ = new QLineEdit(this);
    txtInput_->setObjectName(QStringLiteral("txtInput"));
    txtInput_->setGeometry(platform::TwipsRect(165, 1410, 4320, 300));
    cmdOk_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOk_->setObjectName(QStringLiteral("cmdOk"));
    cmdOk_->setGeometry(platform::TwipsRect(4680, 825, 1215, 375));
    // Enter in the text field presses OK.
    cmdOk_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("Avbryt"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setGeometry(platform::TwipsRect(4680, 1335, 1215, 375));
    // Keeps Avbryt from becoming the default button when it gets the focus, so Enter still means
    // OK there.
    cmdCancel_->setAutoDefault(false);
    connect(cmdOk_, &QPushButton::clicked, this, &frmInputBox::cmdOk_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmInputBox::cmdCancel_Click);
    Form_Load(foresporsel);
}

void frmInputBox::Form_Load(const InputForesporsel& foresporsel)
{
    // palette() gives a copy to change, which takes effect only when it is set back on the widget.
    QPalette band = shp1_->palette();
    band.setColor(QPalette::Window, zqKontrollerFelles::OleToQColor(foresporsel.Bandfarge));
    shp1_->setPalette(band);
    lblPrompt_->setText(foresporsel.Ledetekst);
    QPalette tekst = lblPrompt_->palette();
    tekst.setColor(QPalette::WindowText, zqKontrollerFelles::OleToQColor(foresporsel.Tekstfarge));
    lblPrompt_->setPalette(tekst);
    // The labels lie over the band, which they must not hide.
    lblPrompt_->raise();
    lblPrompt2_->setText(foresporsel.Ledetekst2);
    txtInput_->setText(foresporsel.Standard);
    // Must follow setText, which clears the selection; typing then replaces the default text.
    txtInput_->selectAll();
    txtInput_->setFocus();
}

void frmInputBox::cmdOk_Click()
{
    // The text is taken as typed, blanks included.
    svar_ = txtInput_->text();
    done(QDialog::Accepted);
}

void frmInputBox::cmdCancel_Click()
{
    svar_.reset();
    done(QDialog::Rejected);
}

void frmInputBox::keyPressEvent(QKeyEvent* event)
{
    // Avbryt is not the window's cancel button: Esc does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // The other keys must go on to QDialog, which lets Enter press the default button.
    QDialog::keyPressEvent(event);
}

void frmInputBox::closeEvent(QCloseEvent* event)
{
    // The close box counts as no answer.
    svar_.reset();
    QDialog::closeEvent(event);
}

} // namespace brisna
