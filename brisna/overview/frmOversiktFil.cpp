// The overview's file commands: open, open with, the image's folder in a new window, the
// clipboard, print, convert, delete, rename, copy and move to a folder, properties and the
// slide show, each on the active image or on the marked images.
#include "brisna/overview/frmOversikt.h"

#include "brisna/core/Bildeutskrift.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modInputBox.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/image/Utklippsbilde.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/image/FreeImageBitmap.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>

namespace brisna {

namespace {

// Opening this many images at once earns a warning instead of the plain question.
constexpr int MangeAApne = 16;
// Longer paths could not be reached by the system the notes and lists were made on.
constexpr int LengsteSti = 254;

// Ends a local event loop when the watched window is hidden or gone.
class Lukkevakt : public QObject {
public:
    Lukkevakt(QWidget* vindu, QEventLoop& lokke) : lokke_(lokke)
    {
        vindu->installEventFilter(this);
        connect(vindu, &QObject::destroyed, &lokke_, &QEventLoop::quit);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* hendelse) override
    {
        if (hendelse->type() == QEvent::Hide)
            lokke_.quit();
        return QObject::eventFilter(objekt, hendelse);
    }

private:
    QEventLoop& lokke_;
};

} // namespace

void frmOversikt::LagFilkommandoer()
{
    picOriginal_ = new QWidget(this);
    picOriginal_->setObjectName(QStringLiteral("picOriginal"));
    picOriginal_->hide();
    tmrMeny_.setSingleShot(true);
    tmrMeny_.setInterval(10);
    connect(&tmrMeny_, &QTimer::timeout, this, &frmOversikt::tmrMeny_Timer);
    KobleFilkommando("mnuMenyApne", &frmOversikt::mnuMenyApne_Click);
    KobleFilkommando("mnuMenyApneI", &frmOversikt::mnuMenyApneI_Click);
    KobleFilkommando("mnuMenyGaaTil", &frmOversikt::mnuMenyGaaTil_Click);
    KobleFilkommando("mnuMenyKopierTilUtklipst", &frmOversikt::mnuMenyKopierTilUtklipst_Click);
    KobleFilkommando("mnuMenyUtskrift", &frmOversikt::mnuMenyUtskrift_Click);
    KobleFilkommando("mnuMenyKonverter", &frmOversikt::mnuMenyKonverter_Click);
    KobleFilkommando("mnuMenyKopi", &frmOversikt::mnuMenyKopi_Click);
    KobleFilkommando("mnuMenyFlytt", &frmOversikt::mnuMenyFlytt_Click);
    KobleFilkommando("mnuMenySlett", &frmOversikt::mnuMenySlett_Click);
    KobleFilkommando("mnuMenyEndreNavn", &frmOversikt::mnuMenyEndreNavn_Click);
    KobleFilkommando("mnuMenyEgenskaper", &frmOversikt::mnuMenyEgenskaper_Click);
}

void frmOversikt::KobleFilkommando(const char* sNavn, void (frmOversikt::*handler)())
{
    QAction* punkt = Menypunkt(QString::fromLatin1(sNavn));
    punkt->setEnabled(true);
    connect(punkt, &QAction::triggered, this, handler);
}

// ---- The choice between the active image and the marked images ---------------------------

// Only an active image that is marked among others lets the user choose.
frmOversikt::Filvalg frmOversikt::VelgUtvalg(const QString& sSporsmal, int iStil)
{
    if (!SporOmMerkede())
        return Filvalg::Aktivt;
    switch (platform::MsgBox(sSporsmal, platform::vbYesNoCancel + iStil, {}, this)) {
    case platform::vbYes:
        return Filvalg::Merkede;
    case platform::vbNo:
        return Filvalg::Aktivt;
    default:
        return Filvalg::Ingen;
    }
}

bool frmOversikt::SporOmMerkede() const
{
    return bilder_.Merkede().size() >= 2 && bilder_.Merket(aktivBildefil_);
}

QString frmOversikt::MerkedeSporsmal(const QString& sHandling, const QString& sNei,
                                     const QString& sHvem) const
{
    return QStringLiteral("Det er ") + QString::number(bilder_.Merkede().size()) +
           QStringLiteral(" merkede bilder, vil du ") + sHandling + QStringLiteral(" alle som er merket?") +
           u'\n' + QStringLiteral("Trykk Nei for å ") + sNei +
           QStringLiteral(" bare det bildet du klikket på. (") + platform::DisplayName(sHvem) + u')';
}

QStringList frmOversikt::Valgte(Filvalg valg) const
{
    switch (valg) {
    case Filvalg::Aktivt:
        return {aktivBildefil_};
    case Filvalg::Merkede:
        return bilder_.Merkede();
    case Filvalg::Ingen:
        break;
    }
    return {};
}

// ---- Open ----------------------------------------------------------------------------------

void frmOversikt::mnuMenyApne_Click()
{
    if (aktivBildefil_.isEmpty())
        return;
    const QString n = QString::number(bilder_.Merkede().size());
    const QString sporsmal =
        bilder_.Merkede().size() >= MangeAApne
            ? QStringLiteral("Hvis du velger å utføre Åpne på ") + n +
                  QStringLiteral(" elementer samtidig,") + u'\n' +
                  QStringLiteral("kan dette ta lang tid, og gjøre at datamaskinen svarer tregt.") + u'\n' +
                  u'\n' +
                  QStringLiteral("Vil du fortsette? Trykk Nei for å åpne bare det bildet du klikket på. (") +
                  platform::DisplayName(aktivBildefil_) + u')'
            : MerkedeSporsmal(QStringLiteral("åpne"), QStringLiteral("åpne"), aktivBildefil_);
    const int stil = bilder_.Merkede().size() >= MangeAApne
                         ? platform::vbExclamation + platform::vbDefaultButton1
                         : platform::vbQuestion + platform::vbDefaultButton2;
    // Several files open one after the other; the first that fails or is cancelled stops the rest.
    for (const QString& sti : Valgte(VelgUtvalg(sporsmal, stil)))
        if (!ApneFil(this, StiUtenFilnavn(sti), FinnFilnavn(sti), false))
            break;
}

void frmOversikt::mnuMenyApneI_Click()
{
    const QString mappe = StiUtenFilnavn(aktivBildefil_);
    const QString navn = FinnFilnavn(aktivBildefil_);
    if (!mappe.isEmpty() && !navn.isEmpty())
        ApneFil(this, mappe, navn, true);
}

void frmOversikt::mnuMenyGaaTil_Click()
{
    if (!aktivBildefil_.isEmpty())
        LesMappeINyttVindu(StiUtenFilnavn(aktivBildefil_));
}

void frmOversikt::LesMappeINyttVindu(const QString& sMappe)
{
    const Vindusapner& apner = Vinduer().Bildeoversikt;
    BrisnaTilstand& t = Tilstand();
    t.Filbuffer.clear();
    qint32 mapper = 0;
    TellFiler(sMappe, &t.Filbuffer, true, mapper);
    apner.apne(hoved_);
    if (QWidget* ny = apner.vindu ? apner.vindu() : nullptr)
        ny->setWindowTitle(QStringLiteral("Oversikt for mappen ") +
                           platform::DisplayName(FinnMappenavn(sMappe)));
}

// Every step goes on past a failing one.
void frmOversikt::LesMappe(const QString& sMappe)
{
    aktivBildefil_ = sMappe;
    const QString mappe = StiUtenFilnavn(aktivBildefil_);
    zqbTopp_[Forste]->setEnabled(false);
    picBoksInn_->move(0, 0);
    vsc1_->setValue(0);
    sideNr_ = 0;
    sideAntall_ = 0;
    aktivCelle_ = 0;
    TomSiden();
    BackSlash();
    bilder_.SettListe(picTree_->TreeFyllListe(mappe));
    startNr_ = 0;
    lestNr_ = 0;
    Scan(bilder_.Liste());
    setWindowTitle(QStringLiteral("Oversikt for mappen ") + platform::DisplayName(FinnMappenavn(mappe)));
}

// ---- Clipboard, print, convert -------------------------------------------------------------

void frmOversikt::mnuMenyKopierTilUtklipst_Click()
{
    if (aktivBildefil_.isEmpty())
        return;
    try {
        // The overview copies a camera file's full picture, not its embedded preview.
        KopierBildeTilUtklipp(aktivBildefil_, picOriginal_, platform::FiRawDisplay);
    } catch (const platform::VbError&) {
        // A picture that cannot be read leaves the clipboard as it was.
    }
}

void frmOversikt::mnuMenyUtskrift_Click()
{
    if (aktivBildefil_.isEmpty())
        return;
    switch (VelgUtvalg(MerkedeSporsmal(QStringLiteral("skrive ut"), QStringLiteral("skrive ut"),
                                       FinnFilnavn(aktivBildefil_)),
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

void frmOversikt::SkrivUtAktivt()
{
    SkrivUtBilder(hoved_, this, {aktivBildefil_});
}

void frmOversikt::SkrivUtMerkede()
{
    SkrivUtBilder(hoved_, this, bilder_.Merkede());
}

// The dialogs open from the timer, once the menu has closed.
void frmOversikt::mnuMenyKonverter_Click()
{
    tmrMenyHandling_ = QStringLiteral("katalog");
    tmrMeny_.start();
}

void frmOversikt::mnuMenyKopi_Click()
{
    tmrMenyHandling_ = QStringLiteral("kopi");
    tmrMeny_.start();
}

void frmOversikt::mnuMenyFlytt_Click()
{
    tmrMenyHandling_ = QStringLiteral("flytt");
    tmrMeny_.start();
}

// Without an active image the action waits for the next tick.
void frmOversikt::tmrMeny_Timer()
{
    if (aktivBildefil_.isEmpty())
        return;
    const QString handling = tmrMenyHandling_;
    tmrMenyHandling_.clear();
    if (handling == QStringLiteral("katalog"))
        Lagre();
    else if (handling == QStringLiteral("kopi") || handling == QStringLiteral("flytt"))
        KopierEllerFlytt(handling == QStringLiteral("flytt"));
}

// ---- Copy and move to a folder ---------------------------------------------------------------

void frmOversikt::KopierEllerFlytt(bool bFlytt)
{
    const Filvalg valg = VelgUtvalg(MerkedeSporsmal(QStringLiteral("kopiere/flytte"),
                                                    QStringLiteral("kopiere"), FinnFilnavn(aktivBildefil_)),
                                    platform::vbQuestion + platform::vbDefaultButton1);
    if (valg == Filvalg::Ingen)
        return;
    BrisnaTilstand& t = Tilstand();
    t.KopierFiler = Valgte(valg);
    t.KopiFlytt = bFlytt ? -1 : 0;
    t.HeleMappen = 0;
    if (t.KopiApen == -1)
        Vinduer().KopierFlytt.LukkOmApen();
    ApneKopivindu();
    if (valg == Filvalg::Aktivt)
        MerkAktivSlettet();
    else if (isVisible())
        MerkMerkedeSlettet();
}

// The copy window is modeless for the main window; here the overview waits until it is
// closed or hidden, so that the cells can show what it moved away.
void frmOversikt::ApneKopivindu()
{
    const Vindusapner& apner = Vinduer().KopierFlytt;
    apner.apne(hoved_);
    QPointer<QWidget> vindu = apner.vindu ? apner.vindu() : nullptr;
    if (vindu == nullptr || !vindu->isVisible())
        return;
    vindu->hide();
    vindu->setWindowModality(Qt::ApplicationModal);
    vindu->show();
    QEventLoop lokke;
    const Lukkevakt vakt(vindu, lokke);
    lokke.exec();
    if (vindu != nullptr)
        vindu->setWindowModality(Qt::NonModal);
}

// ---- Delete --------------------------------------------------------------------------------

// The platform asks its own question only when this window asked none.
void frmOversikt::mnuMenySlett_Click()
{
    if (aktivBildefil_.isEmpty())
        return;
    const bool spurt = SporOmMerkede();
    switch (VelgUtvalg(
        MerkedeSporsmal(QStringLiteral("slette"), QStringLiteral("slette"), FinnFilnavn(aktivBildefil_)),
        platform::vbQuestion + platform::vbDefaultButton2)) {
    case Filvalg::Aktivt:
        SlettAktivt(spurt, false);
        break;
    case Filvalg::Merkede:
        SlettMerkede(true, false);
        break;
    case Filvalg::Ingen:
        break;
    }
}

void frmOversikt::SlettAktivt(bool bIngenBekreftelse, bool bPermanent)
{
    Tilstand().IkkeAvmerk = 0;
    DeleteFiles(aktivBildefil_ + QChar(0) + QChar(0), bIngenBekreftelse ? -1 : 0, bPermanent ? -1 : 0, this);
    MerkAktivSlettet();
}

void frmOversikt::SlettMerkede(bool bIngenBekreftelse, bool bPermanent)
{
    QString filer;
    for (const QString& sti : bilder_.Merkede())
        filer += sti + QChar(0);
    DeleteFiles(filer + QChar(0), bIngenBekreftelse ? -1 : 0, bPermanent ? -1 : 0, this);
    if (isVisible())
        MerkMerkedeSlettet();
}

// ---- Rename --------------------------------------------------------------------------------

void frmOversikt::mnuMenyEndreNavn_Click()
{
    if (!Virker(aktivCelle_))
        return;
    const QString sti = bilder_.SideSti(aktivCelle_);
    const QString forslag = FinnFilnavn(FinnFilFornavn(sti));
    // A refused name is warned about and asked for again, as often as it comes.
    for (;;) {
        const QString navn = SporOmNyttNavn(forslag);
        if (navn.isEmpty() || (GyldigFilnavn(navn) && EndreNavn(sti, navn)))
            return;
        platform::MsgBox(QStringLiteral("Skriv inn et gyldig filnavn uten karakterene \\ / : * ? < > \" |"),
                         platform::vbExclamation, {}, this);
    }
}

QString frmOversikt::SporOmNyttNavn(const QString& sForslag)
{
    int venstre = -1;
    int topp = -1;
    return VisInputBox(QStringLiteral("Endre filnavn?"), {}, sForslag, venstre, topp, {}, InputVindusfarge,
                       InputBandfarge, InputTekstfarge, this)
        .trimmed();
}

// False only for a name the file system refuses, which is asked for again.
bool frmOversikt::EndreNavn(const QString& sSti, const QString& sNavn)
{
    try {
        const QString mappe = StiUtenFilnavn(sSti);
        const QString endelse = FinnFilendelsen(sSti, true);
        // A file without an extension keeps none: no dot is hung on the new name.
        const QString ny = mappe + sNavn + (endelse.isEmpty() ? QString() : u'.' + endelse);
        if (!platform::IsFolderPath(mappe))
            throw platform::VbError(76);
        if (!platform::PathExists(sSti))
            throw platform::VbError(53);
        if (platform::PathExists(ny))
            throw platform::VbError(58);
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
void frmOversikt::NyttNavnVist(const QString& sGammel, const QString& sNy)
{
    // The page starts at StartNr in the whole list, however short an earlier page was cut.
    bilder_.NyttNavn(aktivCelle_, startNr_ - 1 + aktivCelle_, sGammel, sNy);
    VisCelle(aktivCelle_);
    if (aktivBildefil_ == sGammel)
        aktivBildefil_ = sNy;
    merknad_->MerknadEndreFilnavn(sGammel, sNy);
}

void frmOversikt::VisEndreNavnFeil(int feilNr, const QString& sSti)
{
    switch (feilNr) {
    case 53:
        if (sSti.size() > LengsteSti)
            platform::MsgBox(
                QStringLiteral("Får ikke kontakt med ønsket fil, stien og filnavnet har til sammen") + u'\n' +
                    QStringLiteral("oversteget 254 karakterer. Du kan prøve å forkorte navnet på noen") +
                    u'\n' +
                    QStringLiteral(
                        "av mappenavnene som fører til denne filen for å få tilgang til den igjen."),
                platform::vbCritical, {}, this);
        break;
    case 58:
        platform::MsgBox(QStringLiteral("Filen finnes fra før, velg et annet navn."), platform::vbExclamation,
                         {}, this);
        break;
    case 75:
        platform::MsgBox(platform::DisplayName(sSti) + u'\n' +
                             QStringLiteral("Får ikke tilgang til denne filen."),
                         platform::vbExclamation, {}, this);
        break;
    case 76:
        platform::MsgBox(QStringLiteral("Skriv inn et gyldig filnavn."), platform::vbInformation,
                         QStringLiteral("Ugyldig filnavn"), this);
        break;
    default:
        FeilRegistrer(objectName(), QStringLiteral("mnuMenyEndreNavn_Click"), feilNr,
                      platform::VbError::standardText(feilNr));
        break;
    }
}

bool frmOversikt::EndreFilnavn(const QString& sGammel, const QString& sNy)
{
    try {
        if (!platform::PathExists(sGammel) || !brisna::EndreFilnavn(sGammel, sNy))
            return false;
        zqFileList* liste = hoved_.AktivListe();
        const qint32 rad = liste != nullptr ? liste->GetFileIndex(sGammel) : 0;
        // The list finds a row by the start of its path: only the row of this very file counts.
        if (rad > 0 && liste->GetFile(rad) == sGammel)
            liste->ChangeItem(0, rad, liste->ShowFullPath() ? sNy : FinnFilnavn(sNy), sNy);
        return true;
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("General_EndreFilnavn"), feil);
        return false;
    }
}

// ---- Properties and the slide show --------------------------------------------------------

void frmOversikt::mnuMenyEgenskaper_Click()
{
    if (!aktivBildefil_.isEmpty() && Virker(aktivCelle_))
        ShowFileProperties(bilder_.SideSti(aktivCelle_), this);
}

void frmOversikt::Bildevisning()
{
    const Vindusapner& apner = Vinduer().Lysbildevisning;
    if (aktivBildefil_.isEmpty())
        return;
    BrisnaTilstand& t = Tilstand();
    t.Filbuffer.clear();
    if (!bilder_.Merkede().isEmpty()) {
        t.Filbuffer = bilder_.Merkede();
    } else {
        // From the active image to the end of the whole list, not only of the page; what has
        // vanished is no picture to show.
        const QStringList& liste = bilder_.Liste();
        for (qsizetype n = startNr_ - 1 + aktivCelle_; n < liste.size(); ++n)
            if (liste.at(n) != Slettet)
                t.Filbuffer.append(liste.at(n));
    }
    try {
        apner.apne(hoved_);
    } catch (const platform::VbError& feil) {
        if (feil.number() == 481)
            platform::MsgBox(QStringLiteral("Defekt bilde, eller ukjent bildeformat."),
                             platform::vbExclamation, {}, this);
        else
            FeilRegistrer(objectName(), QStringLiteral("General_Bildevisning"), feil);
    }
}

} // namespace brisna
