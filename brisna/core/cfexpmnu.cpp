/*
 * Builds a popup menu for one path and returns while the menu is still up. The path is first
 * brought into two forms, one for opening and one for the file commands. The actions hold copies
 * of these, since they run after the function has returned, and each runs through the same
 * wrapper, which drops a VbError.
 */
#include "brisna/core/cfexpmnu.h"

#include "brisna/core/modBrisna.h"
#include "brisna/core/modClipboard.h"
#include "brisna/core/modInputBox.h"
#include "brisna/core/modZQFunk.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Volumes.h"
#include "platform/system/ClipboardFiles.h"
#include "platform/text/VbError.h"

#include <QMenu>
#include <functional>

namespace brisna {

namespace {

// Runs an action; whatever fails is passed over, as the menu reports nothing.
void UtenFeil(const std::function<void()>& handling)
{
    // Only VbError stops here; any other exception passes on to the caller.
    try {
        handling();
    } catch (const platform::VbError&) {
    }
}

void GiNyttNavn(QWidget* hWnd, const QString& sSti)
{
    int venstre = -1, topp = -1;
    const QString navn = FinnFilnavn(sSti);
    const QString nytt =
        VisInputBox(QStringLiteral("Skriv det nye navnet."), QStringLiteral("Gi nytt navn"), navn, venstre,
                    topp, {}, InputVindusfarge, InputBandfarge, InputTekstfarge, hWnd);
    // An empty answer or the old name changes nothing. The new name is put straight after the
    // folder part, so the item stays in its folder: b.txt in /a/ answered with c.txt becomes
    // /a/c.txt.
    if (!nytt.isEmpty() && nytt != navn)
        EndreFilnavn(sSti, StiUtenFilnavn(sSti) + nytt);
}

} // namespace

QMenu* DoExplorerMenu(QWidget* hWnd, const QString& sSti, int x, int y)
{
    const bool rot = platform::VolumeModel::current().isRoot(sSti);
    const bool mappe = platform::IsFolderPath(sSti);
    const QString sti = mappe && !sSti.endsWith(u'/') ? sSti + u'/' : sSti;
    // A folder opens as a whole; a file from its folder.
    const QString apneMappe = mappe ? QString() : StiUtenFilnavn(sti);
    const QString apneNavn = mappe ? sti : FinnFilnavn(sti);

    auto* meny = new QMenu(hWnd);
    meny->setObjectName(QStringLiteral("mnuExplorer"));
    // The returned pointer is valid only until the menu closes.
    meny->setAttribute(Qt::WA_DeleteOnClose);
    const auto valg = [&](const QString& tekst, const QString& navn, std::function<void()> handling) {
        QAction* a = meny->addAction(tekst);
        a->setObjectName(navn);
        QObject::connect(a, &QAction::triggered, meny,
                         [handling = std::move(handling)] { UtenFeil(handling); });
        return a;
    };
    valg(QStringLiteral("&Åpne"), QStringLiteral("mnuApne"),
         [=] { ApneFil(hWnd, apneMappe, apneNavn, false); });
    valg(QStringLiteral("Åpne &med..."), QStringLiteral("mnuApneMed"),
         [=] { ApneFil(hWnd, apneMappe, apneNavn, true); });
    meny->addSeparator();
    // The file commands take a folder without its closing slash: /a/b/ goes to them as /a/b.
    const QString enkel = mappe ? sti.chopped(1) : sti;
    valg(QStringLiteral("Klipp &ut"), QStringLiteral("mnuKlippUt"), [=] {
        platform::WriteClipboardFiles({enkel}, true);
    })->setEnabled(!rot);
    valg(QStringLiteral("&Kopier"), QStringLiteral("mnuKopier"), [=] { ClipboardCopyFiles({enkel}); });
    meny->addSeparator();
    valg(QStringLiteral("&Slett"), QStringLiteral("mnuSlett"), [=] {
        // Two null characters end the text, the way a Windows shell file list ends after its last
        // path.
        DeleteFiles(enkel + QChar(0) + QChar(0), 0, 0);
    })->setEnabled(!rot);
    valg(QStringLiteral("&Gi nytt navn..."), QStringLiteral("mnuGiNyttNavn"), [=] {
        GiNyttNavn(hWnd, enkel);
    })->setEnabled(!rot);
    meny->addSeparator();
    valg(QStringLiteral("&Egenskaper"), QStringLiteral("mnuEgenskaper"),
         [=] { ShowFileProperties(enkel, hWnd); });
    // With a window the point is relative to it and is mapped to the screen; without one it is
    // taken as a screen point. popup does not wait for a choice.
    meny->popup(hWnd ? hWnd->mapToGlobal(QPoint(x, y)) : QPoint(x, y));
    return meny;
}

} // namespace brisna
