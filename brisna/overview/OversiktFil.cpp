/*
 * Carries out the file commands of a thumbnail overview, from opening and printing to renaming,
 * dragging out and the slide show. LagFilkommandoer ties the menu items to their handlers; a
 * handler that can act on several images asks VelgUtvalg whether the active image or the marked
 * ones are meant. Convert, copy and move pass through a short timer first. After a copy, move,
 * delete or drag the owner behind iFilEier is told to bring its cells up to date. File lists for
 * other windows travel through the shared Tilstand().Filbuffer, which has to be filled before the
 * window opens.
 */
#include "brisna/overview/OversiktFil.h"
#include "brisna/overview/Oversiktflater.h"

#include "brisna/core/Bildeutskrift.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/frmTooltip.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modInputBox.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/image/Utklippsbilde.h"
#include "brisna/overview/OversiktMerknad.h"
#include "brisna/overview/Oversiktbilder.h"
#include "controls/filelist/DragFiles.h"
#include "controls/filelist/zqFileList.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/image/FreeImageFormats.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QDrag>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMimeData>
#include <QPointer>

namespace brisna {

namespace {

// Opening this many images at once earns a warning instead of the plain question.
constexpr int MangeAApne = 16;
// Longer paths could not be reached by the system the notes and lists were made on.
constexpr int LengsteSti = 254;
// The drag window lists this many names at the most, then the count.
constexpr int DraNavn = 5;

// Ends a local event loop when the watched window is hidden or gone.
class Lukkevakt : public QObject {
public:
    Lukkevakt(QWidget* vindu, QEventLoop& lokke) : lokke_(lokke)
    {
        vindu->installEventFilter(this);
        // A window can be deleted without a Hide event reaching the filter, so its destruction
        // ends the loop as well; otherwise the waiting caller would never return.
        connect(vindu, &QObject::destroyed, &lokke_, &QEventLoop::quit);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* hendelse) override
    {
        if (hendelse->type() == QEvent::Hide)
            lokke_.quit();
        // The event is only observed and goes on to the window, which still handles its own
        // hiding.
        return QObject::eventFilter(objekt, hendelse);
    }

private:
    QEventLoop& lokke_;
};

} // namespace

// Held in a replaceable function so that DraCelle can run without a real drag, which blocks until
// the drop. Copy is the default action; the target may still choose a move.
std::function<Qt::DropAction(QDrag&)> OversiktFil::DraUtforer = [](QDrag& dra) {
    return dra.exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
};

OversiktFil::OversiktFil(iHovedvindu& hoved, iFilEier& eier, Oversiktbilder& bilder, QWidget* vindu)
    : hoved_(hoved), eier_(eier), bilder_(bilder), vindu_(vindu)
{
}

// Has to run before the menu is used, since it both enables the items and connects them. Calling
// it twice would connect each handler twice and run each command twice per click.
void OversiktFil::LagFilkommandoer()
{
    picOriginal_ = new QWidget(vindu_);
    picOriginal_->setObjectName(QStringLiteral("picOriginal"));
    picOriginal_->hide();
    tmrMeny_.setSingleShot(true);
    tmrMeny_.setInterval(10);
    connect(&tmrMeny_, &QTimer::timeout, this, &OversiktFil::tmrMeny_Timer);
    KobleFilkommando("mnuMenyApne", &OversiktFil::mnuMenyApne_Click);
    KobleFilkommando("mnuMenyApneI", &OversiktFil::mnuMenyApneI_Click);
    KobleFilkommando("mnuMenyGaaTil", &OversiktFil::mnuMenyGaaTil_Click);
    KobleFilkommando("mnuMenyKopierTilUtklipst", &OversiktFil::mnuMenyKopierTilUtklipst_Click);
    KobleFilkommando("mnuMenyUtskrift", &OversiktFil::mnuMenyUtskrift_Click);
    KobleFilkommando("mnuMenyKonverter", &OversiktFil::mnuMenyKonverter_Click);
    KobleFilkommando("mnuMenyKopi", &OversiktFil::mnuMenyKopi_Click);
    KobleFilkommando("mnuMenyFlytt", &OversiktFil::mnuMenyFlytt_Click);
    KobleFilkommando("mnuMenySlett", &OversiktFil::mnuMenySlett_Click);
    KobleFilkommando("mnuMenyEndreNavn", &OversiktFil::mnuMenyEndreNavn_Click);
    KobleFilkommando("mnuMenyEgenskaper", &OversiktFil::mnuMenyEgenskaper_Click);
}

void OversiktFil::KobleFilkommando(const char* sNavn, void (OversiktFil::*handler)())
{
    // The item is used without a null check, so the owner must know every name that
    // LagFilkommandoer passes.
    QAction* punkt = eier_.Menypunkt(QString::fromLatin1(sNavn));
    punkt->setEnabled(true);
    connect(punkt, &QAction::triggered, this, handler);
}

// ---- The choice between the active image and the marked images ---------------------------

// Only an active image that is marked among others lets the user choose.
OversiktFil::Filvalg OversiktFil::VelgUtvalg(const QString& sSporsmal, int iStil)
{
    // Without a question the answer is the active image, so callers need no separate path for a
    // single file. Cancel, or closing the box, gives Ingen, and nothing may then be done.
    if (!SporOmMerkede())
        return Filvalg::Aktivt;
    switch (platform::MsgBox(sSporsmal, platform::vbYesNoCancel + iStil, {}, vindu_)) {
    case platform::vbYes:
        return Filvalg::Merkede;
    case platform::vbNo:
        return Filvalg::Aktivt;
    default:
        return Filvalg::Ingen;
    }
}

bool OversiktFil::SporOmMerkede() const
{
    // With three images marked, a click on a fourth, unmarked one acts on that one alone and asks
    // nothing. A single marked image needs no question either, as both answers would mean the same
    // file.
    return bilder_.Merkede().size() >= 2 && bilder_.Merket(eier_.AktivBildefil());
}

QString OversiktFil::MerkedeSporsmal(const QString& sHandling, const QString& sNei,
                                     const QString& sHvem) const
{
    // Callers build this text before it is known whether VelgUtvalg will show it, so it has to be
    // harmless to make with no marked images at all.
    return QStringLiteral("Det er ") + QString::number(bilder_.Merkede().size()) +
           QStringLiteral(" merkede bilder, vil du ") + sHandling + QStringLiteral(" alle som er merket?") +
           u'\n' + QStringLiteral("Trykk Nei for å ") + sNei +
           QStringLiteral(" bare det bildet du klikket på. (") + platform::DisplayName(sHvem) + u')';
}

QStringList OversiktFil::Valgte(Filvalg valg) const
{
    switch (valg) {
    case Filvalg::Aktivt:
        return {eier_.AktivBildefil()};
    case Filvalg::Merkede:
        return bilder_.Merkede();
    case Filvalg::Ingen:
        break;
    }
    // Ingen gives an empty list, so a loop over the result simply does nothing after a cancel.
    return {};
}

// ---- Open ----------------------------------------------------------------------------------

void OversiktFil::mnuMenyApne_Click()
{
    if (eier_.AktivBildefil().isEmpty())
        return;
    const QString n = QString::number(bilder_.Merkede().size());
    // With 15 marked images the plain question is built, with 16 the warning. Either is shown only
    // if the active image is among the marked ones; the icon and default button below hang on the
    // same limit and must change with it.
    const QString sporsmal =
        bilder_.Merkede().size() >= MangeAApne
            ? QStringLiteral("Hvis du velger å utføre Åpne på ") + n +
                  QStringLiteral(" elementer samtidig,") + u'\n' +
                  QStringLiteral("kan dette ta lang tid, og gjøre at datamaskinen svarer tregt.") + u'\n' +
                  u'\n' +
                  QStringLiteral("Vil du fortsette? Trykk Nei for å åpne bare det bildet du klikket på. (") +
                  platform::DisplayName(eier_.AktivBildefil()) + u')'
            : MerkedeSporsmal(QStringLiteral("åpne"), QStringLiteral("åpne"), eier_.AktivBildefil());
    const int stil = bilder_.Merkede().size() >= MangeAApne
                         ? platform::vbExclamation + platform::vbDefaultButton1
                         : platform::vbQuestion + platform::vbDefaultButton2;
    // Several files open one after the other; the first that fails or is cancelled stops the rest.
    for (const QString& sti : Valgte(VelgUtvalg(sporsmal, stil)))
        if (!ApneFil(vindu_, StiUtenFilnavn(sti), FinnFilnavn(sti), false))
            break;
}

void OversiktFil::mnuMenyApneI_Click()
{
    const QString mappe = StiUtenFilnavn(eier_.AktivBildefil());
    const QString navn = FinnFilnavn(eier_.AktivBildefil());
    if (!mappe.isEmpty() && !navn.isEmpty())
        ApneFil(vindu_, mappe, navn, true);
}

void OversiktFil::mnuMenyGaaTil_Click()
{
    if (!eier_.AktivBildefil().isEmpty())
        LesMappeINyttVindu(StiUtenFilnavn(eier_.AktivBildefil()));
}

void OversiktFil::LesMappeINyttVindu(const QString& sMappe)
{
    // The buffer is emptied and filled before the window is opened, so that the new overview finds
    // the folder's files there. Anything an earlier command left in the buffer is lost.
    const Vindusapner& apner = Vinduer().Bildeoversikt;
    BrisnaTilstand& t = Tilstand();
    t.Filbuffer.clear();
    qint32 mapper = 0;
    TellFiler(sMappe, &t.Filbuffer, true, mapper);
    apner.apne(hoved_);
    // The opener need not offer a way to reach its window, and that way may give null; the window
    // then keeps its own title.
    if (QWidget* ny = apner.vindu ? apner.vindu() : nullptr)
        ny->setWindowTitle(QStringLiteral("Oversikt for mappen ") +
                           platform::DisplayName(FinnMappenavn(sMappe)));
}

// ---- Clipboard, print, convert -------------------------------------------------------------

void OversiktFil::mnuMenyKopierTilUtklipst_Click()
{
    if (eier_.AktivBildefil().isEmpty())
        return;
    try {
        // The overview copies a camera file's full picture, not its embedded preview.
        KopierBildeTilUtklipp(eier_.AktivBildefil(), picOriginal_, platform::FiRawDisplay);
    } catch (const platform::VbError&) {
        // A picture that cannot be read leaves the clipboard as it was.
    }
}

void OversiktFil::mnuMenyUtskrift_Click()
{
    if (eier_.AktivBildefil().isEmpty())
        return;
    switch (VelgUtvalg(MerkedeSporsmal(QStringLiteral("skrive ut"), QStringLiteral("skrive ut"),
                                       FinnFilnavn(eier_.AktivBildefil())),
                       platform::vbQuestion + platform::vbDefaultButton2)) {
    case Filvalg::Aktivt:
        SkrivUtAktivt();
        break;
    case Filvalg::Merkede:
        SkrivUtMerkede();
        break;
    case Filvalg::Ingen:
        break;
    }
}

void OversiktFil::SkrivUtAktivt()
{
    SkrivUtBilder(hoved_, vindu_, {eier_.AktivBildefil()});
}

void OversiktFil::SkrivUtMerkede()
{
    SkrivUtBilder(hoved_, vindu_, bilder_.Merkede());
}

// The dialogs open from the timer, once the menu has closed.
void OversiktFil::mnuMenyKonverter_Click()
{
    // The choice is stored before the timer starts, because tmrMeny_Timer has only this string to
    // tell the three commands apart. A new choice within the 10 ms replaces the former one and
    // restarts the wait.
    tmrMenyHandling_ = QStringLiteral("katalog");
    tmrMeny_.start();
}

void OversiktFil::mnuMenyKopi_Click()
{
    tmrMenyHandling_ = QStringLiteral("kopi");
    tmrMeny_.start();
}

void OversiktFil::mnuMenyFlytt_Click()
{
    tmrMenyHandling_ = QStringLiteral("flytt");
    tmrMeny_.start();
}

// Without an active image the action waits for the next tick.
void OversiktFil::tmrMeny_Timer()
{
    if (eier_.AktivBildefil().isEmpty())
        return;
    const QString handling = tmrMenyHandling_;
    // Emptied before the work begins: the dialogs below run event loops of their own, and clearing
    // afterwards could wipe out a choice made meanwhile.
    tmrMenyHandling_.clear();
    if (handling == QStringLiteral("katalog"))
        eier_.Lagre();
    else if (handling == QStringLiteral("kopi") || handling == QStringLiteral("flytt"))
        KopierEllerFlytt(handling == QStringLiteral("flytt"));
}

// ---- Copy and move to a folder ---------------------------------------------------------------

void OversiktFil::KopierEllerFlytt(bool bFlytt)
{
    const Filvalg valg =
        VelgUtvalg(MerkedeSporsmal(QStringLiteral("kopiere/flytte"), QStringLiteral("kopiere"),
                                   FinnFilnavn(eier_.AktivBildefil())),
                   platform::vbQuestion + platform::vbDefaultButton1);
    if (valg == Filvalg::Ingen)
        return;
    // A copy window left over from an earlier order is closed first, so that ApneKopivindu opens
    // one for this order and waits for the right window.
    Vinduer().KopierFlytt.LukkOmApen();
    ApneKopivindu(KopiBestilling{Valgte(valg), bFlytt, false});
    // Reached only when the copy window has been closed or hidden, for copies as well as moves.
    // The overview itself may have been closed during the wait, hence the look at its visibility
    // before the marked cells are updated.
    if (valg == Filvalg::Aktivt)
        eier_.MerkAktivSlettet();
    else if (vindu_->isVisible())
        eier_.MerkMerkedeSlettet();
}

// The copy window is modeless for the main window; here the overview waits until it is
// closed or hidden, so that the cells can show what it moved away.
void OversiktFil::ApneKopivindu(const KopiBestilling& bestilling)
{
    const Bestillingsapner<KopiBestilling>& apner = Vinduer().KopierFlytt;
    apner.apne(hoved_, bestilling);
    // A guarded pointer, since the window may be deleted while the loop below runs; it then reads
    // as null and is left alone.
    QPointer<QWidget> vindu = apner.vindu ? apner.vindu() : nullptr;
    if (vindu == nullptr || !vindu->isVisible())
        return;
    // Qt applies a changed modality only when a window is shown anew, so it is hidden and shown
    // again. This must happen before the Lukkevakt is installed, or this very hiding would tell
    // the loop to quit.
    vindu->hide();
    vindu->setWindowModality(Qt::ApplicationModal);
    vindu->show();
    QEventLoop lokke;
    // Declared after the loop it refers to, so that it is destroyed first and never holds a
    // reference to a loop that is gone.
    const Lukkevakt vakt(vindu, lokke);
    lokke.exec();
    // The window may be kept and reused, so the blocking is taken off again while it is hidden;
    // the next showing from the main window is then modeless.
    if (vindu != nullptr)
        vindu->setWindowModality(Qt::NonModal);
}

// ---- Delete --------------------------------------------------------------------------------

// The platform asks its own question only when this window asked none.
void OversiktFil::mnuMenySlett_Click()
{
    if (eier_.AktivBildefil().isEmpty())
        return;
    // Noted before the question is put, so that SlettAktivt knows whether the user has already
    // answered one. A No there means "only this image" and counts as the confirmation; with no
    // question asked, the platform asks.
    const bool spurt = SporOmMerkede();
    switch (VelgUtvalg(MerkedeSporsmal(QStringLiteral("slette"), QStringLiteral("slette"),
                                       FinnFilnavn(eier_.AktivBildefil())),
                       platform::vbQuestion + platform::vbDefaultButton2)) {
    case Filvalg::Aktivt:
        SlettAktivt(spurt, false);
        break;
    case Filvalg::Merkede:
        // The marked images can be reached only through a Yes in VelgUtvalg, so the confirmation
        // is always given here.
        SlettMerkede(true, false);
        break;
    case Filvalg::Ingen:
        break;
    }
}

void OversiktFil::SlettAktivt(bool bIngenBekreftelse, bool bPermanent)
{
    Tilstand().IkkeAvmerk = false;
    // The paths go over as one string in which each path ends with a null character and one more
    // null ends the list. A single file therefore gets two. The flags are passed as -1 for true
    // and 0 for false.
    DeleteFiles(eier_.AktivBildefil() + QChar(0) + QChar(0), bIngenBekreftelse ? -1 : 0, bPermanent ? -1 : 0,
                vindu_);
    eier_.MerkAktivSlettet();
}

void OversiktFil::SlettMerkede(bool bIngenBekreftelse, bool bPermanent)
{
    QString filer;
    // Two files become "a", null, "b", null, and the null added in the call below closes the list.
    // Without it the end of the last path could not be told from the end of the list.
    for (const QString& sti : bilder_.Merkede())
        filer += sti + QChar(0);
    DeleteFiles(filer + QChar(0), bIngenBekreftelse ? -1 : 0, bPermanent ? -1 : 0, vindu_);
    if (vindu_->isVisible())
        eier_.MerkMerkedeSlettet();
}

// ---- Rename --------------------------------------------------------------------------------

void OversiktFil::mnuMenyEndreNavn_Click()
{
    if (!eier_.Virker(eier_.AktivCelle()))
        return;
    const QString sti = bilder_.SideSti(eier_.AktivCelle());
    const QString forslag = FinnFilnavn(FinnFilFornavn(sti));
    // A refused name is warned about and asked for again, as often as it comes.
    for (;;) {
        const QString navn = SporOmNyttNavn(forslag);
        // An empty answer, or one of blanks only, gives up the renaming. EndreNavn is tried only
        // with a name that GyldigFilnavn accepts, and it answers true for other errors too, once
        // they have been reported, so those end the loop instead of asking again.
        if (navn.isEmpty() || (GyldigFilnavn(navn) && EndreNavn(sti, navn)))
            return;
        platform::MsgBox(QStringLiteral("Skriv inn et gyldig filnavn uten karakterene \\ / : * ? < > \" |"),
                         platform::vbExclamation, {}, vindu_);
    }
}

QString OversiktFil::SporOmNyttNavn(const QString& sForslag)
{
    int venstre = -1;
    int topp = -1;
    return VisInputBox(QStringLiteral("Endre filnavn?"), {}, sForslag, venstre, topp, {}, InputVindusfarge,
                       InputBandfarge, InputTekstfarge, vindu_)
        .trimmed();
}

// False only for a name the file system refuses, which is asked for again.
bool OversiktFil::EndreNavn(const QString& sSti, const QString& sNavn)
{
    try {
        const QString mappe = StiUtenFilnavn(sSti);
        const QString endelse = FinnFilendelsen(sSti, true);
        // A file without an extension keeps none: no dot is hung on the new name.
        const QString ny = mappe + sNavn + (endelse.isEmpty() ? QString() : u'.' + endelse);
        // The checks go from folder to old file to new name, and each throws the number by which
        // VisEndreNavnFeil picks its message. Nothing on disk has changed when one of them throws.
        if (!platform::IsFolderPath(mappe))
            throw platform::VbError(76);
        if (!platform::PathExists(sSti))
            throw platform::VbError(53);
        // An unchanged name ends here too, because the file itself already stands under it.
        if (platform::PathExists(ny))
            throw platform::VbError(58);
        // The overview follows the new name only after the file has really been renamed; on false
        // the cell, marks and note keep the old path.
        if (EndreFilnavn(sSti, ny))
            NyttNavnVist(sSti, ny);
    } catch (const platform::VbError& feil) {
        if (feil.number() == 52)
            return false;
        VisEndreNavnFeil(feil.number(), sSti);
    }
    return true;
}

// The cell, its page entry, the list entry it shows, the marks and the note follow the new name.
void OversiktFil::NyttNavnVist(const QString& sGammel, const QString& sNy)
{
    // The page starts at StartNr in the whole list, however short an earlier page was cut.
    bilder_.NyttNavn(eier_.AktivCelle(), eier_.StartNr() - 1 + eier_.AktivCelle(), sGammel, sNy);
    eier_.VisCelle(eier_.AktivCelle());
    // Replaced only if it still names the old file, so that an active image chosen otherwise is
    // not overwritten.
    if (eier_.AktivBildefil() == sGammel)
        eier_.SettAktivBildefil(sNy);
    eier_.Merknad().MerknadEndreFilnavn(sGammel, sNy);
}

void OversiktFil::VisEndreNavnFeil(int feilNr, const QString& sSti)
{
    switch (feilNr) {
    case 53:
        // A path of 255 characters gets the explanation, while one of 254 or fewer is passed over
        // without a message.
        if (sSti.size() > LengsteSti)
            platform::MsgBox(
                QStringLiteral("Får ikke kontakt med ønsket fil, stien og filnavnet har til sammen") + u'\n' +
                    QStringLiteral("oversteget 254 karakterer. Du kan prøve å forkorte navnet på noen") +
                    u'\n' +
                    QStringLiteral(
                        "av mappenavnene som fører til denne filen for å få tilgang til den igjen."),
                platform::vbCritical, {}, vindu_);
        break;
    case 58:
        platform::MsgBox(QStringLiteral("Filen finnes fra før, velg et annet navn."), platform::vbExclamation,
                         {}, vindu_);
        break;
    case 75:
        platform::MsgBox(platform::DisplayName(sSti) + u'\n' +
                             QStringLiteral("Får ikke tilgang til denne filen."),
                         platform::vbExclamation, {}, vindu_);
        break;
    case 76:
        platform::MsgBox(QStringLiteral("Skriv inn et gyldig filnavn."), platform::vbInformation,
                         QStringLiteral("Ugyldig filnavn"), vindu_);
        break;
    default:
        // Numbers without a text of their own are recorded under the command's name with the
        // standard error text.
        FeilRegistrer(Oversiktmodul, QStringLiteral("mnuMenyEndreNavn_Click"), feilNr,
                      platform::VbError::standardText(feilNr));
        break;
    }
}

bool OversiktFil::EndreFilnavn(const QString& sGammel, const QString& sNy)
{
    try {
        // The qualified name is needed: inside the class the plain name finds this method, which
        // would then call itself without end.
        if (!platform::PathExists(sGammel) || !brisna::EndreFilnavn(sGammel, sNy))
            return false;
        zqFileList* liste = hoved_.AktivListe();
        // Rows count from 1 here; 0 stands for no list or no such file, and the renaming still
        // succeeds without a row to change.
        const qint32 rad = liste != nullptr ? liste->GetFileIndex(sGammel) : 0;
        // The list finds a row by the start of its path: only the row of this very file counts.
        if (rad > 0 && liste->GetFile(rad) == sGammel)
            liste->ChangeItem(0, rad, liste->ShowFullPath() ? sNy : FinnFilnavn(sNy), sNy);
        return true;
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Oversiktmodul, QStringLiteral("General_EndreFilnavn"), feil);
        return false;
    }
}

