// The View, Tools and Help menus and the toolbar above the panes: the windows of the other
// parts of Brisna opened on the active list, the sibling programs, the modal windows that
// hold the housekeeping off while they are open, the thumbnail cache's clean-up and the
// start of Scan, the trash and the desktop's text editor, the help pages, and the desktop
// wallpaper items of the File menu.
#include "brisna/main/Verktoykommandoer.h"
#include "brisna/main/Hovedmenyer.h"
#include "brisna/main/MinibildeSkann.h"
#include "brisna/main/Oppdateringspause.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"

#include "common/Bildetype.h"
#include "common/Minibildebuffer.h"
#include "common/modFreeImage.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/files/Volumes.h"
#include "platform/image/ImageFileReader.h"
#include "platform/system/Desktop.h"
#include "platform/system/Process.h"
#include "platform/system/Wallpaper.h"
#include "platform/text/DataText.h"
#include "platform/text/Maker.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timeglass.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QUrl>

namespace brisna {

namespace {

// `indeks` is the button's place in Ruter::zqbTopp. `tekst` is UTF-8 and has to go through
// QString::fromUtf8 before it is shown, since the texts hold Norwegian letters.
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

// Scan is worth starting for this many images; fewer are read quickly enough by the overview.
constexpr int ScanMinst = 10;

// The object name LagVerktoymeny gives the Tools menu. The items below it use other spellings,
// "mnuVerktøyWindowsDrop(i)" and "mnuVerktoy...", so a lookup by name must copy the exact form.
const QString Verktoymeny = QStringLiteral("mnuVerktøy");

// These are places in the menus' text arrays: the first two in LagVerktoymeny's `tekster`, the
// last in LagHjelpmeny's. Moving a text in either array means changing the number here, and also
// the names written out in full, such as "mnuVerktøyWindowsDrop(5)" and "mnuHjelpA(7)".
constexpr int TomPapirkurven = 0;
constexpr int Tekstredigerer = 5;
constexpr int Oppdateringer = 7;

// The kinds the converter reads.
bool Konverterbar(const QString& sFil)
{
    // The type comes from the file name's extension alone; the file is not opened. Type 1 is the
    // kind LastBilde hands to FreeImage; a result other than 0 or 1 keeps the file out of the
    // conversion.
    const int type = common::FinnBildetype(common::BildeEndelse(sFil));
    return type == 0 || type == 1;
}

// Picks the sentence for none, one or several. `ingen` and `en` are whole sentences, while `flere`
// is only the tail and must begin with a blank: 3 with " tomme mapper." gives "Fant 3 tomme
// mapper.", and 1 gives `en` unchanged.
QString Funnet(qint32 antall, const QString& ingen, const QString& en, const QString& flere)
{
    if (antall == 0)
        return ingen;
    return antall == 1 ? en : QStringLiteral("Fant ") + QString::number(antall) + flere;
}

// The item that starts the text editor bears the editor's name.
QString TekstredigererTekst()
{
    // In a menu text a single "&" marks the shortcut letter and a double one shows as a plain "&".
    // So the name's own are doubled before the marking one is put in front: "a&b" becomes "&A&&b",
    // shown as "A&b" with A as its letter.
    QString navn = TekstredigererNavn();
    navn[0] = navn[0].toUpper();
    return u'&' + navn.replace(u'&', QStringLiteral("&&"));
}

// One help page: `fil` is the page's file name in UTF-8, and `indeks` is passed on to VisHjelp by
// mnuHjelpA_Click, which uses the menu item's number as the index into Hjelpsider.
struct Hjelpside {
    const char* fil;
    bool indeks;
};

// The pages of items 0 to 3, and whether the help window's index shows with them.
const Hjelpside Hjelpsider[4] = {
    {"Hovedvindu.rtf", false}, {"Emner.rtf", true}, {"Viktig.rtf", false}, {"Egenskaper og tips.rtf", false}};

// Shared by both ways setting a wallpaper can fail in mnuFilBrukBilde_Click: the picture could not
// be loaded or stored, or the desktop did not take it.
const QString IkkeEndret = QStringLiteral("Fikk ikke endret skrivebordsbakgrunn av ukjent grunn.");
const QString IngenKommando =
    QStringLiteral("Skrivebordet her har ingen kommando som Brisna kan sette skrivebordsbakgrunnen med.");

// Tells the user when the desktop did not take the wallpaper; `feil` says what failed.
void MeldBakgrunn(platform::WallpaperResult resultat, const QString& feil, QWidget* eier)
{
    // A missing command has its own fixed text whatever `feil` says, since nothing about the
    // picture would help there. Results other than these two pass without a message.
    if (resultat == platform::WallpaperResult::NoCommand)
        platform::MsgBox(IngenKommando, platform::vbInformation, {}, eier);
    else if (resultat == platform::WallpaperResult::Failed)
        platform::MsgBox(feil, platform::vbInformation, {}, eier);
}

// The wallpaper picture is kept as "TovkBakg.bmp" in the program's writable folder.
QString Bakgrunnsfil()
{
    // The path is put together anew at each call, so storing, setting and removing the wallpaper
    // agree on one file as long as they all ask here.
    return GetWindowsFolder() + QStringLiteral("/TovkBakg.bmp");
}

// The picture as the image engine loads it: the FreeImage kinds through FreeImage (a camera
// raw file by its embedded preview, PSD and PCX without flags), the rest through the picture
// loader. Null when it cannot be loaded.
QImage LastBilde(const QString& sFil)
{
    // The extension is compared with "PSD" and "PCX" in capitals below, so the choice of flags
    // relies on BildeEndelse giving it in that form.
    const QString endelse = common::BildeEndelse(sFil);
    try {
        // Type 1 goes through LoadDib with flag 1, or 0 for PSD and PCX. The width and height are
        // there because LoadDib takes them by name; their values are not used afterwards.
        if (common::FinnBildetype(endelse) == 1) {
            const int flagg = endelse == QStringLiteral("PSD") || endelse == QStringLiteral("PCX") ? 0 : 1;
            qint32 bredde = 0;
            qint32 hoyde = 0;
            return common::LoadDib(sFil, -1, bredde, hoyde, flagg);
        }
        platform::ImageFileReader leser(sFil);
        return leser.read();
    } catch (const platform::VbError&) {
        // A read error becomes a null image, so the caller has a single test, isNull(), for a
        // picture that could not be loaded, whichever of the two readers was used.
        return {};
    }
}

// Encodes the picture in memory first and writes the file only when that worked, so a failed
// encoding leaves an earlier wallpaper file as it was. Both a failed encoding and a failed write
// come back as false; no VbError leaves here.
bool LagreBmp(const QImage& bilde, const QString& sFil)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!bilde.save(&buffer, "BMP"))
        return false;
    try {
        platform::WriteFileAtomically(sFil, bytes);
        return true;
    } catch (const platform::VbError&) {
        return false;
    }
}

} // namespace

