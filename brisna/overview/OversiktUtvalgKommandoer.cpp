/*
 * Carries out the commands of the image-list panel: showing, cross-checking and marking the
 * pictures of the chosen lists, and creating, renaming, copying, deleting and moving lists and
 * their folders. Most list commands start from ValgteLister, read the files through
 * common::UtvalgLes and hand the result to the overview through eier_. Commands that add files
 * write to utvKatalog_ and then read that folder again, so the rows follow the disk. Copy and
 * paste meet in kopierteLister_, and a drag shares utvDropMal_ between its move and drop events.
 * Failed file operations arrive as VbError and end in a message, in FeilRegistrer or, for a list
 * that is gone, in silence.
 */
#include "brisna/overview/OversiktUtvalg.h"
#include "brisna/overview/Oversiktflater.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modInputBox.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/overview/Bildelistesjekk.h"
#include "brisna/overview/Oversiktbilder.h"
#include "common/Utvalgsliste.h"
#include "controls/filelist/DragFiles.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/files/ShellFileOperation.h"
#include "platform/image/ShippedPicture.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Timeglass.h"

#include <QAction>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTreeWidget>

namespace brisna {

namespace {

// Red, as the colour values of the headers count it.
constexpr zqKontrollerFelles::OleColor kRod = 255;

// The name for window titles and messages. Prompts and paths use the plain UtvalgNavn instead,
// because what is typed there becomes a file name.
QString Listenavn(const QString& sListe)
{
    return platform::DisplayName(common::UtvalgNavn(sListe));
}

// Asks for one line of text. The callers take an empty answer as giving up. Position starts at -1,
// -1 on each call, so nothing is carried over from an earlier prompt.
QString Spor(const QString& sLedetekst, const QString& sTittel, const QString& sStandard, QWidget* eier)
{
    int venstre = -1;
    int topp = -1;
    return VisInputBox(sLedetekst, sTittel, sStandard, venstre, topp, {}, InputVindusfarge, InputBandfarge,
                       InputTekstfarge, eier);
}

} // namespace

// While a list command runs the panel takes no other.
void OversiktUtvalg::zqbLister_Click(int Index)
{
    // Disabled before the waiting events are run, so a second click already in the queue meets a
    // disabled panel and starts nothing.
    setEnabled(false);
    platform::DoEvents(this);
    switch (Index) {
    case 0:
        UtvApne(false);
        break;
    case 1:
        UtvApne(true);
        break;
    case 3:
        // Works on the current row, not on the whole selection. Without a current row the empty
        // path makes ListeInfo return at once.
        ListeInfo(lsv1_->currentItem() != nullptr ? lsv1_->currentItem()->data(0, UtvNokkel).toString()
                                                  : QString());
        break;
    case 4:
        UtvMerkFunnet();
        break;
    default:
        break;
    }
    // Leser() is asked after the command has run, so an overview that is in that state by then
    // keeps the panel disabled.
    setEnabled(!eier_.Leser());
}

// ---- Opening, cross-checking and marking ------------------------------------------------

void OversiktUtvalg::UtvApne(bool bKryss)
{
    // The same snapshot gives both the pictures and the names in the title. With no list chosen
    // the overview still gets a call, with an empty list and an empty title.
    const QStringList lister = ValgteLister();
    QStringList bilder;
    {
        // The block ends the Timeglass before VisListe is called.
        const platform::Timeglass timeglass;
        // The lists are joined in the order chosen and repeats stay: {a, b} and {b, c}, all on
        // disk, give a, b, b, c.
        for (const QString& liste : lister)
            bilder << LesUtvalgListe(liste);
        if (bKryss && !bilder.isEmpty())
            bilder = UtvKryssSjekk(bilder);
    }
    QStringList navn;
    for (const QString& liste : lister)
        navn << Listenavn(liste);
    QString tittel;
    if (navn.size() == 1)
        tittel = QStringLiteral("Innhold i bildelisten ") + navn.first();
    else if (navn.size() > 1)
        tittel = QStringLiteral("Innhold i bildelistene ") + navn.join(QStringLiteral(", "));
    eier_.VisListe(bilder, tittel);
}

// Gives the entries in the list's own order, leaving out those without a picture. When UtvalgLes
// throws, the result is empty, so one unreadable list does not stop UtvApne from showing the
// others.
QStringList OversiktUtvalg::LesUtvalgListe(const QString& sListe)
{
    QStringList funnet;
    try {
        for (const QString& oppforing : common::UtvalgLes(sListe))
            if (common::UtvalgOppforingFinnes(oppforing))
                funnet.append(oppforing);
    } catch (const platform::VbError& feil) {
        // 53 (file not found) and 76 (path not found) only mean that the list has disappeared;
        // other errors are registered.
        if (feil.number() != 53 && feil.number() != 76)
            FeilRegistrer(Oversiktmodul, QStringLiteral("General_LesUtvalgListe"), feil);
    }
    return funnet;
}

// Reads the chosen lists anew and passes on their entries without testing for existence, since
// bilder has already been through that test. A list that reads as empty is still appended, unlike
// one that fails to read.
QStringList OversiktUtvalg::UtvKryssSjekk(const QStringList& bilder)
{
    QList<QStringList> lister;
    for (const QString& liste : ValgteLister()) {
        try {
            lister.append(common::UtvalgLes(liste));
        } catch (const platform::VbError& feil) {
            // A list that went away since it was chosen holds nothing back; the others still do.
            if (feil.number() != 53 && feil.number() != 76)
                FeilRegistrer(Oversiktmodul, QStringLiteral("General_UtvKryssSjekk"), feil);
        }
    }
    return bildelistesjekk::KryssSjekk(bilder, lister);
}

// The marks there were go; the pictures of the page found in the chosen lists are marked.
void OversiktUtvalg::UtvMerkFunnet()
{
    const QStringList side = eier_.SideFiler();
    QStringList merkede;
    const platform::Timeglass timeglass;
    for (const QString& liste : ValgteLister()) {
        QStringList oppforinger;
        try {
            oppforinger = common::UtvalgLes(liste);
        } catch (const platform::VbError& feil) {
            if (feil.number() != 53 && feil.number() != 76)
                FeilRegistrer(Oversiktmodul, QStringLiteral("General_UtvMerkBildet"), feil);
            // An unreadable list adds no marks, and the search goes on with the next one.
            continue;
        }
        // Only paths not found so far are looked up in the next list. With a, b, c on the page and
        // a found in the first list, the second is asked about b and c alone. Empty places and
        // deleted pictures are never looked up.
        QStringList umerkede;
        for (const QString& sti : side)
            if (!sti.isEmpty() && sti != Oversiktbilder::Slettet && !merkede.contains(sti))
                umerkede << sti;
        merkede << bildelistesjekk::Funnet(umerkede, oppforinger);
    }
    // Called even when nothing was found or no list was chosen; the old marks then simply go.
    eier_.SettMerkede(merkede);
}

// The pictures travel in the shared Filbuffer, not as an argument, so it has to be filled before
// apne is called.
void OversiktUtvalg::UtvApneNyttVindu()
{
    const QStringList lister = ValgteLister();
    const Vindusapner& apner = Vinduer().Bildeoversikt;
    if (lister.isEmpty())
        return;
    BrisnaTilstand& t = Tilstand();
    // Cleared only after the check for chosen lists, so a command without any leaves the buffer as
    // it was.
    t.Filbuffer.clear();
    QStringList navn;
    for (const QString& liste : lister) {
        // Added before the read, so a list that fails to open is still named in the title.
        navn << Listenavn(liste);
        try {
            for (const QString& oppforing : common::UtvalgLes(liste))
                if (common::UtvalgOppforingFinnes(oppforing))
                    t.Filbuffer.append(oppforing);
        } catch (const platform::VbError& feil) {
            if (feil.number() != 53 && feil.number() != 76)
                FeilRegistrer(Oversiktmodul, QStringLiteral("mnuUtvalg2NyttVindu_Click"), feil);
        }
    }
    apner.apne(hoved_);
    // Both the function and the window it returns may be null; the title is then left alone.
    if (QWidget* oversikt = apner.vindu ? apner.vindu() : nullptr)
        oversikt->setWindowTitle(QStringLiteral("Oversikt for bildelisten(e) ") +
                                 navn.join(QStringLiteral("; ")));
}

// Reads the list afresh and splits it into living and dead entries. The file is written again only
// when there are dead ones and the user answers Yes; the other ways out leave it untouched.
void OversiktUtvalg::ListeInfo(const QString& sListe)
{
    if (sListe.isEmpty())
        return;
    const QString radtekst =
        lsv1_->currentItem() != nullptr ? lsv1_->currentItem()->text(0) : Listenavn(sListe);
    QStringList kjente;
    qsizetype antall = 0;
    try {
        const platform::Timeglass timeglass;
        const QStringList oppforinger = common::UtvalgLes(sListe);
        antall = oppforinger.size();
        for (const QString& oppforing : oppforinger)
            if (common::UtvalgOppforingFinnes(oppforing))
                kjente << oppforing;
    } catch (const platform::VbError& feil) {
        // A missing or inaccessible list gets a message here, where the other commands pass over a
        // missing one, because the user asked about this very list.
        if (feil.number() == 53 || feil.number() == 75 || feil.number() == 76)
            platform::MsgBox(QStringLiteral("Finner ikke, eller får ikke tilgang til merket fil."),
                             platform::vbCritical, {}, window());
        else
            FeilRegistrer(Oversiktmodul, QStringLiteral("General_ListeInfo"), feil);
        return;
    }
    const QString innledning = QStringLiteral("Bildelisten ") + radtekst + QStringLiteral(" inneholder.\n\n");
    // With 12 entries and 9 pictures found, 3 are unknown. An empty list gives 0 and ends in the
    // plain message.
    const qsizetype ukjente = antall - kjente.size();
    if (ukjente == 0) {
        platform::MsgBox(innledning + QString::number(kjente.size()) + QStringLiteral(" link(er)."),
                         platform::vbInformation, {}, window());
        return;
    }
    const QString sporsmal =
        innledning + QString::number(antall) + QStringLiteral(" link(er), hvorav\n") +
        QString::number(ukjente) +
        QStringLiteral(
            " er ukjent(e).\n\nUkjente linker oppstår som følge av at bilder er slettet, flyttet eller "
            "endret navn på.\nVil du fjerne de ukjente linkene fra denne bildelisten?");
    // The second button, No, is the default, so a hasty Enter keeps the entries.
    if (platform::MsgBox(sporsmal, platform::vbYesNo + platform::vbExclamation + platform::vbDefaultButton2,
                         {}, window()) != platform::vbYes)
        return;
    try {
        // The living entries, in their old order, are handed over as the new content. If the write
        // throws, the closing message with the new count is skipped.
        common::UtvalgVisUtelatte(sListe, common::UtvalgSkriv(sListe, kjente), window());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Oversiktmodul, QStringLiteral("General_ListeInfo"), feil);
        return;
    }
    platform::MsgBox(QStringLiteral("Bildelisten ") + radtekst + QStringLiteral(" inneholder nå\n\n") +
                         QString::number(kjente.size()) + QStringLiteral(" kjente link(er)."),
                     platform::vbInformation, {}, window());
}

