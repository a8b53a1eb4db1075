/*
 * Builds a modal dialog around a UtvalgPanel whose signals drive the rest: filling the panel
 * decides which actions are available, and a click on a list has its entries read and split into
 * existing and unknown ones. Buttons and menu items act on the panel's chosen list, either handing
 * it to the player or adding the waiting paths from SpillelisteFiler to it. That shared list is
 * rewritten on saving and emptied on closing. The controls must exist before the menu and the
 * theme touch them, and the panel is started last, when its signals are connected.
 */
#include "brisna/media/frmSpillelister.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/UtvalgPanel.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modInputBox.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/media/Spilleliste.h"
#include "brisna/media/frmFilm.h"
#include "common/Utvalgsliste.h"
#include "controls/GdiPaint.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <algorithm>

namespace brisna {

namespace {

const QString SpillelisteModul = QStringLiteral("frmSpillelister");
// Sizes are in twips and pass through Twips before use. The buttons start at 6390 - 1020 = 5370
// and are 375 high, which leaves 300 above the status bar at 6045.
constexpr int Bredde = 7515;
constexpr int Hoyde = 6390;
constexpr int KnappeTopp = Hoyde - 1020;
const QColor UkjentFarge(192, 0, 0);

// Turns twips into whole pixels, rounding down: at 15 twips per pixel the width 7515 becomes 501.
// The horizontal factor serves both axes, and the lower bound of 1 prevents division by zero.
QRect Twips(int x, int y, int b, int h)
{
    const int tpp = std::max(Tilstand().TwipsPerPixelX, 1);
    return {x / tpp, y / tpp, b / tpp, h / tpp};
}

void SettFarge(QLabel* etikett, const QColor& farge)
{
    QPalette palett = etikett->palette();
    palett.setColor(QPalette::WindowText, farge);
    etikett->setPalette(palett);
}

// The folder lies on the volume of the lists' own folder.
bool SammeVolum(const QString& sMappe)
{
    const auto mappe = platform::PathStatus(sMappe, true);
    const auto egen = platform::PathStatus(common::UtvalgMappe(), true);
    // A folder whose status cannot be had counts as lying on another volume.
    return mappe && egen && mappe->st_dev == egen->st_dev;
}

} // namespace

// Everything is built and coloured before the panel is filled, so the handlers find their widgets
// in place. The mode only decides which of the two action buttons is visible.
frmSpillelister::frmSpillelister(iHovedvindu& hoved, frmFilm& spiller, Modus modus, QWidget* eier)
    : QDialog(eier), hoved_(hoved), spiller_(spiller)
{
    setObjectName(SpillelisteModul);
    setWindowTitle(QStringLiteral("Spillelister"));
    // A fixed dialog: its title and its close button, nothing to minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(Twips(0, 0, Bredde, Hoyde).size());
    LagKontroller();
    LagListemeny();
    Tema();
    if (modus == LeggTil) {
        cmdApne->hide();
        // The add button takes over the place of the hidden open button, so no gap is left in the
        // row.
        cmdLagre->move(cmdApne->pos());
    } else {
        cmdLagre->hide();
    }
    // Starts from the folder remembered by Form_Unload. A failure is registered and the dialog
    // still opens, without its lists.
    try {
        panel->Start(Les(innstilling::AktivSpillelisteMappe()));
        panel->UtvFyllListe(panel->Mappe());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(SpillelisteModul, QStringLiteral("Form_Load"), feil);
    }
}

frmSpillelister::~frmSpillelister()
{
    // Covers a dialog destroyed without passing through done. The panel is still alive here,
    // because Qt deletes child widgets only in the base class destructor.
    Form_Unload();
}

// Creates the controls as children of the dialog or the panel, so Qt's parent ownership frees
// them. The signal connections come last, apart from those of the two small buttons.
void frmSpillelister::LagKontroller()
{
    auto* zqtLogo = new zqTButton(this);
    zqtLogo->setObjectName(QStringLiteral("zqtLogo"));
    zqtLogo->setTransparentBG(true);
    zqtLogo->setGeometry(Twips(150, 120, 480, 480));
    zqtLogo->IconFromPNG(Tilstand().ResMappe + QStringLiteral("Utvalg_a.png"), 32);
    auto* topp1 = new QLabel(QStringLiteral("Spillelister"), this);
    topp1->setObjectName(QStringLiteral("lblTopp1"));
    QFont fet = topp1->font();
    fet.setBold(true);
    topp1->setFont(fet);
    topp1->setGeometry(Twips(720, 120, Bredde - 840, 255));
    auto* topp2 =
        new QLabel(QStringLiteral("Her kan man opprette eller slette spillelister, og legge til eller trekke "
                                  "fra mediafiler i disse."),
                   this);
    topp2->setObjectName(QStringLiteral("lblTopp2"));
    topp2->setWordWrap(true);
    topp2->setGeometry(Twips(720, 375, Bredde - 840, 450));

    panel = new UtvalgPanel(hoved_, this);
    panel->setGeometry(Twips(120, 960, Bredde - 240, 2700));
    panel->setTreBredde(Twips(0, 0, 3600, 0).width());
    // The same extension that mnuListeNy_Click gives to new lists; change both together, or new
    // lists will not match the pattern.
    panel->setMonstre({QStringLiteral("*.zum")});
    panel->shbTopp(1)->setText(QStringLiteral("Spillelister  "));
    const QString tekster[2] = {QStringLiteral("Ny"), QStringLiteral("Slett")};
    const QString tips[2] = {QStringLiteral("Ny spilleliste"), QStringLiteral("Slett spilleliste")};
    for (int i = 0; i < 2; ++i) {
        auto* knapp = new zqTButton(panel->shbTopp(1));
        knapp->setObjectName(QStringLiteral("zqbLister%1").arg(i));
        knapp->setCaption(tekster[i]);
        knapp->setToolTip(tips[i]);
        // In pixels, not twips: the buttons start 80 and 40 from the right edge and are 38 wide,
        // which leaves 2 between them and 2 at the edge.
        knapp->setGeometry(panel->shbTopp(1)->width() - 80 + i * 40, 1, 38, panel->shbTopp(1)->height() - 2);
        zqbLister[size_t(i)] = knapp;
    }
    // The heading ends where the two buttons begin.
    panel->shbTopp(1)->setTextFromEdge(84);
    panel->shbTopp(1)->Refresh();
    connect(zqbLister[0], &zqTButton::Click, this, &frmSpillelister::mnuListeNy_Click);
    connect(zqbLister[1], &zqTButton::Click, this, &frmSpillelister::UtvSlettListe);

    lblInnhold = new QLabel(QStringLiteral("Innhold"), this);
    lblInnhold->setObjectName(QStringLiteral("lblInnhold"));
    lblInnhold->setFont(fet);
    lblInnhold->setGeometry(Twips(120, 3720, Bredde - 240, 255));
    lst1 = new QListWidget(this);
    lst1->setObjectName(QStringLiteral("lst1"));
    // The contents end above the row of buttons.
    lst1->setGeometry(Twips(120, 3990, Bredde - 240, KnappeTopp - 120 - 3990));
    lstUkjente = new QListWidget(this);
    lstUkjente->setObjectName(QStringLiteral("lstUkjente"));
    // Stays hidden until mnuListeUkjente_Click lays it over lst1.
    lstUkjente->hide();

    // Makes one button of the bottom row. The left edges 3495, 4815 and 6135 with a width of 1260
    // leave 60 twips between buttons and 120 at the right side.
    const auto knapp = [this](const QString& navn, const QString& tekst, int venstre) {
        auto* k = new zqCommand(this);
        k->setObjectName(navn);
        k->setCaption(tekst);
        k->setGeometry(Twips(venstre, KnappeTopp, 1260, 375));
        return k;
    };
    cmdApne = knapp(QStringLiteral("cmdApne"), QStringLiteral("&Åpne"), Bredde - 4020);
    cmdApne->setToolTip(QStringLiteral("Åpner valgt spilleliste."));
    cmdLagre = knapp(QStringLiteral("cmdLagre"), QStringLiteral("Legg &til"), Bredde - 2700);
    cmdLagre->setToolTip(QStringLiteral("Lagre filer i valgt spilleliste."));
    cmdLukk = knapp(QStringLiteral("cmdLukk"), QStringLiteral("&Lukk"), Bredde - 1380);
    cmdLukk->setCancel(true);
    // Both stay disabled until VisInnhold has read a list and knows what can be done with it.
    cmdApne->setEnabled(false);
    cmdLagre->setEnabled(false);
    connect(cmdApne, &zqCommand::Click, this, &frmSpillelister::cmdApne_Click);
    connect(cmdLagre, &zqCommand::Click, this, &frmSpillelister::cmdLagre_Click);
    connect(cmdLukk, &zqCommand::Click, this, &QDialog::reject);

    shbStatus = new zqShadeBox(this);
    shbStatus->setObjectName(QStringLiteral("shbStatus"));
    shbStatus->setStatusBar(true);
    shbStatus->setGeometry(Twips(0, Hoyde - 345, Bredde, 345));

    connect(panel, &UtvalgPanel::MappeEndret, this, [this] {
        // While the constructor starts the panel the dialog is not yet shown, and its initial
        // state needs no resetting.
        if (!isVisible())
            return;
        shbStatus->setText({});
        lblInnhold->setText(QStringLiteral("Innhold"));
        cmdApne->setEnabled(false);
        cmdLagre->setEnabled(false);
    });
    connect(panel, &UtvalgPanel::Fylles, lst1, &QListWidget::clear);
    connect(panel, &UtvalgPanel::Fylt, this, &frmSpillelister::ListeFylt);
    connect(panel, &UtvalgPanel::ListeFjernet, this, [this] {
        cmdApne->setEnabled(false);
        cmdLagre->setEnabled(false);
        lst1->clear();
    });
    connect(panel, &UtvalgPanel::ListeKlikket, this, [this](const QString& sListe, int) {
        if (!sListe.isEmpty())
            VisInnhold(sListe);
    });
    connect(panel->lvw1(), &QListWidget::itemDoubleClicked, this, &frmSpillelister::cmdApne_Click);
}

// Extends the panel's own list menu instead of making a new one, so the panel's items remain
// between the additions.
void frmSpillelister::LagListemeny()
{
    QMenu* meny = panel->mnuListe();
    // The panel's first item is the fixed point: each insertion lands just before it, giving open,
    // separator, new, then the old items. In an empty menu value(0) is null, and Qt then appends
    // instead.
    QAction* forste = meny->actions().value(0);
    mnuListeApne = new QAction(QStringLiteral("Åpne"), meny);
    mnuListeApne->setObjectName(QStringLiteral("mnuListeApne"));
    mnuListeNy = new QAction(QStringLiteral("Ny spilleliste..."), meny);
    mnuListeNy->setObjectName(QStringLiteral("mnuListeNy"));
    meny->insertAction(forste, mnuListeApne);
    meny->insertSeparator(forste);
    meny->insertAction(forste, mnuListeNy);
    meny->addSeparator();
    mnuListeRediger = meny->addAction(QStringLiteral("Rediger i ") + TekstredigererNavn());
    mnuListeRediger->setObjectName(QStringLiteral("mnuListeRediger"));
    mnuListeUkjente = meny->addAction(QStringLiteral("Vis ukjente"));
    mnuListeUkjente->setObjectName(QStringLiteral("mnuListeUkjente"));
    mnuListeUkjente->setEnabled(false);
    connect(mnuListeApne, &QAction::triggered, this, &frmSpillelister::cmdApne_Click);
    connect(mnuListeNy, &QAction::triggered, this, &frmSpillelister::mnuListeNy_Click);
    connect(mnuListeRediger, &QAction::triggered, this, [this] {
        const QString liste = panel->ValgtListe();
        if (!liste.isEmpty())
            Rediger(liste);
    });
    connect(mnuListeUkjente, &QAction::triggered, this, &frmSpillelister::mnuListeUkjente_Click);
}

// The palette holds OLE colour numbers, which Qt's own palettes need converted to QColor; the
// suite's controls take the numbers directly.
void frmSpillelister::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    QPalette bakgrunn = palette();
    bakgrunn.setColor(QPalette::Window, zqKontrollerFelles::OleToQColor(p.TemaFormColorB));
    setPalette(bakgrunn);
    TemaHodepanel(shbStatus, HodeDelepunkt);
    shbStatus->setTextColor(p.TemaTextColor);
    shbStatus->Refresh();
    for (zqTButton* knapp : zqbLister) {
        knapp->setForeColor(p.TemaTextColor);
        knapp->setStyle(p.TemaSmallButtonStyle);
    }
    for (zqCommand* knapp : {cmdApne, cmdLagre, cmdLukk})
        knapp->setStyle(p.TemaCommandStyle);
    SettFarge(lblInnhold, zqKontrollerFelles::OleToQColor(p.TemaTextColor));
}

