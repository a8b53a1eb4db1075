/*
 * Builds and runs the mail window, whose three pages lie stacked on each other: the message, the
 * contacts and the account settings. LagKontroller makes the controls and Form_Load then fills
 * them. Toolbar presses go by their tag through Knapp; a sending hands the fields to poSendMail_,
 * whose signals report back until SendingFerdig frees the Send button. Accounts and contacts live
 * in kontoer_ and adressebok_: a saved change is made there, written, read again and then shown.
 * While fyller_ is set, the list handlers ignore the changes that the refilling itself causes.
 */
#include "brisna/dialogs/frmMail.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/ModalApner.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modInputBox.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/dialogs/MailFiler.h"
#include "brisna/dialogs/frmMailFelles.h"
#include "brisna/dialogs/frmMailNyKontakt.h"
#include "brisna/dialogs/frmMailVelg.h"

#include "controls/filelist/zqFileList.h"
#include "controls/zqCheckBox.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"

#include "platform/image/ShippedPicture.h"
#include "platform/mail/SmtpSender.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QTreeWidget>

namespace brisna {

namespace {

// Serves both as the window's object name and as the module name given to FeilRegistrer.
const QString kMailModul = QStringLiteral("frmMail");

// The window's measures are in twips; at 15 twips to the pixel the window is 786 by 623 pixels.
// The tool bar, side bar, pages and status line are all placed from these five values, so a change
// here moves them together, but the fields inside the pages have fixed places and do not follow.
constexpr int kMailBredde = 11790;
constexpr int kMailHoyde = 9345;
constexpr int kMailToppHoyde = 660;
constexpr int kSideBredde = 1500;
constexpr int kMailStatusHoyde = 345;
// Toolbar buttons: the left edge of the first one, and the left edges of the two account
// buttons after it on the settings page (twips).
constexpr int kForsteVenstre = 60;
constexpr int kNyKontoVenstre = 1155;
constexpr int kSlettKontoVenstre = 2235;
// The gap between a toolbar button and the separator line after it (twips).
constexpr int kMailLinjeavstand = 45;
// The key code that lvwAttach2_KeyDown compares with; the file list reports plain key numbers,
// unlike the two contact lists, whose Delete key arrives as a Qt key in eventFilter.
constexpr int kVbKeyDelete = 46;
// Attachments above this total only bring up a question in Knapp, which the user may answer with
// OK; the number of attachments below is a hard limit that EpostSend refuses to pass.
constexpr qint64 kStorVedleggsgrense = 8000000;
constexpr int kFlestVedlegg = 100;

const QString kIkkeSatt = QStringLiteral(
    "Bruker og Serverinformasjon er ikke satt, dette må gjøres under Innstillinger før du kan sende epost.");

// The toolbar by index: its action, caption, tooltip, icon and how it behaves.
struct MailVerktoyknapp {
    // Knapp picks the action by this text and lowers the button's tag before comparing, so its
    // branches must be written in lower case.
    const char16_t* tag;
    const char16_t* caption;
    const char16_t* tips;
    // Null for a button without an icon; LastIkoner then skips it and the icon size is not used.
    const char* ikon;
    int ikonstorrelse;
    bool toggle;
    // Left edge and width in twips. Buttons that belong to different pages may share a place,
    // since VisVerktoylinje does not show them together.
    int venstre;
    int bredde;
};
// The position in the table is the button's number everywhere else: 0 to 4 belong to the message
// page, 5 to the contacts and 6 to 8 to the settings. VisVerktoylinje, zqbTopp_MouseUp, EpostSend
// and tmrKonto_Timer use these numbers directly, so moving a row means changing them too. The left
// edges follow from the widths: the first button ends at 60 + 1035 = 1095, and the next starts at
// 1155 to leave room for the separator line.
const MailVerktoyknapp kMailVerktoy[9] = {
    {u"send", u"Send", u"Send eposten.", "SendMail.png", 32, false, kForsteVenstre, 1035},
    {u"viktighoy", u"", u"Merk eposten med høy viktighet", "Viktig.png", 32, true, 1155, 660},
    {u"viktiglav", u"", u"Merk eposten med lav viktighet", "Down.png", 32, true, 1815, 660},
    {u"bekreft", u"Bekreft", u"Be mottaker om bekreftelse på mottatt epost.", nullptr, 0, true, 2475, 1035},
    {u"tom", u"", u"Tøm alle feltene nedenfor.", "Remove.png", 24, false, 3630, 540},
    {u"ny kontakt", u"Ny", u"Opprett ny kontakt.", "UserAdd.png", 32, false, kForsteVenstre, 1035},
    {u"lagre konto", u"Lagre", u"Lagre konto opplysningene.", "FileSave.png", 24, false, kForsteVenstre,
     1035},
    {u"ny konto", u"Ny", u"Opprett ny konto.", "NyMal.png", 24, false, kNyKontoVenstre, 1035},
    {u"slett konto", u"Slett", u"Slett gjeldende konto.", "SlettMal.png", 24, false, kSlettKontoVenstre,
     1035},
};

// Reads a stored login flag: "True" in any case, or "-1", the number Visual Basic gives for True.
// Everything else is false, so an empty text and "1" both leave the login off.
bool ErSann(const QString& verdi)
{
    return verdi.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 || verdi == QStringLiteral("-1");
}

// Writes the flag in the form that ErSann reads back, in English whatever the language of the
// system.
QString SannTekst(bool verdi)
{
    return verdi ? QStringLiteral("True") : QStringLiteral("False");
}

// Makes a flat list without sorting. Row numbers are used as indexes into the address book's
// lists, so a sorted view would make the wrong group or contact the chosen one.
QTreeWidget* MailLagListe(QWidget* forelder, const QString& navn, const QStringList& kolonner)
{
    auto* liste = new QTreeWidget(forelder);
    liste->setObjectName(navn);
    liste->setRootIsDecorated(false);
    liste->setAllColumnsShowFocus(true);
    liste->setHeaderLabels(kolonner);
    liste->header()->setSectionsClickable(false);
    return liste;
}

// The button belongs to the parent widget, which deletes it; the caller only keeps the pointer.
zqTButton* MailLagKnapp(QWidget* forelder, const QString& navn, const QString& caption, const QRect& sted)
{
    auto* knapp = new zqTButton(forelder);
    knapp->setObjectName(navn);
    knapp->setCaption(caption);
    knapp->setGeometry(sted);
    return knapp;
}

} // namespace

Vindusapner MailApner()
{
    // A QDialog can be neither copied nor moved. The lambda works because it returns a newly made
    // frmMail directly, which C++17 builds in the caller's place; putting it in a named variable
    // first would not compile.
    return ModalApner<frmMail>([](iHovedvindu& hoved) { return frmMail(hoved); });
}

frmMail::frmMail(iHovedvindu& hoved, QWidget* eier) : QDialog(eier), hoved_(hoved)
{
    setObjectName(kMailModul);
    setWindowTitle(QStringLiteral("Send epost"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The controls must exist before Form_Load, which connects, colours and fills them without
    // checking for null.
    LagKontroller();
    Form_Load();
}

frmMail::~frmMail() = default;

void frmMail::LagKontroller()
{
    // Made first so that it lies at the bottom: Qt stacks later siblings above earlier ones, and
    // the panels must cover the background.
    bakgrunn_ = new zqShadeForm(this);
    LagVerktoylinje();
    LagSidepanel();
    // The three pages share one rectangle and none of them is hidden; the page on top is the one
    // seen. In twips it starts at 1560, 720 and measures 10170 by 8220, which leaves 60 free on
    // each side.
    const QRect boks = platform::TwipsRect(kSideBredde + 60, kMailToppHoyde + 60, kMailBredde - kSideBredde - 120,
                                           kMailHoyde - kMailToppHoyde - kMailStatusHoyde - 120);
    for (int i = 0; i < 3; ++i) {
        shbBoks_[size_t(i)] = new zqShadeBox(this);
        shbBoks_[size_t(i)]->setObjectName(QStringLiteral("shbBoks(%1)").arg(i));
        shbBoks_[size_t(i)]->setGeometry(boks);
    }
    LagEpostside(shbBoks_[0]);
    LagKontaktside(shbBoks_[1]);
    LagKontoside(shbBoks_[2]);

    shbStatus_ = new zqShadeBox(this);
    shbStatus_->setObjectName(QStringLiteral("shbStatus"));
    shbStatus_->setGeometry(platform::TwipsRect(0, kMailHoyde - kMailStatusHoyde, kMailBredde, kMailStatusHoyde));
    shbStatus_->setStatusBar(true);
    shbStatus_->setTextFromEdge(6);
    // The bar is a child of the status line, so its place counts from there. It stays hidden until
    // EpostSend shows it, and goes again when the sending succeeds or fails.
    pgr1_ = new zqProgress(shbStatus_);
    pgr1_->setObjectName(QStringLiteral("pgr1"));
    pgr1_->setGeometry(platform::TwipsRect(kMailBredde - 3300, 60, 3000, kMailStatusHoyde - 120));
    pgr1_->setMaxValue(100);
    pgr1_->hide();

    tmrKonto_ = new QTimer(this);
    tmrKonto_->setObjectName(QStringLiteral("tmrKonto"));
    // The timer is only set up here. VisVerktoylinje starts it when the settings page is shown and
    // stops it when another page is.
    tmrKonto_->setInterval(1000);
    connect(tmrKonto_, &QTimer::timeout, this, &frmMail::tmrKonto_Timer);

    // The window sees F1 before the control with the focus.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &frmMail::zqbHjelp_Click);
}

void frmMail::LagVerktoylinje()
{
    shbTopp_ = new zqShadeBox(this);
    shbTopp_->setObjectName(QStringLiteral("shbTopp"));
    shbTopp_->setGeometry(platform::TwipsRect(0, 0, kMailBredde, kMailToppHoyde));
    for (int i = 0; i < 9; ++i) {
        const MailVerktoyknapp& k = kMailVerktoy[i];
        zqTButton* knapp =
            MailLagKnapp(shbTopp_, QStringLiteral("zqbTopp(%1)").arg(i), QString::fromUtf16(k.caption),
                     platform::TwipsRect(k.venstre, 30, k.bredde, kMailToppHoyde - 60));
        knapp->setTag(QString::fromUtf16(k.tag));
        knapp->setzqToolTip(QString::fromUtf16(k.tips));
        knapp->setMode(k.toggle ? zqTButton::ModeToggle : zqTButton::ModePush);
        // The number is captured by value, since the loop variable is gone when the button is
        // pressed. Both signals are needed: Click runs the button's action, while MouseUp keeps
        // the two priority buttons from being down together.
        connect(knapp, &zqTButton::Click, this, [this, i] { zqbTopp_Click(i); });
        connect(knapp, &zqTButton::MouseUp, this, [this, i] { zqbTopp_MouseUp(i); });
        zqbTopp_[size_t(i)] = knapp;
    }
}

void frmMail::LagSidepanel()
{
    shb1_ = new zqShadeBox(this);
    shb1_->setObjectName(QStringLiteral("shb1"));
    shb1_->setGeometry(platform::TwipsRect(0, kMailToppHoyde, kSideBredde, kMailHoyde - kMailToppHoyde - kMailStatusHoyde));
    const QString sider[3] = {QStringLiteral("Epost"), QStringLiteral("Kontakter"),
                              QStringLiteral("Innstillinger")};
    for (int i = 0; i < 3; ++i) {
        // The page buttons stand 1080 twips apart and are 990 high, at 120, 1200 and 2280, which
        // leaves 90 between them.
        zqTButton* knapp = MailLagKnapp(shb1_, QStringLiteral("zqbKnapp(%1)").arg(i), sider[i],
                                    platform::TwipsRect(60, 120 + i * 1080, 1380, 990));
        knapp->setMode(zqTButton::ModeOption);
        knapp->setGruppeID(QStringLiteral("sider"));
        knapp->setIconAlign(1);
        // The three buttons form one option group, so a Click only changes the page when the
        // button is down afterwards.
        connect(knapp, &zqTButton::Click, this, [this, i] {
            if (zqbKnapp_[size_t(i)]->Value())
                zqbKnapp_Click(i);
        });
        zqbKnapp_[size_t(i)] = knapp;
    }
    // Placed from the foot of the side bar: the bar is 8340 twips high, the button starts at 7230
    // and ends at 8220, 120 above the foot.
    zqbHjelp_ = MailLagKnapp(shb1_, QStringLiteral("zqbHjelp"), QStringLiteral("Hjelp"),
                         platform::TwipsRect(60, kMailHoyde - kMailToppHoyde - kMailStatusHoyde - 1110, 1380, 990));
    zqbHjelp_->setIconAlign(1);
    connect(zqbHjelp_, &zqTButton::Click, this, &frmMail::zqbHjelp_Click);
}

void frmMail::LagEpostside(QWidget* side)
{
    etiketter_ << mailvindu::LagEtikett(side, QStringLiteral("lblToName"), QStringLiteral("Mottakers navn:"),
                                        platform::TwipsRect(150, 150, 1500, 285));
    txtToName_ =
        mailvindu::LagFelt(side, QStringLiteral("txtToName"), platform::TwipsRect(1710, 120, 8250, 315));
    const QString til[3] = {QStringLiteral("Til..."), QStringLiteral("Kopi..."),
                            QStringLiteral("Blindkopi...")};
    // Pointers to the members themselves, so that one loop can make the three fields and store
    // each in its own member. The order must match the captions and the names, and it is also the
    // index that zqbTil_Click passes on.
    QLineEdit** felt[3] = {&txtTo_, &txtCc_, &txtBcc_};
    const QString feltnavn[3] = {QStringLiteral("txtTo"), QStringLiteral("txtCc"), QStringLiteral("txtBcc")};
    for (int i = 0; i < 3; ++i) {
        // The rows start at 540, 960 and 1380. A button begins 30 twips higher than its field and
        // is 60 taller, so the two are centred on the same line.
        const int topp = 540 + i * 420;
        zqbTil_[size_t(i)] = MailLagKnapp(side, QStringLiteral("zqbTil(%1)").arg(i), til[i],
                                      platform::TwipsRect(150, topp - 30, 1440, 375));
        connect(zqbTil_[size_t(i)], &zqTButton::Click, this, [this, i] { zqbTil_Click(i); });
        *felt[i] = mailvindu::LagFelt(side, feltnavn[i], platform::TwipsRect(1710, topp, 8250, 315));
    }
    etiketter_ << mailvindu::LagEtikett(side, QStringLiteral("lblSubject"), QStringLiteral("Emne:"),
                                        platform::TwipsRect(150, 1860, 1500, 285));
    txtSubject_ =
        mailvindu::LagFelt(side, QStringLiteral("txtSubject"), platform::TwipsRect(1710, 1830, 8250, 315));
    etiketter_ << mailvindu::LagEtikett(side, QStringLiteral("lblMsg"), QStringLiteral("Melding:"),
                                        platform::TwipsRect(150, 2280, 1500, 285));
    txtMsg_ = new QPlainTextEdit(side);
    txtMsg_->setObjectName(QStringLiteral("txtMsg"));
    txtMsg_->setGeometry(platform::TwipsRect(150, 2580, 9810, 2400));
    txtMsg_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    zqbVedlegg_ = MailLagKnapp(side, QStringLiteral("zqbVedlegg"), QStringLiteral("Vedlegg..."),
                           platform::TwipsRect(150, 5100, 1440, 375));
    zqbVedlegg_->setzqToolTip(QStringLiteral("Sett inn en valgfri fil som vedlegg til eposten."));
    connect(zqbVedlegg_, &zqTButton::Click, this, &frmMail::zqbVedlegg_Click);
    lvwAttach2_ = new zqFileList(side);
    lvwAttach2_->setObjectName(QStringLiteral("lvwAttach2"));
    lvwAttach2_->setFillMode(1);
    lvwAttach2_->setFullRowSelect(true);
    lvwAttach2_->setMultiSelect(true);
    lvwAttach2_->setFlatHeader(true);
    lvwAttach2_->setGeometry(platform::TwipsRect(150, 5520, 6000, 2460));
    connect(lvwAttach2_, &zqFileList::KeyDown, this, &frmMail::lvwAttach2_KeyDown);
    etiketter_ << mailvindu::LagEtikett(side, QStringLiteral("lblStatus"), QStringLiteral("Sendestatus:"),
                                        platform::TwipsRect(6300, 5160, 3000, 285));
    lstStatus_ = new QListWidget(side);
    lstStatus_->setObjectName(QStringLiteral("lstStatus"));
    lstStatus_->setGeometry(platform::TwipsRect(6300, 5520, 3660, 2460));
}

void frmMail::LagKontaktside(QWidget* side)
{
    lvwKontaktGrupper_ =
        MailLagListe(side, QStringLiteral("lvwKontaktGrupper"), {QStringLiteral("Kontaktgrupper")});
    lvwKontaktGrupper_->setGeometry(platform::TwipsRect(150, 150, 3000, 7830));
    lvwKontaktGrupper_->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::SelectedClicked);
    // The filter sees the list's key presses before the list does; eventFilter uses this to make
    // Delete remove the group.
    lvwKontaktGrupper_->installEventFilter(this);
    // Follows the current row rather than the mouse, so choosing a group with the arrow keys shows
    // its contacts too. The check keeps KontakterVis from calling itself through the changes it
    // makes to this list.
    connect(lvwKontaktGrupper_, &QTreeWidget::currentItemChanged, this, [this] {
        if (!fyller_)
            lvwKontaktGrupper_Click();
    });
    // The lists are rebuilt after a rename: not while the edited row still reports its change.
    connect(lvwKontaktGrupper_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* gruppe) {
        if (fyller_)
            return;
        // The row's user data still holds the name the address book knows, while the text is
        // already the new one. Both are copied, because the row itself may be deleted before the
        // delayed call runs.
        const QString gammelt = gruppe->data(0, Qt::UserRole).toString();
        const QString nytt = gruppe->text(0);
        QTimer::singleShot(0, this,
                           [this, gammelt, nytt] { lvwKontaktGrupper_AfterLabelEdit(gammelt, nytt); });
    });
    lvwKontakt_ = MailLagListe(side, QStringLiteral("lvwKontakt"),
                           {QStringLiteral("Navn"), QStringLiteral("E-postadresse")});
    lvwKontakt_->setGeometry(platform::TwipsRect(3300, 150, 6660, 7830));
    lvwKontakt_->header()->resizeSection(0, platform::TwipsToPixels(3000));
    lvwKontakt_->installEventFilter(this);
    // Only the row number is kept here; deleting and editing a contact start from it. It becomes
    // -1 when no row is current.
    connect(lvwKontakt_, &QTreeWidget::currentItemChanged, this, [this] {
        if (!fyller_)
            adressebok_.valgtKontakt = lvwKontakt_->indexOfTopLevelItem(lvwKontakt_->currentItem());
    });
    connect(lvwKontakt_, &QTreeWidget::itemDoubleClicked, this, &frmMail::KontaktRediger);
}

void frmMail::LagKontoside(QWidget* side)
{
    const char* bilder[3] = {"identity.png", "server.png", "password.png"};
    const int bildeTopp[3] = {150, 1860, 3960};
    for (int i = 0; i < 3; ++i) {
        imgBilde_[size_t(i)] = new QLabel(side);
        imgBilde_[size_t(i)]->setObjectName(QStringLiteral("imgBilde(%1)").arg(i));
        imgBilde_[size_t(i)]->setGeometry(platform::TwipsRect(150, bildeTopp[i], 720, 720));
        // A picture that cannot be loaded gives a null pixmap; the label is then left empty and
        // the page works as usual.
        const QPixmap bilde = platform::ShippedPixmap(Tilstand().ResMappe + QString::fromLatin1(bilder[i]));
        const int storrelse = i == 0 ? 32 : 48;
        if (!bilde.isNull())
            imgBilde_[size_t(i)]->setPixmap(
                bilde.scaled(storrelse, storrelse, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // Makes a caption in the left column and adds it to etiketter_. The width is worked out from
    // the left edge: a caption at 1020 gets 3300 - 1020 - 60 = 2220 twips and ends at 3240, just
    // short of the fields at 3300.
    const auto etikett = [&](const QString& navn, const QString& tekst, int venstre, int topp) {
        // A caption ends before the field beside it begins.
        QLabel* ny = mailvindu::LagEtikett(side, navn, tekst,
                                           platform::TwipsRect(venstre, topp, 3300 - venstre - 60, 285));
        etiketter_ << ny;
        return ny;
    };
    etikett(QStringLiteral("lblKonto"), QStringLiteral("Mine kontoer:"), 1020, 330);
    cboKonto_ = new QComboBox(side);
    cboKonto_->setObjectName(QStringLiteral("cboKonto"));
    cboKonto_->setEditable(true);
    // The name can be typed over, but pressing Enter must not add a row: the rows have to match
    // kontoer_.lvwKonto one to one, and new accounts get in through KontoLagreKnapp.
    cboKonto_->setInsertPolicy(QComboBox::NoInsert);
    cboKonto_->setGeometry(platform::TwipsRect(3300, 300, 4500, 315));
    // This signal comes only when the user picks a row, not when the code sets the index.
    // KontoerVis therefore calls cboKonto_Click itself.
    connect(cboKonto_, &QComboBox::activated, this, &frmMail::cboKonto_Click);

    // A heading stands alone on its line: it may reach as far right as the fields do.
    QFont fet = font();
    fet.setBold(true);
    const auto overskrift = [&](const QString& navn, const QString& tekst, int topp) {
        QLabel* ny = etikett(navn, tekst, 1020, topp);
        ny->setFont(fet);
        // etikett has made the label only 2220 twips wide; it is widened to 6780, so that it ends
        // at 7800, where the fields end as well.
        ny->resize(platform::TwipsRect(0, 0, 3300 + 4500 - 1020, 285).size());
    };
    overskrift(QStringLiteral("lblBruker"), QStringLiteral("Brukerinformasjon:"), 960);
    etikett(QStringLiteral("lblFromName"), QStringLiteral("Navn:"), 1260, 1290);
    txtFromName_ =
        mailvindu::LagFelt(side, QStringLiteral("txtFromName"), platform::TwipsRect(3300, 1260, 4500, 315));
    etikett(QStringLiteral("lblFrom"), QStringLiteral("E-postadresse:"), 1260, 1650);
    txtFrom_ =
        mailvindu::LagFelt(side, QStringLiteral("txtFrom"), platform::TwipsRect(3300, 1620, 4500, 315));

    overskrift(QStringLiteral("lblServerinfo"), QStringLiteral("Serverinformasjon:"), 2250);
    etikett(QStringLiteral("lblServer"), QStringLiteral("SMTP server:"), 1260, 2580);
    txtServer_ =
        mailvindu::LagFelt(side, QStringLiteral("txtServer"), platform::TwipsRect(3300, 2550, 4500, 315));
    txtServer_->setToolTip(QStringLiteral("Server for utgående epost."));
    const QString loginTips = QStringLiteral("Bruk autorisasjon ved tilkobling til vert.");
    ckLogin_ = new zqCheckBox(side);
    ckLogin_->setObjectName(QStringLiteral("ckLogin"));
    ckLogin_->setCaption(QStringLiteral("Login"));
    ckLogin_->setzqToolTip(loginTips);
    ckLogin_->setGeometry(platform::TwipsRect(3300, 2970, 1200, 285));
    connect(ckLogin_, &zqCheckBox::Click, this, &frmMail::ckLogin_Click);
    ckPopLogin_ = new zqCheckBox(side);
    ckPopLogin_->setObjectName(QStringLiteral("ckPopLogin"));
    ckPopLogin_->setCaption(QStringLiteral("POP Login"));
    ckPopLogin_->setzqToolTip(loginTips);
    ckPopLogin_->setGeometry(platform::TwipsRect(4620, 2970, 1500, 285));
    connect(ckPopLogin_, &zqCheckBox::Click, this, &frmMail::ckPopLogin_Click);
    lblPopServer_ = etikett(QStringLiteral("lblPopServer"), QStringLiteral("POP3 server:"), 1260, 3390);
    txtPopServer_ =
        mailvindu::LagFelt(side, QStringLiteral("txtPopServer"), platform::TwipsRect(3300, 3360, 4500, 315));

    overskrift(QStringLiteral("lblPalogging"), QStringLiteral("Påloggingsinformasjon:"), 4050);
    lblUserName_ = etikett(QStringLiteral("lblUserName"), QStringLiteral("Brukernavn:"), 1260, 4380);
    txtUserName_ =
        mailvindu::LagFelt(side, QStringLiteral("txtUserName"), platform::TwipsRect(3300, 4350, 4500, 315));
    lblPassword_ = etikett(QStringLiteral("lblPassword"), QStringLiteral("Passord:"), 1260, 4770);
    txtPassword_ =
        mailvindu::LagFelt(side, QStringLiteral("txtPassword"), platform::TwipsRect(3300, 4740, 4500, 315));
    txtPassword_->setEchoMode(QLineEdit::Password);
}

// Loading: size and pages, theme, icons, the attachments handed over, the files, the accounts
// and the address book, and the toolbar of the message page.
void frmMail::Form_Load()
{
    // The sender is a child of the window and lives as long as it does. What happens during a
    // sending reaches the window only through these four signals, and the last two of them end it.
    poSendMail_ = new platform::SmtpSender(this);
    connect(poSendMail_, &platform::SmtpSender::Status, this, &frmMail::poSendMail_Status);
    connect(poSendMail_, &platform::SmtpSender::Progress, this, &frmMail::poSendMail_Progress);
    connect(poSendMail_, &platform::SmtpSender::SendSuccesful, this, &frmMail::poSendMail_SendSuccesful);
    connect(poSendMail_, &platform::SmtpSender::SendFailed, this, &frmMail::poSendMail_SendFailed);

    setFixedSize(platform::TwipsRect(0, 0, kMailBredde, kMailHoyde).size());
    // Raised from the last to the first, so that the message page ends on top.
    for (int i = 2; i >= 0; --i)
        shbBoks_[size_t(i)]->raise();
    Tema();
    LastIkoner();

    for (const QString& vedlegg : Tilstand().Vedlegg) {
        // Folders in the handed-over list are passed over; only files can be attached.
        if (!ErMappe(vedlegg))
            lvwAttach2_->AddFile(vedlegg, 0, false);
    }
    lvwAttach2_->Refresh();

    try {
        // A failure to set up the mail files is registered and loading goes on, so the user can
        // still write a message.
        MailFilerOpprett();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kMailModul, QStringLiteral("Form_Load"), feil);
    }
    // Sets the login fields once before any account is read. When there is no account, KontoerVis
    // does not call cboKonto_Click, and this call is what decides how the fields look.
    LoginFelter();
    kontoer_.KontoLes();
    KontoerVis();
    // The headers are set up before KontakterVis puts rows in the lists.
    ListViewFlatHeader(this, lvwKontaktGrupper_, true);
    ListViewFlatHeader(this, lvwKontakt_, true);
    adressebok_.KontakterLes();
    KontakterVis();

    // Presses the button of the page that is already on top. The next call sets up its toolbar
    // directly, whether or not setting the value raises a Click. VisStatus comes last because it
    // looks at the server field, which KontoerVis fills from the chosen account.
    zqbKnapp_[0]->setValue(true);
    VisVerktoylinje(0);
    VisStatus();
}

void frmMail::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    bakgrunn_->setColorA(p.TemaFormColorA);
    bakgrunn_->setColorB(p.TemaFormColorB);
    TemaHodepanel(shbTopp_, HodeKant);
    TemaHodepanel(shbStatus_, HodeDelepunkt);
    shbStatus_->setTextColor(p.TemaTextColor);

    // The toolbar, side bar and help buttons take both style and text colour from the theme; the
    // buttons inside the message page, further down, take only the style.
    QList<zqTButton*> knapper(zqbTopp_.begin(), zqbTopp_.end());
    knapper << zqbKnapp_[0] << zqbKnapp_[1] << zqbKnapp_[2] << zqbHjelp_;
    for (zqTButton* knapp : knapper) {
        knapp->setStyle(p.TemaToolbarButtonStyle);
        knapp->setForeColor(p.TemaTextColor);
    }
    for (zqTButton* knapp : {zqbTil_[0], zqbTil_[1], zqbTil_[2], zqbVedlegg_})
        knapp->setStyle(p.TemaToolbarButtonStyle);

    for (zqShadeBox* boks : shbBoks_) {
        boks->setShadow(p.TemaBoxShadow);
        boks->setColorA(p.TemaInfoBoxColorA);
        boks->setColorB(p.TemaInfoBoxColorB);
        boks->setBorder(true);
        boks->setEnabled(true);
    }
    shb1_->setShadow(p.TemaBoxShadow);
    // A shadow grows the box; the side bar's foot still ends on the status line.
    shb1_->resize(shb1_->width(), shbStatus_->y() - shb1_->y());
    shb1_->setColorA(p.TemaBoxColorA);
    shb1_->setColorB(p.TemaBoxColorB);
    shb1_->setFadeDouble(p.TemaBoxFadeDouble);
    shb1_->setFadeDoublePoint(50);
    shb1_->setFadeType(0);

    pgr1_->setStyle(p.TemaProgressStyle);
    pgr1_->setBackColor(p.TemaProgressBackColor);
    pgr1_->setColorA(p.TemaProgressColorA);
    pgr1_->setColorB(p.TemaProgressColorB);
    ckLogin_->setStyle(p.TemaCheckBoxStyle);
    ckPopLogin_->setStyle(p.TemaCheckBoxStyle);

    // The panels are redrawn once at the end, when all their colours and sizes are in place.
    bakgrunn_->Refresh();
    for (zqShadeBox* panel : {shbTopp_, shbStatus_, shb1_, shbBoks_[0], shbBoks_[1], shbBoks_[2]})
        panel->Refresh();
}

void frmMail::LastIkoner()
{
    const QString& res = Tilstand().ResMappe;
    for (int i = 0; i < 9; ++i) {
        // The "Bekreft" button has no icon and shows only its caption.
        if (kMailVerktoy[i].ikon != nullptr)
            zqbTopp_[size_t(i)]->IconFromPNG(res + QString::fromLatin1(kMailVerktoy[i].ikon),
                                             kMailVerktoy[i].ikonstorrelse);
    }
    const char* sider[3] = {"email.png", "users.png", "Settings.png"};
    for (int i = 0; i < 3; ++i)
        zqbKnapp_[size_t(i)]->IconFromPNG(res + QString::fromLatin1(sider[i]), 32);
    zqbHjelp_->IconFromPNG(res + QStringLiteral("help.png"), 32);
    zqbVedlegg_->IconFromPNG(res + QStringLiteral("vedlegg.png"));
}

// ---- Pages and toolbar ------------------------------------------------------------------

void frmMail::zqbKnapp_Click(int index)
{
    // Changes page by lifting it above the other two, so what was typed on the others is kept.
    shbBoks_[size_t(index)]->raise();
    side_ = index;
    VisVerktoylinje(index);
    VisStatus();
}

// Each page shows its own toolbar buttons, with a separator line after some of them.
void frmMail::VisVerktoylinje(int index)
{
    // Stopped first whichever page comes, and started again only for the settings page, where the
    // buttons it watches are shown.
    tmrKonto_->stop();
    QList<int> etter;
    // Shows or hides the buttons from the first number to the last, both included.
    const auto vis = [this](int fra, int til, bool synlig) {
        for (int i = fra; i <= til; ++i)
            zqbTopp_[size_t(i)]->setVisible(synlig);
    };
    // Moves a button sideways only. The place is given in twips and turned into pixels, and the
    // height on the toolbar stays as LagVerktoylinje set it.
    const auto plasser = [this](int i, int venstre) {
        zqbTopp_[size_t(i)]->move(platform::TwipsToPixels(venstre), zqbTopp_[size_t(i)]->y());
    };
    if (index == 0) {
        vis(0, 4, true);
        vis(5, 8, false);
        // The numbers of the buttons that get a separator line after them. None follows 1 and 2,
        // so the two priority buttons and "Bekreft" read as one group.
        etter = {0, 3, 4};
    } else if (index == 1) {
        vis(0, 8, false);
        plasser(5, kForsteVenstre);
        zqbTopp_[5]->show();
        etter = {5};
    } else {
        tmrKonto_->start();
        vis(0, 5, false);
        plasser(6, kForsteVenstre);
        plasser(7, kNyKontoVenstre);
        plasser(8, kSlettKontoVenstre);
        vis(6, 8, true);
        etter = {8};
    }
    QList<int> linjer;
    // Qt gives positions in pixels, while the line places are counted in twips, so the button's
    // right edge is converted back. For the first button, with 15 twips to the pixel, it is (4 +
    // 69) * 15 + 45 = 1140, between its end at 1095 and the next button at 1155.
    const int tx = Tilstand().TwipsPerPixelX;
    for (int i : etter)
        linjer << (zqbTopp_[size_t(i)]->x() + zqbTopp_[size_t(i)]->width()) * tx + kMailLinjeavstand;
    shbTopp_->Lines(linjer, FargeTemaPalettet().TemaLinesColor, 255);
    shbTopp_->Refresh();
}

void frmMail::VisStatus()
{
    // An empty server field counts as missing settings and takes precedence over the attachment
    // summary. The summary may itself be empty, which clears the line.
    shbStatus_->setText(txtServer_->text().isEmpty() ? kIkkeSatt : Vedleggsoversikt());
}

// "n vedlegg  på til sammen <size>" over the files of the attachment list; "" without any.
QString frmMail::Vedleggsoversikt()
{
    QString storrelse;
    // The size comes back through the second argument as text ready to be shown; Knapp asks for it
    // in another form, which it can read as a number.
    const qint32 antall = lvwAttach2_->GetCount(1, &storrelse);
    if (antall <= 0)
        return {};
    return QString::number(antall) + QStringLiteral(" vedlegg  på til sammen ") + storrelse;
}

void frmMail::zqbTopp_Click(int index)
{
    // The toolbar is shut while the action runs, because an action may open a message or a dialog
    // and a second press must not start another one meanwhile. Knapp catches VbError itself, so
    // such an error still leads back to the line that opens the toolbar again. EpostSend locks the
    // "Send" button separately, and that lock lasts until the sending has ended.
    shbTopp_->setEnabled(false);
    Knapp(zqbTopp_[size_t(index)]->Tag());
    shbTopp_->setEnabled(true);
}

// At most one priority is chosen: releasing one priority button lets the other one up.
void frmMail::zqbTopp_MouseUp(int index)
{
    if (index == 1)
        zqbTopp_[2]->setValue(false);
    else if (index == 2)
        zqbTopp_[1]->setValue(false);
}

void frmMail::Knapp(const QString& sTag)
{
    // The two priority buttons and "Bekreft" match no branch below: they only stay down or up, and
    // EpostSend reads them when the message is sent.
    const QString tag = sTag.toLower();
    try {
        if (tag == QStringLiteral("send")) {
            QString storrelse;
            lvwAttach2_->GetCount(0, &storrelse, true);
            // Exactly 8000000 goes through without a question, and 8000001 asks. A size text that
            // is not a number reads as 0 and asks nothing. Cancel leaves the message as it was,
            // since nothing has been locked or sent yet.
            if (storrelse.toLongLong() > kStorVedleggsgrense &&
                platform::MsgBox(
                    QStringLiteral("Totalstørrelsen på dine vedlegg har passert grensen til mange "
                                   "mailservere,\r\n5-10 mb er en vanlig grense, er du sikker på at "
                                   "du vil fortsette?\r\n\r\nTips: Lag zip-fil av vedleggene dine for "
                                   "å få ned størrelsen."),
                    platform::vbOKCancel + platform::vbExclamation, {}, this) == platform::vbCancel)
                return;
            EpostSend();
        } else if (tag == QStringLiteral("tom")) {
            for (QLineEdit* felt : {txtToName_, txtTo_, txtCc_, txtBcc_, txtSubject_})
                felt->clear();
            txtMsg_->clear();
            lvwAttach2_->Clear();
            lstStatus_->clear();
        } else if (tag == QStringLiteral("ny kontakt")) {
            KontaktNy();
        } else if (tag == QStringLiteral("lagre konto")) {
            KontoLagreKnapp();
        } else if (tag == QStringLiteral("ny konto")) {
            KontoNy();
        } else if (tag == QStringLiteral("slett konto")) {
            KontoSlett();
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kMailModul, QStringLiteral("Knapp"), feil);
    }
}

// ---- Attachments ------------------------------------------------------------------------

void frmMail::zqbVedlegg_Click()
{
    platform::FileDialogRequest sporsmal;
    sporsmal.title = QStringLiteral("Velg filene du vil ha som vedlegg");
    sporsmal.filter = QStringLiteral("Alle filer (*.*)|*.*");
    sporsmal.multiSelect = true;
    const platform::FileDialogAnswer svar = platform::DialogService::current().openFile(this, sporsmal);
    // Cancelling the file dialog leaves both the list and the status line untouched.
    if (svar.accepted)
        VedleggLeggTil(svar.files);
}

void frmMail::VedleggLeggTil(const QStringList& filer)
{
    try {
        for (const QString& fil : filer)
            lvwAttach2_->AddFile(fil, 0, false);
        lvwAttach2_->Refresh();
    } catch (const platform::VbError&) {
        // A file that cannot be listed is simply not attached.
    }
    shbStatus_->setText(Vedleggsoversikt());
}

void frmMail::lvwAttach2_KeyDown(qint16& KeyCode, qint16&)
{
    if (KeyCode != kVbKeyDelete)
        return;
    // The summary is made again after the removal, because the number and total size have changed;
    // it becomes empty when the last file goes.
    lvwAttach2_->RemoveSelectedFiles();
    shbStatus_->setText(Vedleggsoversikt());
}

// ---- Sending ----------------------------------------------------------------------------

void frmMail::EpostSend()
{
    const qint32 antall = lvwAttach2_->GetCount();
    // Checked before anything is locked, so that returning here leaves the window as it was. 100
    // attachments are accepted, 101 are not.
    if (antall > kFlestVedlegg) {
        platform::MsgBox(
            QStringLiteral("Du har flere enn 100 vedlegg, du må fjerne de som er for mye og prøve å "
                           "sende på nytt.\r\nEller du må pakke de i en zip-fil først."),
            platform::vbExclamation, {}, this);
        return;
    }
    // From here until SendingFerdig the button stays off, so that a second sending cannot start on
    // the same sender.
    zqbTopp_[0]->setEnabled(false);
    lstStatus_->clear();
    // Kept in a member and not in a local variable, because the wait pointer has to outlast this
    // method: SendingFerdig removes it when the sender reports the end.
    timeglass_.emplace();
    pgr1_->setValue(0);
    pgr1_->show();

    // 1 is high, 3 normal and 5 low. With neither button down it stays 3; the low button is read
    // last and would win if both were down.
    prioritet_ = 3;
    if (zqbTopp_[1]->Value())
        prioritet_ = 1;
    if (zqbTopp_[2]->Value())
        prioritet_ = 5;
    kvittering_ = zqbTopp_[3]->Value();
    QStringList vedlegg;
    // The rows of the file list are counted from 1, so the last one is the count itself.
    for (qint32 rad = 1; rad <= antall; ++rad)
        vedlegg << lvwAttach2_->GetFile(rad);

    // The values are taken from the fields and not from the stored account, so changes on the
    // settings page apply to this message even before they are saved.
    platform::SmtpSender& s = *poSendMail_;
    s.setEmailAddressValidation(1);
    // Must be the same character that joins the attachments below: two files are handed over as
    // "a.txt;b.txt".
    s.setDelimiter(QStringLiteral(";"));
    s.setSmtpHost(txtServer_->text());
    s.setFrom(txtFrom_->text());
    s.setFromDisplayName(txtFromName_->text());
    s.setRecipient(txtTo_->text());
    s.setRecipientDisplayName(txtToName_->text());
    s.setCcRecipient(txtCc_->text());
    s.setCcDisplayName({});
    s.setBccRecipient(txtBcc_->text());
    s.setReplyToAddress(txtFrom_->text());
    s.setSubject(txtSubject_->text());
    s.setMessage(txtMsg_->toPlainText());
    s.setAttachment(vedlegg.join(u';').trimmed());
    s.setAsHtml(html_);
    s.setEncodeType(kodetype_);
    s.setPriority(prioritet_);
    s.setReceipt(kvittering_);
    // Both flags come from the login check boxes, through ckLogin_Click and ckPopLogin_Click.
    s.setUseAuthentication(smtpLogin_);
    s.setPopLogin(popLogin_);
    s.setUsername(txtUserName_->text());
    s.setPassword(txtPassword_->text());
    s.setPop3Host(txtPopServer_->text());
    s.setMaxRecipients(100);
    s.Send();
}

void frmMail::poSendMail_Status(const QString& tekst)
{
    lstStatus_->addItem(tekst);
    // The newest line is kept in view, but without being marked, so the log does not look like a
    // choice.
    lstStatus_->scrollToBottom();
    lstStatus_->clearSelection();
    lstStatus_->setCurrentRow(-1);
}

void frmMail::poSendMail_Progress(int prosent)
{
    pgr1_->setValue(prosent);
}

void frmMail::poSendMail_SendSuccesful()
{
    pgr1_->hide();
    SendingFerdig();
}

void frmMail::poSendMail_SendFailed(const QString& forklaring)
{
    pgr1_->hide();
    // The message is answered before SendingFerdig runs, so the "Send" button comes back only
    // after the user has read why the sending failed.
    platform::MsgBox(QStringLiteral("Ditt forsøk på å sende epost feilet pga.: \r\n") + forklaring +
                         QStringLiteral("\rSjekk om alt er riktig under innstillinger."),
                     platform::vbInformation, {}, this);
    SendingFerdig();
}

// What follows a sending, however it ended: the server as the sender used it, the normal
// pointer and the "Send" button back.
void frmMail::SendingFerdig()
{
    txtServer_->setText(poSendMail_->SmtpHost());
    // Letting go of the object ends the wait pointer that EpostSend set.
    timeglass_.reset();
    zqbTopp_[0]->setEnabled(true);
}

// ---- Recipients and help ----------------------------------------------------------------

void frmMail::zqbTil_Click(int index)
{
    // The wait pointer covers only the making of the dialog. It must be gone before the dialog
    // runs, or the user would choose contacts with the wait pointer showing.
    std::optional<platform::Timeglass> timeglass;
    timeglass.emplace();
    // The dialog gets the four fields themselves and the number of the button pressed: 0 for
    // "Til", 1 for "Kopi" and 2 for "Blindkopi".
    frmMailVelg velg({txtToName_, txtTo_, txtCc_, txtBcc_}, index, this);
    timeglass.reset();
    platform::DialogService::current().exec(velg, velg.windowTitle(), {});
}

void frmMail::zqbHjelp_Click()
{
    VisHjelp(hoved_, this, Tilstand().HlpMappe + QStringLiteral("Epost.rtf"), true, {}, false);
}

// ---- Closing ----------------------------------------------------------------------------

void frmMail::done(int resultat)
{
    // Closing with Esc or the title bar's button ends up here too, since QDialog sends both
    // through done. The chosen row is stored before the window closes; it is -1 when no account is
    // chosen, as after KontoNy.
    tmrKonto_->stop();
    Lagre(innstilling::SisteKonto, cboKonto_->currentIndex());
    QDialog::done(resultat);
}

// ---- Accounts ---------------------------------------------------------------------------

void frmMail::KontoerVis()
{
    // The mark must be cleared again before the call at the end, because cboKonto_Click does
    // nothing while it is set. With no account chosen, that call is left out and the fields keep
    // what they hold.
    fyller_ = true;
    cboKonto_->clear();
    cboKonto_->addItems(kontoer_.cboKonto());
    cboKonto_->setCurrentIndex(kontoer_.ListIndex);
    fyller_ = false;
    if (kontoer_.ListIndex >= 0)
        cboKonto_Click(kontoer_.ListIndex);
}

void frmMail::cboKonto_Click(int posisjon)
{
    if (fyller_ || posisjon < 0 || posisjon >= kontoer_.lvwKonto.size())
        return;
    // The account that "Lagre" overwrites and "Slett" removes from now on. It is an index into
    // kontoer_.lvwKonto and goes out of date when the table is read again, so the saving and
    // deleting methods set it anew.
    aktivKonto_ = posisjon;
    const MailKonto& konto = kontoer_.lvwKonto[posisjon];
    txtFromName_->setText(konto.Navn);
    txtFrom_->setText(konto.Epost);
    ckLogin_->setValue(ErSann(konto.Login));
    ckPopLogin_->setValue(ErSann(konto.POPLogin));
    txtServer_->setText(konto.SMTP);
    txtPopServer_->setText(konto.POP3);
    txtUserName_->setText(konto.Brukernavn);
    txtPassword_->setText(konto.Passord);
    // Called directly so that smtpLogin_, popLogin_ and the fields that depend on them match the
    // account, even if setting the value of a box raises no Click.
    ckLogin_Click();
    ckPopLogin_Click();
}

void frmMail::ckLogin_Click()
{
    smtpLogin_ = ckLogin_->Value();
    LoginFelter();
}

void frmMail::ckPopLogin_Click()
{
    popLogin_ = ckPopLogin_->Value();
    LoginFelter();
}

// User name and password serve either login; the POP3 server only the POP login.
void frmMail::LoginFelter()
{
    const bool bruker = smtpLogin_ || popLogin_;
    // Only the captions are switched here; SettFeltfarge switches the fields together with their
    // background.
    for (QWidget* kontroll : {static_cast<QWidget*>(lblUserName_), static_cast<QWidget*>(lblPassword_)})
        kontroll->setEnabled(bruker);
    SettFeltfarge(txtUserName_, bruker);
    SettFeltfarge(txtPassword_, bruker);
    lblPopServer_->setEnabled(popLogin_);
    SettFeltfarge(txtPopServer_, popLogin_);
}

void frmMail::SettFeltfarge(QLineEdit* felt, bool pa)
{
    felt->setEnabled(pa);
    QPalette palett = felt->palette();
    const QColor farge = zqKontrollerFelles::OleToQColor(pa ? 0x80000005 : 0x8000000F);
    // Set for all three colour groups, because a field that is switched off paints itself from the
    // Disabled group and one in an inactive window from the Inactive group.
    palett.setColor(QPalette::Active, QPalette::Base, farge);
    palett.setColor(QPalette::Inactive, QPalette::Base, farge);
    palett.setColor(QPalette::Disabled, QPalette::Base, farge);
    felt->setPalette(palett);
}

void frmMail::tmrKonto_Timer()
{
    // Saving needs a name, an address and a server. The check runs once a second, so the button
    // may lag up to a second behind the typing.
    zqbTopp_[6]->setEnabled(!txtFromName_->text().isEmpty() && !txtFrom_->text().isEmpty() &&
                            !txtServer_->text().isEmpty());
    // Off while a new account is being filled in, since KontoNy sets aktivKonto_ to -1 and there
    // is nothing stored to delete.
    zqbTopp_[8]->setEnabled(aktivKonto_ != -1 && cboKonto_->count() >= 1);
}

void frmMail::KontoLagreKnapp()
{
    // The checks come before the table is touched, so a refused text leaves both the table and the
    // file as they were.
    if (!platform::SmtpSender::IsValidEmailAddress(txtFrom_->text())) {
        platform::MsgBox(QStringLiteral("Epostadressen er ikke i gyldig format, tast den inn på nytt."),
                         platform::vbExclamation, {}, this);
        txtFrom_->setFocus();
        return;
    }
    if (!KontoFelterGodtatt())
        return;
    // The box can be typed in, so this may be a new name for an existing account; it then replaces
    // the old ID below.
    QString husket = cboKonto_->currentText();
    // With an empty table there is no row to overwrite, so the save is treated as a new account
    // whatever aktivKonto_ held.
    if (kontoer_.lvwKonto.isEmpty())
        aktivKonto_ = -1;
    int rad = aktivKonto_;
    if (aktivKonto_ == -1) {
        const QString navn = KontonavnSpor();
        // A blank name gives up the save without a message, and a name that the file cannot hold
        // stops it as well; in both cases no account has been added yet.
        if (navn.trimmed().isEmpty() || !MailTekstGodtatt(navn))
            return;
        MailKonto ny;
        ny.ID = navn;
        kontoer_.lvwKonto.append(ny);
        rad = int(kontoer_.lvwKonto.size()) - 1;
        // The new account is the one to show once the table is read again.
        husket = navn;
    } else {
        if (!MailTekstGodtatt(husket))
            return;
        kontoer_.lvwKonto[rad].ID = husket;
    }
    MailKonto& konto = kontoer_.lvwKonto[rad];
    konto.Navn = txtFromName_->text();
    konto.Epost = txtFrom_->text();
    konto.Login = SannTekst(ckLogin_->Value());
    konto.POPLogin = SannTekst(ckPopLogin_->Value());
    konto.SMTP = txtServer_->text();
    konto.POP3 = txtPopServer_->text();
    konto.Brukernavn = txtUserName_->text();
    konto.Passord = txtPassword_->text();
    // Written and read back, so that the window shows what the file holds. The account is then
    // found by its name, without regard to case, instead of by its old row number; the first match
    // is taken. If none matches, the row chosen by KontoLes stays.
    kontoer_.KontoLagre();
    kontoer_.KontoLes();
    for (int i = 0; i < kontoer_.lvwKonto.size(); ++i) {
        if (kontoer_.lvwKonto[i].ID.compare(husket, Qt::CaseInsensitive) == 0) {
            kontoer_.ListIndex = i;
            break;
        }
    }
    KontoerVis();
}

// The typed texts go into the account file as they are; one it cannot hold stops the save.
bool frmMail::KontoFelterGodtatt()
{
    for (const QLineEdit* felt : {txtFromName_, txtFrom_, txtServer_, txtPopServer_, txtUserName_}) {
        if (!MailTekstGodtatt(felt->text()))
            return false;
    }
    return true;
}

// Asks for the new account's name until it is something else than "Ny konto".
QString frmMail::KontonavnSpor()
{
    QString svar;
    do {
        // Declared inside the loop, so each new question starts from the same values and nothing
        // carries over from the one before.
        int venstre = -1;
        int topp = -1;
        // The suggestion is the text in the account box. After KontoNy that is "Ny konto" itself,
        // so accepting it unchanged brings the question up again, while "Jobb" or an empty answer
        // ends the loop.
        svar = VisInputBox(QStringLiteral("Velg et navn for denne kontoen."),
                           QStringLiteral("Egendefinert kontonavn"), cboKonto_->currentText(), venstre, topp,
                           {}, InputVindusfarge, InputBandfarge, InputTekstfarge, this);
    } while (svar.toLower() == QStringLiteral("ny konto"));
    return svar;
}

void frmMail::KontoNy()
{
    // Nothing is stored here. The value -1 makes the next "Lagre" ask for a name and add a row
    // instead of overwriting one; picking an account in the box before that drops the new one.
    aktivKonto_ = -1;
    // Must come before the text is set, because changing the index also replaces the text in the
    // box.
    cboKonto_->setCurrentIndex(-1);
    cboKonto_->setEditText(QStringLiteral("Ny konto"));
    txtFromName_->clear();
    txtFromName_->setFocus();
    txtFrom_->clear();
    ckLogin_->setValue(false);
    ckPopLogin_->setValue(false);
    ckLogin_Click();
    ckPopLogin_Click();
    for (QLineEdit* felt : {txtServer_, txtPopServer_, txtUserName_, txtPassword_})
        felt->clear();
}

void frmMail::KontoSlett()
{
    if (platform::MsgBox(QStringLiteral("Vil du slette denne konto?"),
                         platform::vbQuestion + platform::vbOKCancel, {}, this) != platform::vbOK)
        return;
    // Nothing is removed when no stored account is active; the table is then written and read
    // again unchanged.
    if (aktivKonto_ >= 0 && aktivKonto_ < kontoer_.lvwKonto.size())
        kontoer_.lvwKonto.removeAt(aktivKonto_);
    kontoer_.KontoLagre();
    kontoer_.KontoLes();
    // Set here because KontoerVis leaves aktivKonto_ alone when no account is left; the index of
    // the deleted account would otherwise remain.
    aktivKonto_ = kontoer_.ListIndex;
    KontoerVis();
}

// ---- Contacts ---------------------------------------------------------------------------

void frmMail::KontakterVis()
{
    // Clearing the lists, adding rows and choosing the current one all raise signals. Without this
    // mark the handlers would take them for the user's choices and change the address book's
    // selection in the middle of the refill.
    fyller_ = true;
    lvwKontaktGrupper_->clear();
    for (const QString& gruppe : adressebok_.lvwKontaktGrupper) {
        auto* rad = new QTreeWidgetItem(QStringList{gruppe});
        rad->setFlags(rad->flags() | Qt::ItemIsEditable);
        // The name as the address book knows it stays here while the visible text is edited, and
        // so gives the rename its old name.
        rad->setData(0, Qt::UserRole, gruppe);
        lvwKontaktGrupper_->addTopLevelItem(rad);
    }
    // A choice of -1 leaves the list without a current row.
    if (adressebok_.valgtGruppe >= 0)
        lvwKontaktGrupper_->setCurrentItem(lvwKontaktGrupper_->topLevelItem(adressebok_.valgtGruppe));
    lvwKontakt_->clear();
    for (const MailKontakt& kontakt : adressebok_.lvwKontakt)
        lvwKontakt_->addTopLevelItem(new QTreeWidgetItem(QStringList{kontakt.Navn, kontakt.Epost}));
    if (adressebok_.valgtKontakt >= 0)
        lvwKontakt_->setCurrentItem(lvwKontakt_->topLevelItem(adressebok_.valgtKontakt));
    fyller_ = false;
}

void frmMail::KontakterLagreOgLes()
{
    // Writing comes first, since reading fetches the contacts from the file again and would
    // otherwise drop the change just made in memory.
    adressebok_.KontakterLagre();
    adressebok_.KontakterLes();
    KontakterVis();
}

void frmMail::lvwKontaktGrupper_Click()
{
    // The contact list holds only the chosen group's contacts, so the address book must change
    // group before the lists are filled again.
    adressebok_.GruppeVelg(lvwKontaktGrupper_->indexOfTopLevelItem(lvwKontaktGrupper_->currentItem()));
    KontakterVis();
}

void frmMail::lvwKontaktGrupper_AfterLabelEdit(const QString& gammelt, const QString& nytt)
{
    // The list reports other changes to a row than its text as well, and an edit may end with the
    // same name; neither should write the file.
    if (nytt == gammelt)
        return;
    adressebok_.GruppeNyttNavn(gammelt, nytt);
    KontakterLagreOgLes();
}

bool frmMail::eventFilter(QObject* objekt, QEvent* hendelse)
{
    if (hendelse->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(hendelse)->key() == Qt::Key_Delete) {
        if (objekt == lvwKontakt_) {
            // The key counts as handled even if the user answers no, so the list does not see it.
            lvwKontakt_KeyDown();
            return true;
        }
        // While a label is edited, its keys go to the editor, not to the list.
        if (objekt == lvwKontaktGrupper_) {
            lvwKontaktGrupper_KeyDown();
            return true;
        }
    }
    return QDialog::eventFilter(objekt, hendelse);
}

void frmMail::lvwKontakt_KeyDown()
{
    if (platform::MsgBox(QStringLiteral("Vil du slette merket kontakt?"),
                         platform::vbQuestion + platform::vbOKCancel, {}, this) != platform::vbOK)
        return;
    // Deletes the contact that the address book holds as chosen, which the list's handler keeps in
    // step with the current row.
    adressebok_.KontaktSlett();
    KontakterLagreOgLes();
}

void frmMail::lvwKontaktGrupper_KeyDown()
{
    // With no group chosen there is nothing to ask about. The choice is read before the question,
    // and the name is looked up with the same number afterwards.
    const int valgt = adressebok_.valgtGruppe;
    if (valgt < 0 || valgt >= adressebok_.lvwKontaktGrupper.size())
        return;
    if (platform::MsgBox(
            QStringLiteral("Vil du slette merket kontaktgruppe? Alle kontaktene i gruppen vil da gå tapt."),
            platform::vbQuestion + platform::vbOKCancel, {}, this) != platform::vbOK)
        return;
    adressebok_.GruppeSlett(adressebok_.lvwKontaktGrupper[valgt]);
    KontakterLagreOgLes();
}

QStringList frmMail::Grupper() const
{
    return adressebok_.lvwKontaktGrupper;
}

// Shows the contact dialog over the address table; true when it added a contact.
bool frmMail::KontaktDialog(const QString& tittel, const QString& navn, const QString& epost)
{
    // The chosen group is suggested for the contact; without a valid choice the suggestion is
    // "Kontakter".
    const int valgt = adressebok_.valgtGruppe;
    const QString gruppe = valgt >= 0 && valgt < adressebok_.lvwKontaktGrupper.size()
                               ? adressebok_.lvwKontaktGrupper[valgt]
                               : QStringLiteral("Kontakter");
    frmMailNyKontakt dialog(adressebok_, Grupper(), gruppe, this);
    dialog.setWindowTitle(tittel);
    dialog.txtNavn()->setText(navn);
    dialog.txtEpost()->setText(epost);
    platform::DialogService::current().exec(dialog, tittel, {});
    // The dialog reports an added contact as -1, Visual Basic's value for True; other values count
    // as cancelled. The new contact is then only in the address table, and the caller must write
    // it to the file.
    return dialog.KontaktLagret() == -1;
}

void frmMail::KontaktNy()
{
    // After a cancel nothing has changed, so the lists are neither written nor filled again.
    if (KontaktDialog(QStringLiteral("Ny kontakt"), {}, {}))
        KontakterLagreOgLes();
}

// The contact leaves the table while it is edited; saving puts the edited one back, and the
// reading afterwards brings the file's contact back when the edit was cancelled.
void frmMail::KontaktRediger()
{
    const int valgt = adressebok_.valgtKontakt;
    if (valgt < 0 || valgt >= adressebok_.lvwKontakt.size())
        return;
    // A copy and not a reference, because KontaktSlett takes the row out of the table on the next
    // line while its texts are still needed for the dialog.
    const MailKontakt kontakt = adressebok_.lvwKontakt[valgt];
    adressebok_.KontaktSlett();
    // The file is written only when the dialog has put a contact back. Writing after a cancel
    // would make the removal permanent, as the file is then the only place that still has the
    // contact.
    if (KontaktDialog(QStringLiteral("Rediger kontakt"), kontakt.Navn, kontakt.Epost))
        adressebok_.KontakterLagre();
    adressebok_.KontakterLes();
    KontakterVis();
}

} // namespace brisna
