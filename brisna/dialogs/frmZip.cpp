/*
 * Asks for the name, compression level, comment and destination of a zip file, and packs the
 * marked rows or the whole folder of the active list into it. Start leads through a check of the
 * name and a gathering of the names to the run itself, which passes its input to the library
 * through the shared values of VBZipBas(). The event loop turns during a run, so a close can be
 * asked for in the middle of one; it is then noted and carried out once the library has returned.
 * The main window's automatic refresh is off from loading until the dialog is done.
 */
#include "brisna/dialogs/frmZip.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/ModalApner.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/dialogs/frmMailFelles.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/ui/Dialogs.h"
#include "platform/zip/VBZipBas.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace brisna {

namespace {

// These sizes are in pixels and are used directly as widget geometry.
constexpr int kZipBredde = 420;
constexpr int kZipHoyde = 364;
constexpr int kZipStatusHoyde = 22;
// More marked items than the library's name list holds cannot be packed.
constexpr qint32 kMaksElementer = 1000;

const QString kZipFinnes = QStringLiteral("Filen finnes fra før, velg et annet navn.");

// The level list's texts and the levels they give the library.
struct Niva {
    const char16_t* tekst;
    char niva;
};
// The order is that of the level box, so index 2, "Ekstra", gives '5'. The text is also what gets
// saved as the user's choice, so a renamed entry no longer matches an older setting and the box
// falls back to "Normal".
constexpr Niva kNivaer[4] = {{u"Ingen", '0'}, {u"Normal", '1'}, {u"Ekstra", '5'}, {u"Maksimum", '9'}};

// The library's level for the list's index; anything but a known index packs as "Normal".
char NivaFor(int index)
{
    return index >= 0 && index < 4 ? kNivaer[index].niva : '1';
}

// A comment of blanks alone is no comment.
bool HarKommentar(const QString& tekst)
{
    // An empty text gives false too, since there is no character to find.
    return std::any_of(tekst.cbegin(), tekst.cend(), [](QChar tegn) { return tegn != u' '; });
}

zqCheckBox* ZipLagValg(QWidget* forelder, const QString& navn, const QString& tekst, const QRect& sted,
                       qint32 modus)
{
    auto* valg = new zqCheckBox(forelder);
    valg->setObjectName(navn);
    valg->setCaption(tekst);
    valg->setGeometry(sted);
    valg->setMode(modus);
    valg->setzqToolTipIcon(1);
    return valg;
}

zqCommand* ZipLagKnapp(QWidget* forelder, const QString& navn, const QString& tekst, const QRect& sted)
{
    auto* knapp = new zqCommand(forelder);
    knapp->setObjectName(navn);
    knapp->setCaption(tekst);
    knapp->setGeometry(sted);
    return knapp;
}

// The line that names the file whose name the archive could not hold, after the message's
// first line; nothing when the run refused no name.
QString ZipNavnAvvist(const std::optional<platform::ZipLeftOut>& avvist)
{
    if (!avvist)
        return {};
    const QString fil = platform::DisplayName(avvist->path);
    // A reason other than ControlCharacter gets the text about a name clash, so a new reason in
    // the library needs its own branch here.
    if (avvist->reason == platform::ZipLeftOut::ControlCharacter)
        return QStringLiteral("\nFilen «%1» har et tegn i navnet som ikke kan lagres i en zip-fil.").arg(fil);
    return QStringLiteral("\nFilen «%1» ville fått samme navn i zip-filen som en annen fil.").arg(fil);
}

} // namespace

Bestillingsapner<ZipBestilling> ZipApner()
{
    // As with other dialogs returned by value, the object is built in place; a QDialog has no copy
    // or move to fall back on.
    return ModalSporsmalApner<frmZip, ZipBestilling, void>(
        [](iHovedvindu& hoved, const ZipBestilling& bestilling) {
            return frmZip(hoved, bestilling, hoved.Eier());
        });
}