// ---- The drag out -------------------------------------------------------------------------

void OversiktFil::DraCelle(int i)
{
    // Dragging a marked cell takes all marked images along; dragging an unmarked one takes only
    // that one and leaves the marks out of it.
    const QStringList stier = bilder_.VisesMerket(i) ? bilder_.Merkede() : QStringList{bilder_.SideSti(i)};
    QStringList& buffer = Tilstand().Filbuffer;
    // With seven images the buffer gets the first five paths and then "7 elementer", while the
    // drag data below carries all seven. It is filled before frmTooltip::Vis opens the drag
    // window.
    buffer = stier.mid(0, DraNavn);
    buffer.append(QString::number(stier.size()) +
                  (stier.size() == 1 ? QStringLiteral(" element     ") : QStringLiteral(" elementer     ")));
    auto* data = new QMimeData;
    DragFiles::Add(*data, stier);
    auto* dra = new QDrag(eier_.Minibilde(i));
    // The drag owns the data from here on, so the data needs no deletion of its own.
    dra->setMimeData(data);
    frmTooltip::Vis();
    vindu_->activateWindow();
    // Blocks until the drop or a cancel. The action it answers is not used; both updates below run
    // in either case, as the target may have moved files away.
    DraUtforer(*dra);
    dra->deleteLater();
    frmTooltip::Lukk();
    eier_.MerkAktivSlettet();
    eier_.MerkMerkedeSlettet();
}