// ---- Lists --------------------------------------------------------------------------------

// A name becomes one file or folder in the current list folder: no separator, no "." or "..".
bool OversiktUtvalg::UtvGyldigNavn(const QString& sNavn)
{
    // "." and ".." are tested separately because joined to a folder they would mean the folder
    // itself or its parent, not a new entry in it.
    if (GyldigFilnavn(sNavn) && sNavn != QStringLiteral(".") && sNavn != QStringLiteral(".."))
        return true;
    platform::MsgBox(QStringLiteral("Navnet ble ikke endret, det inneholdt ugyldige karakterer."),
                     platform::vbCritical, {}, window());
    return false;
}

void OversiktUtvalg::UtvNyBildeliste()
{
    const QTreeWidgetItem* node = tvwUtvalg_->currentItem();
    // The node for all lists is no single folder to put a file in, so the user must choose one
    // first. With no current node the command goes on with utvKatalog_.
    if (node != nullptr && node->data(0, UtvTag) == UtvAlleLister) {
        platform::MsgBox(
            QStringLiteral("Du må først trykke på den Utvalgs mappen som den nye bildelisten skal "
                           "plasseres i."),
            platform::vbInformation, {}, window());
        return;
    }
    // Asks again only when the name is taken and the user does not cancel. An empty or invalid
    // name ends the command.
    for (;;) {
        const QString navn = Spor(QStringLiteral("Skriv navn på ny bildeliste."),
                                  QStringLiteral("Ny bildeliste"), {}, window());
        if (navn.isEmpty() || !UtvGyldigNavn(navn))
            return;
        const QString liste = platform::JoinPath(utvKatalog_, navn + QStringLiteral(".zub"));
        if (platform::PathExists(liste)) {
            if (platform::MsgBox(QStringLiteral("En bildeliste med navnet  '") + navn +
                                     QStringLiteral("'  finnes allerede, velg et annet navn"),
                                 platform::vbOKCancel + platform::vbExclamation, {},
                                 window()) == platform::vbCancel)
                return;
            continue;
        }
        try {
            // Writing a list without entries is what creates the file. A failure is registered,
            // and the folder is still read again below.
            common::UtvalgSkriv(liste, {});
        } catch (const platform::VbError& feil) {
            FeilRegistrer(Oversiktmodul, QStringLiteral("General_UtvNyBildeliste"), feil);
        }
        break;
    }
    // The order matters: the rows are rebuilt first, then the lists holding the active image are
    // ticked among them.
    UtvLesValgtMappe(utvKatalog_, false);
    UtvFinnesAllerede(eier_.AktivBildefil());
}