// `hoved`, `menyer` and `vert` are used by the menu commands long after construction, so they must
// outlive this object. No menus are made here; that waits for LagVerktoymeny and
// LagVisVerktoyHjelp.
Verktoykommandoer::Verktoykommandoer(const Ruter& ruter, iHovedvindu& hoved, iHovedmenyer& menyer,
                                     iVert& vert)
    : ruter_(ruter), hoved_(hoved), menyer_(menyer), vert_(vert)
{
    // The delay behind ApneSenere: one shot after 10 ms. The window then opens from the event
    // loop, when the code that asked for it has already returned.
    tmrMeny.setObjectName(QStringLiteral("tmrMeny"));
    tmrMeny.setSingleShot(true);
    tmrMeny.setInterval(10);
    connect(&tmrMeny, &QTimer::timeout, this, &Verktoykommandoer::tmrMeny_Timer);
}

Verktoykommandoer::~Verktoykommandoer() = default;

// The main window's widget: parent of the menus made here, owner of the message boxes, and the
// source of the object name that error reports carry.
QWidget* Verktoykommandoer::Eier() const
{
    return hoved_.Eier();
}

// Makes the Tools menu with its system submenu. It has to run before LagVisVerktoyHjelp, because
// LagVerktoymenyer places its items relative to mnuVerktoyWindows_, and LagVismeny looks for this
// menu's title in the bar.
void Verktoykommandoer::LagVerktoymeny()
{
    mnuVerktoy_ = new QMenu(QStringLiteral("V&erktøy"), Eier());
    mnuVerktoy_->setObjectName(Verktoymeny);
    // The new menu goes in front of the first of these two titles. They are compared with their
    // "&", so a changed shortcut letter there must be changed here too. When neither is found
    // `foran` stays null and insertMenu puts the menu last.
    QAction* foran = nullptr;
    for (QAction* meny : ruter_.menylinje->actions()) {
        if (meny->text() == QStringLiteral("F&aner") || meny->text() == QStringLiteral("&Hjelp")) {
            foran = meny;
            break;
        }
    }
    ruter_.menylinje->insertMenu(foran, mnuVerktoy_);
    mnuVerktoyWindows_ = mnuVerktoy_->addMenu(QStringLiteral("&Linuxverktøy"));
    mnuVerktoyWindows_->setObjectName(QStringLiteral("mnuVerktøyWindows"));
    // The system's own search has no counterpart here, so the menu ends with the register.
    const char* tekster[7] = {"Tøm &papirkurven...",
                              "-",
                              "Koble &til nettverksstasjon...",
                              "Koble &fra nettverksstasjon...",
                              "-",
                              nullptr,
                              "System&register..."};
    // The loop index is also the item's number, and the separators count: the items become 0, 2,
    // 3, 5 and 6. qstrcmp accepts a null pointer and does not find it equal to "-", so entry 5,
    // whose text comes later, is still made as an ordinary item.
    for (int i = 0; i < 7; ++i) {
        if (qstrcmp(tekster[i], "-") == 0) {
            mnuVerktoyWindows_->addSeparator();
            continue;
        }
        // The editor's item is named when its menu opens: finding the desktop's editor reads
        // the desktop's application files, which the start need not wait for.
        QAction* punkt =
            mnuVerktoyWindows_->addAction(tekster[i] != nullptr ? QString::fromUtf8(tekster[i]) : QString());
        // The name under which menyer_.Meny finds the item again, for the editor's text and for
        // the trash count.
        punkt->setObjectName(QStringLiteral("mnuVerktøyWindowsDrop(%1)").arg(i));
        // Only the trash and the editor get a command. The others are registered with an empty
        // one, so they go through the same Koble as every other item without anything to run.
        if (i == TomPapirkurven || i == Tekstredigerer)
            menyer_.Koble(punkt, [this, i] { mnuVerktoyWindowsDrop_Click(i); });
        else
            menyer_.Koble(punkt, {});
    }
    // The desktop's choice of editor may also change while the program runs.
    connect(mnuVerktoyWindows_, &QMenu::aboutToShow, this,
            [this] { menyer_.Meny("mnuVerktøyWindowsDrop(5)")->setText(TekstredigererTekst()); });
}

// Builds the rest of the menus and connects the toolbar. The View menu goes in front of an
// existing title, whereas the Help menu is added at the end of the bar as it stands at that
// moment. The File menu's wallpaper items must exist by now, as KobleBakgrunnsmeny looks them up.
void Verktoykommandoer::LagVisVerktoyHjelp()
{
    LagVismeny();
    LagVerktoymenyer();
    LagHjelpmeny();
    KobleToppknapper();
    KobleBakgrunnsmeny();
}

