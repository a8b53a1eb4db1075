/*
 * Lets the user save the rows of the active tab's file list as a selection list on disk. The
 * constructor builds the controls and then loads the start state; after that the folder panel, the
 * name field and the kind box each hold one part of the target path. Saving joins the three parts,
 * checks the name, gathers the rows and writes them, while a refused name or a failed write leaves
 * the dialog open with the input kept. The saved path goes into UtvalgFil, which is also where the
 * next opening of the dialog starts.
 */
#include "brisna/dialogs/frmUtvalgLagre.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/ModalApner.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/UtvalgPanel.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/dialogs/UtvalgToppanel.h"
#include "brisna/dialogs/frmMailFelles.h"

#include "common/Utvalgsliste.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeForm.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/text/Feiltekst.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogWindow.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace brisna {

namespace {

const QString kUtvalgLagreModul = QStringLiteral("frmUtvalgLagre");

// Both sizes are in twips, as are the control positions measured from them. At 15 twips a pixel
// the dialog becomes 424 by 356 pixels.
constexpr int kUtvalgLagreBredde = 6360;
constexpr int kUtvalgLagreHoyde = 5340;

// The kind box's entries, by index: the kind of list each saves.
const common::Utvalgstype kTyper[3] = {common::Utvalgstype::Blandingsliste, common::Utvalgstype::Bildeliste,
                                       common::Utvalgstype::Medialiste};

// The enum value is used directly as an index, so the values of Utvalgstype must match the order
// of kTyper and of the texts added in Form_Load. A list of unknown kind gives 0, the first entry.
int Typeindeks(const QString& sFil)
{
    const common::Utvalgstype type = common::FinnUtvalgstype(sFil);
    return type == common::Utvalgstype::Ukjent ? 0 : int(type);
}

} // namespace

Vindusapner UtvalgLagreApner()
{
    // The dialog is returned by value although a QDialog can be neither copied nor moved. That
    // compiles because the returned temporary is constructed in place, so it must not be put in a
    // named variable first.
    return ModalApner<frmUtvalgLagre>([](iHovedvindu& hoved) { return frmUtvalgLagre(hoved, hoved.Eier()); });
}