void OversiktUtvalg::UtvEndreListenavn()
{
    QTreeWidgetItem* rad = lsv1_->currentItem();
    if (rad == nullptr)
        return;
    const QString gammel = rad->data(0, UtvNokkel).toString();
    const QString navn = Spor(QStringLiteral("Endre navn på bildelisten."), QStringLiteral("Endre navn"),
                              common::UtvalgNavn(gammel), window())
                             .trimmed();
    if (navn.isEmpty() || !UtvGyldigNavn(navn))
        return;
    // The folder comes from the old path, not from utvKatalog_, since rows filled by
    // UtvLesAlleMapper may lie in folders further down.
    const QString ny = StiUtenFilnavn(gammel) + navn + QStringLiteral(".zub");
    // The row is changed only after the file has been renamed, so its stored path keeps pointing
    // at an existing file.
    if (ny == gammel || !eier_.EndreFilnavn(gammel, ny))
        return;
    // Changing the row's data and text sends change signals from lsv1; the flag marks them as the
    // panel's own until the function returns.
    const QScopedValueRollback stille(utvStille_, true);
    rad->setData(0, UtvNokkel, ny);
    rad->setText(0, platform::DisplayName(navn));
}

// Keeps paths only; the files are not read before UtvLimInn. Lists A and B become A NUL B NUL NUL,
// while an empty choice leaves the string empty, which UtvLimInn takes as nothing to paste.
void OversiktUtvalg::UtvKopier()
{
    kopierteLister_.clear();
    for (const QString& liste : ValgteLister())
        kopierteLister_ += liste + QChar(0);
    if (!kopierteLister_.isEmpty())
        kopierteLister_ += QChar(0);
    UtvKnappeStyring();
}