void Verktoykommandoer::LagVismeny()
{
    auto* vis = new QMenu(QStringLiteral("&Vis"), Eier());
    vis->setObjectName(QStringLiteral("mnuVis"));
    // There is no break here, so the test on `foran` is what keeps the first match. With the bar
    // holding Tools, Tabs and Help in that order, View lands in front of Tools.
    QAction* foran = nullptr;
    for (QAction* meny : ruter_.menylinje->actions())
        if (foran == nullptr &&
            (meny->text() == QStringLiteral("V&erktøy") || meny->text() == QStringLiteral("F&aner") ||
             meny->text() == QStringLiteral("&Hjelp")))
            foran = meny;
    ruter_.menylinje->insertMenu(foran, vis);
    // Adds one item at the end of the View menu, so the calls below give the order on the screen.
    // The object name serves later lookups through Meny, and an empty key sequence means no
    // shortcut.
    const auto punkt = [this, vis](const char* navn, const char* tekst, const QKeySequence& tast,
                                   const std::function<void()>& kommando) {
        QAction* a = vis->addAction(QString::fromUtf8(tekst));
        a->setObjectName(QString::fromUtf8(navn));
        a->setShortcut(tast);
        menyer_.Koble(a, kommando);
    };
    punkt("mnuVisAutoBilder", "&Bildevisning...", QKeySequence(Qt::Key_F11), [this] { mnuVisAutoBilder(); });
    punkt("mnuVisBildeOversikt", "Bildeo&versikt...", QKeySequence(Qt::Key_F12),
          [this] { mnuVisBildeOversikt(); });
    punkt("mnuVisMedia", "ZQ's Media Player", QKeySequence(Qt::Key_F9), [this] { NyttFilmVindu(hoved_); });
    punkt("mnuVisCD", "ZQ's &CD Player", {}, [this] { StartProgram(QStringLiteral("Rondel")); });
    punkt("mnuVisUtvalg", "Åpne utv&alg...", {}, [this] { mnuVisUtvalg_Click(); });
    vis->addSeparator();
    // The preview's item comes with the preview's docking.
    vis->addAction(menyer_.Meny("mnuVisVisning"));
    vis->addSeparator();
    punkt("mnuVisOppdater", "&Oppdater", QKeySequence(Qt::Key_F5), [this] { mnuVisOppdater_Click(); });
    // The opener is fetched from Vinduer() inside the lambda, at the click and not while the menu
    // is built, so a window registered after this point is still found.
    punkt("mnuVisTilpass", "&Tilpass Brisna...", {}, [this] { VisModalt(Vinduer().Tilpass); });
    vis->addSeparator();
    punkt("mnuVisStasjon", "&Diskoversikt...", {}, [this] { VisModalt(Vinduer().Diskoversikt); });
    punkt("mnuVisSystem", "S&ysteminformasjon...", {}, [this] { VisModalt(Vinduer().Systeminformasjon); });
}

void Verktoykommandoer::LagVerktoymenyer()
{
    // The system submenu's own entry serves as the fixed point. What `punkt` and insertSeparator
    // insert lands above it in call order; what addSeparator and addAction add lands below. The
    // menu thus reads: three thumbnail items, a line, three file items, a line, the submenu, a
    // line, and the three sibling programs.
    QAction* system = mnuVerktoyWindows_->menuAction();
    const auto punkt = [this, system](const QString& navn, const char* tekst, const QKeySequence& tast,
                                      const std::function<void()>& kommando) {
        // The menu is given as the action's parent because insertAction only places an action and
        // does not take ownership of it.
        auto* a = new QAction(QString::fromUtf8(tekst), mnuVerktoy_);
        a->setObjectName(navn);
        a->setShortcut(tast);
        mnuVerktoy_->insertAction(system, a);
        menyer_.Koble(a, kommando);
    };
    const char* thumb[3] = {"Slett overflødige thum&bnails", "Slett alle thumbnail i aktiv mappe",
                            "Start thumbnail scanner"};
    // The number in the name is also the argument to mnuVerktoyThumb_Click, so the order of
    // `thumb` must match the branches there.
    for (int i = 0; i < 3; ++i)
        punkt(QStringLiteral("mnuVerktoyThumb(%1)").arg(i), thumb[i], {},
              [this, i] { mnuVerktoyThumb_Click(i); });
    mnuVerktoy_->insertSeparator(system);
    punkt(QStringLiteral("mnuVerktoyKonverter"), "Kon&verter bilder til annet format...",
          QKeySequence(Qt::Key_F7), [this] { mnuVerktoyKonverter_Click(); });
    punkt(QStringLiteral("mnuVerktoyZip"), "Pakk merket mappe/filer til &ZIP",
          QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { mnuVerktoyZip_Click(); });
    punkt(QStringLiteral("mnuVerktoyMail"), "Send &epost...", QKeySequence(Qt::CTRL | Qt::Key_E),
          [this] { mnuVerktoyMail_Click(); });
    mnuVerktoy_->insertSeparator(system);
    mnuVerktoy_->addSeparator();
    // The sibling programs by the names StartProgram takes, with their arguments. The toolbar's
    // "backup" button starts Sikra with the same "/f", so a change here belongs there as well.
    const struct {
        const char* tekst;
        QKeySequence tast;
        QString program;
        QStringList argumenter;
    } egne[3] = {
        {"Sikkerhets&kopiering", QKeySequence(Qt::Key_F6), QStringLiteral("Sikra"), {QStringLiteral("/f")}},
        {"&Minnebruk", {}, QStringLiteral("Holtra"), {}},
        {"&Ulvar", {}, QStringLiteral("Ulvar"), {}}};
    for (int i = 0; i < 3; ++i) {
        QAction* a = mnuVerktoy_->addAction(QString::fromUtf8(egne[i].tekst));
        a->setObjectName(QStringLiteral("mnuVerktoyEgne(%1)").arg(i));
        a->setShortcut(egne[i].tast);
        // Program and arguments are captured by value: `egne` is a local array and is gone by the
        // time the item is chosen.
        menyer_.Koble(a, [this, program = egne[i].program, argumenter = egne[i].argumenter] {
            StartProgram(program, argumenter);
        });
    }
    // The trash is counted again at each opening of the submenu, since its contents change outside
    // the program too. This connection stands beside the one in LagVerktoymeny that names the
    // editor.
    connect(mnuVerktoyWindows_, &QMenu::aboutToShow, this, &Verktoykommandoer::PapirkurvMeny);
}

