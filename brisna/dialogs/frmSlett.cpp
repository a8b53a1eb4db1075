/*
 * Asks how a deletion is to be done and returns the choices without touching the files. SlettApner
 * wraps the dialog for the main window; the constructor builds the controls in LagKontroller and
 * sets colours, pictures and start values in Form_Load. Changing an option reruns Oppsummering,
 * which rewrites the sentence in the status bar. The answer in svar_ gets the user's choices, and
 * the confirmation setting is saved, when cmdOk_Click runs; a cancel leaves OK false.
 */
#include "brisna/dialogs/frmSlett.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/ModalApner.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/dialogs/frmMailFelles.h"

#include "controls/SystemIcons.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Trash.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QPointer>

namespace brisna {

namespace {

// The dialog's measures are in twips and the controls at its edges are placed from them: the
// status bar starts at 3255 - 330 = 2925, below the buttons, which end at 2340 + 390 = 2730.
constexpr int kSlettBredde = 5835;
constexpr int kSlettHoyde = 3255;
constexpr int kSlettStatusHoyde = 330;
// The white heading panel: the bold heading, then the explanation's three lines below it.
constexpr int kSlettToppHoyde = 1020;
// The icons of the two options: the empty and the full trash, and deleting for good.
constexpr int kPapirkurvTom = 31;
constexpr int kPapirkurvFull = 32;
constexpr int kSlettPermanent = 77;
// Width and height of the option pictures in pixels, unlike the twips above.
constexpr int kSlettIkon = 32;

// The forelder passed in owns the check box. An & in the caption marks the shortcut letter, as in
// the captions used below.
zqCheckBox* SlettLagValg(QWidget* forelder, const QString& navn, const QString& tekst, const QString& tips,
                    const QRect& sted)
{
    auto* valg = new zqCheckBox(forelder);
    valg->setObjectName(navn);
    valg->setCaption(tekst);
    valg->setzqToolTip(tips);
    valg->setGeometry(sted);
    return valg;
}

zqCommand* SlettLagKnapp(QWidget* forelder, const QString& navn, const QString& tekst, const QRect& sted)
{
    auto* knapp = new zqCommand(forelder);
    knapp->setObjectName(navn);
    knapp->setCaption(tekst);
    knapp->setGeometry(sted);
    return knapp;
}

// The desktop trash keeps the deleted items themselves in its "files" folder, beside the records
// of where they came from, so that folder is the one to test. Just the home trash is looked at,
// not those on other volumes.
bool PapirkurvenHarInnhold()
{
    return !platform::IsEmptyFolder(platform::HomeTrashFolder() + QStringLiteral("/files"));
}

} // namespace

Bestillingsapner<SlettForesporsel, SlettSvar> SlettApner()
{
    return ModalSporsmalApner<frmSlett, SlettForesporsel, SlettSvar>(
        [](iHovedvindu& hoved, const SlettForesporsel& foresporsel) {
            // The dialog is returned as an unnamed temporary, so it is constructed directly in the
            // caller's storage. QDialog can be neither copied nor moved, and returning a named
            // local variable would not compile.
            return frmSlett(foresporsel, hoved.Eier());
        });
}

frmSlett::frmSlett(const SlettForesporsel& foresporsel, QWidget* eier)
    : QDialog(eier), foresporsel_(foresporsel)
{
    setObjectName(QStringLiteral("frmSlett"));
    setWindowTitle(QStringLiteral("Slett"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::TwipsRect(0, 0, kSlettBredde, kSlettHoyde).size());
    // LagKontroller must run first: Form_Load uses the controls it creates without testing the
    // pointers.
    LagKontroller();
    Form_Load();
}

void frmSlett::LagKontroller()
{
    // Created before the other children, so it lies beneath them.
    bakgrunn_ = new zqShadeForm(this);
    fraTopp_ = new QWidget(this);
    fraTopp_->setObjectName(QStringLiteral("fraTopp"));
    fraTopp_->setGeometry(platform::TwipsRect(0, 0, kSlettBredde, kSlettToppHoyde));
    fraTopp_->setAutoFillBackground(true);
    QPalette hvit = fraTopp_->palette();
    hvit.setColor(QPalette::Window, Qt::white);
    fraTopp_->setPalette(hvit);
    // A child of fraTopp_, so its position counts from the panel's corner and not the dialog's.
    lblTopp1_ = mailvindu::LagEtikett(fraTopp_, QStringLiteral("lblTopp1"),
                                      QStringLiteral("Sletting av filer / mapper."),
                                      platform::TwipsRect(150, 90, 5500, 240));
    QFont fet = lblTopp1_->font();
    fet.setBold(true);
    lblTopp1_->setFont(fet);
    lblTopp2_ = mailvindu::LagEtikett(
        fraTopp_, QStringLiteral("lblTopp2"),
        QStringLiteral(
            "Bruk valget slett permanent kun om du er 100% sikker på at filene ikke trengs. Ved dette "
            "valget går sletting langt raskere når det slettes mange filer."),
        platform::TwipsRect(150, 330, 5550, kSlettToppHoyde - 360));
    lblTopp2_->setWordWrap(true);
    lblTopp2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblStrek_ = new QWidget(this);
    lblStrek_->setObjectName(QStringLiteral("lblStrek"));
    // The dividing line sits directly under the heading panel, 15 twips thick, and gets its colour
    // in Tema.
    lblStrek_->setGeometry(platform::TwipsRect(0, kSlettToppHoyde, kSlettBredde, 15));
    lblStrek_->setAutoFillBackground(true);

    chkSlett_[0] =
        SlettLagValg(this, QStringLiteral("chkSlett(0)"), QStringLiteral("Legg i &papirkurven."),
                QStringLiteral("Legger valgte elementer i papirkurven, slik at du kan gjenopprette "
                               "de senere."),
                platform::TwipsRect(1050, 1230, 4500, 300));
    chkSlett_[1] =
        SlettLagValg(this, QStringLiteral("chkSlett(1)"), QStringLiteral("Slett &permanent."),
                QStringLiteral("Sletter filene rask og effektiv, men de kan IKKE gjenopprettes senere."),
                platform::TwipsRect(1050, 1800, 4500, 300));
    for (int i = 0; i < 2; ++i) {
        // The two options share one group ID. Oppsummering and cmdOk_Click read just chkSlett_[1],
        // so with that one off the answer is the trash.
        chkSlett_[size_t(i)]->setGruppeID(QStringLiteral("slett"));
        // Either option's click rewrites the status sentence.
        connect(chkSlett_[size_t(i)], &zqCheckBox::Click, this, &frmSlett::Oppsummering);
        imgSlett_[size_t(i)] = new QLabel(this);
        imgSlett_[size_t(i)]->setObjectName(QStringLiteral("imgSlett(%1)").arg(i));
    }
    // Has no group ID, as it is independent of the two options above.
    chkBekreftelser_ =
        SlettLagValg(this, QStringLiteral("chkBekreftelser"), QStringLiteral("Ikke &spør om bekreftelser."),
                QStringLiteral("Kryss her om du vil slippe spørsmål om bekreftelse underveis, "
                               "unntatt om administratorrettigheter kreves."),
                platform::TwipsRect(150, 2370, 3000, 300));
    cmdOk_ = SlettLagKnapp(this, QStringLiteral("cmdOk"), QStringLiteral("&OK"),
                      platform::TwipsRect(3165, 2340, 1260, 390));
    cmdOk_->setDefault(true);
    cmdAvbryt_ = SlettLagKnapp(this, QStringLiteral("cmdAvbryt"), QStringLiteral("&Avbryt"),
                          platform::TwipsRect(4485, 2340, 1260, 390));
    cmdAvbryt_->setCancel(true);
    connect(cmdOk_, &zqCommand::Click, this, &frmSlett::cmdOk_Click);
    connect(cmdAvbryt_, &zqCommand::Click, this, &QDialog::reject);

    shbStatus_ = new zqShadeBox(this);
    shbStatus_->setObjectName(QStringLiteral("shbStatus"));
    // Measured up from the bottom edge, so a new dialog height moves the bar along.
    shbStatus_->setGeometry(platform::TwipsRect(0, kSlettHoyde - kSlettStatusHoyde, kSlettBredde, kSlettStatusHoyde));
    shbStatus_->setTextFromEdge(6);
}

// Sets the start state: the trash is preselected at each opening, while the confirmation box takes
// its saved value. svar_ is reset here, so OK is false until cmdOk_Click.
void frmSlett::Form_Load()
{
    Tema();
    VisIkoner();
    svar_ = SlettSvar{};
    svar_.UtenBekreftelse = LesBool(innstilling::SlettBekreft);
    chkBekreftelser_->setValue(svar_.UtenBekreftelse);
    chkSlett_[0]->setValue(true);
    // Called directly so that the bar has its sentence from the start, whether or not setValue
    // leads to a Click.
    Oppsummering();
}

// The heading panel and its two labels are left out: the panel keeps the white set in
// LagKontroller whatever the theme is. The two options take the theme's option style, the
// confirmation box its check box style.
void frmSlett::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    bakgrunn_->setColorA(p.TemaFormColorA);
    bakgrunn_->setColorB(p.TemaFormColorB);
    bakgrunn_->Refresh();
    for (zqCheckBox* valg : chkSlett_) {
        valg->setStyle(p.TemaOptionStyle);
        valg->setForeColor(p.TemaTextColor);
    }
    chkBekreftelser_->setStyle(p.TemaCheckBoxStyle);
    chkBekreftelser_->setForeColor(p.TemaTextColor);
    cmdOk_->setStyle(p.TemaCommandStyle);
    cmdAvbryt_->setStyle(p.TemaCommandStyle);
    TemaHodepanel(shbStatus_, HodeDelepunkt);
    shbStatus_->setTextColor(p.TemaTextColor);
    shbStatus_->Refresh();
    QPalette strek = lblStrek_->palette();
    strek.setColor(QPalette::Window, zqKontrollerFelles::OleToQColor(p.TemaHeaderBorderColor));
    lblStrek_->setPalette(strek);
}

// Each option has its picture 45 pixels to its left and 10 above its top; the labels are
// transparent, so the window's background shows around the pictures.
void frmSlett::VisIkoner()
{
    // The trash picture is chosen once, when the dialog is built, and does not follow later
    // changes in the trash.
    const int ikoner[2] = {PapirkurvenHarInnhold() ? kPapirkurvFull : kPapirkurvTom, kSlettPermanent};
    for (int i = 0; i < 2; ++i) {
        QLabel* bilde = imgSlett_[size_t(i)];
        const zqCheckBox* valg = chkSlett_[size_t(i)];
        // Depends on the options' final pixel positions, so it must come after LagKontroller. At
        // 15 twips per pixel the first option is at x 70, y 82; its picture goes to 25, 72 and
        // ends at 57, leaving 13 pixels before the option.
        bilde->setGeometry(valg->x() - 45, valg->y() - 10, kSlettIkon, kSlettIkon);
        bilde->setProperty("ikonnavn", SystemIcons::ThemeName(ikoner[i]));
        bilde->setPixmap(SystemIcons::Icon(ikoner[i]).pixmap(kSlettIkon, kSlettIkon));
    }
}

// The count and the name come apart: a single item is named whatever its name reads like,
// and several are counted.
void frmSlett::Oppsummering()
{
    const qint32 antall = foresporsel_.Antall;
    // With nothing to delete, the bar is left as it is.
    if (antall < 1)
        return;
    const bool en = antall == 1;
    // One item gives "Flytter <name> til papirkurven."; three give "Flytter 3 elementer til
    // papirkurven." The permanent option changes the verb and the ending.
    const QString emne = en ? platform::DisplayName(foresporsel_.Navn) : QString::number(antall);
    QString tekst;
    if (chkSlett_[1]->Value())
        tekst = QStringLiteral("Sletter ") + emne +
                (en ? QStringLiteral(" permanent, kan ikke angre.")
                    : QStringLiteral(" elementer permanent, kan ikke angre."));
    else
        tekst = QStringLiteral("Flytter ") + emne +
                (en ? QStringLiteral(" til papirkurven.") : QStringLiteral(" elementer til papirkurven."));
    shbStatus_->setText(tekst);
}

// Copies the controls into svar_ before accept closes the dialog, so the opener finds a complete
// answer. The confirmation choice is also stored for next time; after a cancel the stored one is
// unchanged.
void frmSlett::cmdOk_Click()
{
    svar_.Permanent = chkSlett_[1]->Value();
    svar_.UtenBekreftelse = chkBekreftelser_->Value();
    svar_.OK = true;
    LagreBool(innstilling::SlettBekreft, svar_.UtenBekreftelse);
    accept();
}

} // namespace brisna