// The copies keep the lists' names; a name taken in the folder gives the copy a new one.
void OversiktUtvalg::UtvLimInn()
{
    if (kopierteLister_.isEmpty())
        return;
    try {
        platform::ShellOperation operasjon;
        operasjon.owner = window();
        operasjon.function = platform::ShellFunction::Copy;
        operasjon.from = platform::SplitFileList(kopierteLister_);
        operasjon.to = platform::WithTrailingSeparator(utvKatalog_);
        operasjon.flags = platform::FOF_RENAMEONCOLLISION;
        const platform::ShellResult resultat = platform::ShellFileOperation(operasjon);
        // Refused access can come back as a result or be thrown as an error; both give the same
        // message.
        if (resultat.result == 75)
            platform::MsgBox(QStringLiteral("Får ingen tilgang til filen(e)."), platform::vbExclamation, {},
                             window());
    } catch (const platform::VbError& feil) {
        if (feil.number() == 75)
            platform::MsgBox(QStringLiteral("Får ingen tilgang til filen(e)."), platform::vbExclamation, {},
                             window());
        else
            FeilRegistrer(Oversiktmodul, QStringLiteral("mnuUtvalg2LimInn_Click"), feil);
    }
    // Read again after a failure too, as some of the files may have been copied. The copied lists
    // are kept, so they can be pasted once more.
    UtvLesValgtMappe(utvKatalog_, false);
    UtvFinnesAllerede(eier_.AktivBildefil());
}

