// The properties window's writes: the attributes and the time stamps of its files.
#include "brisna/dialogs/frmEgenskaper.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/dialogs/frmMailFelles.h"

#include "controls/zqCalendar.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTimePicker.h"
#include "controls/zqUpDown.h"
#include "platform/files/Attributes.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timeglass.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace brisna {

namespace {

// Both click handlers pass this to FeilRegistrer together with their own name, which is how a
// logged failure is traced back to its place.
const QString EgenskaperSkrivModul = QStringLiteral("frmEgenskaper");
// The attribute boxes this platform can write: read-only and the archive mark.
constexpr std::array<std::pair<size_t, int>, 2> Skrivbare{
    {{0, platform::vbReadOnly}, {2, platform::vbArchive}}};

} // namespace

// Builds the row of controls for a new time stamp inside boks and wires them to their handlers.
// The widgets get no date here; SettDatofelt fills them, and DatofeltEndret copies what they show
// into the members that cmdSettFilDato_Click writes from.
void frmEgenskaper::LagDatoredigering(QWidget* boks)
{
    dtp1_ = new zqTimePicker(boks);
    dtp1_->setObjectName(QStringLiteral("dtp1"));
    dtp1_->setTimeDate(zqTimePicker::ModeDate);
    dtp1_->setGeometry(platform::TwipsRect(120, 1530, 1260, 300));
    dtp2_ = new zqTimePicker(boks);
    dtp2_->setObjectName(QStringLiteral("dtp2"));
    dtp2_->setTimeDate(zqTimePicker::ModeTime);
    dtp2_->setShowSeconds(true);
    dtp2_->setGeometry(platform::TwipsRect(1440, 1530, 1020, 300));
    updTime_ = new zqUpDown(boks);
    updTime_->setObjectName(QStringLiteral("updTime"));
    updTime_->setGeometry(platform::TwipsRect(2460, 1530, 240, 300));
    updTime_->setWrap(true);
    updTime_->setRepeat(true);
    // 59 suits minutes and seconds and is only the starting limit. updTime_MouseDown lowers it to
    // 23 when the hour is the active part.
    updTime_->setMax(59);
    // The filter lets eventFilter see the mouse press before the spin button does, so that range
    // and value are loaded for the right part of the time before the first step is taken.
    updTime_->installEventFilter(this);
    cmdCal_ = new zqCommand(boks);
    cmdCal_->setObjectName(QStringLiteral("cmdCal"));
    cmdCal_->setCaption(QStringLiteral("..."));
    cmdCal_->setGeometry(platform::TwipsRect(2790, 1530, 330, 300));
    cmdCal_->setToolTip(QStringLiteral("Velg dato fra kalender"));
    chkDate_ = new zqCheckBox(boks);
    chkDate_->setObjectName(QStringLiteral("chkDate"));
    chkDate_->setGeometry(platform::TwipsRect(3210, 1560, 270, 255));
    chkDate_->setToolTip(QStringLiteral("Overfør filens datostempling / dagen dato til boksene over."));
    cmdSettFilDato_ = new zqCommand(boks);
    cmdSettFilDato_->setObjectName(QStringLiteral("cmdSettFilDato"));
    cmdSettFilDato_->setCaption(QStringLiteral("&Endre..."));
    cmdSettFilDato_->setGeometry(platform::TwipsRect(3600, 1500, 1170, 360));
    cmdSettFilDato_->setToolTip(QStringLiteral("Endrer filens dato og klokkeslett til verdiene over."));
    // The calendar is a child of the window and not of boks, since it is laid over the other
    // controls and must not be cut off at the edge of the box.
    zqCal_ = new zqCalendar(this);
    zqCal_->setObjectName(QStringLiteral("zqCal"));
    zqCal_->hide();

    // Both fields share one slot, which rereads date and time together, so it need not know which
    // of them changed.
    connect(dtp1_, &zqTimePicker::Change, this, &frmEgenskaper::DatofeltEndret);
    connect(dtp2_, &zqTimePicker::Change, this, &frmEgenskaper::DatofeltEndret);
    connect(updTime_, &zqUpDown::Change, this, &frmEgenskaper::updTime_Change);
    connect(cmdCal_, &zqCommand::Click, this, &frmEgenskaper::cmdCal_Click);
    connect(zqCal_, &zqCalendar::MouseUp, this, [this](int, int, float, float y) { zqCal_MouseUp(y); });
    // Moving the focus elsewhere closes the calendar without a choice. This works only because
    // cmdCal_Click gives it the focus when it opens.
    connect(zqCal_, &zqCalendar::LostFocus, zqCal_, &QWidget::hide);
    connect(chkDate_, &zqCheckBox::Click, this, &frmEgenskaper::chkDate_Click);
    connect(cmdSettFilDato_, &zqCommand::Click, this, &frmEgenskaper::cmdSettFilDato_Click);
}