// ---- Properties and the slide show --------------------------------------------------------

void OversiktFil::mnuMenyEgenskaper_Click()
{
    // The path is taken from the cell, not from the active file, so the cell must also be one that
    // works.
    if (!eier_.AktivBildefil().isEmpty() && eier_.Virker(eier_.AktivCelle()))
        ShowFileProperties(bilder_.SideSti(eier_.AktivCelle()), vindu_);
}

void OversiktFil::Bildevisning()
{
    const Vindusapner& apner = Vinduer().Lysbildevisning;
    if (eier_.AktivBildefil().isEmpty())
        return;
    BrisnaTilstand& t = Tilstand();
    t.Filbuffer.clear();
    // Marked images go before everything else, even when the active image is not one of them.
    if (!bilder_.Merkede().isEmpty()) {
        t.Filbuffer = bilder_.Merkede();
    } else {
        // From the active image to the end of the whole list, not only of the page; what has
        // vanished is no picture to show.
        const QStringList& liste = bilder_.Liste();
        // StartNr counts from 1 and cells from 0: with StartNr 41 and active cell 3 the walk
        // begins at index 43, the 44th entry of the list.
        for (qsizetype n = eier_.StartNr() - 1 + eier_.AktivCelle(); n < liste.size(); ++n)
            if (liste.at(n) != Oversiktbilder::Slettet)
                t.Filbuffer.append(liste.at(n));
    }
    try {
        apner.apne(hoved_);
    } catch (const platform::VbError& feil) {
        // A picture that cannot be decoded is told to the user, since choosing another one helps;
        // other errors are recorded.
        if (feil.number() == platform::VbError::InvalidPicture)
            platform::MsgBox(QStringLiteral("Defekt bilde, eller ukjent bildeformat."),
                             platform::vbExclamation, {}, vindu_);
        else
            FeilRegistrer(Oversiktmodul, QStringLiteral("General_Bildevisning"), feil);
    }
}

} // namespace brisna
