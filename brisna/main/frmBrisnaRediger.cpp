// The Edit menu: cut, copy and paste of files and folders through the clipboard's file
// list, shared with the desktop's file managers, the copy and move dialog, and marking.
#include "brisna/main/Oppdateringspause.h"
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/modClipboard.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Listetyper.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqProgress.h"
#include "platform/files/Paths.h"
#include "platform/files/ShellFileOperation.h"
#include "platform/files/Volumes.h"
#include "platform/text/VbError.h"
#include "platform/ui/Timeglass.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace brisna {

namespace {

// The tree's folder is one to cut or copy when it is a folder below a volume's root.
bool TreMappeValgt(const zqTree* tre)
{
    const QString sti = tre->Path();
    return !sti.isEmpty() && sti != Datamaskin && !platform::VolumeModel::current().isRoot(sti);
}

// Files are pasted into a folder of the disk only: the computer root ("r1"), which lists
// the volumes, is none.
bool ErMappesti(const QString& sMappe)
{
    return sMappe.startsWith(u'/');
}

} // namespace

// Builds the menu once and ties each item to mnuRedigerDrop_Click by its position. The File menu
// must exist already, as its place in the menu bar is looked up.
void frmBrisna::LagRedigermeny()
{
    mnuRediger_ = new QMenu(QStringLiteral("&Rediger"), this);
    mnuRediger_->setObjectName(QStringLiteral("mnuRediger"));
    // The menu stands right after "&Fil", before whichever menu follows it now.
    const QList<QAction*> menyer = menuBar()->actions();
    const qsizetype fil = menyer.indexOf(mnuFil_->menuAction());
    // When "&Fil" is not in the bar, or is the last menu there, the new menu goes at the end.
    if (fil >= 0 && fil + 1 < menyer.size())
        menuBar()->insertMenu(menyer.at(fil + 1), mnuRediger_);
    else
        menuBar()->addMenu(mnuRediger_);
    const char* tekster[] = {
        "Klipp &ut", "&Kopier",   "&Lim inn",         "-", "K&opier til mappe...", "&Flytt til mappe...",
        "-",         "&Merk alt", "&Inverter merking"};
    // Separators take a number too, so 3 and 6 name no command. Moving an entry in tekster means
    // changing the numbers in both mnuRediger_Click and mnuRedigerDrop_Click.
    for (int i = 0; i < 9; ++i) {
        const QString tekst = QString::fromUtf8(tekster[i]);
        QAction* punkt =
            tekst == QStringLiteral("-") ? mnuRediger_->addSeparator() : mnuRediger_->addAction(tekst);
        punkt->setObjectName(QStringLiteral("mnuRedigerDrop(%1)").arg(i));
        if (tekst == QStringLiteral("-"))
            continue;
        Koble(punkt, [this, i] { mnuRedigerDrop_Click(i); });
    }
    Meny("mnuRedigerDrop(7)")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(mnuRediger_, &QMenu::aboutToShow, this, &frmBrisna::mnuRediger_Click);
}

// Sets the paste item from the clipboard. It is reset first, so a clipboard without files leaves
// it disabled with the plain caption; three files give "(3 elementer)".
void frmBrisna::LimInnStyring(QAction* punkt)
{
    Styr(punkt, false);
    punkt->setText(QStringLiteral("&Lim inn"));
    QString filer;
    const qint32 n = ClipboardPasteFiles(filer);
    if (n <= 0)
        return;
    punkt->setText(QStringLiteral("&Lim inn  (") + QString::number(n) +
                   (n == 1 ? QStringLiteral(" element)") : QStringLiteral(" elementer)")));
    const QString mal = LimInnMal();
    // An empty target is accepted because search and selection tabs take the files as rows and
    // need no folder. Otherwise the folder must pass the same test as in CopyBufferPaste.
    Styr(punkt, mal.isEmpty() || ErMappesti(LimInnMappe(mal)));
}

