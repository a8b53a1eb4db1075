/*
 * Shows saved selection lists folder by folder, previews the chosen one and loads its entries into
 * a file list of the main window. UtvalgPanel holds the folder tree and the lists; its signals,
 * wired in KobleTre, drive the preview and the state of the buttons. VisInnhold splits a list into
 * entries that exist and unknown ones, and mnuListeApne_Click copies the existing ones over, so
 * the preview must be filled first. Lists can also be dragged onto another folder in the tree,
 * which copies or moves them.
 */
#include "brisna/dialogs/frmUtvalg.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/UtvalgPanel.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/dialogs/UtvalgToppanel.h"
#include "brisna/dialogs/frmMailFelles.h"

#include "common/Utvalgsliste.h"
#include "controls/filelist/DragFiles.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/tree/zqTreeView.h"
#include "controls/zqCommand.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Volumes.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Timeglass.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

namespace brisna {

namespace {

// Serves both as the window's object name and as the module name given to FeilRegistrer.
const QString kUtvalgModul = QStringLiteral("frmUtvalg");

// In twips. Buttons, content list and status bar are placed from the right and bottom edges these
// give.
constexpr int kUtvalgBredde = 8565;
constexpr int kUtvalgHoyde = 7260;
constexpr int kUtvalgStatusHoyde = 345;
// The Ctrl bit of a drag's Shift word, and the drop effects.
constexpr int kUtvalgCtrl = 2;
constexpr qint32 kUtvalgKopier = 1;
constexpr qint32 kUtvalgFlytt = 2;
// Red (RGB 255, 0, 0) as a stored colour: red in the low byte.
constexpr zqKontrollerFelles::OleColor kRod = 0x0000FF;

} // namespace

// Keeps at most one window open through this opener. The three functions share the static pointer,
// which needs no capture, and being a QPointer it turns null by itself when the window is
// destroyed.
Vindusapner UtvalgslisteApner()
{
    static QPointer<frmUtvalg> apen;
    Vindusapner apner;
    apner.apne = [](iHovedvindu& hoved) {
        // A second request brings the open window forward instead of building another.
        if (apen) {
            apen->raise();
            apen->activateWindow();
            return;
        }
        auto* vindu = new frmUtvalg(hoved, hoved.Eier());
        // The window frees itself after closing, so nobody else may delete it; apen is then null
        // and the next call builds a new one.
        vindu->setAttribute(Qt::WA_DeleteOnClose);
        apen = vindu;
        if (QWidget* eier = hoved.Eier())
            vindu->move(eier->geometry().center() - vindu->rect().center());
        vindu->show();
    };
    apner.lukk = [] {
        if (apen)
            apen->close();
    };
    apner.vindu = []() -> QWidget* { return apen.data(); };
    return apner;
}

frmUtvalg::frmUtvalg(iHovedvindu& hoved, QWidget* eier) : QDialog(eier), hoved_(hoved)
{
    setObjectName(kUtvalgModul);
    setWindowTitle(QStringLiteral("Åpne utvalgsliste"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The main window stays usable while this one is open.
    setModal(false);
    setFixedSize(platform::TwipsRect(0, 0, kUtvalgBredde, kUtvalgHoyde).size());
    LagKontroller();
    Form_Load();
}

// Creates the controls from top to bottom, as each part is placed from the one above: the
// heading's height places the panel and the panel's lower edge places the content list. The menu
// and the signals come last because they need the panel and the widgets their handlers use.
void frmUtvalg::LagKontroller()
{
    bakgrunn_ = new zqShadeForm(this);
    bakgrunn_->setGeometry(rect());
    const int topp = LagUtvalgToppanel(
        this, QStringLiteral("Utvalg_a.png"), QStringLiteral("Utvalgslister."),
        QStringLiteral(
            "Her vises dine utvalgslister som du kan velge å åpne. De kan også kopieres/flyttes til "
            "andre utvalgsmapper ved dra og slipp. Hold CTRL-tasten nede for flytting."));

    panel_ = new UtvalgPanel(hoved_, this);
    // The heading's height is in pixels, so it is added after the conversion from twips, with 6
    // pixels of air.
    panel_->setGeometry(platform::TwipsRect(120, 0, kUtvalgBredde - 240, 2700).translated(0, topp + 6));
    panel_->setTreBredde(platform::TwipsRect(0, 0, 3000, 0).width());
    panel_->setDraKilde(true);

    // Turns the panel's pixel edge back into twips. With bottom() at 299 and 15 twips per pixel,
    // this is 300 * 15 + 90 = 4590. The + 1 is there because bottom() is the last row inside the
    // rectangle.
    const int under = (panel_->geometry().bottom() + 1) * Tilstand().TwipsPerPixelY + 90;
    lblInnhold_ = mailvindu::LagEtikett(this, QStringLiteral("lblInnhold"), QStringLiteral("Innhold"),
                                        platform::TwipsRect(120, under, kUtvalgBredde - 240, 255));
    QFont fet = lblInnhold_->font();
    fet.setBold(true);
    lblInnhold_->setFont(fet);

    lvwInnhold_ = new zqFileList(this);
    lvwInnhold_->setObjectName(QStringLiteral("lvwInnhold"));
    // Whatever under is, the list ends at 7260 - 1380 + 285 = 6165 twips, which leaves 270 above
    // the buttons at 6435.
    lvwInnhold_->setGeometry(platform::TwipsRect(120, under + 285, kUtvalgBredde - 240, kUtvalgHoyde - under - 1380));
    lvwInnhold_->setFillMode(1);
    // Rows are added without updating the view; VisInnhold calls Refresh once when they are in.
    lvwInnhold_->setAutoUpdate(false);
    lvwInnhold_->setShowFullPath(true);
    lvwInnhold_->setFullRowSelect(true);
    lvwInnhold_->setMultiSelect(false);
    // A full path too long for its column keeps its file name in sight: the folders give way.
    lvwInnhold_->hWnd()->setTextElideMode(Qt::ElideMiddle);
    lvwInnhold_->setOLEDropMode(0);

    lstUkjente_ = new QListWidget(this);
    lstUkjente_->setObjectName(QStringLiteral("lstUkjente"));
    // Without tracking, mouse moves arrive just while a button is held, and the tooltip in
    // eventFilter needs them on plain hovering.
    lstUkjente_->setMouseTracking(true);
    lstUkjente_->setTextElideMode(Qt::ElideMiddle);
    // Mouse events go to the viewport of a list widget, so the filter must sit there and not on
    // the list itself.
    lstUkjente_->viewport()->installEventFilter(this);
    lstUkjente_->hide();

    LagKnapper();

    shbStatus_ = new zqShadeBox(this);
    shbStatus_->setObjectName(QStringLiteral("shbStatus"));
    shbStatus_->setStatusBar(true);
    shbStatus_->setGeometry(platform::TwipsRect(0, kUtvalgHoyde - kUtvalgStatusHoyde, kUtvalgBredde, kUtvalgStatusHoyde));
    // A child of the status bar, so its position counts from the bar's corner. It is shown just
    // while rows are being copied.
    pgr1_ = new zqProgress(shbStatus_);
    pgr1_->setObjectName(QStringLiteral("pgr1"));
    pgr1_->setGeometry(platform::TwipsRect(kUtvalgBredde - 3060, 60, 2940, kUtvalgStatusHoyde - 120));
    pgr1_->hide();

    LagListemeny();
    KobleTre();
}

void frmUtvalg::LagKnapper()
{
    const int y = kUtvalgHoyde - kUtvalgStatusHoyde - 480;
    // The slot is a template parameter because the buttons connect to members of different
    // classes, frmUtvalg and QDialog. The row lies at 7260 - 345 - 480 = 6435 twips.
    const auto knapp = [this, y](const QString& navn, const QString& tekst, int venstre, auto spor) {
        auto* k = new zqCommand(this);
        k->setObjectName(navn);
        k->setCaption(tekst);
        k->setGeometry(platform::TwipsRect(venstre, y, 1260, 375));
        connect(k, &zqCommand::Click, this, spor);
        return k;
    };
    cmdUkjente_ =
        knapp(QStringLiteral("cmdUkjente"), QStringLiteral("Vis ukjente"), 120, &frmUtvalg::cmdUkjente_Click);
    cmdHjelp_ =
        knapp(QStringLiteral("cmdHjelp"), QStringLiteral("Hjelp"), kUtvalgBredde - 4020, &frmUtvalg::VisHjelp);
    cmdApne_ = knapp(QStringLiteral("cmdApne"), QStringLiteral("&Åpne"), kUtvalgBredde - 2700,
                     &frmUtvalg::mnuListeApne_Click);
    cmdLukk_ = knapp(QStringLiteral("cmdLukk"), QStringLiteral("&Avbryt"), kUtvalgBredde - 1380, &QDialog::close);
    cmdApne_->setToolTip(QStringLiteral("Åpner valgt liste til ny utvalgsfane."));
    cmdLukk_->IconFromPNG(Tilstand().ResMappe + QStringLiteral("Cancel.png"));
    cmdLukk_->setCancel(true);
    // Opening waits until the panel reports lists or a preview has loaded, and the unknown button
    // until a preview finds unknown entries.
    cmdApne_->setEnabled(false);
    cmdUkjente_->setEnabled(false);
}

// Extends the panel's own menu rather than making one: Åpne and a separator go before the existing
// entries, a separator and the editor entry after them.
void frmUtvalg::LagListemeny()
{
    QMenu* meny = panel_->mnuListe();
    // Gives null for an empty menu, in which case the two inserts below append instead.
    QAction* forste = meny->actions().value(0);
    mnuListeApne_ = new QAction(QStringLiteral("Åpne"), meny);
    mnuListeApne_->setObjectName(QStringLiteral("mnuListeApne"));
    meny->insertAction(forste, mnuListeApne_);
    meny->insertSeparator(forste);
    meny->addSeparator();
    mnuListeRediger_ = meny->addAction(QStringLiteral("Åpne i ") + TekstredigererNavn());
    mnuListeRediger_->setObjectName(QStringLiteral("mnuListeRediger"));
    connect(mnuListeApne_, &QAction::triggered, this, &frmUtvalg::mnuListeApne_Click);
    connect(mnuListeRediger_, &QAction::triggered, this, [this] {
        const QString liste = panel_->ValgtListe();
        if (!liste.isEmpty())
            Rediger(liste);
    });
}

// Must run before Form_Load, whose first filling of the panel already relies on these connections
// to set the buttons.
void frmUtvalg::KobleTre()
{
    connect(panel_, &UtvalgPanel::MappeEndret, this, &frmUtvalg::MappeEndret);
    connect(panel_, &UtvalgPanel::Fylles, this, &frmUtvalg::TomInnhold);
    connect(panel_, &UtvalgPanel::Fylt, this, &frmUtvalg::ListeFylt);
    // The removed list may be the one previewed, so its rows are cleared and opening is blocked.
    connect(panel_, &UtvalgPanel::ListeFjernet, this, [this] {
        cmdApne_->setEnabled(false);
        lvwInnhold_->Clear();
    });
    connect(panel_, &UtvalgPanel::ListeKlikket, this, [this](const QString& sListe, int) {
        if (!sListe.isEmpty())
            VisInnhold(sListe);
    });
    connect(panel_->lvw1(), &QListWidget::itemDoubleClicked, this, &frmUtvalg::lvw1_DblClick);
    connect(panel_, &UtvalgPanel::DraSlutt, this, &frmUtvalg::lvw1_OLECompleteDrag);

    zqTree* tre = panel_->zqTree1();
    tre->setOLEDropMode(1);
    // The lambdas pass on just the arguments the handlers use. effect is a reference: what the
    // handler writes there goes back to the tree.
    connect(tre, &zqTree::OLEDragOver, this,
            [this](const QMimeData*, qint32& effect, int, int shift, float, float, int) {
                zqTree1_OLEDragOver(effect, shift);
            });
    connect(tre, &zqTree::OLEDragDrop, this,
            [this](const QMimeData* data, qint32& effect, int, int shift, float x, float y) {
                zqTree1_OLEDragDrop(data, effect, shift, x, y);
            });
}

// Starts in the folder closeEvent stored earlier. The filling uses the folder the panel reports
// after Start, not the stored text.
void frmUtvalg::Form_Load()
{
    Tema();
    const QString mappe = common::AktivUtvalgMappe();
    panel_->Start(mappe);
    panel_->UtvFyllListe(panel_->Mappe());
}

void frmUtvalg::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    mailvindu::DialogTema(bakgrunn_, {cmdApne_, cmdLukk_, cmdHjelp_, cmdUkjente_}, {lblInnhold_});
    TemaHodepanel(shbStatus_, HodeDelepunkt);
    shbStatus_->setTextColor(p.TemaTextColor);
    shbStatus_->Refresh();
    pgr1_->setStyle(p.TemaProgressStyle);
}

void frmUtvalg::VisStatus(const QString& sTekst, bool bRod)
{
    // The colour is set at each call, so a red message does not colour the one after it.
    shbStatus_->setTextColor(bRod ? kRod : FargeTemaPalettet().TemaTextColor);
    shbStatus_->setText(sTekst);
}

void frmUtvalg::MappeEndret()
{
    // Start in Form_Load runs before the window is shown; a folder change then must not reset
    // anything.
    if (!isVisible())
        return;
    VisStatus({}, false);
    cmdApne_->setEnabled(false);
    cmdUkjente_->setEnabled(false);
}

// Empties the preview before the panel is refilled, so that rows from the former folder do not
// remain.
void frmUtvalg::TomInnhold()
{
    lvwInnhold_->Clear();
    lstUkjente_->hide();
    lblInnhold_->clear();
}

// Without lists in the folder there is nothing to open, delete or edit.
void frmUtvalg::ListeFylt(bool bHarLister)
{
    cmdApne_->setEnabled(bHarLister);
    panel_->mnuListeSlett()->setEnabled(bHarLister);
    mnuListeRediger_->setEnabled(bHarLister);
}

// Previews one list: entries that exist go into lvwInnhold_, the others into the hidden
// lstUkjente_. Ten entries with two missing give eight rows and the red status "10 filer, hvorav 2
// er ukjent."
void frmUtvalg::VisInnhold(const QString& sFil)
{
    platform::Timeglass timeglass;
    VisStatus(QStringLiteral("Vent litt, leser inn filen... "), false);
    lvwInnhold_->Clear();
    lstUkjente_->hide();
    lstUkjente_->clear();
    mailvindu::SettTekstfarge(lblInnhold_, FargeTemaPalettet().TemaTextColor);
    lblInnhold_->setText(QStringLiteral("Innhold i listen "));
    // Lets the waiting text be painted before the reading holds up the event loop.
    platform::DoEvents(this);
    try {
        const QStringList oppforinger = common::UtvalgLes(sFil);
        QStringList ukjente;
        for (const QString& oppforing : oppforinger) {
            if (common::UtvalgOppforingFinnes(oppforing))
                lvwInnhold_->AddFile(oppforing, 0, false);
            else
                ukjente << oppforing;
        }
        for (const QString& ukjent : ukjente)
            lstUkjente_->addItem(platform::DisplayName(ukjent));
        lvwInnhold_->Refresh();
        cmdApne_->setEnabled(true);
        // Kept for cmdUkjente_Click, which uses it in its heading.
        innholdNavn_ = platform::DisplayName(common::UtvalgNavn(sFil));
        lblInnhold_->setText(QStringLiteral("Innhold i utvalgslisten ") + innholdNavn_);
        const QString antall = QString::number(oppforinger.size());
        if (!ukjente.isEmpty())
            VisStatus(antall + QStringLiteral(" filer, hvorav ") + QString::number(ukjente.size()) +
                          QStringLiteral(" er ukjent."),
                      true);
        else
            VisStatus(antall + QStringLiteral(" filer."), false);
        cmdUkjente_->setEnabled(!ukjente.isEmpty());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kUtvalgModul, QStringLiteral("General_VisInnhold"), feil);
    }
}

// Lays the unknown entries over the content list, which keeps its rows beneath. The next preview
// or refill hides them again.
void frmUtvalg::cmdUkjente_Click()
{
    lstUkjente_->setGeometry(lvwInnhold_->geometry());
    lstUkjente_->show();
    lstUkjente_->raise();
    lblInnhold_->setText(QStringLiteral("Ukjente i listen (") + innholdNavn_ + u')');
}

void frmUtvalg::lvw1_DblClick()
{
    // The preview comes first because mnuListeApne_Click copies its rows. When no overview is
    // open, the double click opens the list at once; otherwise it stops at the preview.
    VisInnhold(panel_->ValgtListe());
    if (Tilstand().Oversikter.Antall() == 0)
        mnuListeApne_Click();
}

// Loads the previewed rows into the main window's active list and closes this window. Unknown
// entries are not carried over, as they are not in lvwInnhold_.
void frmUtvalg::mnuListeApne_Click()
{
    const QString liste = panel_->ValgtListe();
    if (liste.isEmpty())
        return;
    try {
        // If the active list is not a selection, a new tab is made without asking. Otherwise Ja
        // adds to the active tab, Nei makes a new one and Avbryt leaves before anything has
        // changed.
        if (Tilstand().ListeType != QStringLiteral("utvalg")) {
            hoved_.FaneNy(2, liste, true, false);
        } else {
            const int svar = platform::MsgBox(
                QStringLiteral("Vil du tilføye dette utvalget i utvalgsfanen som nå er aktiv?\n"
                               "Trykk Nei for å åpne i ny fane."),
                platform::vbQuestion | platform::vbYesNoCancel, {}, this);
            if (svar == platform::vbCancel)
                return;
            if (svar == platform::vbNo)
                hoved_.FaneNy(2, liste, true, false);
        }
        Tilstand().UtvalgFil = liste;
        SisteUtvalgLeggTil(liste);

        // Fetched after FaneNy, so that a newly made tab can be the target. It may be null, and
        // then no rows are copied.
        zqFileList* aktiv = hoved_.AktivListe();
        platform::Timeglass timeglass;
        platform::DoEvents(this);
        const qint32 antall = lvwInnhold_->GetCount();
        pgr1_->setMaxValue(antall);
        pgr1_->setValue(0);
        pgr1_->show();
        // Rows count from 1 up to and including antall, while the columns passed to GetItem count
        // from 0.
        for (qint32 i = 1; i <= antall && aktiv != nullptr; ++i) {
            pgr1_->setValue(i);
            aktiv->AddItem(lvwInnhold_->GetItem(0, i, true), lvwInnhold_->GetItem(1, i),
                           lvwInnhold_->GetItem(2, i), lvwInnhold_->GetItem(3, i),
                           lvwInnhold_->GetItem(4, i));
        }
        pgr1_->hide();
        if (aktiv != nullptr)
            aktiv->Refresh();
        hoved_.RaderLagtTil();
        // The window is deleted later from the event loop, not inside this call, so members stay
        // valid until the handler returns.
        close();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kUtvalgModul, QStringLiteral("mnuListeApne_Click"), feil);
    }
}