frmZip::frmZip(iHovedvindu& hoved, const ZipBestilling& bestilling, QWidget* eier)
    : QDialog(eier), hoved_(hoved), bestilling_(bestilling)
{
    setObjectName(QStringLiteral("frmZip"));
    setWindowTitle(QStringLiteral("Lag ZIP-fil"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kZipBredde, kZipHoyde);
    LagKontroller();
    Form_Load();
}

frmZip::~frmZip() = default;

void frmZip::LagKontroller()
{
    shfForm_ = new zqShadeForm(this);
    LagToppfelt();
    LagInndata();
    LagKnapper();
    shbStatus_ = new zqShadeBox(this);
    shbStatus_->setObjectName(QStringLiteral("shbStatus"));
    shbStatus_->setGeometry(0, kZipHoyde - kZipStatusHoyde, kZipBredde, kZipStatusHoyde);
    shbStatus_->setTextAlign(0);
    shbStatus_->setTextFromEdge(6);
    shbStatus_->setBorder(false);
    // Closes a dialog that was refused while loading. A reject() inside the constructor would come
    // before the dialog is shown, whereas the timer fires only once an event loop runs. It stops
    // itself first, because a QTimer repeats by default.
    tmrUnload_ = new QTimer(this);
    tmrUnload_->setObjectName(QStringLiteral("tmrUnload"));
    tmrUnload_->setInterval(1);
    connect(tmrUnload_, &QTimer::timeout, this, [this] {
        tmrUnload_->stop();
        reject();
    });
}

void frmZip::LagToppfelt()
{
    fraTopp_ = new QWidget(this);
    fraTopp_->setObjectName(QStringLiteral("fraTopp"));
    fraTopp_->setGeometry(0, 0, kZipBredde, 62);
    // A plain child widget does not paint its own background, so without this the white set in the
    // palette would not show.
    fraTopp_->setAutoFillBackground(true);
    QPalette hvit = fraTopp_->palette();
    hvit.setColor(QPalette::Window, Qt::white);
    fraTopp_->setPalette(hvit);
    zqbLogo_ = new zqTButton(fraTopp_);
    zqbLogo_->setObjectName(QStringLiteral("zqbLogo"));
    zqbLogo_->setGeometry(8, 11, 40, 40);
    lblTopp1_ = mailvindu::LagEtikett(fraTopp_, QStringLiteral("lblTopp1"),
                                      QStringLiteral("Pakk merkede filer / mapper."), QRect(58, 6, 350, 18));
    QFont fet = lblTopp1_->font();
    fet.setBold(true);
    lblTopp1_->setFont(fet);
    lblTopp2_ = mailvindu::LagEtikett(
        fraTopp_, QStringLiteral("lblTopp2"),
        QStringLiteral("Her kan man pakke merkede filer/ mapper til en zip-fil og lagre den der du ønsker."),
        QRect(58, 24, 350, 34));
    lblTopp2_->setWordWrap(true);
    lblStrek_ = new QWidget(this);
    lblStrek_->setObjectName(QStringLiteral("lblStrek"));
    lblStrek_->setGeometry(0, 62, kZipBredde, 1);
    lblStrek_->setAutoFillBackground(true);
}

void frmZip::LagInndata()
{
    shbBoks_ = new zqShadeBox(this);
    shbBoks_->setObjectName(QStringLiteral("shbBoks"));
    // With its shadow the panel ends where the button row starts.
    shbBoks_->setGeometry(8, 72, kZipBredde - 16, 232);
    const QString etiketter[3] = {QStringLiteral("Filnavn:"), QStringLiteral("Kompresjon:"),
                                  QStringLiteral("Kommentar:")};
    // Rows are 30 pixels apart: the labels stand at 14, 44 and 74, each 2 below the top of its
    // field at 12, 42 and 72.
    for (int i = 0; i < 3; ++i)
        Label1_[size_t(i)] = mailvindu::LagEtikett(shbBoks_, QStringLiteral("Label1(%1)").arg(i),
                                                   etiketter[i], QRect(10, 14 + i * 30, 88, 20));
    txtFilnavn_ = mailvindu::LagFelt(shbBoks_, QStringLiteral("txtFilnavn"), QRect(100, 12, 290, 22));
    cboCompr_ = new QComboBox(shbBoks_);
    cboCompr_->setObjectName(QStringLiteral("cboCompr"));
    cboCompr_->setGeometry(100, 42, 140, 22);
    txtKommentar_ = new QPlainTextEdit(shbBoks_);
    txtKommentar_->setObjectName(QStringLiteral("txtKommentar"));
    txtKommentar_->setGeometry(100, 72, 290, 70);
    txtKommentar_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    chkMail_ = ZipLagValg(shbBoks_, QStringLiteral("chkMail"), QStringLiteral("Send filen som epostvedlegg."),
                          QRect(100, 150, 290, 20), zqCheckBox::ModeCheck);
    chkMail_->setzqToolTipHeader(QStringLiteral("Send zip-filen som epost."));
    chkMail_->setzqToolTip(
        QStringLiteral("Legger den ferdige zip-filen inn som vedlegg i Brisna sin egen epost sendemodul."));
    const QString stier[2] = {QStringLiteral("Legg filen i aktiv mappe"), QStringLiteral("Til valgt mappe")};
    const QString tips[2] = {QStringLiteral("Legger filen i mappen som er aktiv i  Brisna"),
                             QStringLiteral("Legger filen i egen valgt mappe.")};
    // Index 0 stands for the active folder and 1 for the user's own folder. The same meaning is
    // used in chkSti_Click, in PakkFiler and in the saved ZipBaneValg, so the order cannot be
    // changed here alone.
    for (int i = 0; i < 2; ++i) {
        zqCheckBox* valg = ZipLagValg(shbBoks_, QStringLiteral("chkSti(%1)").arg(i), stier[i],
                                      QRect(100, 178 + i * 26, 240, 20), zqCheckBox::ModeOption);
        valg->setGruppeID(QStringLiteral("sti"));
        valg->setzqToolTipHeader(QStringLiteral("Destinasjonsmappe"));
        valg->setzqToolTip(tips[i]);
        // The index is captured by value because the loop variable is gone by the time a click
        // arrives.
        connect(valg, &zqCheckBox::Click, this, [this, i] { chkSti_Click(i); });
        chkSti_[size_t(i)] = valg;
    }
    cmdSti_ = new zqTButton(shbBoks_);
    cmdSti_->setObjectName(QStringLiteral("cmdSti"));
    // Placed beside the second option, which stands at 178 + 26 = 204, since the button picks the
    // folder for that choice.
    cmdSti_->setGeometry(350, 200, 28, 26);
    cmdSti_->setzqToolTipIcon(1);
    cmdSti_->setzqToolTipHeader(QStringLiteral("Destinasjonsmappe"));
    cmdSti_->setzqToolTip(QStringLiteral("Åpner mappetre for valg av mappe."));
    connect(cmdSti_, &zqTButton::Click, this, &frmZip::cmdSti_Click);
}

void frmZip::LagKnapper()
{
    // The row stands between the panel's foot and the status line.
    const int topp = kZipHoyde - kZipStatusHoyde - 34;
    // The row's top is 364 - 22 - 34 = 308, so the buttons end at 336, 6 pixels above the status
    // line at 342.
    cmdKnapp_[0] = ZipLagKnapp(this, QStringLiteral("cmdKnapp(0)"), QStringLiteral("&Start"),
                               QRect(kZipBredde - 184, topp, 84, 28));
    cmdKnapp_[0]->setDefault(true);
    cmdKnapp_[1] = ZipLagKnapp(this, QStringLiteral("cmdKnapp(1)"), QStringLiteral("&Avbryt"),
                               QRect(kZipBredde - 92, topp, 84, 28));
    cmdKnapp_[1]->setCancel(true);
    for (int i = 0; i < 2; ++i)
        connect(cmdKnapp_[size_t(i)], &zqCommand::Click, this, [this, i] { cmdKnapp_Click(i); });
    // The release reaches the dialog while a run lets the event loop turn, before the click.
    connect(cmdKnapp_[1], &zqCommand::MouseUp, this, [] { platform::VBZipBas().ZipAvbryt = 1; });
    cmdHjelp_ =
        ZipLagKnapp(this, QStringLiteral("cmdHjelp"), QStringLiteral("Hjelp"), QRect(8, topp, 84, 28));
    connect(cmdHjelp_, &zqCommand::Click, this, &frmZip::cmdHjelp_Click);
}

void frmZip::Form_Load()
{
    // Without an active list both counts are 0, and the dialog still loads.
    zqFileList* liste = hoved_.AktivListe();
    const qint32 antall = liste != nullptr ? liste->GetCount() : 0;
    const qint32 merket = liste != nullptr ? liste->GetSelectedCount() : 0;
    // Switched off before the count is checked, because done() switches it on again for a refused
    // dialog as well.
    hoved_.AutoOppdatering(false);
    if (ForMangeElementer(antall, merket))
        return;
    Tema();
    const QString& res = Tilstand().ResMappe;
    zqbLogo_->IconFromPNG(res + QStringLiteral("Pakke.png"), 32);
    cmdSti_->IconFromPNG(res + QStringLiteral("Mappe.png"));
    cmdKnapp_[1]->IconFromPNG(res + QStringLiteral("Cancel.png"));

    txtFilnavn_->setText(QStringLiteral("Filnavn.zip"));
    txtFilnavn_->setFocus();
    // Selects the 7 letters of "Filnavn", so typing replaces the name and keeps ".zip".
    txtFilnavn_->setSelection(0, 7);
    for (const Niva& niva : kNivaer)
        cboCompr_->addItem(QString::fromUtf16(niva.tekst));
    // findText gives -1 when nothing is saved or the text is unknown; index 1, "Normal", is then
    // chosen.
    const int lagretNiva = cboCompr_->findText(Les(innstilling::ZipKomp));
    cboCompr_->setCurrentIndex(lagretNiva >= 0 ? lagretNiva : 1);
    LesInnstillinger();
    shbStatus_->setText(bestilling_.HeleMappen
                            ? QStringLiteral("1 mappe er klar for pakking til zip-fil.")
                            : QString::number(merket) +
                                  QStringLiteral(" elementer er klare for pakking til zip-fil."));
    // Tells done() that the settings were read. A refused dialog returns above with this still
    // false; saving from it would overwrite the stored folder and choice with values that were
    // never loaded.
    lastet_ = true;
}

// The library's name list holds 999 names: more are refused, and the dialog closes itself
// as soon as it is shown.
bool frmZip::ForMangeElementer(qint32 antall, qint32 merket)
{
    // The whole folder counts each row of the list, otherwise only the marked ones count. 999
    // passes and 1000 is refused.
    if ((bestilling_.HeleMappen ? antall : merket) < kMaksElementer)
        return false;
    LasKontroller(true);
    platform::MsgBox(
        QStringLiteral("Det er merket flere enn maks antall elementer som er 999, kan derfor ikke "
                       "starte pakking til zip-fil."),
        platform::vbExclamation, {}, this);
    // Started after the message has been answered, since a message box runs an event loop of its
    // own in which the timer could already fire.
    tmrUnload_->start();
    return true;
}

void frmZip::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    shfForm_->setColorA(p.TemaFormColorA);
    shfForm_->setColorB(p.TemaFormColorB);
    shfForm_->Refresh();
    QPalette strek = lblStrek_->palette();
    strek.setColor(QPalette::Window, zqKontrollerFelles::OleToQColor(p.TemaHeaderBorderColor));
    lblStrek_->setPalette(strek);
    shbBoks_->setShadow(p.TemaBoxShadow);
    shbBoks_->setColorA(p.TemaInfoBoxColorA);
    shbBoks_->setColorB(p.TemaInfoBoxColorB);
    shbBoks_->setBorder(true);
    shbBoks_->Refresh();
    TemaHodepanel(shbStatus_, HodeDelepunkt);
    shbStatus_->setTextColor(p.TemaTextColor);
    shbStatus_->Refresh();
    for (zqCommand* knapp : {cmdKnapp_[0], cmdKnapp_[1], cmdHjelp_})
        knapp->setStyle(p.TemaCommandStyle);
    for (QLabel* etikett : Label1_)
        mailvindu::SettTekstfarge(etikett, p.TemaTextColor);
    chkMail_->setStyle(p.TemaCheckBoxStyle);
    chkMail_->setMode(zqCheckBox::ModeCheck);
    chkMail_->setForeColor(p.TemaTextColor);
    for (zqCheckBox* valg : chkSti_) {
        valg->setStyle(p.TemaOptionStyle);
        valg->setMode(zqCheckBox::ModeOption);
        valg->setForeColor(p.TemaTextColor);
    }
}