void Verktoykommandoer::LagHjelpmeny()
{
    QMenu* hjelp = ruter_.menylinje->addMenu(QStringLiteral("&Hjelp"));
    hjelp->setObjectName(QStringLiteral("mnuHjelp"));
    // As in the system submenu, the separators at 4 and 8 take numbers of their own. Items 0 to 3
    // index Hjelpsider, and 5, 6 and 9 are the values mnuHjelpA_Click tests for.
    const char* tekster[10] = {"Hjelp...",
                               "Emner...",
                               "Viktig...",
                               "Tips og triks...",
                               "-",
                               "Send e&post til ZQ Software",
                               "Gå til ZQ &Softwares hjemmeside",
                               "Se etter oppd&ateringer",
                               "-",
                               "&Om Brisna..."};
    for (int i = 0; i < 10; ++i) {
        if (qstrcmp(tekster[i], "-") == 0) {
            hjelp->addSeparator();
            continue;
        }
        QAction* punkt = hjelp->addAction(QString::fromUtf8(tekster[i]));
        punkt->setObjectName(QStringLiteral("mnuHjelpA(%1)").arg(i));
        std::function<void()> kommando = [this, i] { mnuHjelpA_Click(i); };
        // The update item gets no command and is hidden below. It still keeps its place, so that
        // the about item remains number 9.
        if (i == Oppdateringer)
            kommando = nullptr;
        menyer_.Koble(punkt, kommando);
    }
    menyer_.Meny("mnuHjelpA(0)")->setShortcut(QKeySequence(Qt::Key_F1));
    menyer_.Meny("mnuHjelpA(7)")->setVisible(false);
}

void Verktoykommandoer::KobleToppknapper()
{
    // The two ranges differ: the tips cover buttons 3 to 12 and the clicks 2 to 11. Button 2 is
    // thus clickable with a tip set elsewhere, and 12 has its tip here but no click connected
    // here.
    for (const Knapptekst& k : Toppknapptips)
        ruter_.zqbTopp[k.indeks]->setzqToolTip(QString::fromUtf8(k.tekst));
    for (int n = 2; n <= 11; ++n)
        connect(ruter_.zqbTopp[n], &zqTButton::Click, this, [this, n] { zqbTopp_Click(n); });
    connect(ruter_.shbTopp, &zqShadeBox::Resize, this, &Verktoykommandoer::shbTopp_Resize);
}

void Verktoykommandoer::KobleBakgrunnsmeny()
{
    // Both items must already have been made by the File menu's own code; only their commands are
    // added here.
    menyer_.Koble(menyer_.Meny("mnuFilBrukBilde"), [this] { mnuFilBrukBilde_Click(); });
    menyer_.Koble(menyer_.Meny("mnuFilFjernBilde"), [this] { mnuFilFjernBilde_Click(); });
    // The image items enable it as the current row becomes an image.
    Styr(menyer_.Meny("mnuFilBrukBilde"), false);
}

// Runs the command of a toolbar button. The button's Tag, not its number, chooses the command, so
// buttons can change places without touching this chain. A tag not listed here does nothing.
void Verktoykommandoer::zqbTopp_Click(int Index)
{
    zqShadeBox* shbTopp = ruter_.shbTopp;
    // The bar's buttons take no further clicks meanwhile; a button that had the focus gets it
    // back, as disabling the bar passes it on.
    const QPointer<QWidget> fokus = QApplication::focusWidget();
    // Has to be read before the bar is disabled on the next line, because disabling moves the
    // focus away from a button inside it.
    const bool iBaren = fokus != nullptr && shbTopp->isAncestorOf(fokus);
    shbTopp->setEnabled(false);
    try {
        const QString tag = ruter_.zqbTopp[Index]->Tag();
        if (tag == QStringLiteral("utskrift")) {
            // The print button has no code of its own but triggers the File menu's report item,
            // and only when that item exists and its "Tilkoblet" property is true.
            QAction* rapport = menyer_.Meny("mnuFilRapport");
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
            NyttFilmVindu(hoved_);
        } else if (tag == QStringLiteral("utvalg")) {
            mnuVisUtvalg_Click();
        }
    } catch (const platform::VbError& feil) {
        // Catching the error here lets control go on to the lines below; otherwise a failed
        // command would leave the whole bar disabled.
        FeilRegistrer(Eier()->objectName(), QStringLiteral("zqbTopp_Click"), feil);
    }
    shbTopp->setEnabled(true);
    // The command may have deleted or disabled the button meanwhile. The QPointer is then null, or
    // isEnabled() is false, and the focus stays where it went.
    if (iBaren && fokus != nullptr && fokus->isEnabled())
        fokus->setFocus();
}

// The rotating picture keeps to the bar's right end.
void Verktoykommandoer::shbTopp_Resize()
{
    ruter_.shbTopp->Refresh();
    zqTButton* roter = ruter_.zqbRoter;
    // Leaves a gap of 0.3 of the picture's width to the right. With a bar of 1000 and a picture of
    // 40, x becomes 1000 - 52 = 948, the picture ends at 988, and 12 remain. The height in the bar
    // is kept.
    roter->move(int(ruter_.shbTopp->width() - 1.3 * roter->width()), roter->y());
}