void frmEgenskaper::AttributtBoksKlikket(int i)
{
    // An undecided box, once clicked, is the user's choice for every file.
    QCheckBox* valg = chkAttr_[size_t(i)];
    // With the third state gone, further clicks switch between ticked and cleared only. The box
    // cannot fall back to undecided, the state that SkrivAttributter skips.
    if (valg->isTristate() && valg->checkState() != Qt::PartiallyChecked)
        valg->setTristate(false);
}

// Writes the attribute boxes to the files one by one. A file that fails is reported and the user
// chooses between going on with the next and stopping; files already written are not rolled back.
// In both cases the window closes afterwards, while a refusal at the first question leaves it open
// with nothing written.
void frmEgenskaper::cmdSettFilAttr_Click()
{
    try {
        if (bestilling_.Filer.size() > 1 &&
            platform::MsgBox(
                QStringLiteral("Er du sikker på at du vil sette like attributter på alle merkede filer?"),
                platform::vbOKCancel + platform::vbQuestion, {}, this) == platform::vbCancel)
            return;
        {
            // The inner block ends the hourglass's lifetime before cmdLukk_Click closes the
            // window.
            platform::Timeglass timeglass;
            // Set ahead of the loop, so it holds even if the user stops halfway, when some files
            // may already have new attributes.
            endret_ = true;
            for (const QString& fil : std::as_const(bestilling_.Filer)) {
                if (SkrivAttributter(fil))
                    continue;
                const QString melding =
                    platform::DisplayName(fil) + QStringLiteral("\n\n") +
                    QStringLiteral("Får ingen tilgang til filen, mulig grunn kan være...\n") +
                    QStringLiteral("Filen eksisterer ikke, eller den er i bruk eller åpnet av "
                                   "andre programmer,\n") +
                    QStringLiteral("eller filen/disken kan være skrivebeskyttet.");
                if (platform::MsgBox(melding, platform::vbOKCancel + platform::vbExclamation, {}, this) ==
                    platform::vbCancel)
                    break;
            }
        }
        cmdLukk_Click();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(EgenskaperSkrivModul, QStringLiteral("cmdSettFilAttr_Click"), feil);
    }
}

// Only the boxes the user moved are written; every other attribute stays as the file has it.
bool frmEgenskaper::SkrivAttributter(const QString& sFil)
{
    try {
        // The word is read anew for each file and serves as the base for the new one, which is how
        // bits without a box in Skrivbare survive. A VbError from reading or writing becomes
        // false, so the caller's loop can go on to the next file.
        const int lest = platform::GetAttr(sFil);
        int ord = lest;
        for (const auto& [boks, bit] : Skrivbare) {
            // A box that was moved and then put back to its state in attributtStart_ counts as
            // untouched, just like an undecided one.
            const Qt::CheckState tilstand = chkAttr_[boks]->checkState();
            if (tilstand == Qt::PartiallyChecked || tilstand == attributtStart_[boks])
                continue;
            // For a file with only the archive mark, ticking box 0 and clearing box 2 first adds
            // the read-only bit and then removes the archive bit, leaving read-only alone.
            ord = tilstand == Qt::Checked ? (ord | bit) : (ord & ~bit);
        }
        // A file that already has the wanted attributes is not written to and counts as a success.
        if (ord != lest)
            platform::SetAttr(sFil, ord);
        return true;
    } catch (const platform::VbError&) {
        return false;
    }
}

// Besides answering the Change signals, this is called directly after the fields are set from
// code, so the members match the fields whether or not a setter raises Change.
void frmEgenskaper::DatofeltEndret()
{
    iDag_ = dtp1_->cDay();
    iMnd_ = dtp1_->cMonth();
    iAar_ = dtp1_->cYear();
    iTime_ = dtp2_->cHour();
    iMin_ = dtp2_->cMinute();
    iSek_ = dtp2_->cSecond();
}

void frmEgenskaper::SettDatofelt(const QDateTime& dDato)
{
    // The day goes last, so no passing date of the month before it runs on into the next.
    dtp1_->setcDay(1);
    // Going from 31 January to 15 February, the field passes 1 January and 1 February before it
    // reaches the 15th. With the 31st still in place, the month step would have asked for 31
    // February.
    dtp1_->setcYear(qint16(dDato.date().year()));
    dtp1_->setcMonth(qint16(dDato.date().month()));
    dtp1_->setcDay(qint16(dDato.date().day()));
    dtp2_->setcHour(qint16(dDato.time().hour()));
    dtp2_->setcMinute(qint16(dDato.time().minute()));
    dtp2_->setcSecond(qint16(dDato.time().second()));
    // Taken once more when all six parts are in place, since a Change raised along the way would
    // have stored a mix of the old and the new date.
    DatofeltEndret();
}

// The spin button steps the part of the time the user last entered.
void frmEgenskaper::updTime_MouseDown()
{
    const qint16 del = dtp2_->GetActiveNumber();
    // The limit is set before the value, so that 45 seconds, for instance, is not set against the
    // 23 left over from the hour. Part 0 is the hour, 1 the minute and the rest the second.
    updTime_->setMax(del == 0 ? 23 : 59);
    updTime_->setValue(del == 0 ? dtp2_->cHour() : del == 1 ? dtp2_->cMinute() : dtp2_->cSecond());
}