// Opening, deleting and editing need a list to act on; making a new one does not and is left
// alone. The item for unknown entries waits until VisInnhold has found some.
void frmSpillelister::ListeFylt(bool bHarLister)
{
    for (QAction* punkt : {mnuListeApne, panel->mnuListeSlett(), mnuListeRediger})
        punkt->setEnabled(bHarLister);
    mnuListeUkjente->setEnabled(false);
    zqbLister[1]->setEnabled(bHarLister);
}

QString frmSpillelister::ValgtNavn() const
{
    return platform::DisplayName(common::UtvalgNavn(panel->ValgtListe()));
}

// Resets the view to its normal state first, including the overlay and red heading left by
// mnuListeUkjente_Click, and only then reads the file and sorts its entries.
void frmSpillelister::VisInnhold(const QString& sFil)
{
    lst1->clear();
    mnuListeUkjente->setEnabled(false);
    lstUkjente->hide();
    lstUkjente->clear();
    SettFarge(lblInnhold, zqKontrollerFelles::OleToQColor(FargeTemaPalettet().TemaTextColor));
    lblInnhold->setText(QStringLiteral("Innhold i listen "));
    shbStatus->setText({});
    // Lets pending events run, so the emptied view can be painted before the list is read and its
    // files are looked up.
    platform::DoEvents(this);
    QStringList oppforinger;
    try {
        oppforinger = common::UtvalgLes(sFil);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(SpillelisteModul, QStringLiteral("General_VisInnhold"), feil);
        // After a failed read both entry lists stay empty and the heading stays without a list
        // name.
        return;
    }
    qsizetype lengst = 0;
    for (const QString& oppforing : oppforinger) {
        if (FilEllerMappeFinnes(oppforing)) {
            lst1->addItem(platform::DisplayName(FinnFilnavn(oppforing)));
            lengst = std::max(lengst, oppforing.size());
        } else {
            // Unknown entries keep their whole path, since the place where the file was expected
            // is what matters; existing ones show only the file name.
            lstUkjente->addItem(platform::DisplayName(oppforing));
        }
    }
    // Opening needs at least one existing file, whereas saving depends on whether paths are
    // waiting, not on what the list holds.
    cmdApne->setEnabled(lst1->count() > 0);
    cmdLagre->setEnabled(!SpillelisteFiler().isEmpty());
    lblInnhold->setText(QStringLiteral("Innhold i listen (") + ValgtNavn() + u')');
    const QString antall = QString::number(lst1->count());
    if (lstUkjente->count() > 0) {
        // With three existing and two unknown entries the text is "3 fil(er) + 2 ukjent(e)."
        shbStatus->setText(antall + QStringLiteral(" fil(er) + ") + QString::number(lstUkjente->count()) +
                           QStringLiteral(" ukjent(e)."));
        mnuListeUkjente->setEnabled(true);
    } else {
        shbStatus->setText(antall + QStringLiteral(" fil(er)."));
    }
    shbStatus->Refresh();
}