void frmZip::LesInnstillinger()
{
    // The own folder is kept in a member and written back by done(), so a choice made in the
    // picker lasts even when no archive is made.
    egenBane_ = Les(innstilling::ZipEgenBane());
    aktivMappe_ = Tilstand().AktivSti;
    // A stored value other than 1 counts as 0, which keeps the index inside the two options.
    const int valg = LesTall(innstilling::ZipBaneValg) == 1 ? 1 : 0;
    chkSti_[size_t(valg)]->setValue(true);
}

void frmZip::LasKontroller(bool bLas)
{
    // The cancel button is left out, so it still works during a run. The list's type is spelled
    // out because the controls are of different classes and a bare braced list could not deduce a
    // common pointer type.
    for (QWidget* kontroll :
         std::initializer_list<QWidget*>{txtFilnavn_, cboCompr_, txtKommentar_, cmdKnapp_[0]})
        kontroll->setEnabled(!bLas);
    chkMail_->setEnabled(!bLas);
}

void frmZip::VisSti(const QString& sti)
{
    shbStatus_->setText(CompactPath(fontMetrics(), sti, shbStatus_->width()));
}

void frmZip::chkSti_Click(int index)
{
    VisSti(index == 0 ? aktivMappe_ : egenBane_);
}

// The picker starts in the own folder; a cancelled picker leaves it as it was, with the own
// folder still chosen as the destination.
void frmZip::cmdSti_Click()
{
    chkSti_[1]->setValue(true);
    BrisnaTilstand& t = Tilstand();
    // ValgtMappe carries the folder both ways: the start folder goes in and the choice comes out.
    // It is read right after the opener returns, so the picker has to be closed by then.
    t.ValgtMappe = egenBane_;
    Vinduer().Katalog.apne(hoved_);
    if (t.ValgtMappe.isEmpty())
        return;
    egenBane_ = t.ValgtMappe;
    VisSti(egenBane_);
}

