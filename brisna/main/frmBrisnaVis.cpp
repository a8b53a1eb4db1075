// The View menu and the toolbar above the panes: the windows of the other parts of Brisna
// opened on the active list, the sibling programs, and the modal windows that hold the
// housekeeping off while they are open.
#include "brisna/main/Oppdateringspause.h"
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/modBrisna.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/text/VbError.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace brisna {

namespace {

// Pairs a position in zqbTopp_ with its tooltip, so the table can leave out buttons that get their
// text elsewhere.
struct Knapptekst {
    int indeks;
    const char* tekst;
};

// The toolbar's tooltips ("#" breaks the line); the back and forward buttons have theirs
// from the history, the print button from the tab kind.
const Knapptekst Toppknapptips[] = {
    {3, "Her settes enkelte innstillinger for programmet."},
    {4, "Oppdaterer innholdet i favorittmappetreet,#mappetreet og fillistene."},
    {5, "Et selvstendig backupprogram som følger med Brisna.#Kan også startes direkte fra Brisna sin "
        "mappe#eller fra skrivebordets programmeny. "},
    {6, "Konverterer merkede bilder og lagrer de til nye bildefiler.#Velg mellom formatene BMP, JPEG, PNG "
        "eller TIFF.##Reskalering/rotering kan også gjøres samtidig."},
    {7, "Pakker merkede filer til zipfil i ønsket komprimeringsgrad."},
    {8, "Leser aktiv filliste fra og med merket fil og ned.#Alle bildefiler vises i en "
        "thumbnailoversikt.##Er det merket mer enn en fil vil bare disse leses.##Trykk pil ned for å velge "
        "thumbnailstørrelse."},
    {9, "Leser aktiv filliste fra merket fil og ned. Alle støttede #bildefiler leses inn for visning.##Er "
        "det merket mer enn en fil vil bare disse leses inn.       "},
    {10, "Leser aktiv filliste fra merket fil og ned. Alle støttede #mediefiler leses inn for "
         "avspilling.##Er det merket mer enn en fil vil bare disse leses inn."},
    {11, "Åpne modulen for lagrede utvalgslister. Trykk pil #ned for velge blandt de sist åpnede."},
    {12, "Bilder og innholdet i tekstfiler + flere andre formater#vises her når man klikker på en fil i en "
         "filliste."},
};

} // namespace

void frmBrisna::LagVisVerktoyHjelp()
{
    LagVismeny();
    LagVerktoymenyer();
    LagHjelpmeny();
    KobleToppknapper();
    KobleBakgrunnsmeny();
    // ApneSenere starts this single shot of 10 ms. The handler that asked for a window can return
    // first, and the window then opens from the event loop.
    tmrMeny.setObjectName(QStringLiteral("tmrMeny"));
    tmrMeny.setSingleShot(true);
    tmrMeny.setInterval(10);
    connect(&tmrMeny, &QTimer::timeout, this, &frmBrisna::tmrMeny_Timer);
}

void frmBrisna::LagVismeny()
{
    auto* vis = new QMenu(QStringLiteral("&Vis"), this);
    vis->setObjectName(QStringLiteral("mnuVis"));
    QAction* foran = nullptr;
    // Finds the first of the three menus in bar order, so that Vis lands in front of it. If none
    // of them is there, foran stays null and insertMenu puts Vis last.
    for (QAction* meny : menuBar()->actions())
        if (foran == nullptr &&
            (meny->text() == QStringLiteral("V&erktøy") || meny->text() == QStringLiteral("F&aner") ||
             meny->text() == QStringLiteral("&Hjelp")))
            foran = meny;
    menuBar()->insertMenu(foran, vis);
    // Entries appear in the order of the calls below. An empty key sequence leaves an entry
    // without a shortcut.
    const auto punkt = [this, vis](const char* navn, const char* tekst, const QKeySequence& tast,
                                   const std::function<void()>& kommando) {
        QAction* a = vis->addAction(QString::fromUtf8(tekst));
        a->setObjectName(QString::fromUtf8(navn));
        a->setShortcut(tast);
        Koble(a, kommando);
    };
    punkt("mnuVisAutoBilder", "&Bildevisning...", QKeySequence(Qt::Key_F11), [this] { mnuVisAutoBilder(); });
    punkt("mnuVisBildeOversikt", "Bildeo&versikt...", QKeySequence(Qt::Key_F12),
          [this] { mnuVisBildeOversikt(); });
    punkt("mnuVisMedia", "ZQ's Media Player", QKeySequence(Qt::Key_F9), [this] { NyttFilmVindu(*this); });
    punkt("mnuVisCD", "ZQ's &CD Player", {}, [this] { StartProgram(QStringLiteral("Rondel")); });
    punkt("mnuVisUtvalg", "Åpne utv&alg...", {}, [this] { mnuVisUtvalg_Click(); });
    vis->addSeparator();
    // Unlike the entries made by punkt, this action is a member that must already exist when
    // LagVismeny runs.
    vis->addAction(mnuVisVisning_);
    mnuVisVisning_->setShortcut(QKeySequence(Qt::Key_F4));
    Koble(mnuVisVisning_, [this] { mnuVisVisning_Click(); });
    vis->addSeparator();
    punkt("mnuVisOppdater", "&Oppdater", QKeySequence(Qt::Key_F5), [this] { mnuVisOppdater_Click(); });
    punkt("mnuVisTilpass", "&Tilpass Brisna...", {}, [this] { VisModalt(Vinduer().Tilpass); });
    vis->addSeparator();
    punkt("mnuVisStasjon", "&Diskoversikt...", {}, [this] { VisModalt(Vinduer().Diskoversikt); });
    punkt("mnuVisSystem", "S&ysteminformasjon...", {}, [this] { VisModalt(Vinduer().Systeminformasjon); });
}

void frmBrisna::KobleToppknapper()
{
    for (const Knapptekst& k : Toppknapptips)
        zqbTopp_[k.indeks]->setzqToolTip(QString::fromUtf8(k.tekst));
    // Button 12 has a tooltip but gets no click handler here: its Value is the state that
    // mnuVisVisning_Click flips. The lambda copies n, so each button keeps its own index.
    for (int n = 2; n <= 11; ++n)
        connect(zqbTopp_[n], &zqTButton::Click, this, [this, n] { zqbTopp_Click(n); });
    connect(shbTopp_, &zqShadeBox::Resize, this, &frmBrisna::shbTopp_Resize);
}

void frmBrisna::zqbTopp_Click(int Index)
{
    // The bar's buttons take no further clicks meanwhile; a button that had the focus gets it
    // back, as disabling the bar passes it on.
    const QPointer<QWidget> fokus = QApplication::focusWidget();
    // Asked before the bar is disabled, because the focus may have moved on afterwards. The
    // QPointer turns null if the command destroys the widget.
    const bool iBaren = fokus != nullptr && shbTopp_->isAncestorOf(fokus);
    shbTopp_->setEnabled(false);
    try {
        // The button's Tag, not its index, picks the command. A tag that matches none of the
        // branches does nothing.
        const QString tag = zqbTopp_[Index]->Tag();
        if (tag == QStringLiteral("utskrift")) {
            // Printing goes through the report entry of the menu. Without that entry, or while its
            // Tilkoblet property is not true, the click has no effect.
            QAction* rapport = Meny("mnuFilRapport");
            if (rapport != nullptr && rapport->property("Tilkoblet").toBool())
                rapport->trigger();
        } else if (tag == QStringLiteral("tilpass")) {
            VisModalt(Vinduer().Tilpass);
        } else if (tag == QStringLiteral("oppdater")) {
            mnuVisOppdater_Click();
        } else if (tag == QStringLiteral("backup")) {
            StartProgram(QStringLiteral("Sikra"), {QStringLiteral("/f")});
        } else if (tag == QStringLiteral("jpg")) {
            mnuVerktoyKonverter_Click();
        } else if (tag == QStringLiteral("zip")) {
            mnuVerktoyZip_Click();
        } else if (tag == QStringLiteral("oversikt")) {
            // Scan makes what thumbnails it can in the background while the overview opens.
            StartScan();
            mnuVisBildeOversikt();
        } else if (tag == QStringLiteral("visning")) {
            mnuVisAutoBilder();
        } else if (tag == QStringLiteral("midi")) {
            NyttFilmVindu(*this);
        } else if (tag == QStringLiteral("utvalg")) {
            mnuVisUtvalg_Click();
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("zqbTopp_Click"), feil);
    }
    // Reached after a logged VbError as well, so a failed command does not leave the bar disabled.
    // It must come before the focus test, since a button in a disabled bar counts as disabled
    // itself.
    shbTopp_->setEnabled(true);
    if (iBaren && fokus != nullptr && fokus->isEnabled())
        fokus->setFocus();
}

// The rotating picture keeps to the bar's right end.
void frmBrisna::shbTopp_Resize()
{
    shbTopp_->Refresh();
    // The gap to the right is about 0.3 of the picture's width. With a bar of 800 pixels and a
    // picture of 48, 800 - 62.4 is cut to 737, which leaves 15 pixels free.
    zqbRoter_->move(int(shbTopp_->width() - 1.3 * zqbRoter_->width()), zqbRoter_->y());
}

// One marked row: it and every row below it; several: just those; none: nothing.
void frmBrisna::FyllFilbuffer()
{
    BrisnaTilstand& t = Tilstand();
    // Emptied before the marking is looked at, so files from an earlier call never remain when no
    // row is marked.
    t.Filbuffer.clear();
    zqFileList* liste = AktivListe();
    const qint32 merket = liste->GetSelectedCount();
    if (merket == 1) {
        const qint32 antall = liste->GetCount();
        // Rows count from 1, and max keeps an AktivIndeks of 0 or below from asking for a row
        // before the first. With AktivIndeks 4 and 10 files, rows 4 to 10 are added, seven in all.
        for (qint32 i = std::max(t.AktivIndeks, 1); i <= antall; ++i)
            t.Filbuffer.append(liste->GetFile(i));
    } else if (merket > 1) {
        liste->GetSelectedFilesCollection(t.Filbuffer);
    }
}

void frmBrisna::mnuVisAutoBilder()
{
    // The buffer must be filled before the opener runs, so that it reflects the marking at the
    // moment of the command.
    FyllFilbuffer();
    Vinduer().Lysbildevisning.apne(*this);
}

void frmBrisna::mnuVisBildeOversikt()
{
    BrisnaTilstand& t = Tilstand();
    const Vindusapner& apner = Vinduer().Bildeoversikt;
    FyllFilbuffer();
    apner.apne(*this);
    // An opener may leave its vindu function unset, and the function may return null, so both are
    // tested before the title is set. The title names the active tab and the row number in
    // AktivIndeks.
    if (QWidget* oversikt = apner.vindu ? apner.vindu() : nullptr)
        oversikt->setWindowTitle(
            QStringLiteral("Oversikt for listen ") + faner_->chkFaneA(t.AktivFane)->Caption() +
            QStringLiteral(" (Lest fra fil nr. ") + QString::number(t.AktivIndeks) + u')');
}

void frmBrisna::mnuVisUtvalg_Click()
{
    Vinduer().Utvalgsliste.apne(*this);
    // The column widths are fitted after the opener has returned, and only when AutoKolonne is on.
    if (Tilstand().AutoKolonne)
        AktivListe()->AutoColWidth();
}

void frmBrisna::mnuVisVisning_Click()
{
    // The button's Value holds the on/off state, so the menu entry flips it there and keeps no
    // copy of its own.
    zqbTopp_[12]->setValue(!zqbTopp_[12]->Value());
    Vis();
    activateWindow();
}

void frmBrisna::VisModalt(const Vindusapner& apner)
{
    // The pause lasts as long as this local object, so it also ends if the opener throws. It
    // covers the whole showing only when the opener does not return before its window closes.
    Oppdateringspause<zqFileList, zqTree> pause(tmrOppdater, AktivListe());
    apner.apne(*this);
}

void frmBrisna::ApneSenere(const QString& sVindu)
{
    // Only one name is kept: a second request before the timer fires replaces the first and starts
    // the 10 ms again.
    MenyVindu = sVindu;
    tmrMeny.start();
}

void frmBrisna::tmrMeny_Timer()
{
    tmrMeny.stop();
    // frmStasjon is the only name acted on. Any other name is cleared below without opening a
    // window.
    if (MenyVindu == QStringLiteral("frmStasjon"))
        VisModalt(Vinduer().Diskoversikt);
    MenyVindu.clear();
}

} // namespace brisna