void OversiktUtvalg::UtvSlettLister()
{
    const QStringList lister = ValgteLister();
    if (lister.isEmpty())
        return;
    QString filer;
    for (const QString& liste : lister)
        filer += liste + QChar(0);
    DeleteFiles(filer + QChar(0), 0, 0);
    // Runs from the last row to the first, because taking out a row moves those after it up one
    // place and a forward loop would skip one.
    for (int i = lsv1_->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* rad = lsv1_->topLevelItem(i);
        // The disk decides: a list whose file is still there keeps its row. takeTopLevelItem gives
        // up ownership, so the row must be deleted here.
        if (rad->isSelected() && !platform::PathExists(rad->data(0, UtvNokkel).toString()))
            delete lsv1_->takeTopLevelItem(i);
    }
    UtvKnappeStyring();
}

void OversiktUtvalg::UtvRediger()
{
    if (const QTreeWidgetItem* rad = lsv1_->currentItem(); rad != nullptr)
        Rediger(rad->data(0, UtvNokkel).toString());
}

// ---- Folders ------------------------------------------------------------------------------

void OversiktUtvalg::UtvNyMappe()
{
    // May be null when the tree has no node for the folder. The new folder is then made on disk
    // without a node being added.
    QTreeWidgetItem* forelder = UtvNode(utvKatalog_);
    for (;;) {
        const QString navn = Spor(QStringLiteral("Skriv navnet på den nye mappen.\n\nGjeldende mappe er:\n") +
                                      platform::DisplayName(FinnFilnavn(utvKatalog_)),
                                  QStringLiteral("Ny mappe"), {}, window())
                                 .trimmed();
        if (navn.isEmpty() || !UtvGyldigNavn(navn))
            return;
        const QString mappe = platform::JoinPath(utvKatalog_, navn);
        try {
            platform::MakeFolder(mappe);
        } catch (const platform::VbError& feil) {
            // These numbers cover a folder that exists already, refused access and a missing path,
            // which the user may get round with another name. Other errors are registered and end
            // the command.
            if (feil.number() != 58 && feil.number() != 70 && feil.number() != 75 && feil.number() != 76) {
                FeilRegistrer(Oversiktmodul, QStringLiteral("General_UtvNyMappe"), feil);
                return;
            }
            // Retry goes back to the prompt and asks for a name from the start; it does not repeat
            // the attempt with the same one.
            if (platform::MsgBox(
                    QStringLiteral(
                        "Får ingen tilgang til å opprette mappen. Mulig årsak kan være...\n\n"
                        "- Mappen finnes kanskje fra før.\n- Disken kan være skrivebeskyttet.\n"
                        "- Det er ikke diskett i stasjonen.\n- Mappenavnet må ikke inneholde "
                        "karakterene \\ / : * ? < > \" |\n- For mange elementer på rootnivå, (gjelder "
                        "om enheten er formatert med FAT filsystem)."),
                    platform::vbRetryCancel + platform::vbCritical, {}, window()) == platform::vbRetry)
                continue;
            return;
        }
        if (forelder != nullptr)
            LeggTilMappenode(forelder, mappe);
        return;
    }
}