void frmZip::cmdKnapp_Click(int index)
{
    // During a run reject() does not close the dialog: it ends in done(), which sees kjorer_ and
    // only notes the wish to close.
    if (index == 1) {
        platform::VBZipBas().ZipAvbryt = 1;
        reject();
        return;
    }
    // A finished archive closes the dialog. A failure keeps it open so the input can be corrected,
    // unless a close was asked for during the run; done() held that back, and it is carried out
    // here.
    const bool laget = PakkFiler();
    if (laget)
        accept();
    else if (lukkEtterKjoring_)
        reject();
}

void frmZip::cmdHjelp_Click()
{
    VisHjelp(hoved_, this, Tilstand().HlpMappe + QStringLiteral("Lag Zipfil.rtf"), true, {}, false);
}

void frmZip::keyReleaseEvent(QKeyEvent* hendelse)
{
    if (hendelse->key() == Qt::Key_F1) {
        cmdHjelp_Click();
        return;
    }
    QDialog::keyReleaseEvent(hendelse);
}

bool frmZip::PakkFiler()
{
    zqFileList* liste = hoved_.AktivListe();
    if (liste == nullptr)
        return false;
    const qint32 antall = liste->GetCount();
    QString mappe = chkSti_[0]->Value() ? aktivMappe_ : egenBane_;
    // The separator is added only where it is lacking: "/a/b" becomes "/a/b/", while the root "/"
    // stays as it is.
    if (!mappe.endsWith(u'/'))
        mappe += u'/';
    const QString arkiv = mappe + txtFilnavn_->text();
    if (!NavnGodtatt(arkiv))
        return false;
    QString rot;
    // Navneliste also fills rot, so it must run before KjorZip is given both.
    const QStringList navn = Navneliste(antall, rot);
    const int resultat = KjorZip(arkiv, navn, rot);
    if (resultat != 0) {
        VisResultat(resultat);
        return false;
    }
    // The level is remembered only after a successful run, unlike the folder choices, which done()
    // saves for a cancelled dialog too.
    Lagre(innstilling::ZipKomp, cboCompr_->currentText());
    if (chkMail_->Value()) {
        // Replaces the attachments with this one archive, and must be set before the mail window
        // opens. This dialog is still open at that point, as accept() follows only when this
        // method has returned.
        Tilstand().Vedlegg = {arkiv};
        Vinduer().Mail.apne(hoved_);
    }
    return true;
}