// One marked row: it and every row below it; several: just those; none: nothing.
void Verktoykommandoer::FyllFilbuffer()
{
    // Fills Tilstand().Filbuffer, which is emptied first so that no files from an earlier command
    // remain when nothing is marked.
    BrisnaTilstand& t = Tilstand();
    t.Filbuffer.clear();
    zqFileList* liste = hoved_.AktivListe();
    const qint32 merket = liste->GetSelectedCount();
    if (merket == 1) {
        const qint32 antall = liste->GetCount();
        // Rows count from 1, so an AktivIndeks of 0 or less starts at the first row. With 20 rows
        // and AktivIndeks 18, the buffer gets the files of rows 18, 19 and 20.
        for (qint32 i = std::max(t.AktivIndeks, 1); i <= antall; ++i)
            t.Filbuffer.append(liste->GetFile(i));
    } else if (merket > 1) {
        liste->GetSelectedFilesCollection(t.Filbuffer);
    }
}

void Verktoykommandoer::mnuVisAutoBilder()
{
    // The buffer is filled before the window opens, so it holds this command's choice and not the
    // previous one's by then. mnuVisBildeOversikt keeps the same order.
    FyllFilbuffer();
    Vinduer().Lysbildevisning.apne(hoved_);
}

void Verktoykommandoer::mnuVisBildeOversikt()
{
    BrisnaTilstand& t = Tilstand();
    const Vindusapner& apner = Vinduer().Bildeoversikt;
    FyllFilbuffer();
    apner.apne(hoved_);
    // `vindu` may be unset, and may also return null when there is no window to name; the title is
    // then left alone. With AktivIndeks 18 it ends in "(Lest fra fil nr. 18)".
    if (QWidget* oversikt = apner.vindu ? apner.vindu() : nullptr)
        oversikt->setWindowTitle(QStringLiteral("Oversikt for listen ") + hoved_.AktivFaneTekst() +
                                 QStringLiteral(" (Lest fra fil nr. ") + QString::number(t.AktivIndeks) +
                                 u')');
}

void Verktoykommandoer::mnuVisUtvalg_Click()
{
    Vinduer().Utvalgsliste.apne(hoved_);
    // The active list is asked for again after the window call, so the columns are fitted on
    // whichever list is active at that point.
    if (Tilstand().AutoKolonne)
        hoved_.AktivListe()->AutoColWidth();
}

void Verktoykommandoer::VisModalt(const Vindusapner& apner)
{
    // The pause lasts as long as this local object, that is until the function returns. It
    // therefore covers the window's whole time only with an opener that returns when its window is
    // closed, so a window that is not modal should not be opened through here.
    Oppdateringspause<zqFileList, zqTree> pause(*ruter_.tmrOppdater, hoved_.AktivListe());
    apner.apne(hoved_);
}

void Verktoykommandoer::ApneSenere(const QString& sVindu)
{
    // Only one name is kept. A second call within the 10 ms replaces the first and starts the wait
    // again, so just the last window asked for is opened.
    MenyVindu = sVindu;
    tmrMeny.start();
}

void Verktoykommandoer::tmrMeny_Timer()
{
    tmrMeny.stop();
    // "frmStasjon" is the only name that opens anything; another name given to ApneSenere is
    // dropped. A new window for delayed opening needs its own branch here.
    if (MenyVindu == QStringLiteral("frmStasjon"))
        VisModalt(Vinduer().Diskoversikt);
    MenyVindu.clear();
}

// Starts a program of the suite and does not wait for it. No VbError reaches the caller: a program
// that is not found, number 53, is told to the user with its arguments, and other errors go to
// FeilRegistrer.
void Verktoykommandoer::StartProgram(const QString& sProgram, const QStringList& argumenter)
{
    try {
        platform::StartDetached(platform::SuiteProgramPath(sProgram), argumenter);
    } catch (const platform::VbError& feil) {
        if (feil.number() == 53)
            platform::MsgBox(QStringLiteral("Finner ikke programmet ") +
                                 platform::JoinCommandLine(QStringList{sProgram} + argumenter),
                             platform::vbExclamation, {}, Eier());
        else
            FeilRegistrer(Eier()->objectName(), QStringLiteral("General_StartProgram"), feil);
    }
}

// Writes the active list's images to ScanFile.tmp and starts Scan on the thumbnail folder. The
// file must be complete before the program starts, so a failed write returns without starting it.
void Verktoykommandoer::StartScan()
{
    const BrisnaTilstand& t = Tilstand();
    zqFileList* liste = hoved_.AktivListe();
    const qint32 antall = liste->GetCount();
    // A cheap first test on the row count, before any file name is read. The same limit is applied
    // again to the images alone: 12 files of which 9 are images pass here and stop there.
    if (antall < ScanMinst)
        return;
    QStringList bilder;
    // The rows are taken from the last to the first, so the records in ScanFile.tmp stand in the
    // reverse of the list's order.
    for (qint32 i = antall; i >= 1; --i) {
        const QString fil = liste->GetFile(i);
        if (common::ErBildetype(common::FinnBildetype(common::BildeEndelse(fil))))
            bilder.append(fil);
    }
    if (bilder.size() < ScanMinst)
        return;
    try {
        QList<platform::DataRecord> poster;
        for (const QString& bilde : bilder)
            poster.append({platform::DataField(bilde)});
        QStringList utelatt;
        // The numbers returned are those of the records that could not be written. `poster` is
        // built from `bilder` one for one and in the same order, so they can index `bilder`
        // directly; filtering in between would break that.
        for (const int i : platform::WriteDataRecords(t.DataMappe + QStringLiteral("/ScanFile.tmp"), poster))
            utelatt.append(platform::DisplayName(bilder.at(i)));
        if (!utelatt.isEmpty())
            platform::MsgBox(
                QStringLiteral("Navnene på disse bildene kan ikke skrives i ScanFile.tmp, og de får "
                               "ikke thumbnail nå:\n") +
                    utelatt.join(u'\n'),
                platform::vbInformation, {}, Eier());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Eier()->objectName(), QStringLiteral("General_StartScan"), feil);
        return;
    }
    try {
        platform::StartDetached(platform::SuiteProgramPath(QStringLiteral("Scan")), {t.MinibildeMappe});
    } catch (const platform::VbError& feil) {
        // A missing Scan is no hindrance to what follows: the user is told, and the toolbar's
        // command goes on to open the overview.
        if (feil.number() == 53)
            platform::MsgBox(QStringLiteral("Fant ikke støttefilen Scan, men fortsetter uten."),
                             platform::vbInformation, {}, Eier());
        else
            FeilRegistrer(Eier()->objectName(), QStringLiteral("General_StartScan"), feil);
    }
}