void OversiktUtvalg::UtvSlettMappe()
{
    QTreeWidgetItem* node = tvwUtvalg_->currentItem();
    // Only nodes tagged as folders can be deleted, so the node for all lists is refused.
    if (node == nullptr || node->data(0, UtvTag) != UtvMappe)
        return;
    if (!SlettKatalog(window(), node->data(0, UtvNokkel).toString()))
        return;
    // The node goes only after SlettKatalog has reported success, and its child nodes go with it.
    // The tree may then have another current node or none, so currentItem is asked again.
    delete node;
    QTreeWidgetItem* valgt = tvwUtvalg_->currentItem();
    if (valgt == nullptr || valgt->data(0, UtvTag) == UtvAlleLister)
        return;
    valgt->setIcon(0, platform::ShippedIcon(Tilstand().ResMappe + QStringLiteral("Mappe.png")));
    // Moves the panel over to the folder now current, so the rows and utvKatalog_ no longer refer
    // to the deleted one.
    UtvLesValgtMappe(valgt->data(0, UtvNokkel).toString(), false);
}

// ---- Dropping lists on folders ----------------------------------------------------------

void OversiktUtvalg::UtvFjernDropMal()
{
    // An empty brush gives the node back its ordinary background. Clearing the pointer as well
    // means that at most one node is remembered as highlighted.
    if (utvDropMal_ != nullptr)
        utvDropMal_->setBackground(0, QBrush());
    utvDropMal_ = nullptr;
}

void OversiktUtvalg::tvwUtvalg_DragMove(QDragMoveEvent* hendelse)
{
    // The old highlight goes before the new position is judged, so it also disappears when the
    // pointer moves to a place that is refused.
    UtvFjernDropMal();
    shbToppB_[0]->setText(QStringLiteral("Hold nede CTRL for flytting"));
    shbToppB_[0]->setTextColor(kRod);
    shbToppB_[0]->Refresh();
    QTreeWidgetItem* node = tvwUtvalg_->itemAt(hendelse->position().toPoint());
    if (node == nullptr || node->data(0, UtvTag) == UtvAlleLister || !hendelse->mimeData()->hasUrls()) {
        hendelse->ignore();
        return;
    }
    utvDropMal_ = node;
    node->setBackground(0, tvwUtvalg_->palette().brush(QPalette::Highlight));
    // Copying is the rule and CTRL makes it a move. The action is set by hand and followed by
    // accept(), as acceptProposedAction() would put the proposed action back.
    hendelse->setDropAction((hendelse->modifiers() & Qt::ControlModifier) ? Qt::MoveAction : Qt::CopyAction);
    hendelse->accept();
}

void OversiktUtvalg::tvwUtvalg_Drop(QDropEvent* hendelse)
{
    // Cleans up before the checks, so a refused drop leaves no highlight either.
    UtvFjernDropMal();
    UtvDraSlutt();
    QTreeWidgetItem* node = tvwUtvalg_->itemAt(hendelse->position().toPoint());
    const QStringList filer = DragFiles::Files(*hendelse->mimeData());
    // The target is found and judged anew from the drop position, not taken from utvDropMal_,
    // which has just been cleared.
    if (node == nullptr || node->data(0, UtvTag) == UtvAlleLister || filer.isEmpty()) {
        hendelse->ignore();
        return;
    }
    const bool flytt = (hendelse->modifiers() & Qt::ControlModifier) != 0;
    hendelse->setDropAction(flytt ? Qt::MoveAction : Qt::CopyAction);
    hendelse->accept();
    tvwUtvalg_->setCurrentItem(node);
    const QString mal = node->data(0, UtvNokkel).toString();
    QString liste;
    for (const QString& fil : filer)
        liste += fil + QChar(0);
    CopyFiles(window(), liste, mal, flytt);
    // A move may have taken files away from the rows shown, so the target folder is listed
    // instead. A copy leaves the rows as they are.
    if (flytt)
        UtvLesValgtMappe(mal, false);
}

} // namespace brisna