bool frmZip::NavnGodtatt(const QString& arkiv)
{
    // An existing file is refused outright, with no offer to overwrite it.
    if (FilFinnes(arkiv)) {
        platform::MsgBox(kZipFinnes, platform::vbExclamation, {}, this);
        txtFilnavn_->setFocus();
        return false;
    }
    // The question about the ending is relevant only for a .zip that is to be mailed; other
    // combinations are accepted at once.
    if (FinnFilendelsen(arkiv) != QStringLiteral("ZIP") || !chkMail_->Value())
        return true;
    const QString sporsmal =
        QStringLiteral("Det er en god idé å endre eller fjerne filendelsen på zip-filer som sendes som "
                       "epostvedlegg,\nda mange epostservere ikke aksepterer zip-filer som vedlegg.\n\n"
                       "Vil du endre filendelsen?");
    if (platform::MsgBox(sporsmal, platform::vbExclamation + platform::vbYesNo, {}, this) != platform::vbYes)
        return true;
    txtFilnavn_->setFocus();
    const int lengde = int(txtFilnavn_->text().size());
    // Marks the ending for retyping: "Filnavn.zip" has 11 characters, so the selection starts at 8
    // and covers "zip". Returning false stops this attempt, and the user presses Start again after
    // the change.
    txtFilnavn_->setSelection(std::max(0, lengde - 3), 3);
    return false;
}