// Covers lst1 with the unknown entries at the same position and turns the heading red. The next
// VisInnhold undoes both.
void frmSpillelister::mnuListeUkjente_Click()
{
    lstUkjente->setGeometry(lst1->geometry());
    lstUkjente->show();
    lstUkjente->raise();
    SettFarge(lblInnhold, UkjentFarge);
    lblInnhold->setText(QStringLiteral("Ukjente i listen (") + ValgtNavn() + u')');
}

// Fetches the path first, hides the dialog before the player reads the list, and closes with
// accept only afterwards.
void frmSpillelister::cmdApne_Click()
{
    const QString liste = panel->ValgtListe();
    if (liste.isEmpty())
        return;
    hide();
    spiller_.update();
    spiller_.LesSpilleliste(liste);
    accept();
}

// Adds only the waiting paths that the list lacks. With A and B in the list and B and C waiting,
// A, B and C are written, and the waiting paths become C, B.
void frmSpillelister::cmdLagre_Click()
{
    const QString mal = panel->ValgtListe();
    if (mal.isEmpty())
        return;
    // A reference to the shared waiting list, so the assignment further down changes what
    // VisInnhold and later saves see.
    QStringList& filer = SpillelisteFiler();
    QStringList nye;
    QStringList finnes;
    for (const QString& fil : std::as_const(filer))
        (UtvFinnesAllerede(fil, mal) ? finnes : nye) << fil;
    try {
        // The old entries are read again and written together with the new ones, because
        // UtvalgSkriv is given the complete contents. With nothing new the file is not touched.
        if (!nye.isEmpty())
            common::UtvalgVisUtelatte(mal, common::UtvalgSkriv(mal, common::UtvalgLes(mal) + nye), this);
    } catch (const platform::VbError&) {
        platform::MsgBox(QStringLiteral("Spillelisten ") + ValgtNavn() +
                             QStringLiteral(" kunne ikke lagres."),
                         platform::vbExclamation, {}, this);
    }
    filer = nye + finnes;
    VisInnhold(mal);
    // Must follow VisInnhold, which enables the button again as long as paths are waiting.
    cmdLagre->setEnabled(false);
}