void frmUtvalg::zqTree1_OLEDragOver(qint32& Effect, int Shift)
{
    zqShadeBox* topp = panel_->shbTopp(0);
    topp->setTextColor(kRod);
    topp->setText(QStringLiteral("Hold nede CTRL for flytting"));
    // Decided anew at each move, so pressing or releasing Ctrl during the drag changes the effect.
    // A Shift word of 2 or 3 has the bit and moves; 0 or 1 copies.
    Effect = (Shift & kUtvalgCtrl) != 0 ? kUtvalgFlytt : kUtvalgKopier;
}

// Restores the heading that zqTree1_OLEDragOver replaced; DraSlutt from the panel leads here.
void frmUtvalg::lvw1_OLECompleteDrag()
{
    zqShadeBox* topp = panel_->shbTopp(0);
    topp->setTextColor(FargeTemaPalettet().TemaTextColor);
    topp->setText(QStringLiteral("Utvalgsmapper"));
}

void frmUtvalg::zqTree1_OLEDragDrop(const QMimeData* Data, qint32& Effect, int Shift, float x, float y)
{
    const QTreeWidgetItem* node = panel_->zqTree1()->hWnd()->itemAt(QPoint(int(x), int(y)));
    // A drop beside the folders or without data does nothing and leaves Effect as it was.
    if (node == nullptr || Data == nullptr)
        return;
    const QStringList lister = DragFiles::Files(*Data);
    if (lister.isEmpty())
        return;
    const bool flytt = (Shift & kUtvalgCtrl) != 0;
    QString filer;
    // Each path is ended by a null character, the last one too: two lists A and B become A, null,
    // B, null.
    for (const QString& liste : lister)
        filer += liste + QChar(0);
    try {
        CopyFiles(this, filer, zqTreeView::keyOf(node), flytt);
        // Set after CopyFiles, so an error thrown there does not report a finished move or copy.
        Effect = flytt ? kUtvalgFlytt : kUtvalgKopier;
        // Moved lists may have left the folder on show, so it is read again.
        if (flytt)
            panel_->UtvFyllListe(panel_->Mappe());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kUtvalgModul, QStringLiteral("zqTree1_OLEDragDrop"), feil);
    }
}