// A folder list gives bare names under its folder; a search or selection list gives full
// paths and no root. The whole folder is every row of the list, under the tree's folder.
QStringList frmZip::Navneliste(qint32 antall, QString& rot) const
{
    const BrisnaTilstand& t = Tilstand();
    zqFileList* liste = hoved_.AktivListe();
    const bool mappeliste = t.ListeType == QStringLiteral("filer");
    rot = mappeliste ? t.AktivSti : QString();
    QStringList navn;
    if (bestilling_.HeleMappen) {
        for (qint32 i = 1; i <= antall; ++i)
            navn << liste->GetFileName(i);
        // Replaces the root chosen above, so the bare names are resolved under the tree's folder
        // whatever type the list has.
        rot = hoved_.Mappetre()->Path();
        return navn;
    }
    for (qint32 i = 1; i <= antall; ++i) {
        // Names and root must agree: bare names go with the root set above, full paths with an
        // empty one.
        if (liste->IsSelected(i))
            navn << (mappeliste ? liste->GetFileName(i) : liste->GetFile(i));
    }
    return navn;
}

int frmZip::KjorZip(const QString& arkiv, const QStringList& navn, const QString& rot)
{
    // LagZipArkiv takes no arguments, so whatever it is to know about this run must be placed in
    // these shared values before the call.
    platform::ZipVerdier& zip = platform::VBZipBas();
    zip.ZipArkivNavn = arkiv;
    zip.ZipNavneliste = navn;
    zip.ZipAntall = int(navn.size());
    const QString kommentar = txtKommentar_->toPlainText();
    const bool medKommentar = HarKommentar(kommentar);
    if (medKommentar)
        zip.ZipKommentarTekst = kommentar;
    platform::ZipOptions valg;
    valg.rootFolder = rot;
    valg.encrypt = false;
    valg.includeHidden = true;
    valg.junkFolderNames = false;
    valg.update = false;
    valg.freshen = false;
    valg.recurse = true;
    valg.comment = medKommentar;
    valg.level = NivaFor(cboCompr_->currentIndex());
    zip.ZipOpsjoner = valg;
    // The flag outlives the dialog, and done() sets it at each close. Without this reset, a second
    // run would begin with the previous dialog's stop request still standing.
    zip.ZipAvbryt = 0;
    // The callback holds a pointer to this dialog, so it is cleared after the run and cannot be
    // called once the dialog is gone.
    zip.ZipStatusVisning = {QStringLiteral("Legger til: "),
                            [this](const QString& tekst) { VisFremdrift(tekst); }, true};

    hoved_.Husholdning(false);
    LasKontroller(true);
    shbStatus_->setText(QStringLiteral("Søker..."));
    // Set around the library call alone, as done() uses it to tell whether closing must wait.
    kjorer_ = true;
    const int resultat = platform::LagZipArkiv();
    kjorer_ = false;
    zip.ZipStatusVisning = {};
    hoved_.Husholdning(true);
    LasKontroller(false);
    shbStatus_->setText({});
    return resultat;
}

