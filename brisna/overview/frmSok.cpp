/*
 * Builds the note search dialog and runs its searches. The constructor lays out the controls first
 * and then loads theme, start values and history, because the later steps work on finished
 * controls. A search trims the text, asks MerknadSokTreff for the matching notes and hands their
 * files to the overview through the shared Filbuffer; after that the text is stored and the
 * history list is built anew. The two criterion buttons and the check box decide how the words are
 * compared, and nesteNokkel_ follows the stored history, one past its size.
 */
#include "brisna/overview/frmSok.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/overview/MerknadSok.h"
#include "brisna/overview/OversiktMerknad.h"
#include "brisna/overview/frmMerknadFelles.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace brisna {

namespace {

// In twips, like the control positions below; at 15 twips to a pixel the dialog is 400 by 214
// pixels.
constexpr int kSokBredde = 6000;
constexpr int kSokHoyde = 3210;

} // namespace

frmSok::frmSok(OversiktMerknad& oversikt, QWidget* eier) : QDialog(eier), oversikt_(oversikt)
{
    setObjectName(QStringLiteral("frmSok"));
    setWindowTitle(QStringLiteral("Søk i bildemerknader"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::TwipsRect(0, 0, kSokBredde, kSokHoyde).size());
    // Centres the dialog over its owner. rect() must already have the final size, so this has to
    // follow setFixedSize.
    if (eier != nullptr)
        move(eier->geometry().center() - rect().center());
    LagKontroller();
    Form_Load();
}

void frmSok::LagKontroller()
{
    using namespace merknadvindu;
    const Topp hode =
        LagTopp(this, kSokBredde, QStringLiteral("Find.png"),
                {QStringLiteral("lblTopp1"), QStringLiteral("Søk etter ord/setninger i merknadsfilen."),
                 QStringLiteral("lblTopp2"),
                 QStringLiteral("Skriv inn ord som du har skrevet som merknad på bilder og disse "
                                "bildene vil vises automatisk."),
                 5040});
    shfForm_ = hode.shfForm;
    fraTopp_ = hode.fraTopp;
    zqtLogo_ = hode.zqtLogo;
    lblTopp1_ = hode.lblTittel;
    lblTopp2_ = hode.lblBeskrivelse;
    lblStrek_ = hode.lblStrek;

    lblSok_ = LagEtikett(this, QStringLiteral("lblSok"), QStringLiteral("&Søk etter:"),
                         platform::TwipsRect(120, 1290, 1050, 255));
    cboSok_ = new QComboBox(this);
    cboSok_->setObjectName(QStringLiteral("cboSok"));
    cboSok_->setEditable(true);
    // Enter in an editable combo box would otherwise add the typed text as an item by itself. Here
    // the items come from FyllListen, so that the list and the stored history agree.
    cboSok_->setInsertPolicy(QComboBox::NoInsert);
    cboSok_->setGeometry(platform::TwipsRect(1200, 1230, 3360, 330));
    // The buddy makes Alt+S in the label move the focus to the box; the search button uses Ø as
    // its key, so the two do not collide.
    lblSok_->setBuddy(cboSok_);
    connect(cboSok_->lineEdit(), &QLineEdit::returnPressed, this, &frmSok::cmdSok_Click);
    cmdSok_ = LagKommando(this, QStringLiteral("cmdSok"), QStringLiteral("S&øk"), {},
                          platform::TwipsRect(4680, 1200, 1200, 390));
    connect(cmdSok_, &zqCommand::Click, this, &frmSok::cmdSok_Click);

    // The frame reaches 30 twips outside the button pair on every side: the buttons span 1200 to
    // 3960, the frame 1170 to 3990. It is created before them, so they lie on top of it.
    Shape1_ = new QFrame(this);
    Shape1_->setObjectName(QStringLiteral("Shape1"));
    Shape1_->setGeometry(platform::TwipsRect(1170, 1680, 2820, 480));
    const QString kriterie[2] = {QStringLiteral("Del av ord"), QStringLiteral("Hele ord")};
    for (int i = 0; i < 2; ++i) {
        auto* knapp = new zqTButton(this);
        knapp->setObjectName(QStringLiteral("zqbKriterie(%1)").arg(i));
        knapp->setCaption(kriterie[i]);
        knapp->setMode(zqTButton::ModeOption);
        knapp->setGruppeID(QStringLiteral("a"));
        knapp->setGeometry(platform::TwipsRect(1200 + i * 1380, 1710, 1380, 420));
        connect(knapp, &zqTButton::Click, this, [this, i] { zqbKriterie_Click(i); });
        zqbKriterie_[size_t(i)] = knapp;
    }
    chkAlle_ = new zqCheckBox(this);
    chkAlle_->setObjectName(QStringLiteral("chkAlle"));
    chkAlle_->setCaption(QStringLiteral("Alle ord."));
    chkAlle_->setTransparentBG(true);
    chkAlle_->setzqToolTip(QStringLiteral("Alle ordene i søkesetningen må finnes i merknaden, flere ord i "
                                          "søkesetningen må skilles med komma."));
    chkAlle_->setGeometry(platform::TwipsRect(4140, 1770, 1740, 300));

    cmdTomListen_ = LagKommando(this, QStringLiteral("cmdTomListen"), QStringLiteral("&Tøm listen"), {},
                                platform::TwipsRect(120, 2640, 1500, 390));
    cmdTomListen_->setzqToolTip(QStringLiteral("Sletter alle linjene i listen over."));
    connect(cmdTomListen_, &zqCommand::Click, this, &frmSok::cmdTomListen_Click);
    cmdLukk_ = LagKommando(this, QStringLiteral("cmdLukk"), QStringLiteral("&Lukk"), {},
                           platform::TwipsRect(4680, 2640, 1200, 390));
    cmdLukk_->setCancel(true);
    connect(cmdLukk_, &zqCommand::Click, this, &QDialog::reject);
}

void frmSok::Form_Load()
{
    Tema();
    // The start state matches what zqbKriterie_Click(0) sets: part of a word is chosen and the
    // check box is disabled.
    zqbKriterie_[0]->setValue(true);
    chkAlle_->setEnabled(false);
    cmdTomListen_->setEnabled(false);
    FyllListen();
    const struct {
        const char* hode;
        const char* tekst;
    } tips[2] = {
        {"Info om søk med enkeltord/deler av ord",
         "Søkeordet må finnes i merknaden som helt eller som del av ord.\n"
         "F.eks. ordet bil vil finne alle merknader som f.eks. biler, bilde, racerbil etc.\n"
         "Ønsker du å søke etter hele ord, trykk da knappen Hele ord.\n"
         "Da kan du også sette flere ord adskilt med komma."},
        {"Info om søk med flere ord samtidig.",
         "Ordene i søkesetningen må finnes i merknaden som hele ord.\n"
         "Flere ord kan settes samtidig adksilt med komma, et av ordene må\n"
         "da finnes i merknaden for et bilde. Vil du at alle ordene skal finnes i samme merknad\n"
         "setter du kryss i sjekkboksen Alle ord."},
    };
    for (int i = 0; i < 2; ++i) {
        zqTButton* knapp = zqbKriterie_[size_t(i)];
        knapp->setzqToolTipHeader(QString::fromUtf8(tips[i].hode));
        knapp->setzqToolTip(QString::fromUtf8(tips[i].tekst));
        knapp->setzqToolTipIcon(1);
        knapp->setzqToolTipStyle(1);
        knapp->setzqToolTipTime(15000);
    }
    cboSok_->setFocus();
}

void frmSok::Tema()
{
    using namespace merknadvindu;
    const FargeTemaPalett& p = FargeTemaPalettet();
    shfForm_->setColorA(p.TemaFormColorA);
    shfForm_->setColorB(p.TemaFormColorB);
    shfForm_->Refresh();
    for (zqTButton* knapp : zqbKriterie_) {
        knapp->setStyle(p.TemaSmallButtonStyle);
        knapp->setBackColor(p.TemaSmallButtonBackColor);
    }
    for (zqCommand* knapp : {cmdSok_, cmdLukk_, cmdTomListen_})
        knapp->setStyle(p.TemaCommandStyle);
    SettTekstfarge(lblSok_, p.TemaTextColor);
    chkAlle_->setStyle(p.TemaCheckBoxStyle);
    chkAlle_->setMode(zqCheckBox::ModeCheck);
    SettTekstfarge(chkAlle_, p.TemaTextColor);
    Shape1_->setStyleSheet(QStringLiteral("QFrame { border: 1px solid %1; background: transparent; }")
                               .arg(zqKontrollerFelles::OleToQColor(p.TemaBorderColor).name()));
    SettBakgrunn(lblStrek_, zqKontrollerFelles::OleToQColor(p.TemaLabelBackColor));
}

// The history box: the special entry first, then the stored texts, newest first.
void frmSok::FyllListen()
{
    // Filling an emptied combo box makes its first item current and overwrites the edit field, so
    // the typed text is kept here and put back once the items are in.
    const QString tekst = cboSok_->currentText();
    cboSok_->clear();
    cboSok_->addItem(VisAlleMerknader);
    const QStringList lagret = MerknadSokHistorikk();
    // Inserting at position 1 turns the stored order around: a, b, c become the special entry, c,
    // b, a.
    for (const QString& t : lagret)
        cboSok_->insertItem(1, t);
    cboSok_->setEditText(tekst);
    // With three stored texts the next key is 4. The count is taken from the stored list, not from
    // the box, which holds the special entry as well.
    nesteNokkel_ = int(lagret.size()) + 1;
    cmdTomListen_->setEnabled(!lagret.isEmpty());
}

void frmSok::LagreListen()
{
    // The known texts are read from the box, so the special entry is among them.
    QStringList kjente;
    for (int i = 0; i < cboSok_->count(); ++i)
        kjente.append(cboSok_->itemText(i));
    // The key moves on only when MerknadSokLagre answers true; otherwise the same key is offered
    // for the next text.
    if (MerknadSokLagre(cboSok_->currentText(), kjente, nesteNokkel_))
        ++nesteNokkel_;
}

// "Del av ord" leaves "Alle ord." out; "Hele ord" lets it in.
void frmSok::zqbKriterie_Click(int Index)
{
    // Both values are set here, because cmdSok_Click also calls this method when no button was
    // clicked.
    zqbKriterie_[0]->setValue(Index == 0);
    zqbKriterie_[1]->setValue(Index == 1);
    chkAlle_->setEnabled(Index == 1);
}

void frmSok::cmdSok_Click()
{
    const QString tekst = cboSok_->currentText().trimmed();
    if (tekst.isEmpty()) {
        cboSok_->setFocus();
        return;
    }
    // The trimmed text goes back into the box because LagreListen reads it from there: "  bil " is
    // both searched for and stored as "bil".
    cboSok_->setEditText(tekst);
    // The special entry switches to part of a word before the next line reads the button, so the
    // search runs with bDelAvOrd true.
    if (tekst == VisAlleMerknader)
        zqbKriterie_Click(0);
    Sok(tekst, zqbKriterie_[0]->Value());
    // A search without hits is stored too, since Sok reports nothing back. Storing comes before
    // FyllListen, which reads the history again.
    LagreListen();
    FyllListen();
    cboSok_->setFocus();
}

void frmSok::Sok(const QString& sTekst, bool bDelAvOrd)
{
    const Bildemerknader& merknader = oversikt_.Merknader();
    // The hits are indexes into merknader, not file names. The check box value is passed on in
    // both modes.
    const QList<qsizetype> treff = MerknadSokTreff(merknader, sTekst, bDelAvOrd, chkAlle_->Value());
    // Returning before Filbuffer is touched leaves the overview's present list as it was.
    if (treff.isEmpty()) {
        platform::MsgBox(QStringLiteral("Fant ikke søketeksten i noen merknader."), platform::vbInformation,
                         QStringLiteral("Mislykket søk"), this);
        return;
    }
    // Filbuffer is shared program state and carries the result: it must hold exactly the found
    // files before ScanMerknadSok is called.
    QStringList& filbuffer = Tilstand().Filbuffer;
    filbuffer.clear();
    for (const qsizetype i : treff)
        filbuffer.append(merknader[i].Fil);
    oversikt_.ScanMerknadSok();
}

void frmSok::cmdTomListen_Click()
{
    // The second button, No, is the default, so a hasty Enter leaves the history alone.
    if (platform::MsgBox(QStringLiteral("Er du sikker på at du vil tømme innholdet i listen ?"),
                         platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2, {},
                         this) != platform::vbYes)
        return;
    // The count must be taken before clear() sets it to 0. It includes the special entry, so three
    // stored texts give 4.
    MerknadSokTom(cboSok_->count());
    cboSok_->clear();
    cmdTomListen_->setEnabled(false);
    // The history is empty again, so keys start from 1, the value FyllListen would work out for an
    // empty list.
    nesteNokkel_ = 1;
    cboSok_->addItem(VisAlleMerknader);
}

} // namespace brisna
