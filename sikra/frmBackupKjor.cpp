// The backup window's run: the scan, the confirmation, the copy or zip backup of one template
// or of all of them, the run logs and the report, and Esc.

#include "sikra/frmBackup.h"

#include "sikra/BackupLogg.h"
#include "sikra/Kopier.h"
#include "sikra/ZipBackup.h"
#include "sikra/modBackup.h"

#include "common/CompactPath.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqCheckBox.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "platform/files/NativeFiles.h"
#include "platform/text/DataText.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Timeglass.h"
#include "platform/zip/VBZipBas.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLineEdit>
#include <QUrl>

namespace sikra {

namespace {

const QString kProsedyre = QStringLiteral("zqbStart_Click");

} // namespace

// kjorer_ keeps a second start out while a run is under way: the run processes waiting events
// through GiPlass, so another click could otherwise get in here. Everything after the try block
// also runs when a VbError ends the run early, which is what unlocks the window again.
void frmBackup::zqbStart_Click()
{
    if (kjorer_)
        return;
    // A fresh run: an Esc pressed before it, or a stop of the last one, does not carry over.
    kjoring_ = {};
    kjoring_.LoggTekst = Kjorelogg(DataMappe());
    alleMalerPagar_ = false;
    kjorer_ = true;
    try {
        if (chkAlleMaler_->Value())
            KjorAlleMaler();
        else
            KjorEnMal();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kBackupModul, kProsedyre, feil);
    }
    kjorer_ = false;
    alleMalerPagar_ = false;
    // KjorEnMal and KjorAlleMaler lock the controls and return without unlocking them, from their
    // early exits too, so the unlocking happens here. SjekkMapper has to come last:
    // OppdaterKontroller switches Start on as soon as both folders are set, and only SjekkMapper
    // switches it off again when one folder lies inside the other.
    OppdaterKontroller(false);
    SjekkMapper();
}

void frmBackup::KjorEnMal()
{
    if (!ErMappe(fraMappe_)) {
        platform::MsgBox(KildeManglerMelding, platform::vbExclamation, Tittel, this);
        return;
    }
    OppdaterKontroller(true);
    FinnFiler();
    // Nothing found, or a No to the question below, ends the run before LoggHode, so no log is
    // written and the log file of an earlier run stays as it was.
    if (skanning_.filer.isEmpty()) {
        platform::MsgBox(QStringLiteral("Fant ingen nye eller endrede filer i den valgte mappen."),
                         platform::vbInformation, Tittel, this);
        return;
    }
    VisListen();
    const QString sporsmal = QStringLiteral("Fant %1 fil(er) som det bør tas backup av.\n"
                                            "Vil du starte sikkerhetskopiering nå?")
                                 .arg(skanning_.filer.size());
    if (platform::MsgBox(sporsmal, platform::vbQuestion + platform::vbYesNo, Tittel, this) != platform::vbYes)
        return;
    // The log block is built in this order: the header with the file count, whatever the engine
    // adds, then the closing part from LukkBlokk. Rapporter needs the result of LukkBlokk, because
    // the access errors themselves are cleared by then.
    LoggHode();
    KjorMotor();
    const bool tilgangsfeil = LukkBlokk();
    const bool visLogg = Rapporter(false, tilgangsfeil);
    // The log is written whatever the user answered; the answer only decides whether it is opened.
    // A log that could not be written is not opened.
    if (SkrivLogg(LoggEnkel) && visLogg)
        VisLogg(DataMappe() + u'/' + LoggEnkel);
}