// Fills Tilstand().KonverterFiler and tells whether it holds anything. Marked files are used when
// there are any, otherwise the whole list. Marked files without a usable image among them do not
// fall back to the list; they give the message and false.
bool Verktoykommandoer::KonverterFilerFyll()
{
    BrisnaTilstand& t = Tilstand();
    t.KonverterFiler.clear();
    zqFileList* liste = hoved_.AktivListe();
    QStringList filer;
    liste->GetSelectedFilesCollection(filer);
    if (filer.isEmpty()) {
        const qint32 antall = liste->GetCount();
        for (qint32 i = 1; i <= antall; ++i)
            filer.append(liste->GetFile(i));
    }
    for (const QString& fil : filer)
        if (Konverterbar(fil))
            t.KonverterFiler.append(fil);
    if (t.KonverterFiler.isEmpty())
        platform::MsgBox(
            QStringLiteral("Du må merke de bildene du vil konvertere, eller\ndu kan merke alle filene "
                           "med tastene CTRL+A. Da vil alle støttede bildefiler bli funnet."),
            platform::vbInformation, {}, Eier());
    return !t.KonverterFiler.isEmpty();
}

void Verktoykommandoer::mnuVerktoyKonverter_Click()
{
    // The converter opens only with at least one file to convert; KonverterFilerFyll has already
    // told the user otherwise.
    if (KonverterFilerFyll())
        VisModalt(Vinduer().Konverter);
}

// The zip dialog on what has the focus: the tree's folder (never a whole volume) or the
// list's marked rows.
void Verktoykommandoer::mnuVerktoyZip_Click()
{
    const BrisnaTilstand& t = Tilstand();
    // Fokuskontroll 2 means the list and 1 the tree; other values mean neither, and the user is
    // asked to mark something. Only the tree's path goes through the volume test below.
    if (t.Fokuskontroll == 2) {
        vert_.mnuMusZip_Click();
        return;
    }
    if (t.Fokuskontroll != 1) {
        platform::MsgBox(QStringLiteral("Merk først hva du vil pakke til zipfil."), platform::vbExclamation,
                         {}, Eier());
        return;
    }
    const QString tre = hoved_.Mappetre()->Path();
    // An empty path, "r1" and the root of a volume are all turned away with the same message,
    // before mnuKatZip_Click is reached.
    if (tre.isEmpty() || tre == QStringLiteral("r1") || platform::VolumeModel::current().isRoot(tre))
        platform::MsgBox(
            QStringLiteral("Kan ikke lage zipfil av hele disker, velg de mappene du vil ha med."),
            platform::vbExclamation, {}, Eier());
    else
        vert_.mnuKatZip_Click();
}

void Verktoykommandoer::mnuVerktoyMail_Click()
{
    // Emptied before the window opens, so attachments left from an earlier command do not come
    // along with a mail started from this menu.
    Tilstand().Vedlegg.clear();
    Vinduer().Mail.apne(hoved_);
}

// Shows the number of elements in the trash on its menu item and enables the item only when there
// are any. The counts of all volumes are added together: 0 gives the plain text, 1 ends in "(1
// element)" and 3 in "(3 elementer)".
void Verktoykommandoer::PapirkurvMeny()
{
    QAction* tom = menyer_.Meny("mnuVerktøyWindowsDrop(0)");
    try {
        qint32 antall = 0;
        for (const platform::Volume& volum : platform::VolumeModel::current().volumes())
            antall += GetRecycleBinCount(volum.root);
        // The text is built from its fixed beginning every time and not from what the item shows,
        // or the counts would pile up after one another.
        const QString tekst = QStringLiteral("Tøm &papirkurven...");
        if (antall == 0)
            tom->setText(tekst);
        else
            tom->setText(tekst + QStringLiteral(" (") + QString::number(antall) +
                         (antall == 1 ? QStringLiteral(" element)") : QStringLiteral(" elementer)")));
        Styr(tom, antall > 0);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Eier()->objectName(), QStringLiteral("PapirkurvMeny"), feil);
    }
}

void Verktoykommandoer::mnuVerktoyThumb_Click(int Index)
{
    const BrisnaTilstand& t = Tilstand();
    // Item 0 goes through the whole thumbnail folder with its subfolders, but looks only for
    // superfluous thumbnails. Item 1 takes all thumbnails belonging to the active folder.
    if (Index == 0) {
        MinibildeOpprydding(t.MinibildeMappe, true, false);
    } else if (Index == 1) {
        // Yes includes the subfolders, No takes the folder alone, and Cancel does nothing. The
        // second button, No, is the default, so a quick Enter chooses the narrower deletion.
        const int svar =
            platform::MsgBox(QStringLiteral("Vil du slette thumbnails for alle undermapper samtidig?"),
                             platform::vbQuestion | platform::vbYesNoCancel | platform::vbDefaultButton2,
                             QStringLiteral("Slette thumbnails"), Eier());
        if (svar == platform::vbCancel)
            return;
        const QString mappe = common::Minibildebuffer::Minibildemappe(t.MinibildeMappe, t.AktivSti);
        // An empty answer means there is no thumbnail folder to clean for the active path, and the
        // command ends quietly.
        if (!mappe.isEmpty())
            MinibildeOpprydding(mappe, svar == platform::vbYes, true);
    } else if (Index == 2) {
        StartScan();
    }
}