bool frmSpillelister::UtvFinnesAllerede(const QString& sSti, const QString& sListe)
{
    try {
        return common::UtvalgInneholder(sListe, sSti);
    } catch (const platform::VbError& feil) {
        // Visual Basic's numbers for file not found and path not found: a missing list simply
        // holds nothing, so only other errors are registered.
        if (feil.number() != 53 && feil.number() != 76)
            FeilRegistrer(SpillelisteModul, QStringLiteral("General_UtvFinnesAllerede"), feil);
        return false;
    }
}

// Asks for a name, writes an empty list under it in the panel's folder, refills the panel and
// shows the new list. A blank name ends it without a message.
void frmSpillelister::mnuListeNy_Click()
{
    int venstre = -1;
    int topp = -1;
    const QString navn = VisInputBox(QStringLiteral("Skriv navnet på den nye spillelisten din."),
                                     QStringLiteral("Navn på ny spilleliste"), {}, venstre, topp, {},
                                     InputVindusfarge, InputBandfarge, InputTekstfarge, this)
                             .trimmed();
    if (navn.isEmpty())
        return;
    const QString fil = panel->Mappe() + u'/' + navn + QStringLiteral(".zum");
    try {
        if (platform::PathExists(fil)) {
            const int svar = platform::MsgBox(
                QStringLiteral("En spilleliste med navnet  '") + platform::DisplayName(FinnFilnavn(fil)) +
                    QStringLiteral("'  finnes allerede,") + u'\n' +
                    QStringLiteral("vil du overskrive denne?"),
                platform::vbOKCancel | platform::vbCritical | platform::vbDefaultButton2, {}, this);
            if (svar != platform::vbOK)
                return;
        }
        // No entries are passed, so an overwritten list loses its former contents.
        common::UtvalgSkriv(fil, {});
    } catch (const platform::VbError& feil) {
        // Visual Basic's path access error and permission denied get a message of their own. Path
        // not found (76) ends quietly, and the rest is registered.
        if (feil.number() == 75 || feil.number() == 70)
            platform::MsgBox(QStringLiteral("Fikk ikke tilgang til filen av ukjent grunn,") + u'\n' + u'\n' +
                                 QStringLiteral("handlingen ble derfor ikke fullført."),
                             platform::vbCritical, {}, this);
        else if (feil.number() != 76)
            FeilRegistrer(SpillelisteModul, QStringLiteral("mnuListeNy_Click"), feil);
        return;
    }
    panel->UtvFyllListe(panel->Mappe());
    QListWidget* lister = panel->lvw1();
    for (int i = 0; i < lister->count(); ++i) {
        if (lister->item(i)->text().startsWith(platform::DisplayName(navn))) {
            lister->setCurrentRow(i);
            lister->scrollToItem(lister->item(i));
            lister->setFocus();
            // Shows the contents straight from the path just written, without waiting for a click
            // signal from the panel.
            VisInnhold(fil);
            break;
        }
    }
}

// Checks for a selection before passing the work on, so the user gets an explanation instead of a
// button that seems to do nothing.
void frmSpillelister::UtvSlettListe()
{
    if (panel->ValgteLister().isEmpty()) {
        platform::MsgBox(QStringLiteral("Du må først merke filen du vil slette."), platform::vbExclamation,
                         {}, this);
        return;
    }
    panel->UtvSlettListe();
}

// QDialog's accept and reject both end here, so the folder is remembered and the waiting paths are
// dropped whichever way the user closes.
void frmSpillelister::done(int resultat)
{
    Form_Unload();
    QDialog::done(resultat);
}

// Called from done and again from the destructor; lukket_ lets only the first call through.
void frmSpillelister::Form_Unload()
{
    if (lukket_)
        return;
    lukket_ = true;
    const QString mappe = panel->Mappe();
    // A folder on another volume than the lists' own is not remembered, so the previous setting
    // stays.
    if (SammeVolum(mappe))
        Lagre(innstilling::AktivSpillelisteMappe(), mappe);
    // Emptied after cancelling too, so paths must be handed over anew for each opening.
    SpillelisteFiler().clear();
}

} // namespace brisna
