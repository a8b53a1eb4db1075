/*
 * Lets the user write or change the note on one image or on the marked ones, and tidy the notes
 * table. The job comes in the shared Tilstand().MerknadInfo, which must be filled before the
 * window is made: the constructor builds the controls and fills them from it. Marker buttons write
 * their choice straight back into it, while the text stays in the edit box until Ok. Ok checks the
 * text, picks the paths and changes the table through the overview's MerknadLagre, which Rydd uses
 * for removals too.
 */
#include "brisna/overview/frmMerknad.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/overview/Bildemerknad.h"
#include "brisna/overview/OversiktMerknad.h"
#include "brisna/overview/frmMerknadFelles.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/ui/Dialogs.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>

namespace brisna {

namespace {

// Window size in twips. The large frame and the button row run from 120 to 6480, which leaves 120
// at each side.
constexpr int kMerknadBredde = 6600;
constexpr int kMerknadHoyde = 4920;

// The frame is only a drawn box. What stands in it are siblings placed in window coordinates, so
// the frame must be made before them to lie underneath.
QFrame* LagRamme(QWidget* forelder, const QString& navn, const QRect& sted)
{
    auto* ramme = new QFrame(forelder);
    ramme->setObjectName(navn);
    ramme->setFrameShape(QFrame::Box);
    ramme->setGeometry(sted);
    return ramme;
}

} // namespace

frmMerknad::frmMerknad(OversiktMerknad& oversikt, iHovedvindu& hoved, QWidget* eier)
    : QDialog(eier), oversikt_(oversikt), hoved_(hoved)
{
    setObjectName(QStringLiteral("frmMerknad"));
    setWindowTitle(QStringLiteral("Sett merknader på bilder"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::TwipsRect(0, 0, kMerknadBredde, kMerknadHoyde).size());
    // Must follow setFixedSize, because rect() supplies the half size that is subtracted. The
    // available area is in desktop coordinates, so the window lands in the middle of its own
    // screen; with no screen the position is left to Qt.
    if (QScreen* skjerm = screen())
        move(skjerm->availableGeometry().center() - rect().center());
    LagKontroller();
    Form_Load();
}

void frmMerknad::LagKontroller()
{
    using namespace merknadvindu;
    const Topp hode = LagTopp(
        this, kMerknadBredde, QStringLiteral("Merknad.png"),
        {QStringLiteral("lblToppTekst"), QStringLiteral("Merknad på bilde."), QStringLiteral("lblListe"),
         QStringLiteral("Legge til/endre merknader på bilder. Disse vil vises nederst i "
                        "tooltip boblen som vises når musemarkøren holdes over navnet på "
                        "et bilde."),
         5640});
    shfForm_ = hode.shfForm;
    fraTopp_ = hode.fraTopp;
    zqtLogo_ = hode.zqtLogo;
    lblToppTekst_ = hode.lblTittel;
    lblListe_ = hode.lblBeskrivelse;
    lblStrek_ = hode.lblStrek;

    Shape1_[0] = LagRamme(this, QStringLiteral("Shape1(0)"), platform::TwipsRect(120, 1170, 6360, 2880));
    const QString ledetekst[3] = {QStringLiteral("Bilde:"), QStringLiteral("&Merknad:"),
                                  QStringLiteral("Mar&kør:")};
    const int topp[3] = {1290, 1680, 3390};
    for (int i = 0; i < 3; ++i)
        Label1_[size_t(i)] = LagEtikett(this, QStringLiteral("Label1(%1)").arg(i), ledetekst[i],
                                        platform::TwipsRect(240, topp[i], 900, 255));
    lblBilde_ =
        LagEtikett(this, QStringLiteral("lblBilde"), QString(), platform::TwipsRect(1140, 1290, 5220, 255));
    txtMerknad_ = new QPlainTextEdit(this);
    txtMerknad_->setObjectName(QStringLiteral("txtMerknad"));
    txtMerknad_->setGeometry(platform::TwipsRect(1140, 1650, 5220, 1500));
    txtMerknad_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control, so the key cannot put a tab character into the note.
    txtMerknad_->setTabChangesFocus(true);
    // A label's mnemonic works only through a buddy: Alt+M leads to the text here, and Alt+K to
    // the first marker button, set in LagMarkorer.
    Label1_[1]->setBuddy(txtMerknad_);
    // txtMerknad_Change uses cmdOk_, which is created further down, so the box must stay untouched
    // until this method is done.
    connect(txtMerknad_, &QPlainTextEdit::textChanged, this, &frmMerknad::txtMerknad_Change);
    LagMarkorer();
    Line1_ = new QFrame(this);
    Line1_->setObjectName(QStringLiteral("Line1(0)"));
    Line1_->setGeometry(platform::TwipsRect(120, 4170, 6360, 15));
    Line1_->setAutoFillBackground(true);

    cmdHjelp_ = LagKommando(this, QStringLiteral("cmdHjelp"), QStringLiteral("Hjelp"), {},
                            platform::TwipsRect(120, 4350, 1230, 390));
    cmdRydd_ = LagKommando(this, QStringLiteral("cmdRydd"), QStringLiteral("&Rydd"), {},
                           platform::TwipsRect(1440, 4350, 1230, 390));
    cmdRydd_->setzqToolTip(QStringLiteral("Fjerner alle urelevante linker i merknads filen."));
    cmdOk_ = LagKommando(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"), QStringLiteral("Ok.png"),
                         platform::TwipsRect(3930, 4350, 1230, 390));
    cmdOk_->setEnabled(false);
    cmdAvbryt_ = LagKommando(this, QStringLiteral("cmdAvbryt"), QStringLiteral("&Avbryt"),
                             QStringLiteral("Cancel.png"), platform::TwipsRect(5250, 4350, 1230, 390));
    cmdAvbryt_->setCancel(true);
    connect(cmdHjelp_, &zqCommand::Click, this, &frmMerknad::cmdHjelp_Click);
    connect(cmdRydd_, &zqCommand::Click, this, &frmMerknad::cmdRydd_Click);
    connect(cmdOk_, &zqCommand::Click, this, &frmMerknad::cmdOk_Click);
    // Needs no handler of its own: reject() ends in the overridden done(), which does the
    // clearing.
    connect(cmdAvbryt_, &zqCommand::Click, this, &QDialog::reject);
}

// The seven marker buttons, one option group; a click chooses the marker of the note.
void frmMerknad::LagMarkorer()
{
    // Seven steps of 420 plus 30 make the frame 2970 wide, from 1110 to 4080, and the buttons run
    // from 1140 to 4050, 30 twips inside at both ends. The 7 here, the size of zqbFarge_ and
    // AntallMerknadmarkorer must agree: more markers would write past the array, and fewer would
    // leave null pointers that Tema follows.
    Shape1_[1] =
        LagRamme(this, QStringLiteral("Shape1(1)"), platform::TwipsRect(1110, 3300, 7 * 420 + 30, 450));
    for (int i = 0; i < AntallMerknadmarkorer; ++i) {
        auto* knapp = new zqTButton(this);
        knapp->setObjectName(QStringLiteral("zqbFarge(%1)").arg(i));
        knapp->setMode(zqTButton::ModeOption);
        knapp->setGruppeID(QStringLiteral("Farge"));
        knapp->IconFromPNG(Tilstand().ResMappe + QStringLiteral("Merknad%1.png").arg(i), 12);
        knapp->setzqToolTip(QStringLiteral("Valgfri markør som indikerer at det er merknad på bildet."));
        knapp->setzqToolTipStyle(1);
        knapp->setGeometry(platform::TwipsRect(1140 + i * 420, 3330, 390, 390));
        // The index is kept as text, so the third button stores 2 as a string. MerknadEndre takes
        // the marker from there and does not ask the buttons.
        connect(knapp, &zqTButton::Click, this, [i] { Tilstand().MerknadInfo.Farge = QString::number(i); });
        zqbFarge_[size_t(i)] = knapp;
    }
    Label1_[2]->setBuddy(zqbFarge_[0]);
}

void frmMerknad::Form_Load()
{
    Tema();
    MerknadInfoPost& info = Tilstand().MerknadInfo;
    // An empty Tekst keeps the heading made in LagKontroller.
    if (!info.Tekst.isEmpty())
        lblToppTekst_->setText(info.Tekst);
    // The label gets a display form fitted to its width less 10 pixels. Saving uses info.Fil
    // itself, never this text.
    lblBilde_->setText(
        CompactPath(lblBilde_->fontMetrics(), platform::DisplayName(info.Fil), lblBilde_->width() - 10));
    txtMerknad_->setPlainText(info.Merknad);
    txtMerknad_->moveCursor(QTextCursor::End);
    // Called directly as well, so Ok gets its state even if setting an empty note raises no
    // textChanged.
    txtMerknad_Change();
    // The marker is normalised and written back, so Ok has one to store even when no button is
    // clicked. The result indexes zqbFarge_, so MerknadMarkor has to answer 0 to 6, and it must
    // give the same number when handed its own result as text.
    info.Farge = QString::number(MerknadMarkor(info.Farge));
    zqbFarge_[size_t(MerknadMarkor(info.Farge))]->setValue(true);
    txtMerknad_->setFocus();
}

void frmMerknad::Tema()
{
    using namespace merknadvindu;
    const FargeTemaPalett& p = FargeTemaPalettet();
    shfForm_->setColorA(p.TemaFormColorA);
    shfForm_->setColorB(p.TemaFormColorB);
    shfForm_->Refresh();
    for (zqTButton* knapp : zqbFarge_) {
        knapp->setStyle(p.TemaSmallButtonStyle);
        knapp->setBackColor(p.TemaSmallButtonBackColor);
    }
    for (zqCommand* knapp : {cmdHjelp_, cmdRydd_, cmdOk_, cmdAvbryt_})
        knapp->setStyle(p.TemaCommandStyle);
    for (QLabel* etikett : {Label1_[0], Label1_[1], Label1_[2], lblBilde_})
        SettTekstfarge(etikett, p.TemaTextColor);
    // The colour goes in as #rrggbb, and the transparent background lets the shaded form show
    // through the frames.
    for (QFrame* ramme : Shape1_)
        ramme->setStyleSheet(QStringLiteral("QFrame { border: 1px solid %1; background: transparent; }")
                                 .arg(zqKontrollerFelles::OleToQColor(p.TemaBorderColor).name()));
    SettBakgrunn(Line1_, zqKontrollerFelles::OleToQColor(p.TemaShapeBorderColor));
    SettBakgrunn(lblStrek_, zqKontrollerFelles::OleToQColor(p.TemaLabelBackColor));
}

// The box takes no more than the note may hold, and OK needs text that shows.
void frmMerknad::txtMerknad_Change()
{
    // The surplus is cut just before the cursor, where typed or pasted text ends, so the older
    // text survives. If a paste leaves the cursor at 30 and the note 4 characters too long, the
    // text between positions 26 and 30 goes.
    const qsizetype over = txtMerknad_->toPlainText().size() - MerknadMaksLengde;
    if (over > 0) {
        QTextCursor markor = txtMerknad_->textCursor();
        const int slutt = markor.position();
        markor.setPosition(int(std::max<qsizetype>(0, slutt - over)));
        markor.setPosition(slutt, QTextCursor::KeepAnchor);
        markor.removeSelectedText();
        // When fewer characters stand before the cursor than must go, the rest is cut from the
        // end. This happens when Form_Load sets too long a note: the cursor is at 0, so the step
        // above removes nothing.
        if (txtMerknad_->toPlainText().size() > MerknadMaksLengde) {
            markor.setPosition(MerknadMaksLengde);
            markor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            markor.removeSelectedText();
        }
        // Removing text raises textChanged again, and that inner call, with the length now within
        // the limit, sets Ok.
        return;
    }
    cmdOk_->setEnabled(!txtMerknad_->toPlainText().trimmed().isEmpty());
}

void frmMerknad::cmdOk_Click()
{
    // Checked before anything is changed. On refusal the window stays open with the text as typed,
    // ready to be corrected.
    if (!MerknadKanLagres(txtMerknad_->toPlainText())) {
        platform::MsgBox(
            QStringLiteral("Merknaden kan ikke inneholde anførselstegn (\"), de kan ikke lagres i "
                           "merknadsfilen."),
            platform::vbExclamation, windowTitle(), this);
        txtMerknad_->setFocus();
        return;
    }
    if (Tilstand().MerknadInfo.Alle)
        MerknadEndreMerkede();
    else
        MerknadEndreAktivt(Tilstand().MerknadInfo.Fil);
    // Must come last: accept() leads to done(), which empties the MerknadInfo that the calls above
    // read.
    accept();
}

// The marked images are asked for when Ok is clicked; MerknadInfo.Fil plays no part in this case.
void frmMerknad::MerknadEndreMerkede()
{
    MerknadEndre(oversikt_.Merkede());
}

void frmMerknad::MerknadEndreAktivt(const QString& sFil)
{
    MerknadEndre({sFil});
}

// Paths whose names the notes file cannot hold get no note, and the user hears which.
void frmMerknad::MerknadEndre(const QStringList& stier)
{
    // With three marked images, one of them with a name that cannot be stored, the message lists
    // that one and the other two get the note in a single MerknadLagre call.
    QStringList lagres;
    QStringList utelatt;
    for (const QString& sti : stier)
        (MerknadStiKanLagres(sti) ? lagres : utelatt).append(sti);
    if (!utelatt.isEmpty()) {
        platform::MsgBox(
            QStringLiteral("Navnet på disse bildene har tegn som ikke kan lagres i merknadsfilen, "
                           "de fikk ingen merknad:\n") +
                platform::DisplayNameLines(utelatt),
            platform::vbExclamation, windowTitle(), this);
    }
    // With nothing to store the table is left alone, and cmdOk_Click still closes the window
    // afterwards.
    if (lagres.isEmpty())
        return;
    // Read once before the loop, so the paths share the same text and marker.
    const QString tekst = txtMerknad_->toPlainText();
    const QString farge = Tilstand().MerknadInfo.Farge;
    oversikt_.MerknadLagre([&](Bildemerknader& merknader) {
        for (const QString& sti : std::as_const(lagres))
            MerknadSett(merknader, sti, tekst, farge);
    });
}

void frmMerknad::cmdRydd_Click()
{
    MerknadRydd();
}

// Notes of images that are gone: removed from the file when the user agrees, otherwise the
// table is read again as the file has it.
void frmMerknad::MerknadRydd()
{
    // Gathered before the question, so Ok removes just the paths that were counted. The list comes
    // from the whole table, whichever images are marked, and the note being edited is not touched.
    const QStringList dode = MerknadDode(oversikt_.Merknader());
    const QString tittel = QStringLiteral("Urelevante linker");
    if (dode.isEmpty()) {
        platform::MsgBox(QStringLiteral("Fant ingen urelevante linker i merknadsfilen."),
                         platform::vbInformation, tittel, this);
        return;
    }
    const int svar = platform::MsgBox(QStringLiteral("Fjernet ") + QString::number(dode.size()) +
                                          QStringLiteral(" urelevante linker til bilder som enter er") +
                                          u'\n' + QStringLiteral("flyttet eller slettet.") + u'\n' +
                                          QStringLiteral("Vil du lagre endringene?"),
                                      platform::vbOKCancel + platform::vbQuestion, tittel, this);
    if (svar == platform::vbOK)
        oversikt_.MerknadLagre([&dode](Bildemerknader& merknader) {
            for (const QString& sti : dode)
                MerknadFjern(merknader, sti);
        });
    else
        oversikt_.MerknadLes();
}

void frmMerknad::cmdHjelp_Click()
{
    VisHjelp(hoved_, this, QStringLiteral("Merknad bilder.rtf"), true, {}, false);
}

// Receives the keys that the focused control leaves unhandled. Keys other than F1 must go on to
// QDialog, which closes the window on Esc and presses the default button on Enter.
void frmMerknad::keyPressEvent(QKeyEvent* hendelse)
{
    if (hendelse->key() == Qt::Key_F1) {
        cmdHjelp_Click();
        return;
    }
    QDialog::keyPressEvent(hendelse);
}

// accept(), reject(), Esc and the close button all end here, so one clearing covers them. It comes
// before QDialog::done, so whoever listens to finished() already finds MerknadInfo empty.
void frmMerknad::done(int resultat)
{
    Tilstand().MerknadInfo = {};
    QDialog::done(resultat);
}

} // namespace brisna