void frmBackup::KjorAlleMaler()
{
    const QString start =
        QStringLiteral("Du har valgt å ta backup av alle malene i en fortløpende prosess,\n"
                       "trykk knappen OK for å starte.\n\n"
                       "OBS: Om alle filer tas med, eller bare nye og endrede, bestemmes nå av hva som er "
                       "lagret i hver enkelt mal.");
    if (platform::MsgBox(start, platform::vbInformation + platform::vbOKCancel, Tittel, this) !=
        platform::vbOK)
        return;
    // Set before the picker moves, so that cboMal_Click and MerkEndret leave the locked controls
    // alone while the templates are shown in turn.
    alleMalerPagar_ = true;
    OppdaterKontroller(true);
    const int husket = cboMal_->currentIndex();
    bool tilgangsfeil = false;
    // Position 0 is "[ Ny mal ]", so the saved templates start at 1. With three templates the
    // picker counts 4 entries and the loop visits 1, 2 and 3.
    for (int posisjon = 1; posisjon < cboMal_->count(); ++posisjon) {
        cboMal_->setCurrentIndex(posisjon);
        // Showing a template can touch the button states, so Start and Delete are switched off
        // again for each one.
        SettStart(false);
        SettSlett(false);
        FinnFiler();
        VisListen();
        LoggHode();
        // A template without files still gets its header and closing part in the log, but no
        // engine runs and avslutning keeps the value it had.
        if (!skanning_.filer.isEmpty())
            KjorMotor();
        // LukkBlokk stands first in the expression because it must run for every template. With
        // the operands swapped, one earlier access error would skip the call, and the block would
        // be neither closed nor emptied.
        tilgangsfeil = LukkBlokk() || tilgangsfeil;
        // A run that was stopped or failed skips the remaining templates; the report and the log
        // then cover those handled so far.
        if (kjoring_.avslutning != Avslutning::Fullfort)
            break;
    }
    const bool visLogg = Rapporter(true, tilgangsfeil);
    cboMal_->setCurrentIndex(husket);
    if (SkrivLogg(LoggAlle) && visLogg)
        VisLogg(DataMappe() + u'/' + LoggAlle);
}

// Expects fraMappe_ and the boxes to show the template to be scanned. The old list and the old
// result are emptied first, and GiPlass lets the status text appear before the scan starts.
void frmBackup::FinnFiler()
{
    const platform::Timeglass timeglass;
    lvw1_->Clear();
    VisStatus(optEndrede_->Value() ? QStringLiteral("Søker etter nye og endrede filer...")
                                   : QStringLiteral("Søker etter alle filer..."));
    GiPlass();
    skanning_ = {};
    skanning_.lKb = SokMappe(fraMappe_, {chkUnderkat_->Value(), optEndrede_->Value(), &utelat_}, skanning_);
    // What the scan could not list or look at is missing from the backup: it is told with the
    // files that could not be read.
    kjoring_.Tilgangsfeil += skanning_.ulesbare;
    FyllListe();
    VisStatus(SkanneSammendrag(skanning_));
}

// The result list's rows keep the scan's facts; their texts are made when they are shown.
void frmBackup::FyllListe()
{
    const Funnliste& filer = skanning_.filer;
    lvw1_->AddItems(filer.size(), [&filer](qsizetype i) {
        const QString sti = filer.sti(i);
        return zqFileList::FoundFile{sti,
                                     FinnFilendelsen(sti),
                                     filer.storrelse(i),
                                     filer.endretMs(i),
                                     filer.attributter(i),
                                     StorrelseDesimaler};
    });
    // Sizes too long for the column's width keep the result list's own way of padding them.
    for (qsizetype i = 0; i < filer.size(); ++i) {
        // The scan counts files from 0 and the list counts rows from 1, so file 0 is row 1.
        if (!ErVanligStorrelse(filer.storrelse(i)))
            lvw1_->ChangeItem(2, qint32(i + 1), StorrelseTekst(filer.storrelse(i)));
    }
}

// The list is switched on only for the redraw and is off again before GiPlass processes events, so
// a waiting click cannot reach it during the run.
void frmBackup::VisListen()
{
    lvw1_->setEnabled(true);
    lvw1_->Refresh();
    lvw1_->setEnabled(false);
    GiPlass();
}

void frmBackup::KjorMotor()
{
    kjoring_.avslutning = Avslutning::Fullfort;
    // Zip is used only together with new and changed files. When all files are chosen, the zip box
    // has no effect here and the files are copied.
    if (optEndrede_->Value() && chkZip_->Value()) {
        // A false from ZipBackup becomes Feilet only if avslutning is still Fullfort; a more
        // precise reason set by the engine is kept.
        if (!ZipBackup(fraMappe_, tilMappe_, skanning_, *this, kjoring_) &&
            kjoring_.avslutning == Avslutning::Fullfort)
            kjoring_.avslutning = Avslutning::Feilet;
        return;
    }
    Kopier(fraMappe_, tilMappe_, skanning_, *this, kjoring_);
}