// Scans first, then asks, and deletes only on OK. `sMappe` is where the scan starts,
// `bUndermapper` takes it into subfolders, and `bAlle` collects every thumbnail and not just the
// superfluous ones.
void Verktoykommandoer::MinibildeOpprydding(const QString& sMappe, bool bUndermapper, bool bAlle)
{
    BrisnaTilstand& t = Tilstand();
    try {
        // This must come before the scan, because what the scan collects is what may be deleted.
        // The test is on the thumbnail folder itself, not on `sMappe`, which may lie below it.
        if (!common::Minibildebuffer::ErEgenRot(t.MinibildeMappe)) {
            platform::MsgBox(QStringLiteral("Thumbnailmappen ") + platform::DisplayName(t.MinibildeMappe) +
                                 QStringLiteral(" er rotmappen eller hjemmemappen, og kan ikke ryddes."),
                             platform::vbExclamation, {}, Eier());
            return;
        }
        // Reset before the scan so that a stop left over from an earlier run does not carry into
        // this one.
        t.Avbryt = false;
        Oppryddingsinfo info;
        info.Rot = platform::WithTrailingSeparator(t.MinibildeMappe);
        // MinibildeSkann takes its yes and no as -1 and 0, here and in its last argument, so the
        // bools are translated.
        info.Rekursiv = bUndermapper ? -1 : 0;
        QString liste;
        // The timer runs only during the scan. Once it has stopped, the rotating picture is given
        // its Roter00.png again.
        ruter_.tmrSeek->start();
        MinibildeSkann(sMappe, info, liste, bAlle ? -1 : 0);
        ruter_.tmrSeek->stop();
        ruter_.zqbRoter->IconFromPNG(t.ResMappe + QStringLiteral("Roter00.png"), 32);

        // Empty folders count as a find too. With no thumbnails and 2 empty folders the question
        // is still asked, its first line then saying that no superfluous thumbnails were found.
        const bool funnet = info.Minibilder + info.TommeMapper > 0;
        const QString linje1 =
            !funnet ? QStringLiteral("Fant ingen overflødige elementer.")
                    : Funnet(info.Minibilder, QStringLiteral("Fant ingen overflødige thumbnails."),
                             QStringLiteral("Fant 1 overflødig thumbnail."),
                             QStringLiteral(" overflødige thumbnails på til sammen ") +
                                 FormatByteSize(info.Storrelse));
        if (!funnet) {
            platform::MsgBox(linje1, platform::vbInformation, {}, Eier());
            return;
        }
        QString linje2;
        QString rad;
        // The empty folders and the advice about reading speed belong to the search for
        // superfluous items. When all thumbnails are to go, both lines stay empty in the question.
        if (!bAlle) {
            linje2 = Funnet(info.TommeMapper, QStringLiteral("Fant ingen tomme mapper."),
                            QStringLiteral("Fant 1 tom mappe."), QStringLiteral(" tomme mapper."));
            rad = QStringLiteral("\nOverflødige elementene bør slettes for å øke lesehastigheten.");
        }
        const QString sporsmal =
            linje1 + u'\n' + linje2 + u'\n' + rad + QStringLiteral("\n\nTrykk OK om du vil slette nå.");
        if (platform::MsgBox(sporsmal, platform::vbInformation | platform::vbOKCancel, {}, Eier()) ==
            platform::vbOK)
            DeleteFiles(liste, -1, -1);
    } catch (const platform::VbError& feil) {
        // An error jumps past the stop after the scan, so the timer is stopped here as well;
        // otherwise it would keep running after the command has ended.
        ruter_.tmrSeek->stop();
        FeilRegistrer(Eier()->objectName(), QStringLiteral("mnuVerktoyFinnZOLK_Click"), feil);
    }
}

// The system tools: emptying the trash and the desktop's text editor. Connecting network
// drives, the registry editor and the system's own search have no counterpart here; their
// items stay, disabled.
void Verktoykommandoer::mnuVerktoyWindowsDrop_Click(int Index)
{
    try {
        // Only the two numbers that LagVerktoymeny connected are handled; any other falls through
        // without effect.
        if (Index == TomPapirkurven)
            EmptyRecycleBin(Eier());
        else if (Index == Tekstredigerer)
            TekstredigererStart();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Eier()->objectName(),
                      QStringLiteral("mnuVerktøyWindowsDrop_Click ") + QString::number(Index), feil);
    }
}

// Starts the desktop's editor without a file, in the home folder. The same message serves both
// when no editor is known and when launching it fails.
void Verktoykommandoer::TekstredigererStart()
{
    const std::optional<platform::DesktopEntry> editor = platform::TextEditor();
    if (editor && platform::Desktop::current().launch(*editor, {}, platform::HomeFolder()))
        return;
    const QString navn = TekstredigererNavn();
    platform::MsgBox(QStringLiteral("Finner ikke ") + navn + u'.' + u'\n' + u'\n' +
                         QStringLiteral("Sjekk at programmet er installert."),
                     platform::vbExclamation, QStringLiteral("Åpning av ") + navn + QStringLiteral(" feilet"),
                     Eier());
}