// The tree's folder when the tree has focus, the list's folder when a folder tab has it, otherwise
// empty.
QString frmBrisna::LimInnMal()
{
    const BrisnaTilstand& t = Tilstand();
    if (t.Fokuskontroll == 1)
        return zqTree1_->Path();
    if (t.Fokuskontroll == 2 && t.ListeType == Filer)
        return AktivListe()->Path();
    return {};
}

// Settles the final target. With focus in the list, a current row that is a folder wins over the
// list's own folder: with /data/a listed and /data/a/b current, files go to /data/a/b/. Both the
// menu state and the paste itself ask here, so they agree.
QString frmBrisna::LimInnMappe(const QString& sMaal)
{
    if (Tilstand().Fokuskontroll == 2) {
        const QString gjeldende = AktivListe()->GetFile();
        if (!gjeldende.isEmpty() && gjeldende != QStringLiteral("-1") && ErMappe(gjeldende))
            return platform::WithTrailingSeparator(gjeldende);
    }
    return platform::WithTrailingSeparator(sMaal);
}

void frmBrisna::mnuRediger_Click()
{
    const BrisnaTilstand& t = Tilstand();
    // Everything is switched off first, so the lines below only need to enable what applies now.
    for (QAction* punkt : mnuRediger_->actions())
        if (!punkt->isSeparator())
            Styr(punkt, false);
    Styr(Meny("mnuRedigerDrop(7)"), t.AntallFiler > 0);
    Styr(Meny("mnuRedigerDrop(8)"), t.AntallFiler > 0);
    LimInnStyring(Meny("mnuRedigerDrop(2)"));
    // Cut, copy and the two dialog commands share one condition: a folder below a volume's root in
    // the tree, or at least one marked row in the list.
    const bool valgt =
        (t.Fokuskontroll == 1 && TreMappeValgt(zqTree1_)) || (t.Fokuskontroll == 2 && t.AntallMerket > 0);
    for (const char* navn :
         {"mnuRedigerDrop(0)", "mnuRedigerDrop(1)", "mnuRedigerDrop(4)", "mnuRedigerDrop(5)"})
        Styr(Meny(navn), valgt);
}

void frmBrisna::mnuRedigerDrop_Click(int Index)
{
    BrisnaTilstand& t = Tilstand();
    platform::Timeglass timeglass;
    try {
        // Focus decides what a command works on: 1 is the tree, 2 the list. With focus elsewhere
        // the file commands do nothing, while the two marking commands still run.
        const bool tre = t.Fokuskontroll == 1;
        const bool liste = t.Fokuskontroll == 2;
        switch (Index) {
        case 0:
        case 1:
            if (!tre && !liste)
                return;
            CopyBufferFill(tre, Index == 0);
            break;
        case 2:
            if (tre) {
                // A local copy, since CopyBufferPaste writes the settled target back into its
                // argument.
                QString maal = zqTree1_->Path();
                CopyBufferPaste(maal);
            } else if (liste && t.ListeType == Filer) {
                QString maal = AktivListe()->Path();
                CopyBufferPaste(maal);
            } else if (liste) {
                LimInnRader();
            }
            break;
        case 4:
        case 5:
            if (!tre && !liste)
                return;
            // The tree hands over its one folder, the list its marked files; index 5 asks for a
            // move.
            Vinduer().KopierFlytt.apne(
                *this, KopiBestilling{tre ? QStringList{zqTree1_->Path()} : MerkedeFiler(), Index == 5, tre});
            break;
        case 7:
            mnuMusMerk(false);
            break;
        case 8:
            mnuMusMerk(true);
            break;
        default:
            break;
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("mnuRedigerDrop_Click"), feil);
    }
}

QStringList frmBrisna::MerkedeFiler() const
{
    QStringList filer;
    // Falls back to the first list when the active tab has none. If there is no list at all, the
    // result is empty.
    if (zqFileList* liste = lsvRapportA_.value(Tilstand().AktivFane, lsvRapportA_.value(0)))
        liste->GetSelectedFilesCollection(filer);
    return filer;
}

// Empties the system clipboard along with the window's own record of what was copied, so the two
// do not drift apart.
void frmBrisna::CopyBufferClear()
{
    KopierteMapper.clear();
    ClipboardClear();
    KopiKildemappe.clear();
}