// Must run after FinnFiler, whose file count goes into the header, and while the picker still
// stands on the template, whose name is taken from it.
void frmBackup::LoggHode()
{
    Logghode hode;
    hode.mal = cboMal_->currentText();
    hode.bareEndrede = optEndrede_->Value();
    hode.fraMappe = fraMappe_;
    hode.underkat = chkUnderkat_->Value();
    hode.tilMappe = tilMappe_;
    hode.zip = chkZip_->Value();
    hode.antall = skanning_.filer.size();
    kjoring_.LoggTekst += LoggHodeTekst(hode, KjoreTidspunkt());
}

bool frmBackup::LukkBlokk()
{
    // Read before the lists are emptied below. Emptying them keeps one template's errors and
    // omitted files out of the next template's block.
    const bool tilgangsfeil = !kjoring_.Tilgangsfeil.isEmpty();
    kjoring_.LoggTekst += LoggSlutt(kjoring_.Tilgangsfeil, kjoring_.Utelatte);
    kjoring_.Tilgangsfeil.clear();
    kjoring_.Utelatte.clear();
    return tilgangsfeil;
}

bool frmBackup::Rapporter(bool alleMaler, bool tilgangsfeil)
{
    const Kjorerapport rapport = KjoreRapport(kjoring_.avslutning, tilgangsfeil, alleMaler);
    // Only a Yes counts as wanting the log; every other way of answering the box gives false.
    return platform::MsgBox(rapport.tekst, rapport.stil, Tittel, this) == platform::vbYes;
}

bool frmBackup::SkrivLogg(const QString& navn)
{
    const QString fil = DataMappe() + u'/' + navn;
    try {
        kjoring_.LoggTekst.skrivTil(fil);
        return true;
    } catch (const platform::VbError& feil) {
        MeldLagringsfeil(kBackupModul, kProsedyre, fil, feil, this);
        return false;
    }
}

void frmBackup::VisLogg(const QString& sFil)
{
    if (!platform::PathExists(sFil)) {
        platform::MsgBox(sFil + QStringLiteral("\nblir ikke opprettet før en backup er kjørt."),
                         platform::vbExclamation, Tittel, this);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(sFil)))
        platform::MsgBox(QStringLiteral("Finner ikke noe program som kan vise tekstfiler.\n\n"
                                        "Sjekk at et program for tekstfiler er installert."),
                         platform::vbExclamation, QStringLiteral("Åpning av loggfil feilet"), this);
}

void frmBackup::Form_KeyDown(int KeyCode, int /*Shift*/)
{
    if (KeyCode != Qt::Key_Escape)
        return;
    // Esc only leaves a request in these two flags; nothing is interrupted here, and the engines
    // act on it when they get to it.
    kjoring_.StoppOnsket = true;
    platform::VBZipBas().ZipAvbryt = 1;
}

bool frmBackup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* kontroll = qobject_cast<QWidget*>(watched);
        // Message boxes and the folder picker are windows of their own, so an Esc pressed in them
        // does not ask the backup to stop.
        if (kontroll && kontroll->window() == this) {
            const auto* tast = static_cast<QKeyEvent*>(event);
            Form_KeyDown(tast->key(), int(tast->modifiers()));
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

QWidget* frmBackup::Eier()
{
    return this;
}

void frmBackup::VisStatus(const QString& tekst)
{
    shbStatus_->setText(tekst);
}

void frmBackup::VisFremgang(const QString& tekst, int verdi, bool kortSti)
{
    // A path is shortened to the width of the status box less 10 pixels; other text is shown as it
    // is.
    shbStatus_->setText(
        kortSti ? common::CompactPath(shbStatus_->fontMetrics(), tekst, shbStatus_->width() - 10) : tekst);
    pgr1_->setValue(verdi);
}

void frmBackup::StartFremdrift(int maks)
{
    pgr1_->setMaxValue(maks);
    pgr1_->setValue(0);
    pgr1_->setVisible(true);
}

void frmBackup::SkjulFremdrift()
{
    pgr1_->setVisible(false);
}

// Lets the window redraw and an Esc get through while a backup works. Clicks get through as well,
// which is why the controls are locked during a run.
void frmBackup::GiPlass()
{
    platform::DoEvents(this);
}

void frmBackup::LagreSistKjort(const QString& tekst)
{
    // The box shows what the template file holds: a time that could not be stored is not shown.
    if (maler_.LagreSistKjort(cboMal_->currentIndex(), tekst, kProsedyre, this))
        txtSistKjort_->setText(tekst);
}

} // namespace sikra