void frmUtvalg::VisHjelp()
{
    // The qualified name picks the function in the namespace; the plain name would find this
    // member and call itself.
    brisna::VisHjelp(hoved_, this, QStringLiteral("Utvalg.rtf"), false, {}, false);
}

void frmUtvalg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        VisHjelp();
        return;
    }
    // Other keys go on to QDialog, which has its own handling of Enter and Escape.
    QDialog::keyPressEvent(event);
}

bool frmUtvalg::eventFilter(QObject* objekt, QEvent* hendelse)
{
    if (objekt == lstUkjente_->viewport() && hendelse->type() == QEvent::MouseMove) {
        const QPointF sted = static_cast<QMouseEvent*>(hendelse)->position();
        ListBoxTooltip(lstUkjente_, float(sted.x()), float(sted.y()));
    }
    // The filter just watches: the move is passed on, so the list still receives it.
    return QDialog::eventFilter(objekt, hendelse);
}

void frmUtvalg::closeEvent(QCloseEvent* event)
{
    BrisnaTilstand& t = Tilstand();
    if (t.AntallMerket > 1) {
        // Called by name, so the overview must have FjernMerking as a slot or invokable method;
        // the compiler does not check it.
        if (QWidget* oversikt = t.Oversikter.Vindu(t.AktivOversikt))
            QMetaObject::invokeMethod(oversikt, "FjernMerking");
    }
    const platform::VolumeModel& volumer = platform::VolumeModel::current();
    // The folder is remembered for the next opening just when it lies on the same volume as the
    // standard selection folder. One on another drive is not stored, and the earlier choice stays.
    if (volumer.volumeOf(panel_->Mappe()).root == volumer.volumeOf(common::UtvalgMappe()).root)
        common::SettAktivUtvalgMappe(panel_->Mappe());
    QDialog::closeEvent(event);
}

} // namespace brisna