void frmBrisna::CopyBufferFill(bool bTre, bool bFlytt)
{
    // Clearing comes before the checks, so a call that finds nothing to copy still leaves the
    // clipboard empty.
    CopyBufferClear();
    if (bTre) {
        const QString mappe = zqTree1_->Path();
        if (!ErMappe(mappe))
            return;
        // Remembered only for folders taken from the tree, whose nodes must go after a move.
        KopierteMapper << mappe;
        KopiKildemappe = mappe;
        ClipboardCopyFiles({mappe}, bFlytt);
        return;
    }
    const QStringList filer = MerkedeFiler();
    if (filer.isEmpty())
        return;
    ClipboardCopyFiles(filer, bFlytt);
    // Rows of a search or selection tab may come from many folders, so there is no single source
    // folder and KopiKildemappe stays empty.
    if (Tilstand().ListeType == Filer)
        KopiKildemappe = AktivListe()->Path();
}

// The files move only when the clipboard itself marks them as cut: whoever put them
// there last decides, so files copied in another program are never moved because of an
// earlier cut made here.
void frmBrisna::CopyBufferPaste(QString& sMaal)
{
    try {
        QString liste;
        bool flytt = false;
        if (ClipboardPasteFiles(liste, &flytt) <= 0)
            return;
        // From here on sMaal is the real target, also for the caller.
        sMaal = LimInnMappe(sMaal);
        if (!ErMappesti(sMaal))
            return;
        platform::ShellOperation operasjon;
        operasjon.owner = this;
        operasjon.function = flytt ? platform::ShellFunction::Move : platform::ShellFunction::Copy;
        operasjon.from = platform::SplitFileList(liste);
        operasjon.to = sMaal;
        // Pasting into the folder the files came from would collide with the files themselves, so
        // the new ones get other names. Both paths carry a trailing separator before they are
        // compared: /data/a as source matches the target /data/a/.
        if (!KopiKildemappe.isEmpty() &&
            platform::PathKey(sMaal) == platform::PathKey(platform::WithTrailingSeparator(KopiKildemappe)))
            operasjon.flags |= platform::FOF_RENAMEONCOLLISION;
        platform::ShellResult resultat;
        {
            // The inner block ends the pause as soon as the file work is over, before the tree and
            // the clipboard are updated.
            Oppdateringspause<zqFileList, zqTree> pause(tmrOppdater, AktivListe());
            resultat = platform::ShellFileOperation(operasjon);
        }
        // After a copy the clipboard is kept, so the same files can be pasted again. A move that
        // did not succeed keeps it too, and the tree nodes stay.
        if (resultat.result != 0 || !flytt)
            return;
        // KopierteMapper can be left from an earlier copy while another program has since filled
        // the clipboard, so a node goes only if its folder was part of this move.
        for (const QString& mappe : std::as_const(KopierteMapper))
            if (operasjon.from.contains(mappe))
                zqTree1_->RemoveNode(mappe);
        // The moved files are gone from their old paths, so the clipboard's list no longer holds.
        CopyBufferClear();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("General_CopyBufferPaste"), feil);
    }
}

// A search or selection tab takes the clipboard's files as rows; nothing is copied.
void frmBrisna::LimInnRader()
{
    QString liste;
    if (ClipboardPasteFiles(liste) <= 0)
        return;
    const QStringList stier = platform::SplitFileList(liste);
    zqFileList* aktiv = AktivListe();
    pgrFane_->setValue(0);
    // The bar counts files: with four paths it runs from 0 to 4, one step after each added row.
    pgrFane_->setMaxValue(qint32(stier.size()));
    pgrFane_->show();
    for (qsizetype i = 0; i < stier.size(); ++i) {
        aktiv->AddFile(stier.at(i), 0, false);
        pgrFane_->setValue(qint32(i + 1));
    }
    pgrFane_->hide();
    // The list is refreshed once after the last row, and the content field is then brought in step
    // with the new rows.
    aktiv->Refresh();
    KatalogInnhold();
}

} // namespace brisna