frmUtvalgLagre::frmUtvalgLagre(iHovedvindu& hoved, QWidget* eier) : QDialog(eier), hoved_(hoved)
{
    setObjectName(kUtvalgLagreModul);
    setWindowTitle(QStringLiteral("Lagre filutvalg"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(platform::TwipsRect(0, 0, kUtvalgLagreBredde, kUtvalgLagreHoyde).size());
    LagKontroller();
    Form_Load();
}

void frmUtvalgLagre::LagKontroller()
{
    // Created before its siblings, because Qt stacks later children on top; made last, the
    // background would cover the controls.
    bakgrunn_ = new zqShadeForm(this);
    bakgrunn_->setGeometry(rect());
    const int topp = LagUtvalgToppanel(this, QStringLiteral("FileSave.png"),
                                       QStringLiteral("Lagre filutvalg til egen utvalgsliste."), {});

    panel_ = new UtvalgPanel(hoved_, this);
    panel_->setGeometry(platform::TwipsRect(120, 0, kUtvalgLagreBredde - 240, 2900).translated(0, topp + 6));
    panel_->setTreBredde(platform::TwipsRect(0, 0, 2700, 0).width());

    // The panel's geometry is in pixels while the rows below it are placed in twips, so its bottom
    // edge is converted back. With a bottom at pixel 250 and 15 twips a pixel, the rows start at
    // 250 * 15 + 150 = 3900.
    const int under = panel_->geometry().bottom() * Tilstand().TwipsPerPixelY + 150;
    lblFilnavn_ = mailvindu::LagEtikett(this, QStringLiteral("lblFilnavn"), QStringLiteral("Filnavn:"),
                                        platform::TwipsRect(120, under + 45, 1100, 255));
    txtFilnavn_ = mailvindu::LagFelt(this, QStringLiteral("txtFilnavn"),
                                     platform::TwipsRect(1260, under, kUtvalgLagreBredde - 1380, 330));
    lblType_ = mailvindu::LagEtikett(this, QStringLiteral("lblType"), QStringLiteral("Listetype:"),
                                     platform::TwipsRect(120, under + 465, 1100, 255));
    cboType_ = new QComboBox(this);
    cboType_->setObjectName(QStringLiteral("cboType"));
    cboType_->setGeometry(platform::TwipsRect(1260, under + 420, 2400, 330));

    cmdLagre_ = new zqCommand(this);
    cmdLagre_->setObjectName(QStringLiteral("cmdLagre"));
    cmdLagre_->setCaption(QStringLiteral("Lagr&e"));
    cmdLagre_->setGeometry(
        platform::TwipsRect(kUtvalgLagreBredde - 2760, kUtvalgLagreHoyde - 500, 1260, 375));
    cmdLagre_->IconFromPNG(Tilstand().ResMappe + QStringLiteral("FileSave.png"));
    cmdLagre_->setDefault(true);
    connect(cmdLagre_, &zqCommand::Click, this, &frmUtvalgLagre::cmdLagre_Click);

    cmdLukk_ = new zqCommand(this);
    cmdLukk_->setObjectName(QStringLiteral("cmdLukk"));
    cmdLukk_->setCaption(QStringLiteral("&Avbryt"));
    cmdLukk_->setGeometry(platform::TwipsRect(kUtvalgLagreBredde - 1380, kUtvalgLagreHoyde - 500, 1260, 375));
    cmdLukk_->IconFromPNG(Tilstand().ResMappe + QStringLiteral("Cancel.png"));
    cmdLukk_->setCancel(true);
    connect(cmdLukk_, &zqCommand::Click, this, &QDialog::reject);

    // A click that carries no list leaves the name already typed in the field alone.
    connect(panel_, &UtvalgPanel::ListeKlikket, this, [this](const QString& sListe, int) {
        if (!sListe.isEmpty())
            txtFilnavn_->setText(common::UtvalgNavn(sListe));
    });
}

void frmUtvalgLagre::Form_Load()
{
    mailvindu::DialogTema(bakgrunn_, {cmdLagre_, cmdLukk_}, {lblFilnavn_, lblType_});
    cboType_->addItems(
        {QStringLiteral("Blandingsliste"), QStringLiteral("Bildeliste"), QStringLiteral("Medialiste")});

    const QString fil = Tilstand().UtvalgFil;
    QString start = common::AktivUtvalgMappe();
    int type = 0;
    if (!fil.isEmpty()) {
        // Folder and file are tested separately. If the list has been deleted but its folder
        // remains, the dialog still opens in that folder, with an empty name and the first kind.
        const QString mappe = platform::WithoutTrailingSeparator(StiUtenFilnavn(fil));
        if (platform::IsFolderPath(mappe))
            start = mappe;
        if (platform::IsFilePath(fil)) {
            txtFilnavn_->setText(common::UtvalgNavn(fil));
            txtFilnavn_->selectAll();
            type = Typeindeks(fil);
        }
    }
    // The panel must have its folder before cboType_Click runs, since that method refills the list
    // from panel_->Mappe().
    panel_->Start(start);
    cboType_->setCurrentIndex(type);
    cboType_Click();
    // Connected only after the index is set, and the handler is called by hand above. The first
    // added item is already current, so setting index 0 would emit no signal and the list would
    // stay unfiltered.
    connect(cboType_, &QComboBox::currentIndexChanged, this, &frmUtvalgLagre::cboType_Click);
}

void frmUtvalgLagre::cboType_Click()
{
    // An empty selection in a QComboBox is index -1, which is raised to 0 to stay inside kTyper.
    const common::Utvalgstype type = kTyper[std::max(0, cboType_->currentIndex())];
    panel_->setMonstre({u'*' + common::UtvalgEndelse(type)});
    panel_->UtvFyllListe(panel_->Mappe());
}

void frmUtvalgLagre::cmdLagre_Click()
{
    const QString navn = txtFilnavn_->text();
    if (navn.trimmed().isEmpty()) {
        platform::MsgBox(QStringLiteral("Du må oppgi et filnavn på utvalgslisten som skal opprettes."),
                         platform::vbExclamation, {}, this);
        txtFilnavn_->setFocus();
        return;
    }
    // "*" and "?" pick out names in a file dialog's list; this dialog has no such list, and a
    // list named by them would be taken for a pattern wherever it is opened.
    if (platform::FileDialogWindow::IsPattern(navn)) {
        platform::MsgBox(QStringLiteral("Navnet på utvalgslisten kan ikke inneholde * eller ?."),
                         platform::vbExclamation, {}, this);
        txtFilnavn_->setFocus();
        return;
    }
    const common::Utvalgstype type = kTyper[std::max(0, cboType_->currentIndex())];
    const QString mal = platform::WithTrailingSeparator(panel_->Mappe()) + navn + common::UtvalgEndelse(type);
    // The question is put only when the target exists. An answer other than OK returns with the
    // dialog still open, so another name can be chosen.
    if (platform::PathExists(mal) &&
        platform::MsgBox(QStringLiteral("En tilsvarende utvalgsliste med dette navn finnes allerede,\n"
                                        "vil du overskrive den?"),
                         platform::vbExclamation | platform::vbOKCancel, {}, this) != platform::vbOK)
        return;

    QStringList rader;
    if (zqFileList* liste = hoved_.AktivListe()) {
        // Rows of the list count from 1 to GetCount(), not from 0. Without an active list no rows
        // are gathered, and the save goes on with an empty set.
        const qint32 antall = liste->GetCount();
        for (qint32 i = 1; i <= antall; ++i)
            rader << liste->GetFile(i);
    }
    try {
        common::UtvalgLagre(mal, rader, this);
    } catch (const platform::VbError& feil) {
        // Nothing was written: the user hears why and may choose another folder or name.
        platform::MsgBox(QStringLiteral("Utvalgslisten ble ikke lagret:\n") + platform::DisplayName(mal) +
                             u'\n' + platform::Feiltekst(feil),
                         platform::vbExclamation, {}, this);
        return;
    }
    if (platform::PathExists(mal)) {
        hoved_.UtvalgLagret(mal);
        Tilstand().UtvalgFil = mal;
        SisteUtvalgLeggTil(mal);
    }
    accept();
}

void frmUtvalgLagre::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        VisHjelp(hoved_, this, QStringLiteral("Utvalg.rtf"), true, {}, false);
        return;
    }
    // Other keys go on to QDialog, which gives Escape and Enter their usual meaning.
    QDialog::keyPressEvent(event);
}

} // namespace brisna