void frmEgenskaper::updTime_Change()
{
    const auto verdi = qint16(updTime_->Value());
    // The parts must be numbered here as in updTime_MouseDown; otherwise a value loaded from one
    // part would be written into another.
    switch (dtp2_->GetActiveNumber()) {
    case 0:
        dtp2_->setcHour(verdi);
        break;
    case 1:
        dtp2_->setcMinute(verdi);
        break;
    default:
        dtp2_->setcSecond(verdi);
        break;
    }
    DatofeltEndret();
}

void frmEgenskaper::cmdCal_Click()
{
    zqCal_->move(163, 225);
    // Opens on the date now in the field, so the user moves on from there.
    zqCal_->setValue(QDate(dtp1_->cYear(), dtp1_->cMonth(), dtp1_->cDay()));
    zqCal_->raise();
    zqCal_->show();
    // Without the focus there would be no LostFocus to hide the calendar when the user clicks
    // elsewhere.
    zqCal_->setFocus();
}

// A release below the month header picks the day.
void frmEgenskaper::zqCal_MouseUp(float y)
{
    if (y <= 670)
        return;
    // Only the date comes from the calendar; the time of day is carried over from the time field,
    // because SettDatofelt sets both.
    SettDatofelt(QDateTime(zqCal_->Value(), QTime(dtp2_->cHour(), dtp2_->cMinute(), dtp2_->cSecond())));
    zqCal_->hide();
}

void frmEgenskaper::chkDate_Click()
{
    // The present moment is the starting value. It is what the fields get when the box is cleared
    // or when there is no file to ask; a ticked box hands it to GetFileDate for the first file.
    QDateTime dato = QDateTime::currentDateTime();
    if (chkDate_->Value() && !bestilling_.Filer.isEmpty())
        GetFileDate(bestilling_.Filer.first(), dato);
    SettDatofelt(dato);
}

// Checks the date, asks for consent and then stamps the files, in that order, so neither an
// invalid date nor a refusal has touched a file. Failures in the loop are handled as in
// cmdSettFilAttr_Click.
void frmEgenskaper::cmdSettFilDato_Click()
{
    try {
        DatofeltEndret();
        const QDate dag(iAar_, iMnd_, iDag_);
        // A date such as 31 April gives an invalid QDate. The window then stays open with the
        // focus in the date field.
        if (!dag.isValid()) {
            platform::MsgBox(QStringLiteral("Datoen som er oppgitt er ikke en gyldig dato, prøv på nytt"),
                             platform::vbExclamation, {}, this);
            dtp1_->setFocus();
            return;
        }
        const QString sporsmal =
            QStringLiteral("Det kan få negative følger om du endrer tidsstempling på enkelte filer,\n") +
            QStringLiteral("f.eks. operativsystemets systemfiler, eller EXE-DLL-OCX-SYS filer.\n") +
            QStringLiteral("Vil du endre tidsstempling på valgt(e) fil(er)?");
        if (platform::MsgBox(sporsmal, platform::vbOKCancel + platform::vbQuestion, {}, this) ==
            platform::vbCancel)
            return;
        {
            platform::Timeglass timeglass;
            endret_ = true;
            // Built once before the loop, so the whole selection gets the same stamp.
            const QDateTime tid(dag, QTime(iTime_, iMin_, iSek_));
            for (const QString& fil : std::as_const(bestilling_.Filer)) {
                if (SettFilDato(fil, tid))
                    continue;
                const QString melding = QStringLiteral("Fikk ikke endret tidsstempling på filen,\n") +
                                        platform::DisplayName(fil) + QStringLiteral("\n\n") +
                                        QStringLiteral("sjekk at filen eksisterer og at den ikke er "
                                                       "skrivebeskyttet, eller i bruk.");
                if (platform::MsgBox(melding, platform::vbOKCancel + platform::vbExclamation, {}, this) ==
                    platform::vbCancel)
                    break;
            }
        }
        cmdLukk_Click();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(EgenskaperSkrivModul, QStringLiteral("cmdSettFilDato_Click"), feil);
    }
}

// Reacts to events in watched controls and then passes them to QDialog::eventFilter, so the
// controls still receive them. A key release in a line edit enables zqtLagreTag_ only while
// lblNoTag_ is empty, and otherwise disables it.
bool frmEgenskaper::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == updTime_ && type == QEvent::MouseButtonPress)
        updTime_MouseDown();
    else if (watched == picVis_ && type == QEvent::MouseButtonRelease && !bestilling_.Filer.isEmpty())
        VisFullskjerm(hoved_, bestilling_.Filer.first(), true);
    else if (type == QEvent::KeyRelease && qobject_cast<QLineEdit*>(watched) != nullptr)
        zqtLagreTag_->setEnabled(lblNoTag_->text().isEmpty());
    else if (watched == cboGenre_ && type == QEvent::MouseButtonPress && cboGenre_->isEnabled())
        zqtLagreTag_->setEnabled(true);
    return QDialog::eventFilter(watched, event);
}

} // namespace brisna
