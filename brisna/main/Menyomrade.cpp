// The command state of the main window (which items and buttons apply to the folder, the
// selection and the file), its menus and their pictures, and the menu of recent lists.
#include "brisna/main/Menyomrade.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"

#include "common/Mediaendelser.h"
#include "common/Utvalgsliste.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Volumes.h"
#include "platform/image/ImageFileReader.h"
#include "platform/image/PeResources.h"
#include "platform/image/ShippedPicture.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <exception>

namespace brisna {

namespace {

// One item of a popup menu: its name, caption and picture key; a null name is a separator,
// and items with `under` captions carry a submenu of that name.
struct Menypunkt {
    // The object name given to the action, and the name Meny later finds it by.
    const char* navn;
    const char* tekst;
    // One of the keys in MenyNokler, stored as the action's "bilde" property. Left null, the item
    // gets no such property and stays without a picture.
    const char* bilde = nullptr;
    // The captions of the submenu, where "-" stands for a separator. An empty list makes a plain
    // item.
    QStringList under = {};
};

// Serves both as the caption and as the data of the last item in the Utvalg menu, where the other
// items carry a file path as their data.
const QString Tom = QStringLiteral("Tøm listen");

// The pictures the menus take by key.
const char* const MenyNokler[] = {"backup",
                                  "explorer",
                                  "explorermeny",
                                  "msdos",
                                  "bildeoversikt",
                                  "copy",
                                  "cut",
                                  "egenskaper",
                                  "endrenavn",
                                  "utskrift",
                                  "fanesok",
                                  "goto",
                                  "hjelp",
                                  "info",
                                  "nett",
                                  "jpg",
                                  "lockfolder",
                                  "mail",
                                  "holtra",
                                  "nettverk",
                                  "nyfavoritt",
                                  "nygruppe",
                                  "fanefiler",
                                  "nymappe",
                                  "oppdater",
                                  "paste",
                                  "utskrift2",
                                  "bildevisning",
                                  "slett",
                                  "tilpass",
                                  "utvalg",
                                  "utvalgbilder",
                                  "utvalgblanding",
                                  "utvalgmedia",
                                  "faneutvalg",
                                  "vis",
                                  "zip",
                                  "lt"};

// The menu bar's items that carry a picture, by name, and the picture's key.
const struct {
    // The full object name, index in parentheses included, since Meny compares names exactly. A
    // name that no action carries is passed over by MenylinjeBilder.
    const char* punkt;
    const char* bilde;
} MenylinjeBildeliste[] = {
    {"mnuFilSlett", "slett"},
    {"mnuFilEndre", "endrenavn"},
    {"mnuFilNyMappe", "nymappe"},
    {"mnuFilRapport", "utskrift"},
    {"mnuFilEgenskaper", "egenskaper"},
    {"mnuRedigerDrop(0)", "cut"},
    {"mnuRedigerDrop(1)", "copy"},
    {"mnuRedigerDrop(2)", "paste"},
    {"mnuVisAutoBilder", "bildevisning"},
    {"mnuVisBildeOversikt", "bildeoversikt"},
    {"mnuVisUtvalg", "utvalg"},
    {"mnuVisVisning", "vis"},
    {"mnuVisOppdater", "oppdater"},
    {"mnuVisTilpass", "tilpass"},
    {"mnuVisSystem", "info"},
    {"mnuVerktoyKonverter", "jpg"},
    {"mnuVerktoyZip", "zip"},
    {"mnuVerktoyMail", "mail"},
    {"mnuVerktoyEgne(0)", "backup"},
    {"mnuVerktoyEgne(1)", "holtra"},
    {"mnuListerNy(0)", "fanefiler"},
    {"mnuListerNy(1)", "fanesok"},
    {"mnuListerNy(2)", "faneutvalg"},
    {"mnuListerLock", "lockfolder"},
    {"mnuListerMappetre", "goto"},
    {"mnuHjelpA(0)", "hjelp"},
    {"mnuHjelpA(5)", "mail"},
    {"mnuHjelpA(6)", "nett"},
};

// The files whose "Rediger" the list menu shows.
const QStringList& Tekstendelser()
{
    // The comparison is case-sensitive, so an ending matches only in capitals and without its dot.
    // The same holds for Redigerbare.
    static const QStringList endelser = {"TXT", "RTF",  "INI", "RC",  "LOG", "INF", "BAT",
                                         "SYS", "HTML", "HTM", "XML", "VBW", "VBP", "FRM",
                                         "BAS", "CLS",  "ZUT", "ZUB", "ZOR"};
    return endelser;
}

// The text and source files whose "Rediger" the File menu shows.
const QStringList& Redigerbare()
{
    // Holds all of Tekstendelser and more. A CSS file, for instance, gets "Rediger" in the File
    // menu but not in the list menu, so an ending meant for both menus must be added to both
    // lists.
    static const QStringList endelser = {
        "TXT",    "RTF",      "INI",    "LOG",  "INF",   "BAT",    "SYS",   "VBW",  "VBP",     "FRM", "BAS",
        "CLS",    "RC",       "ZUT",    "ZUB",  "ZOR",   "DAT",    "CNT",   "ZOT",  "HPJ",     "BAK", "SCF",
        "PRX",    "ASP",      "ASPX",   "SLN",  "VB",    "CSS",    "JS",    "H",    "HTML",    "HTM", "XML",
        "VBPROJ", "MANIFEST", "CSPROJ", "RESX", "XAMBE", "CONFIG", "MYAPP", "USER", "SETTINGS"};
    return endelser;
}

// Icons are read from icon files and from the resources of Windows programs and libraries.
bool HarIkoner(const QString& sFil, const QString& endelse)
{
    // An unreadable or damaged file that raises VbError counts as having no icons, so opening the
    // list menu over it does not fail. Only the ending ICO goes to the image reader. DLL, EXE and
    // ICL files are read whole into memory to count their icon resources, which makes this the
    // costly test in MenyStyring.
    try {
        if (endelse == QStringLiteral("ICO")) {
            platform::ImageFileReader leser(sFil, "ico");
            return !leser.read().isNull();
        }
        return platform::PeResources(platform::ReadWholeFile(sFil)).IconCount() > 0;
    } catch (const platform::VbError&) {
        return false;
    }
}

// Gives the picture key for a list file by its type. An unknown type gives an empty key, which
// matches no picture in imlMeny, so the item is shown without an icon.
QString UtvalgBilde(const QString& sti)
{
    switch (common::FinnUtvalgstype(sti)) {
    case common::Utvalgstype::Blandingsliste:
        return QStringLiteral("utvalgblanding");
    case common::Utvalgstype::Bildeliste:
        return QStringLiteral("utvalgbilder");
    case common::Utvalgstype::Medialiste:
        return QStringLiteral("utvalgmedia");
    default:
        return {};
    }
}

// Runs one step whose failure leaves the menus without pictures.
template <typename Steg> void ForsokMenysteg(Steg&& steg)
{
    // The failure is swallowed because pictures are only decoration: the menu must still open when
    // they cannot be made.
    try {
        steg();
    } catch (const std::exception&) {
    }
}

} // namespace

// Only stores the references, so the window, hoved and vert must outlive this object. The menus
// come from LagMenylinje and LagPopupmenyer, which have to run before the methods that look items
// up.
Menyomrade::Menyomrade(QMainWindow& vindu, iHovedvindu& hoved, iVert& vert)
    : vindu_(vindu), hoved_(hoved), vert_(vert)
{
}

Menyomrade::~Menyomrade() = default;

// Makes the File menu with its exit item alone. The exit item gets no command here. The object
// names matter: they are what Meny searches for.
void Menyomrade::LagMenylinje()
{
    mnuFil_ = vindu_.menuBar()->addMenu(QStringLiteral("&Fil"));
    mnuFil_->setObjectName(QStringLiteral("mnuFil"));
    mnuFilAvslutt_ = mnuFil_->addAction(QStringLiteral("&Avslutt"));
    mnuFilAvslutt_->setObjectName(QStringLiteral("mnuFilAvslutt"));
}

// Finds an action by its exact object name among the window's descendants, or gives null. Popup
// items are found too, because their menus have the window as parent. An action renamed after
// indexing is still known by its old name.
QAction* Menyomrade::Meny(const char* navn) const
{
    // The window has hundreds of children, and the menu states ask for dozens of items by
    // name at every change: the named items are indexed in one pass whenever one is missing.
    const QByteArray nokkel(navn);
    // A null entry means either a name not yet indexed or an action deleted since, as QPointer
    // clears itself. Both cases scan the window again, so menus built later are picked up without
    // registration. A name that does not exist costs a full scan at each call.
    if (menypunkter_.value(nokkel).isNull()) {
        for (QAction* punkt : vindu_.findChildren<QAction*>()) {
            QPointer<QAction>& kjent = menypunkter_[punkt->objectName().toUtf8()];
            // Only empty entries are filled, so when two actions share a name the first one found
            // keeps it until it is deleted.
            if (kjent.isNull())
                kjent = punkt;
        }
    }
    return menypunkter_.value(nokkel);
}

// Ties an item to its command, or greys it when the command is empty. A second call with a command
// adds a connection and does not replace the first, so both commands would then run on one click.
// With the window as context, the connection ends when the window is destroyed.
void Menyomrade::Koble(QAction* punkt, const std::function<void()>& kommando)
{
    punkt->setProperty("Tilkoblet", bool(kommando));
    punkt->setEnabled(bool(kommando));
    if (kommando)
        connect(punkt, &QAction::triggered, &vindu_, kommando);
}

// The key is also set as the menu's title, and VisPopupMeny reads the title back to tell the menus
// apart. Changing a title therefore changes how the menu is treated when shown. Keys must be
// unique, since a second menu under the same key would take the first one's place in the table.
QMenu* Menyomrade::LagPopupmeny(const QString& navn, const QString& nokkel)
{
    auto* meny = new QMenu(nokkel, &vindu_);
    meny->setObjectName(navn);
    popupmenyer_.insert(nokkel, meny);
    return meny;
}

// Takes the key, not the object name: "Mus" finds the menu named mnuMus. An unregistered key gives
// null, which VisPopupMeny accepts and ignores.
QMenu* Menyomrade::PopupMeny(const QString& sNokkel) const
{
    return popupmenyer_.value(sNokkel);
}

// Builds the popup menus from tables. Each item starts grey and unconnected, and becomes usable
// when Koble is called on it again with a command. It should run once, as a second run would make
// a second set of items with the same names, and Meny would go on returning the first.
void Menyomrade::LagPopupmenyer()
{
    const auto fyll = [this](QMenu* meny, const QList<Menypunkt>& punkter) {
        for (const Menypunkt& p : punkter) {
            if (p.navn == nullptr) {
                meny->addSeparator();
                continue;
            }
            QAction* punkt = nullptr;
            if (!p.under.isEmpty()) {
                QMenu* under = meny->addMenu(QString::fromUtf8(p.tekst));
                // The submenu takes the item's name with "Drop" added, while the plain name goes
                // to the action that opens it. So mnuMusSorter is the action and mnuMusSorterDrop
                // the submenu holding the sort orders.
                under->setObjectName(QString::fromUtf8(p.navn) + QStringLiteral("Drop"));
                for (const QString& tekst : p.under) {
                    // Submenu entries get no object name, so Meny cannot find them. They can be
                    // reached by position in the submenu's actions, where separators count too: in
                    // mnuMusType the separator is at 2 and "&Versjonsnummer" at 3. Inserting a
                    // caption shifts the ones after it.
                    if (tekst == QStringLiteral("-"))
                        under->addSeparator();
                    else
                        Koble(under->addAction(tekst), {});
                }
                punkt = under->menuAction();
            } else {
                punkt = meny->addAction(QString::fromUtf8(p.tekst));
            }
            punkt->setObjectName(QString::fromUtf8(p.navn));
            // Only the key is stored. The icon itself is set by MenyBilder when the menu is shown,
            // so building the menus reads no picture files.
            if (p.bilde != nullptr)
                punkt->setProperty("bilde", QString::fromUtf8(p.bilde));
            // For an item with a submenu this greys the opening action as well, so the submenu
            // stays out of reach until that action is enabled.
            Koble(punkt, {});
        }
    };
    fyll(LagPopupmeny(QStringLiteral("mnuMus"), QStringLiteral("Mus")),
         {{"mnuUtforskerMeny", "Vis filbehandlerens meny", "explorermeny"},
          {nullptr, nullptr},
          {"mnuMusGaaTil", "Gå til mappe"},
          {"mnuMusAvspill", "&Avspill"},
          {"mnuMusVisIconer", "Vis Ikoner"},
          {"mnuMusRediger", "Rediger"},
          {"mnuMusNyFane", "Åpne i ny fane"},
          {"mnuMusApneUlvar", "Åpne i Ulvar"},
          {"mnuMusApne", "Åpne"},
          {"mnuMusApneI", "Åpne i..."},
          {"mnuMusMerkAlt", "&Merk alt"},
          {"mnuMusMerkMotsatt", "Inverter merking"},
          {nullptr, nullptr},
          {"mnuMusFlytt", "Klipp ut", "cut"},
          {"mnuMusKopier", "&Kopier", "copy"},
          {"mnuMusLimInn", "Lim inn", "paste"},
          {"mnuMusKopierTil", "Kopier til mappe..."},
          {"mnuMusFlyttTil", "Flytt til mappe..."},
          {nullptr, nullptr},
          {"mnuMusKopiertilutvalg", "Kopier til ny &utvalgsfane"},
          {"mnuMusZip", "Lag &ZIP-fil av merkede filer...", "zip"},
          {"mnuMusMail", "Send som epostvedlegg...", "mail"},
          {nullptr, nullptr},
          {"mnuMusSlett", "&Slett...", "slett"},
          {"mnuMusEndre", "End&re navn...", "endrenavn"},
          {nullptr, nullptr},
          {"mnuMusSorter",
           "Sorter filene etter stigende",
           nullptr,
           {"&Filnavn", "&Egen", "&Størrelse", "E&ndret", "&Attr."}},
          {"mnuMusType",
           "Inn&hold i Egen-kolonnen",
           nullptr,
           {"Fil&endelse", "Filtype &beskrivelse", "-", "&Versjonsnummer", "Be&skrivelse", "&Opphavsrett",
            "&Firmanavn", "-", "Bildets størrelse i piksler", "Bildets størrelse i cm",
            "Bildets DPI-oppløsning", "Bildets eksponeringstidspunkt"}},
          {nullptr, nullptr},
          {"mnuMusOppdater", "&Oppdater", "oppdater"},
          {nullptr, nullptr},
          {"mnuMusEgenskaper", "&Egenskaper...", "egenskaper"}});
    // The lookup needs no null check because the table above has just created the item.
    Meny("mnuMusKopiertilutvalg")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    fyll(LagPopupmeny(QStringLiteral("mnuDrive"), QStringLiteral("Drive")),
         {{"mnuDriveNyListe", "Åpne i ny fane", "fanefiler"},
          {nullptr, nullptr},
          {"mnuDriveApne", "Å&pne i filbehandler", "explorer"},
          {"mnuDriveUtforskerMeny", "Vis filbehandlerens meny", "explorermeny"},
          {nullptr, nullptr},
          {"mnuDriveNettOn", "Koble &til nettverksstasjon...", "nettverk"},
          {"mnuDriveNettOff", "Koble &fra nettverksstasjon"},
          {"mnuDriveReleaseDrive", "Løs ut"},
          {nullptr, nullptr},
          {"mnuDriveSpesial", "Spesialmapper"},
          {nullptr, nullptr},
          {"mnuDriveKnapp", "&Knappestørrelse", nullptr, {"Små knapper", "Store knapper"}},
          {nullptr, nullptr},
          {"mnuDriveOversikt", "&Diskoversikt..."},
          {"mnuDriveEgenskaper", "&Egenskaper...", "egenskaper"}});
    fyll(LagPopupmeny(QStringLiteral("mnuKat"), QStringLiteral("Kat")),
         {{"mnuKatNyFane", "Åpne i ny fane", "fanefiler"},
          {nullptr, nullptr},
          {"mnuKatUtforsker", "Å&pne i filbehandler", "explorer"},
          {"mnuKatTerminal", "Åpne i terminalvindu", "msdos"},
          {"mnuKatUtforskerMeny", "Vis filbehandlerens meny", "explorermeny"},
          {nullptr, nullptr},
          {"mnuKatKlipp", "Klipp ut", "cut"},
          {"mnuKatKopier", "&Kopier", "copy"},
          {"mnuKatLimInn", "Lim inn", "paste"},
          {"mnuKatKopierTil", "Kopier til mappe..."},
          {"mnuKatFlyttTil", "Flytt til mappe..."},
          {nullptr, nullptr},
          {"mnuKatSlett", "&Slett...", "slett"},
          {"mnuKatEndre", "End&re navn", "endrenavn"},
          {nullptr, nullptr},
          {"mnuKatNyMappe", "&Ny mappe", "nymappe"},
          {"mnuKatZip", "Lag &ZIP-fil av denne mappen...", "zip"},
          {nullptr, nullptr},
          {"mnuKatEgenskaper", "&Egenskaper...", "egenskaper"}});
    fyll(LagPopupmeny(QStringLiteral("mnuFavTre"), QStringLiteral("FavTre")),
         {{"mnuFavTreNyFane", "Åpne i ny &fane", "fanefiler"},
          {nullptr, nullptr},
          {"mnuFavTreEndre", "End&re navn", "endrenavn"},
          {"mnuFavTreSti", "&Endre sti..."},
          {nullptr, nullptr},
          {"mnuFavTreNyFavoritt", "Legg til ny fa&voritt", "nyfavoritt"},
          {"mnuFavTreNyGruppe", "&Opprett ny favorittmappe", "nygruppe"},
          {nullptr, nullptr},
          {"mnuFavTreSlett", "&Slett", "slett"}});
    fyll(LagPopupmeny(QStringLiteral("mnuFilter"), QStringLiteral("Filter")),
         {{"mnuFilterLagre", "Lagre filter"},
          {"mnuFilterRename", "Endre navn på filter", "endrenavn"},
          {"mnuFilterSlette", "Slett filter", "slett"},
          {nullptr, nullptr},
          {"mnuFilterSletteAlle", "Slett alle filtre"}});
    fyll(LagPopupmeny(QStringLiteral("mnuMusehjelp"), QStringLiteral("Hjelp")),
         {{"mnuMusehjelpHva", "&Hva er dette?", "hjelp"}});
    // These six start empty and are filled when needed, as UtvalgMenu does for "Utvalg". Name and
    // key do not always match: mnuFaner is under "FanerD" and mnuPath under "PathWalk".
    LagPopupmeny(QStringLiteral("mnuFaner"), QStringLiteral("FanerD"));
    LagPopupmeny(QStringLiteral("mnuUtvalg"), QStringLiteral("Utvalg"));
    LagPopupmeny(QStringLiteral("mnuRecent"), QStringLiteral("Recent"));
    LagPopupmeny(QStringLiteral("mnuPath"), QStringLiteral("PathWalk"));
    LagPopupmeny(QStringLiteral("mnuSkan"), QStringLiteral("Skan"));
    LagPopupmeny(QStringLiteral("mnuFav"), QStringLiteral("Fav"));
}

// Which commands apply to the tree's folder, the marked rows and the active list.
void Menyomrade::KnappeStyring()
{
    BrisnaTilstand& t = Tilstand();
    // Hidden at each update. MenyStyring shows it again once it has found icons in the marked
    // file.
    if (QAction* ikoner = Meny("mnuFilVisIkoner"))
        ikoner->setVisible(false);
    const QString tre = hoved_.Mappetre()->Path();
    // True only for a folder that can itself be renamed, cut or copied. An empty path, "r1" and
    // the root of a volume are ruled out.
    const bool mappe =
        !tre.isEmpty() && tre != QStringLiteral("r1") && !platform::VolumeModel::current().isRoot(tre);
    for (const char* navn :
         {"mnuKatEndre", "mnuKatKopier", "mnuKatKlipp", "mnuKatKopierTil", "mnuKatFlyttTil", "mnuFilEndre"})
        if (mappe)
            Styr(Meny(navn), true);
    // This list has one name more than the one above: mnuKatZip is switched off here, but a move
    // to an ordinary folder does not switch it on again in this method.
    if (!mappe)
        for (const char* navn : {"mnuKatEndre", "mnuKatKopier", "mnuKatKlipp", "mnuKatKopierTil",
                                 "mnuKatFlyttTil", "mnuKatZip", "mnuFilEndre"})
            Styr(Meny(navn), false);
    Styr(Meny("mnuFilSlett"), t.AntallMerket != 0);
    if (t.AntallMerket == 0)
        Styr(Meny("mnuFilBrukBilde"), false);
    // Only ever set here, never cleared: going back to one marked row leaves the flag as it was.
    if (t.AntallMerket > 1)
        t.EgenskaperForListe = true;
    // Button 7 is only switched on here, and an empty list leaves it as it is. Button 2 and the
    // report item follow the file count both ways.
    const bool filer = t.AntallFiler > 0;
    if (filer)
        vert_.zqbTopp(7)->setEnabled(true);
    vert_.zqbTopp(2)->setEnabled(filer);
    Styr(Meny("mnuFilRapport"), filer);
    vert_.ForhandsvisningKnapperAv();
}

// The file-specific items of the list menu: with -1 all six show; with 0 only those that
// fit the current file.
void Menyomrade::MenyStyring(qint16 BareSynlig)
{
    // VisPopupMeny calls this twice, first with -1 and then with 0. The six items are looked up
    // without a null check, so LagPopupmenyer must have run.
    BrisnaTilstand& t = Tilstand();
    const char* seks[] = {"mnuMusGaaTil",  "mnuMusAvspill",   "mnuMusVisIconer",
                          "mnuMusRediger", "mnuMusApneUlvar", "mnuMusNyFane"};
    for (const char* navn : seks)
        Meny(navn)->setVisible(BareSynlig == -1);
    if (BareSynlig == -1)
        return;
    // The new-tab item depends on the list's current row alone, so it is settled before the count
    // of marked rows. An empty path and "-1" are sorted out before ErMappe is asked.
    zqFileList* liste = hoved_.AktivListe();
    const QString fil = liste->GetFile();
    if (!fil.isEmpty() && fil != QStringLiteral("-1") && ErMappe(fil))
        Meny("mnuMusNyFane")->setVisible(true);
    // The remaining items concern one file, so with none or several marked they stay hidden.
    if (t.AntallMerket != 1)
        return;
    // The ending is kept in the shared state, where RedigerMenyStyring reads it too.
    t.AktivEndelse = FinnFilendelsen(t.AktivFil);
    const QString& endelse = t.AktivEndelse;
    if (t.ListeType != QStringLiteral("filer"))
        Meny("mnuMusGaaTil")->setVisible(true);
    if (t.VisningApen && common::ErMediaEndelse(common::Mediasett::Avspill, endelse))
        Meny("mnuMusAvspill")->setVisible(true);
    // At most one branch applies, and the cheap comparisons come first. A TXT file stops here,
    // while an EXE passes the text and media tests before HarIkoner opens it.
    if (Tekstendelser().contains(endelse)) {
        Meny("mnuMusRediger")->setVisible(true);
    } else if (common::ErMediaEndelse(common::Mediasett::Avspill, endelse)) {
        Meny("mnuMusAvspill")->setVisible(true);
    } else if (endelse == QStringLiteral("DLL") || endelse == QStringLiteral("EXE") ||
               endelse == QStringLiteral("ICL") || endelse == QStringLiteral("ICO")) {
        // The File menu's icon item, hidden by KnappeStyring, is shown together with the list
        // menu's, so both offer the command for the same file.
        if (HarIkoner(fil, endelse)) {
            Meny("mnuMusVisIconer")->setVisible(true);
            if (QAction* ikoner = Meny("mnuFilVisIkoner"))
                ikoner->setVisible(true);
        }
    } else if (endelse == QStringLiteral("ZIP")) {
        Meny("mnuMusApneUlvar")->setVisible(true);
    }
}

void Menyomrade::RedigerMenyStyring()
{
    const BrisnaTilstand& t = Tilstand();
    // The preview's edit buttons follow the ending alone, while the menu item also needs a marked
    // row. With a CSS file active and nothing marked, the buttons get true but the item stays
    // hidden.
    vert_.ForhandsvisningRedigerKnapper(Redigerbare().contains(t.AktivEndelse));
    QAction* rediger = Meny("mnuFilRediger");
    if (rediger == nullptr)
        return;
    rediger->setVisible(false);
    if (t.AntallMerket == 0)
        return;
    if (Redigerbare().contains(t.AktivEndelse))
        rediger->setVisible(true);
}

void Menyomrade::VisPopupMeny(const PopupMenyInfo& info)
{
    if (info.Eier == nullptr || info.Meny == nullptr)
        return;
    // Pending events are handled first, so changes they make to the list or the marks count when
    // the items are chosen below.
    platform::DoEvents();
    const QString nokkel = info.Meny->title();
    if (nokkel == QStringLiteral("Mus"))
        MenyStyring(-1);
    // These items are drawn with a picture of the document whose path is in their data, so they
    // bypass the shared keys. When there is no such picture the icon is left alone.
    if (nokkel == QStringLiteral("Recent")) {
        for (QAction* punkt : info.Meny->actions()) {
            const QPixmap bilde = vert_.SisteDokumentbilde(punkt->data().toString());
            if (!bilde.isNull())
                punkt->setIcon(bilde);
        }
    } else {
        MenyBilder(info.Meny);
    }
    // Comes after the call with -1 and has the last word: it hides the six items again and brings
    // back those that fit the current file.
    if (nokkel == QStringLiteral("Mus"))
        MenyStyring(0);
    MenyHvitBakgrunn(info.Eier);
    // A copy of the menu's own palette is changed and set back, so its other colours are kept.
    QPalette palett = info.Meny->palette();
    palett.setColor(QPalette::Window, Qt::white);
    info.Meny->setPalette(palett);
    // Both coordinates must be non-zero to be used, and they are relative to the owner. With X 12
    // and Y 40 the menu opens at that point of the owner; with X 0 and Y 40 it opens at the mouse
    // pointer.
    const QPoint punkt =
        info.X != 0 && info.Y != 0 ? info.Eier->mapToGlobal(QPoint(info.X, info.Y)) : QCursor::pos();
    // Returns at once, without waiting for a choice. The commands run later through the items'
    // triggered signals.
    info.Meny->popup(punkt);
}

void Menyomrade::UtvalgMenu(int)
{
    BrisnaTilstand& t = Tilstand();
    try {
        if (t.SisteUtvalg.isEmpty())
            return;
        QMenu* meny = PopupMeny(QStringLiteral("Utvalg"));
        // The menu is rebuilt from the list each time. Clearing deletes the old actions and their
        // connections with them, so entries do not pile up.
        meny->clear();
        for (const QString& sti : t.SisteUtvalg) {
            QAction* punkt = meny->addAction(common::UtvalgNavn(sti));
            punkt->setData(sti);
            punkt->setProperty("bilde", UtvalgBilde(sti));
            // A list whose file is gone stays in the menu, but grey.
            punkt->setEnabled(FilFinnes(sti));
            // The path is captured by value, because the click comes long after the loop and
            // SisteUtvalg may have changed by then.
            connect(punkt, &QAction::triggered, this, [this, sti] {
                vert_.UtvalgOpen(sti);
                SisteUtvalgLeggTil(sti);
            });
        }
        meny->addSeparator();
        QAction* tom = meny->addAction(Tom);
        tom->setData(Tom);
        // The list is fetched anew at the click. Two or more entries are cleared only after a
        // confirmation, while a single entry goes without a question.
        connect(tom, &QAction::triggered, this, [this] {
            QStringList& liste = Tilstand().SisteUtvalg;
            if (liste.size() >= 2 &&
                platform::MsgBox(QStringLiteral("Vil du tømme denne menylisten?"),
                                 platform::vbQuestion | platform::vbOKCancel, {}, &vindu_) != platform::vbOK)
                return;
            liste.clear();
        });
    } catch (const platform::VbError& feil) {
        // Covers errors raised while the menu is being built. The commands connected above run
        // later, outside this try block.
        FeilRegistrer(vindu_.objectName(), QStringLiteral("General_UtvalgMenu"), feil);
    }
}

void Menyomrade::PanelHjelp(int Button, QWidget* panel)
{
    // Only the right button changes the remembered panel; other buttons leave the last one in
    // place. HvaErDette is called whichever button it was.
    if (Button == 2)
        HjelpPanel = panel;
    HvaErDette(qint16(Button), panel, PopupMeny(QStringLiteral("Hjelp")), HjelpObjekt);
}

const QHash<QString, QPixmap>& Menyomrade::imlMeny()
{
    if (!menyBilderLaget_) {
        // Set before the attempt, so a failed load is not repeated for each item of each menu. The
        // menus then stay without pictures for the life of this object.
        menyBilderLaget_ = true;
        ForsokMenysteg([&] { MenyBilderLag(); });
    }
    return imlMeny_;
}

void Menyomrade::MenyBilderLag()
{
    for (const char* nokkel : MenyNokler) {
        // A missing picture is passed over at once: asked for by name alone, the image reader
        // would try every other file ending and load every image-format plug-in to find it.
        const QString fil = Tilstand().ResMappe + QStringLiteral("Meny/") + QString::fromUtf8(nokkel) +
                            QStringLiteral(".png");
        if (!platform::IsFilePath(fil))
            continue;
        const QImage bilde = platform::ShippedPicture(fil);
        if (!bilde.isNull())
            imlCopy_.append({QString::fromUtf8(nokkel), bilde});
    }
    // The colour is read once. Pictures already made keep this background if the application's
    // palette changes later.
    const QColor menyfarge = QApplication::palette().color(QPalette::Window);
    for (const auto& [nokkel, bilde] : imlCopy_) {
        // Each picture is painted over the menu colour and scaled to 16 by 16, so transparent
        // parts show that colour and a 32 by 32 image is halved. The painter is ended before the
        // pixmap goes into the table, so that it is not copied while still being painted on.
        QPixmap picIcon(16, 16);
        picIcon.fill(menyfarge);
        QPainter dc(&picIcon);
        dc.drawImage(QRect(0, 0, 16, 16), bilde);
        dc.end();
        imlMeny_.insert(nokkel, picIcon);
    }
    // The source images are needed only for the painting above, so their memory is released.
    imlCopy_.clear();
}

// The menu bar's items take their pictures by name; each menu draws them in as it opens, so
// the pictures are read at the first menu shown.
void Menyomrade::MenylinjeBilder()
{
    // Must run after the menu bar is filled: an item missing now gets no key, and a menu added
    // later is not connected below. It should run once, since the connections would otherwise
    // double.
    for (const auto& [punkt, bilde] : MenylinjeBildeliste)
        if (QAction* a = Meny(punkt))
            a->setProperty("bilde", QString::fromUtf8(bilde));
    for (QAction* meny : vindu_.menuBar()->actions())
        if (QMenu* m = meny->menu())
            connect(m, &QMenu::aboutToShow, this, [this, m] { MenyBilder(m); });
}

// Sets icons on the menu's own items, not on those in its submenus. An item without a known key
// keeps the icon it has. The first call loads all the pictures through imlMeny.
void Menyomrade::MenyBilder(QMenu* meny)
{
    for (QAction* punkt : meny->actions()) {
        const QPixmap bilde = imlMeny().value(punkt->property("bilde").toString());
        if (!bilde.isNull())
            punkt->setIcon(bilde);
    }
}

// The help page of the main window, at the part that explains the panel asked about.
void Menyomrade::mnuMusehjelpHva_Click(const QWidget* panel)
{
    // A null panel gives an empty name, which matches none of the cases, so no help opens. The
    // toolboxes are matched by prefix: shbToolbox2 leads to {1070}, just as shbSeekBox does.
    const QString navn = panel != nullptr ? panel->objectName() : QString();
    QString merke;
    if (navn == QStringLiteral("shbFavoritt"))
        merke = QStringLiteral("{1060}");
    else if (navn == QStringLiteral("shbSeekBox") || navn.startsWith(QStringLiteral("shbToolbox")))
        merke = QStringLiteral("{1070}");
    else if (navn == QStringLiteral("shbBoksB"))
        merke = QStringLiteral("{1080}");
    else
        return;
    brisna::VisHjelp(hoved_, &vindu_, Tilstand().HlpMappe + QStringLiteral("Hovedvindu.rtf"), false, merke,
                     false);
}

} // namespace brisna