// The help pages, mail to and the home page of the program's maker, and the about window.
void Verktoykommandoer::mnuHjelpA_Click(int Index)
{
    // The range test guards the lookup in Hjelpsider, which has four entries. Item 7 has no
    // command, and 4 and 8 are separators, so they have no branch.
    if (Index >= 0 && Index < 4) {
        const Hjelpside& side = Hjelpsider[Index];
        brisna::VisHjelp(hoved_, Eier(), QString::fromUtf8(side.fil), false, {}, side.indeks);
    } else if (Index == 5) {
        MailToSupport(Eier(), QString::fromUtf16(platform::SupportAddress));
    } else if (Index == 6) {
        const QString adresse = QString::fromUtf16(platform::HomePage);
        // When the browser cannot be opened the message carries the address, so that the user can
        // still reach the page by hand.
        if (!platform::Desktop::current().openUrl(QUrl(adresse)))
            platform::MsgBox(QStringLiteral("Fikk ikke åpnet web området.") + u'\n' + adresse,
                             platform::vbInformation, {}, Eier());
    } else if (Index == 9) {
        Vinduer().Om.apne(hoved_);
    }
}

void Verktoykommandoer::mnuFilBrukBilde_Click()
{
    zqFileList* liste = hoved_.AktivListe();
    const QString fil = liste->GetFile();
    // The list answers with an empty text or "-1" when there is no current file; the command then
    // ends before any question is asked.
    if (fil.isEmpty() || fil == QStringLiteral("-1"))
        return;
    if (platform::MsgBox(QStringLiteral("Vil du bruke ") + platform::DisplayName(liste->GetFileName()) +
                             u'\n' + QStringLiteral("som ny skrivebordsbakgrunn?"),
                         platform::vbQuestion | platform::vbYesNo, {}, Eier()) != platform::vbYes)
        return;
    // A picture that cannot be loaded or kept sets nothing: the desktop keeps what it shows.
    const QImage bilde = LastBilde(fil);
    // The order of the tests matters: a picture that did not load never reaches LagreBmp, so the
    // stored wallpaper file is replaced only by a picture that could be read.
    if (bilde.isNull() || !LagreBmp(bilde, Bakgrunnsfil())) {
        platform::MsgBox(IkkeEndret, platform::vbInformation, {}, Eier());
        return;
    }
    MeldBakgrunn(platform::SetWallpaper(Bakgrunnsfil()), IkkeEndret, Eier());
}

void Verktoykommandoer::mnuFilFjernBilde_Click()
{
    if (platform::MsgBox(QStringLiteral("Vil du fjerne eksisterende skrivebordsbakgrunn?"),
                         platform::vbQuestion | platform::vbYesNo, {}, Eier()) != platform::vbYes)
        return;
    // The desktop is asked to let go of the picture before its file is removed below. A refusal is
    // told to the user, but does not stop the removal.
    MeldBakgrunn(platform::SetWallpaper(QString()),
                 QStringLiteral("Fikk ikke fjernet skrivebordsbakgrunnen av ukjent grunn."), Eier());
    try {
        // The file may not exist, for instance when no wallpaper was ever set from here, and that
        // is no error to report.
        if (platform::PathExists(Bakgrunnsfil()))
            platform::RemoveFile(Bakgrunnsfil());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Eier()->objectName(), QStringLiteral("mnuFilFjernBilde_Click"), feil);
    }
}

// Reads everything in the window again: favourites, tree, drive list when the history is on, the
// active list, and last the figures. The steps share one try, so an error in one of them skips all
// that follow it.
void Verktoykommandoer::mnuVisOppdater_Click()
{
    // Lives until the function returns, so it covers the whole refresh, the error branches
    // included.
    const platform::Timeglass timeglass;
    try {
        // repaint() draws at once, whereas update() would wait for the event loop, which does not
        // run until this work is done.
        Eier()->repaint();
        ruter_.tmrOppdater->start();
        zqFileList* liste = hoved_.AktivListe();
        liste->setAutoUpdate(true);
        liste->ChangeColAlign(1, 0);
        vert_.FavoritterLesIgjen();
        hoved_.Mappetre()->Refresh();
        if (vert_.HistorikkPa()) {
            hoved_.DriveListClear();
            hoved_.DriveListFill();
        }
        if (Tilstand().ListeType == QStringLiteral("filer")) {
            // The row is remembered before the refresh and its file looked up after it. The
            // position is kept, not the name: if the file in row 5 is gone, the one that has moved
            // up to row 5 is found. With nothing selected, row 1 is used.
            const qint32 rad = std::max<qint32>(1, liste->GetSelectedIndex());
            liste->Refresh();
            liste->ListSelectClear();
            liste->ListFind(liste->GetFile(rad));
        } else {
            hoved_.SjekkListe(0);
        }
        // These come after the lists have been read again, so that the figures they show match the
        // new contents.
        vert_.KatalogInnhold();
        vert_.GetDiskSpaceInfo();
        vert_.Merket();
    } catch (const platform::VbError& feil) {
        // The first group of numbers is passed over in silence, and the refresh simply ends where
        // it stood. Numbers not listed go to FeilRegistrer.
        switch (feil.number()) {
        case 5:
        case 91:
        case 52:
        case 68:
        case 35600:
        case 35613:
            break;
        case 53:
            // Error 53 gives a message only when the current file's whole path is longer than 254
            // characters, the case the text explains. With a shorter path it is passed over like
            // the numbers above.
            if (hoved_.AktivListe()->GetFile().size() > 254)
                platform::MsgBox(
                    QStringLiteral(
                        "Får ikke kontakt med ønsket fil, stien og filnavnet har til sammen\noversteget 254 "
                        "karakterer. Du kan prøve å forkorte navnet på noen\nav mappenavnene som fører "
                        "til denne filen for å få tilgang til den igjen."),
                    platform::vbCritical, {}, Eier());
            break;
        default:
            FeilRegistrer(Eier()->objectName(), QStringLiteral("mnuVisOppdater_Click"), feil);
        }
    }
}

} // namespace brisna