void frmZip::VisFremdrift(const QString& tekst)
{
    shbStatus_->setText(CompactPath(fontMetrics(), tekst, shbStatus_->width() - 10));
}

void frmZip::VisResultat(int resultat)
{
    // PakkFiler calls this only for a result other than 0, so success needs no case. Codes without
    // a text of their own are shown by number.
    switch (resultat) {
    case platform::ZipStopped:
        platform::MsgBox(QStringLiteral("Pakkeprosessen ble avbrutt av bruker, ingen zip-fil ble opprettet."),
                         platform::vbExclamation, {}, this);
        break;
    case platform::ZipBadParameters:
        // The rejected name, if the library left one, is added as a second line; otherwise the
        // message stands alone.
        platform::MsgBox(QStringLiteral("OBS, noe gikk galt!") +
                             ZipNavnAvvist(platform::VBZipBas().ZipAvvistNavn),
                         platform::vbCritical, {}, this);
        break;
    case platform::ZipNothingToDo:
        platform::MsgBox(QStringLiteral("Fant ingen filer å pakke."), platform::vbExclamation, {}, this);
        break;
    default:
        platform::MsgBox(
            QStringLiteral("Fikk ikke laget zip-fil da det oppstod en uventet feil!\nFeil nr. ") +
                QString::number(resultat),
            platform::vbCritical, {}, this);
        break;
    }
}

// A close asked for during a run stops the run first: the library must return before the
// dialog goes.
void frmZip::done(int resultat)
{
    // Both accept() and reject() end here, so this is the one place for clean-up. The stop flag is
    // set before the test, because a run in progress has to see it in order to return.
    platform::VBZipBas().ZipAvbryt = 1;
    if (kjorer_) {
        lukkEtterKjoring_ = true;
        return;
    }
    // A timer still pending must not reject a dialog that is already closing.
    tmrUnload_->stop();
    hoved_.AutoOppdatering(true);
    if (lastet_) {
        Lagre(innstilling::ZipEgenBane(), egenBane_);
        Lagre(innstilling::ZipBaneValg, chkSti_[1]->Value() ? 1 : 0);
    }
    QDialog::done(resultat);
}

} // namespace brisna
