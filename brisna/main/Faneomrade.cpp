/*
 * Runs the row of tabs above the file lists. A tab is a head in chkFaneA_ and a list in
 * lsvRapportA_ at the same index, and the two grow and shrink together. A click on a head that is
 * switched on leads to chkFaneA_Click, which brings the shared Tilstand() and the tools around the
 * list into line with that tab. Closing one tab only hides it, so the indexes held by the signal
 * handlers stay right; closing all takes away everything but tab 0. LagFilomrade must run before
 * other tabs are made, since it supplies the controls and list 0.
 */
#include "brisna/main/Faneomrade.h"
#include "brisna/main/Fargetema.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Faneskli.h"
#include "brisna/main/Hovedmenyer.h"
#include "brisna/main/Knapptips.h"
#include "brisna/main/Listetyper.h"
#include "brisna/main/UtskriftTooltip.h"

#include "common/Utvalgsliste.h"
#include "controls/filelist/DragFiles.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/Folders.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/files/Volumes.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Timeglass.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace brisna {

namespace {

// Every visible head takes a slot this wide, in twips, and the next starts 15 twips on.
constexpr int FaneSpor = 2250;
constexpr int FaneMellomrom = 15;
constexpr int FaneVekst = 30;
// A scroll of the heads moves them this far, in twips.
constexpr int FaneRulleSteg = 1125;
// A searching tab's head is red.
constexpr zqKontrollerFelles::RgbColor RodFane = 255;
// Rows of arrived files are written in blue.
constexpr zqKontrollerFelles::OleColor BlaRad = 0xFF0000;
constexpr int FaneHoyreKnapp = 2;
constexpr int FaneFokusListe = 2;

// The order is that of zqbFaneknapp_: 0 and 1 scroll, 2 opens the menu of tabs, 3 to 5 make a
// folder, search or selection tab. LagFaneknapper pairs text and button by index, so the two must
// change together.
const Knapptips Faneknapptips[6] = {
    {"Rull faner (bruk også musens rullehjul)",
     "Ruller hele fanerekken til høyre om det er flere faner enn de som er synlig."},
    {"Rull faner (bruk også musens rullehjul)",
     "Ruller hele fanerekken til venstre om det er flere faner enn de som er synlig."},
    {"Hurtigmeny over alle åpne faner", "Her kan du også velge å lukke alle faner på en gang."},
    {"Ny filfane (CTRL+T)", "Oppretter en ny filfane med innhold til aktiv mappe."},
    {"Ny søkefane (CTRL+S)", "Oppretter en ny søkefane hvor du kan starte et filsøk fra og med aktiv mappe."},
    {"Ny utvalgsfane (CTRL+U)", "Oppretter en ny utvalgsfane som du kan legge filer i."},
};

int FanePx(int twips)
{
    return platform::TwipsToPixels(twips);
}

// Twips inside the strip to its pixels, as the window's panes count them.
int StrimmelPx(double twips, int twipsPerPixel)
{
    // The double makes this a real division, rounded to the nearest pixel: at 15 twips a pixel
    // 1125 gives 75, and 970 gives 64.67 and so 65.
    return int(std::lround(twips / twipsPerPixel));
}

QString FaneRes(const QString& fil)
{
    return Tilstand().ResMappe + fil;
}

zqShadeBox* Fanepanel(QWidget* forelder, const QString& navn)
{
    auto* panel = new zqShadeBox(forelder);
    panel->setObjectName(navn);
    return panel;
}

// What FaneNy works out about a tab before it creates the controls. The tag is the folder of a
// folder tab or the list file of a selection, and stays empty when the tab has neither.
struct Fanetype {
    QString type;
    QString tekst;
    QString tag;
    QString ikon;
    int ikonStorrelse = 16;
};

// Every row of the list stands in the list file it was opened from or saved to.
bool RaderLagret(zqFileList& liste, const QString& sListefil)
{
    // A selection that has no list file yet counts as not saved, even when it has no rows.
    if (sListefil.isEmpty())
        return false;
    QSet<QString> lagret;
    try {
        for (const QString& oppforing : common::UtvalgLes(sListefil))
            lagret.insert(platform::PathKey(oppforing));
    } catch (const platform::VbError&) {
        // A list file that cannot be read counts as not saved, so FaneFjernAktiv leaves the tab
        // open.
        return false;
    }
    // Rows are numbered from 1. Only the rows are looked up in the file, not the other way round:
    // entries in the file that have no row make no difference, and an empty list passes.
    for (qint32 i = 1; i <= liste.GetCount(); ++i)
        if (!lagret.contains(platform::PathKey(liste.GetFile(i))))
            return false;
    return true;
}

} // namespace

// Builds the strip and head 0 only. List 0 waits for LagFilomrade, because its parent comes with
// the Filboks, and the menu waits for LagFanemeny.
Faneomrade::Faneomrade(QWidget* flate, iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert)
    : hoved_(hoved), menyer_(menyer), vert_(vert)
{
    shbFane1_ = Fanepanel(flate, QStringLiteral("shbFane1"));
    for (int n = 0; n < 6; ++n) {
        auto* knapp = new zqTButton(shbFane1_);
        knapp->setObjectName(QStringLiteral("zqbFaneknapp(%1)").arg(n));
        // Buttons 3 to 5 stand fixed at x = 1, 22 and 43. Buttons 0 to 2 get their real place in
        // shbFane1_Resize, which counts from the right end.
        knapp->setGeometry(n < 3 ? 0 : 1 + 21 * (n - 3), 7, 21, 21);
        knapp->setTransparentBG(true);
        zqbFaneknapp_[n] = knapp;
    }
    connect(zqbFaneknapp_[0], &zqTButton::Click, this, [this] { FaneRull(0); });
    connect(zqbFaneknapp_[1], &zqTButton::Click, this, [this] { FaneRull(1); });
    // shbFane2_ is the viewport and shbFane3_ the long row of heads inside it. Scrolling moves
    // shbFane3_, and the viewport clips what falls outside.
    shbFane2_ = Fanepanel(shbFane1_, QStringLiteral("shbFane2"));
    shbFane3_ = Fanepanel(shbFane2_, QStringLiteral("shbFane3"));
    zqCheckBox* fane = LagFanehode(0);
    fane->setCaption(QStringLiteral("Filer"));
    fane->setGeometry(0, 4, 150, 31);
    chkFaneA_ << fane;
    // Connected after the panels and buttons exist, since the handler reads and moves them.
    connect(shbFane1_, &zqShadeBox::Resize, this, &Faneomrade::shbFane1_Resize);
    LagFaneknapper();
}

Faneomrade::~Faneomrade() = default;

void Faneomrade::LagFilomrade(const Filboks& filboks)
{
    // Stored first, because LagListe takes its parent from filboks_.
    filboks_ = filboks;
    zqFileList* liste = LagListe(0);
    liste->setProperty("Tag", listetype::Filer);
    lsvRapportA_ << liste;
}

void Faneomrade::LagFaneknapper()
{
    for (int n = 0; n < 6; ++n)
        SettKnapptips(zqbFaneknapp_[n], Faneknapptips[n]);
    zqbFaneknapp_[0]->setRepeat(true);
    zqbFaneknapp_[1]->setRepeat(true);
    zqbFaneknapp_[2]->setDownButton(true);
    zqbFaneknapp_[2]->setDownButtonWidth(20);
    // The mouse button is passed on because FaneFyllMeny lists folder tabs by path instead of
    // caption for button 2.
    connect(zqbFaneknapp_[2], &zqTButton::DownClick, this, [this](int Button) { FaneFyllMeny(Button); });
    // n - 3 turns buttons 3, 4 and 5 into the kinds 0, 1 and 2 that FaneNy knows: folder, search
    // and selection.
    for (int n = 3; n < 6; ++n)
        connect(zqbFaneknapp_[n], &zqTButton::Click, this, [this, n] { mnuListerNy_Click(n - 3); });
    KobleFanerad();
}

// The strip fills the row's viewport, so the empty part of the row is either of them.
void Faneomrade::KobleFanerad()
{
    shbFane2_->setOLEDropMode(1);
    for (zqShadeBox* rad : {shbFane2_, shbFane3_}) {
        connect(rad, &zqShadeBox::DblClick, this, &Faneomrade::shbFane2_DblClick);
        connect(rad, &zqShadeBox::MouseUp, this, [this](int Button) { shbFane2_MouseUp(Button); });
    }
    connect(shbFane2_, &zqShadeBox::OLEDragDrop, this,
            [this](const QMimeData* Data) { shbFane2_OLEDragDrop(Data); });
}

void Faneomrade::LagFanemeny(QMenuBar* menylinje)
{
    mnuLister_ = menylinje->addMenu(QStringLiteral("F&aner"));
    mnuLister_->setObjectName(QStringLiteral("mnuLister"));
    // A null navn stands for a separator, and its other fields are not read. The texts go through
    // fromUtf8 because of the Norwegian letters.
    const struct {
        const char* navn;
        const char* tekst;
        QKeySequence tast;
        std::function<void()> kommando;
    } punkter[] = {
        {"mnuListerNy(0)", "Ny &filfane", QKeySequence(Qt::CTRL | Qt::Key_T),
         [this] { mnuListerNy_Click(0); }},
        {"mnuListerNy(1)", "Ny &søkefane", QKeySequence(Qt::CTRL | Qt::Key_S),
         [this] { mnuListerNy_Click(1); }},
        {"mnuListerNy(2)", "Ny &utvalgfane", QKeySequence(Qt::CTRL | Qt::Key_U),
         [this] { mnuListerNy_Click(2); }},
        {nullptr, nullptr, {}, {}},
        {"mnuListerLock", "Lås fane", QKeySequence(Qt::CTRL | Qt::Key_L), [this] { mnuListerLock_Click(); }},
        {"mnuListerEndreNavn", "Endre fanetekst", {}, [this] { vert_.mnuListerEndreNavn_Click(); }},
        {"mnuListerMappetre",
         "Sett mappetreet til merket fil sin sti",
         {},
         [this] { mnuListerMappetre_Click(); }},
        {nullptr, nullptr, {}, {}},
        {"mnuListerFjernAktiv", "&Lukk fane", QKeySequence(Qt::CTRL | Qt::Key_W),
         [this] { mnuListerFjernAktiv_Click(); }},
        {"mnuListerFjernAlle", "Luk&k alle faner", {}, [this] { mnuListerFjernAlle_Click(); }},
    };
    for (const auto& p : punkter) {
        if (p.navn == nullptr) {
            mnuLister_->addSeparator();
            continue;
        }
        QAction* punkt = mnuLister_->addAction(QString::fromUtf8(p.tekst));
        // The object name must match what the rest of the code asks menyer_.Meny for, as with
        // mnuListerLock below.
        punkt->setObjectName(QString::fromUtf8(p.navn));
        punkt->setShortcut(p.tast);
        menyer_.Koble(punkt, p.kommando);
    }
    menyer_.Meny("mnuListerLock")->setCheckable(true);
    // What can be chosen is worked out each time the menu opens. chkFaneA_MouseUp depends on that:
    // it points AktivFane at the clicked head just before it shows the menu.
    connect(mnuLister_, &QMenu::aboutToShow, this, &Faneomrade::mnuLister_Click);
}

QString Faneomrade::ListeTag(int i) const
{
    // QList::value gives a null pointer for an index outside the list, so an unknown tab has an
    // empty type instead of failing.
    const zqFileList* liste = lsvRapportA_.value(i);
    return liste != nullptr ? liste->property("Tag").toString() : QString();
}

zqFileList* Faneomrade::AktivListe() const
{
    // Falls back to list 0 when AktivFane is out of range. The result is null only when list 0 has
    // not been made.
    return lsvRapportA_.value(Tilstand().AktivFane, lsvRapportA_.value(0));
}

QString Faneomrade::AktivFaneTekst() const
{
    const zqCheckBox* fane = chkFaneA_.value(Tilstand().AktivFane);
    return fane != nullptr ? fane->Caption() : QString();
}

bool Faneomrade::ErRod(const zqCheckBox* hode) const
{
    // The colour doubles as the flag for a running search: closing, locking and the head's menu
    // ask it instead of a variable. Giving a head this red for another reason would block them.
    // The value 255 is red because the low byte holds the red part.
    return hode->ForeColor() == RodFane;
}

zqCheckBox* Faneomrade::LagFanehode(int n)
{
    // The caller appends the head itself, and n must be the index it then gets, because the
    // handlers below capture n for good.
    auto* hode = new zqCheckBox(shbFane3_);
    hode->setObjectName(QStringLiteral("chkFaneA(%1)").arg(n));
    hode->setStyle(zqCheckBox::StyleTabHorizontal);
    hode->setMode(zqCheckBox::ModeOption);
    hode->setGruppeID(QStringLiteral("Faner"));
    hode->setAlign(0);
    hode->setAlignSpace(5);
    hode->setIconSpace(5);
    hode->setGrayWhenDisabled(true);
    hode->setOLEDropMode(1);
    hode->setzqToolTipStyle(1);
    hode->setzqToolTipTime(6000);
    hode->setzqToolTipDelayTime(1000);
    // The head starts narrow. FaneJuster later widens it and gives it its x, but keeps the y and
    // height set here.
    hode->setGeometry(0, 4, FanePx(FaneVekst), 31);
    connect(hode, &zqCheckBox::Click, this, [this, hode, n] {
        // A Click that arrives with the value off does not activate the tab.
        if (hode->Value())
            chkFaneA_Click(n);
    });
    connect(hode, &zqCheckBox::Click2, this, [this, n] { chkFaneA_Click2(n); });
    connect(hode, &zqCheckBox::DoubleClick, this, [this, n] { chkFaneA_DoubleClick(n); });
    connect(hode, &zqCheckBox::OLEDragDrop, this,
            [this, n](const QMimeData* Data, qint32& Effect, int Button, int Shift, float x, float y) {
                chkFaneA_OLEDragDrop(n, Data, Effect, Button, Shift, x, y);
            });
    KobleFanehode(hode, n);
    return hode;
}

zqFileList* Faneomrade::LagListe(int n)
{
    auto* liste = new zqFileList(filboks_.shbFileBox);
    liste->setObjectName(QStringLiteral("lsvRapportA(%1)").arg(n));
    liste->setMultiSelect(true);
    liste->setFullRowSelect(true);
    liste->setHideColumnHeaders(false);
    liste->setLabelEdit(0);
    liste->setLoadFileIcons(1);
    liste->setOLEDragMode(1);
    liste->setAutoUpdate(false);
    liste->setzqToolTipTime(30000);
    QFont skrift(QStringLiteral("Microsoft Sans Serif"));
    skrift.setPointSize(9);
    liste->setFont(skrift);
    // Later lists take over the place and view options of list 0, so a new tab shows files by the
    // same rules. While list 0 itself is being made, value(0) is null and this is skipped.
    if (const zqFileList* forste = lsvRapportA_.value(0)) {
        liste->setGeometry(forste->geometry());
        liste->setShowHidden(forste->ShowHidden());
        liste->setShowSystem(forste->ShowSystem());
        liste->setFileDecimals(forste->FileDecimals());
        liste->setAutoColumnWidth(forste->AutoColumnWidth());
        liste->setShowFileType(forste->ShowFileType());
        liste->setShowLocaleName(forste->ShowLocaleName());
        liste->setShowFolders(forste->ShowFolders());
    }
    // Called when the list is set up but not yet appended to lsvRapportA_, so a lookup by n does
    // not find it at this point.
    vert_.ListeLaget(liste, n);
    return liste;
}

void Faneomrade::KobleFanehode(zqCheckBox* hode, int n)
{
    connect(hode, &zqCheckBox::MouseMove, this, [this, n] { chkFaneA_MouseMove(n); });
    connect(hode, &zqCheckBox::MouseLeave, this, &Faneomrade::chkFaneA_MouseLeave);
    connect(hode, &zqCheckBox::MouseUp, this, [this, n](int Button) { chkFaneA_MouseUp(n, Button); });
    connect(hode, &zqCheckBox::GotFocus, this, &Faneomrade::chkFaneA_GotFocus);
    connect(hode, &zqCheckBox::LostFocus, this, &Faneomrade::chkFaneA_LostFocus);
}

// iType is 0 for a folder tab and 1 for a search tab; other values make a selection. sFolder is a
// folder for the first, a list file for a selection, and is not used for a search. An empty
// sFolder means the tree's current folder or a new, unsaved selection.
void Faneomrade::FaneNy(int iType, const QString& sFolder, bool bAktiver, bool bSporNavn)
{
    // Nonzero while the tab is being built: mnuListerNy_Click and mnuListerFjernAlle_Click return
    // when they see it, so neither starts in the middle.
    FaneOppdateres = -1;
    Fanetype f;
    if (iType == 0) {
        zqTree* tre = hoved_.Mappetre();
        f.type = listetype::Filer;
        f.tag = sFolder.isEmpty() ? tre->Path() : sFolder;
        f.tekst = sFolder.isEmpty() ? tre->NodeText2() : platform::DisplayName(FinnMappenavn(sFolder));
        f.ikon = QStringLiteral("MangeFiler.png");
        f.ikonStorrelse = 18;
    } else if (iType == 1) {
        f.type = listetype::Sok;
        // The counter goes up before use, so the first search tab after FaneFjern has closed all
        // tabs and zeroed it is number 1.
        f.tekst = QStringLiteral("Søk (%1)").arg(++SokefaneTeller);
        f.ikon = QStringLiteral("Find.png");
    } else {
        f.type = listetype::Utvalg;
        // Counts also when the list file's name replaces the numbered caption, so numbers can be
        // skipped: after Utvalg (1) and one opened list file, the next new one is Utvalg (3).
        ++UtvalgfaneTeller;
        f.tekst = QStringLiteral("Utvalg (%1)").arg(UtvalgfaneTeller);
        if (bSporNavn) {
            f.ikon = QStringLiteral("UtvalgBilder.png");
        } else if (!sFolder.isEmpty()) {
            f.tekst = common::UtvalgNavn(sFolder);
            f.tag = sFolder;
            f.ikon = common::UtvalgIkon(common::FinnUtvalgstype(sFolder));
        }
        // Reached by a new, empty selection, and by a list file for which UtvalgIkon gives no
        // name.
        if (f.ikon.isEmpty())
            f.ikon = QStringLiteral("UtvalgNytt.png");
    }

    // The new index is the old length, closed tabs included, since FaneFjern leaves those in place
    // when it closes a single tab. Head and list are appended together to keep the index common.
    const int n = int(chkFaneA_.size());
    zqCheckBox* hode = LagFanehode(n);
    zqFileList* liste = LagListe(n);
    chkFaneA_ << hode;
    lsvRapportA_ << liste;

    // The rows of a selection are added one by one and can lie in different folders, so they need
    // the full path to be told apart. Only a folder tab is given a path to show.
    liste->setShowFullPath(f.type != listetype::Filer);
    liste->setFillMode(f.type == listetype::Filer ? 0 : 1);
    liste->setAutoUpdate(false);
    liste->setProperty("Tag", f.type);
    if (f.type == listetype::Filer)
        liste->setPath(f.tag);
    liste->show();

    hode->IconFromPNG(FaneRes(f.ikon), f.ikonStorrelse);
    hode->CancelIconFromPNG(FaneRes(QStringLiteral("Cancel.png")), 10);
    hode->setCaption(f.tekst);
    hode->setTag(f.tag);
    hode->setTag2(QString());
    // Shown before FaneJuster, which passes over hidden heads both when it counts and when it
    // places them.
    hode->show();

    FaneJuster();
    if (bAktiver) {
        // Comes after FaneJuster, because it measures the head's final place and width.
        FaneEnsureVisible(n);
        hode->setValue(true);
        filboks_.cbo1->clearEditText();
    }
    FaneOppdateres = 0;
}

void Faneomrade::FaneJuster()
{
    const int tpp = Tilstand().TwipsPerPixelX;
    // isHidden tells whether the head itself was hidden, while isVisible would also be false for
    // every head as long as the window is not shown.
    AntallSynligeFaner_ = 0;
    for (const zqCheckBox* hode : chkFaneA_)
        AntallSynligeFaner_ += hode->isHidden() ? 0 : 1;
    // One slot for each visible head, plus one pixel for each head in the list, hidden ones too.
    // With 3 of 4 heads visible at 15 twips a pixel: 3 * 2250 + 4 * 15 = 6810 twips, or 454
    // pixels.
    shbFane3_->resize(FanePx(FaneSpor * AntallSynligeFaner_ + tpp * int(chkFaneA_.size())),
                      shbFane3_->height());
    int venstre = 0;
    for (zqCheckBox* hode : chkFaneA_) {
        if (hode->isHidden())
            continue;
        int bredde = hode->width() * tpp;
        // Only widens: a head that already fills its slot keeps its width. A new head 2 pixels
        // wide at 15 twips a pixel starts at 30 twips and reaches 2250 after 74 rounds.
        while (bredde < FaneSpor)
            bredde += FaneVekst;
        hode->setGeometry(FanePx(venstre), hode->y(), FanePx(bredde), hode->height());
        // A visible head starts 2265 twips after the one before, at x = 0, 151, 302 and so on at
        // 15 twips a pixel. Hidden heads were skipped above, so a closed tab leaves no gap.
        venstre += FaneSpor + FaneMellomrom;
    }
    // The other lists copy the place of list 0, hidden ones included, so a list already lies right
    // when its tab is chosen.
    for (int n = 1; n < lsvRapportA_.size(); ++n)
        lsvRapportA_[n]->setGeometry(lsvRapportA_[0]->geometry());
    // The box comes from LagFilomrade, so FaneJuster must not run before it. The 270 off the width
    // is the margin of 135 on both sides.
    const zqShadeBox* boks = filboks_.shbFileBox;
    filboks_.picSeekSkille->setGeometry(FanePx(135), FanePx(1530), boks->width() - FanePx(270),
                                        boks->height() - FanePx(1660));
}

void Faneomrade::FaneEnsureVisible(int lIndex)
{
    const zqCheckBox* hode = chkFaneA_.value(lIndex);
    if (hode == nullptr)
        return;
    // Starts again from the left edge, then moves the row just far enough for the head's right
    // edge to meet the viewport's. A head at x = 453, 150 wide, in a viewport of 500 gives over =
    // 103, and at 15 twips a pixel an offset of 1545. FaneRull counts on from FaneRullOffset, so
    // it must follow the position.
    shbFane3_->move(0, shbFane3_->y());
    FaneRullOffset = 0;
    const int over = hode->x() + hode->width() - shbFane2_->width();
    if (over > 0) {
        FaneRullOffset = over * Tilstand().TwipsPerPixelX;
        shbFane3_->move(-over, shbFane3_->y());
    }
}

bool Faneomrade::HodeHeltISyn(const zqCheckBox& hode) const
{
    // mapTo goes through shbFane3_, so the scrolled distance is already in the point.
    return shbFane2_->rect().contains(QRect(hode.mapTo(shbFane2_, QPoint(0, 0)), hode.size()));
}

void Faneomrade::FaneRull(int iRetning)
{
    const int tx = Tilstand().TwipsPerPixelX;
    if (iRetning == 0) {
        // A row narrower than the viewport has nothing to scroll to, so it goes back to the start.
        if (shbFane3_->width() < shbFane2_->width()) {
            shbFane3_->move(0, shbFane3_->y());
            return;
        }
        // Direction 0 brings earlier heads into view, and the offset stops at 0 so the row cannot
        // leave the left edge.
        FaneRullOffset = std::max(0, FaneRullOffset - FaneRulleSteg);
    } else if (iRetning == 1) {
        // Direction 1 stops once the row's right edge is inside the viewport. The last step can
        // carry that edge past the viewport's by less than one step.
        if ((shbFane3_->x() + shbFane3_->width()) * tx <= shbFane2_->width() * tx)
            return;
        FaneRullOffset += FaneRulleSteg;
    } else {
        return;
    }
    // A larger offset moves the row further left, hence the minus: 1125 twips at 15 a pixel gives
    // x = -75.
    shbFane3_->move(-StrimmelPx(FaneRullOffset, tx), shbFane3_->y());
}

// The strip's buttons stand at its right end, the heads' viewport between them and the
// new-tab buttons.
void Faneomrade::shbFane1_Resize()
{
    const int tx = Tilstand().TwipsPerPixelX;
    const int ty = Tilstand().TwipsPerPixelY;
    const int W = shbFane1_->width() * tx;
    const int knapp = zqbFaneknapp_[1]->width() * tx;
    // Placed from the right end inwards. With a strip 800 pixels wide, buttons 21 wide and 15
    // twips a pixel, W is 12000 and buttons 2, 1 and 0 land at x = 778, 757 and 736.
    zqbFaneknapp_[2]->move(StrimmelPx(W - zqbFaneknapp_[2]->width() * tx - 15, tx), zqbFaneknapp_[2]->y());
    zqbFaneknapp_[1]->move(StrimmelPx(W - 2 * knapp - 15, tx), zqbFaneknapp_[1]->y());
    zqbFaneknapp_[0]->move(StrimmelPx(W - 3 * knapp - 15, tx), zqbFaneknapp_[0]->y());
    // The viewport starts just after the new-tab buttons, which end at pixel 64, and stops before
    // the scroll buttons. In the 800 pixel strip it starts at 65 and is (12000 - 1950) / 15 = 670
    // wide, so it ends at 735. The lower limit of 0 keeps a very narrow strip from giving a
    // negative size.
    shbFane2_->setGeometry(StrimmelPx(970, tx), 0, std::max(0, StrimmelPx(W - 1950, tx)),
                           std::max(0, StrimmelPx(shbFane1_->height() * ty, ty)));
    if (shbFane3_->width() < shbFane2_->width() || shbFane3_->height() != shbFane2_->height())
        shbFane3_->setGeometry(shbFane3_->x(), 0, std::max(shbFane3_->width(), shbFane2_->width()),
                               shbFane2_->height());
    // Runs after the buttons have moved, since the lines are placed beside buttons 5 and 0.
    TemaLinjer();
    shbFane1_->Refresh();
    if (hoved_.Eier()->isVisible()) {
        FaneJuster();
        // A narrower strip keeps the active tab's head in view, not half under the scroll buttons.
        FaneEnsureVisible(Tilstand().AktivFane);
    }
}

// One line right of the new-tab buttons, one left of the scroll buttons.
void Faneomrade::TemaLinjer()
{
    const int tx = Tilstand().TwipsPerPixelX;
    const zqTButton* siste = zqbFaneknapp_[5];
    shbFane1_->Lines({(siste->x() + siste->width() + 1) * tx, (zqbFaneknapp_[0]->x() - 2) * tx},
                     FargeTemaPalettet().TemaLinesColor);
}
// The head slides down out of the strip, `steg` twips at a time, as a picture of itself
// on a timer: the caller hides the head at once and goes on.
void Faneomrade::FaneSkliUt(zqCheckBox* hode, int steg)
{
    new Faneskli(hode, FanePx(steg));
}

// FjernAlle at -1 closes every tab but 0 and ignores lIndex; any other value closes lIndex alone.
// Tab 0 is never closed: an lIndex of 0, or one out of range, only has the row laid out again.
void Faneomrade::FaneFjern(int lIndex, qint16 FjernAlle)
{
    BrisnaTilstand& t = Tilstand();
    if (FjernAlle == -1) {
        const bool rodFane = std::any_of(chkFaneA_.cbegin(), chkFaneA_.cend(),
                                         [this](const zqCheckBox* hode) { return ErRod(hode); });
        if (t.SeekPagar || rodFane) {
            platform::MsgBox(QStringLiteral("Du må stoppe pågående søk før du velger å lukke alle faner."),
                             platform::vbExclamation, {}, hoved_.Eier());
            return;
        }
        // Tab 0 is switched on first, so none of the heads taken away below is the chosen one.
        chkFaneA_[0]->setValue(true);
        shbFane3_->move(0, shbFane3_->y());
        SokefaneTeller = 0;
        UtvalgfaneTeller = 0;
        t.AktivFane = 0;
        platform::Timeglass timeglass;
        // Disabled before DoEvents, which handles waiting events: a click on a head there could
        // otherwise work on tabs that are about to go.
        shbFane1_->setEnabled(false);
        filboks_.pgrFane->setMaxValue(qint32(chkFaneA_.size()));
        filboks_.pgrFane->show();
        platform::DoEvents(hoved_.Eier());
        // Taken from the end, so that head and list come off as a pair and the tabs still left
        // keep their indexes. The progress runs downwards: with 5 heads it shows 4, 3, 2, 1.
        for (int n = int(chkFaneA_.size()) - 1; n >= 1; --n) {
            zqCheckBox* hode = chkFaneA_.takeLast();
            zqFileList* liste = lsvRapportA_.takeLast();
            // A tab closed earlier is still in the list but hidden, and is removed without the
            // slide.
            if (!hode->isHidden())
                FaneSkliUt(hode, 60);
            filboks_.pgrFane->setValue(n);
            hode->hide();
            liste->hide();
            // deleteLater keeps the controls until control is back in the event loop, so an event
            // still being handled for one of them does not meet a deleted object.
            hode->deleteLater();
            liste->deleteLater();
        }
        filboks_.pgrFane->hide();
        shbFane1_->setEnabled(true);
        FaneRullOffset = 0;
    } else if (lIndex >= 1 && lIndex < chkFaneA_.size()) {
        zqCheckBox* hode = chkFaneA_[lIndex];
        if (ErRod(hode))
            return;
        // Decides further down whether another tab must be chosen, so it is read before the head
        // is hidden and emptied.
        const bool varAktiv = hode->Value();
        hode->setSoftStyle(false);
        FaneSkliUt(hode, 45);
        // The head and its list stay in their arrays, hidden and emptied. Removing them would
        // shift the later tabs away from the indexes their handlers captured.
        hode->hide();
        hode->setTag(QString());
        hode->setCaption(QString());
        zqFileList* liste = lsvRapportA_[lIndex];
        liste->hide();
        liste->setFillMode(1);
        // Takes the hidden list off the folder the closed tab was showing.
        liste->setPath(platform::HomeFolder());
        liste->Clear();
        // When another tab is the chosen one, AktivFane is read back from the heads, because
        // chkFaneA_MouseUp can have pointed it at the tab that has just closed.
        if (varAktiv)
            FaneVelgNabo(lIndex);
        else
            for (int n = 0; n < chkFaneA_.size(); ++n)
                if (chkFaneA_[n]->Value())
                    t.AktivFane = n;
    }
    // Runs after the head is hidden, so the remaining heads close the gap.
    FaneJuster();
    FaneOppdateres = 0;
}

// After the active tab closed: the next visible tab to its right, else to its left.
void Faneomrade::FaneVelgNabo(int lIndex)
{
    // With heads 0 to 3 and 2 already closed, closing 1 chooses 3, and closing 3 chooses 1.
    // FaneFjern has hidden lIndex by now, so it cannot choose itself, and as tab 0 is never closed
    // the search to the left ends there at the latest.
    for (int n = lIndex + 1; n < chkFaneA_.size(); ++n) {
        if (!chkFaneA_[n]->isHidden()) {
            chkFaneA_[n]->setValue(true);
            return;
        }
    }
    for (int n = lIndex; n >= 0; --n) {
        if (!chkFaneA_[n]->isHidden()) {
            chkFaneA_[n]->setValue(true);
            return;
        }
    }
}

void Faneomrade::chkFaneA_Click2(int Index)
{
    zqCheckBox* hode = chkFaneA_.value(Index);
    // A tab that is searching stays open, and nothing is closed while shbFane2_DblClick holds
    // FaneLukkVakt.
    if (hode == nullptr || ErRod(hode) || FaneLukkVakt)
        return;
    hode->setSoftStyle(false);
    FaneFjern(Index, 0);
    // AktivFane is read after FaneFjern, which can change it.
    if (zqCheckBox* aktiv = chkFaneA_.value(Tilstand().AktivFane))
        aktiv->setFocus();
}

void Faneomrade::chkFaneA_DoubleClick(int Index)
{
    // Index serves these checks only, as mnuListerLock_Click works on the active tab. A head
    // without a tag, such as a new search tab, has nothing to lock.
    const zqCheckBox* hode = chkFaneA_.value(Index);
    if (hode == nullptr || ErRod(hode) || hode->Tag().isEmpty())
        return;
    mnuListerLock_Click();
}

void Faneomrade::FaneFyllMeny(int Button)
{
    try {
        QMenu* meny = menyer_.PopupMeny(QStringLiteral("FanerD"));
        // The same menu is filled anew each time. clear deletes the actions the menu owns and
        // their connections with them, so old entries do not fire again.
        meny->clear();
        for (int n = 0; n < chkFaneA_.size(); ++n) {
            const zqCheckBox* hode = chkFaneA_[n];
            if (hode->isHidden())
                continue;
            const bool mappe = ListeTag(n) == listetype::Filer;
            QString tekst = hode->Caption();
            // Button 2 lists folder tabs by their path, which tells apart folders with the same
            // name.
            if (Button == 2 && mappe)
                tekst = CompactPath(hoved_.Eier()->fontMetrics(), platform::DisplayName(hode->Tag()), 600);
            if (hode->Value())
                tekst = QStringLiteral("<< ") + tekst + QStringLiteral(" >>");
            QAction* punkt = meny->addAction(tekst);
            punkt->setObjectName(QStringLiteral("mnuFanerDrop(%1)").arg(n));
            // The index goes along as text, because the close-all entry uses the same field for
            // its own text. Closed tabs are skipped but still counted, so the index need not match
            // the entry's place in the menu.
            punkt->setData(QString::number(n));
            punkt->setProperty("bilde", mappe                           ? QStringLiteral("fanefiler")
                                        : ListeTag(n) == listetype::Sok ? QStringLiteral("fanesok")
                                                                        : QStringLiteral("faneutvalg"));
            // A folder tab whose folder is gone is greyed. The tab of all volumes has no folder to
            // test, so it has a condition of its own; search and selection tabs can always be
            // chosen.
            punkt->setEnabled(!mappe || hode->Tag() == listetype::Datamaskin || ErMappe(hode->Tag()));
        }
        meny->addSeparator();
        QAction* alle = meny->addAction(QStringLiteral("Lukk alle faner"));
        alle->setData(QStringLiteral("Lukk alle faner"));
        for (QAction* punkt : meny->actions())
            if (!punkt->isSeparator())
                connect(punkt, &QAction::triggered, this,
                        [this, punkt] { mnuFanerDrop_Click(punkt->data().toString()); });
        PopupMenyInfo info;
        info.Eier = hoved_.Eier();
        info.Meny = meny;
        info.Flagg = 2;
        const zqShadeBox* boks = filboks_.shbFileBox;
        const QPoint hjorne = shbFane1_->parentWidget()->mapTo(
            hoved_.Eier(), QPoint(boks->x() + boks->width(), shbFane1_->y() + shbFane1_->height()));
        info.X = hjorne.x();
        info.Y = hjorne.y();
        menyer_.VisPopupMeny(info);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("General_FaneFyllMeny"), feil);
    }
}

void Faneomrade::mnuFanerDrop_Click(const QString& sTag)
{
    if (sTag == QStringLiteral("Lukk alle faner")) {
        mnuListerFjernAlle_Click();
        return;
    }
    // toInt gives 0 for text that is not a number, so an unknown tag would choose tab 0.
    const int n = sTag.toInt();
    if (zqCheckBox* hode = chkFaneA_.value(n)) {
        hode->setValue(true);
        FaneEnsureVisible(n);
    }
}

void Faneomrade::chkFaneA_Click(int Index)
{
    BrisnaTilstand& t = Tilstand();
    try {
        zqCheckBox* hode = chkFaneA_.value(Index);
        zqFileList* liste = lsvRapportA_.value(Index);
        if (hode == nullptr || liste == nullptr)
            return;
        // Emptied at every change of tab and set again below for a selection only, so no other
        // kind leaves a list file behind in the shared state.
        t.UtvalgFil.clear();
        t.StoppSummering = true;
        const QString type = ListeTag(Index);
        t.ListeType = type;
        t.AktivFane = Index;
        t.AktivFil = liste->GetFileName();
        t.AktivSti = hode->Tag();
        t.AntallFiler = liste->GetCount();
        BackSlash();
        FaneVerktoy(type);
        hode->raise();
        liste->raise();
        // A head clicked where it shows half under an edge of the row comes whole into view.
        if (shbFane2_->isVisible() && !HodeHeltISyn(*hode))
            FaneEnsureVisible(Index);
        hoved_.Husholdning(true);
        // Lifts what a search in another tab has switched off. It is switched off again further
        // down if this is a search tab and the search is still running.
        FaneSokPagar(false);

        QList<zqFileList*> synlige;
        for (zqFileList* l : lsvRapportA_)
            if (!l->isHidden())
                synlige << l;
        // Automatic updating goes off for the lists that are shown and then on for the chosen one
        // alone.
        SettAutoOppdatering(synlige, false);
        liste->setAutoUpdate(true);

        const QString tekst = type == listetype::Utvalg ? QStringLiteral("utvalgliste")
                              : type == listetype::Sok  ? QStringLiteral("søkeliste")
                                                        : QStringLiteral("filliste");
        SettUtskriftTooltip(filboks_.zqbUtskrift, QStringLiteral("Skriv ut innholdet i aktiv ") + tekst +
                                                      QStringLiteral(" til  ("));
        if (QAction* rapport = menyer_.Meny("mnuFilRapport"))
            rapport->setText(type == listetype::Utvalg ? QStringLiteral("&Utskrift av utvalglisten...")
                             : type == listetype::Sok  ? QStringLiteral("&Utskrift av søkelisten...")
                                                       : QStringLiteral("&Utskrift av gjeldende mappe..."));
        const bool mappe = type == listetype::Filer;
        filboks_.zqbParentFolder->setVisible(mappe);
        filboks_.zqbVisMapper[0]->setVisible(mappe);
        // The label stays if it was already up or a search is running, but choosing a search tab
        // does not bring it up by itself.
        filboks_.lblSeekTreff->setVisible(type == listetype::Sok &&
                                          (t.SeekPagar || filboks_.lblSeekTreff->isVisible()));
        if (mappe) {
            vert_.VisMappesti(t.AktivSti);
            // There is no folder above the list of volumes or the root of a volume.
            filboks_.zqbParentFolder->setEnabled(t.AktivSti != listetype::Datamaskin &&
                                                 !platform::VolumeModel::current().isRoot(t.AktivSti));
            vert_.FilterGjenopprett(hode->Tag3());
        } else {
            vert_.VisStitekst(hode->Caption(), 30);
            // A search or selection tab has no folder of its own, so the tree's folder replaces
            // the tag put in AktivSti above.
            t.AktivSti = hoved_.Mappetre()->Path();
            if (type == listetype::Utvalg)
                t.UtvalgFil = hode->Tag();
            else if (t.SeekPagar)
                FaneSokPagar(true);
        }
        // One button serves the folder and the search tabs, each with a pattern of its own.
        vert_.FilterKnappBilde();
        hoved_.Eier()->update();
        hoved_.RaderLagtTil();
        hoved_.KnappeStyring();
    } catch (const platform::VbError& feil) {
        // In Visual Basic's numbering 68 is an unavailable device and 76 a path not found. The
        // first sends the tree to the home folder and fills the drive list again, the second is
        // passed over without a record, and the rest are recorded.
        if (feil.number() == 68) {
            hoved_.Mappetre()->setGoToPath(platform::HomeFolder());
            hoved_.DriveListClear();
            hoved_.DriveListFill();
        } else if (feil.number() != 76) {
            FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("chkFaneA_Click"), feil);
        }
    }
}

// The tool box of the kind comes to the front, with the filter button in it.
void Faneomrade::FaneVerktoy(const QString& type)
{
    // Any type that is neither folder nor search falls to box 2, the selection's.
    const int boks = type == listetype::Filer ? 0 : type == listetype::Sok ? 1 : 2;
    for (int n = 0; n < 3; ++n)
        filboks_.shbToolbox[n]->setVisible(n == boks);
    filboks_.shbToolbox[boks]->raise();
    if (boks != 0)
        vert_.SokeboksUtvalgknapper(boks == 1);
    // The selection's box gets no filter button, so the button stays in the box that had it last.
    if (boks == 2)
        return;
    QComboBox* felt = boks == 0 ? filboks_.cbo1 : filboks_.cboSok;
    zqTButton* filtre = filboks_.zqbFilFiltre;
    // One button is moved between the two boxes. Qt hides a widget when it gets a new parent,
    // hence the show afterwards.
    filtre->setParent(filboks_.shbToolbox[boks]);
    filtre->move(felt->x() + felt->width(), felt->y());
    filtre->show();
}

// While a search runs in the tab shown, the window's commands wait, but the tabs can
// still be changed; otherwise everything a search switched off is on again.
void Faneomrade::FaneSokPagar(bool pagar)
{
    BrisnaTilstand& t = Tilstand();
    if (pagar) {
        filboks_.picSeekSkille->raise();
        hoved_.Husholdning(false);
        filboks_.lblSeekTreff->show();
    }
    // The hook for the preview window can be unset and can also return null, so both are tested
    // before use.
    const auto& visning = Vinduer().Forhandsvisning;
    if (t.VisningApen && visning.vindu && visning.vindu() != nullptr)
        visning.vindu()->setEnabled(!pagar);
    filboks_.shbTopp->setEnabled(!pagar);
    // The menus are found by object name, through UTF-8 because of the ø, and one that is not
    // there is skipped. The tabs menu is not among them and is switched on separately below.
    for (const char* meny : {"mnuFil", "mnuRediger", "mnuVis", "mnuVerktøy", "mnuHjelp"})
        if (auto* m = hoved_.Eier()->findChild<QMenu*>(QString::fromUtf8(meny)))
            m->setEnabled(!pagar);
    mnuLister_->setEnabled(true);
    filboks_.zqbFilFiltre->setEnabled(!pagar);
    filboks_.zqbAutoKolonne->setEnabled(!pagar);
    filboks_.zqbVisMapper[1]->setEnabled(!pagar);
}

void Faneomrade::LeggTilRader(zqFileList* liste, const QStringList& stier, zqKontrollerFelles::OleColor farge)
{
    // The maximum is at least 1, so an empty set of files does not give the bar a range of zero.
    filboks_.pgrFane->setMaxValue(qint32(std::max<qsizetype>(1, stier.size())));
    filboks_.pgrFane->show();
    for (int n = 0; n < stier.size(); ++n) {
        liste->AddFile(stier[n], 0, false, farge);
        filboks_.pgrFane->setValue(n + 1);
    }
    filboks_.pgrFane->hide();
}

void Faneomrade::chkFaneA_OLEDragDrop(int Index, const QMimeData* Data, qint32&, int, int Shift, float, float)
{
    BrisnaTilstand& t = Tilstand();
    try {
        filboks_.pgrFane->setValue(0);
        const QStringList filer = Data != nullptr ? DragFiles::Files(*Data) : QStringList();
        zqCheckBox* hode = chkFaneA_.value(Index);
        zqFileList* liste = lsvRapportA_.value(Index);
        if (filer.isEmpty() || hode == nullptr || liste == nullptr)
            return;
        bool flyttet = false;
        if (ListeTag(Index) == listetype::Filer) {
            // The tab of all volumes has no folder to receive anything.
            if (hode->Tag() == listetype::Datamaskin)
                return;
            const QString mal = LeggTilBackslash(hode->Tag());
            // The value 2 in Shift is the Ctrl key in Visual Basic's masks. It turns the drop into
            // a move.
            flyttet = (Shift & 2) != 0;
            zqFileList* aktiv = AktivListe();
            // The active list and the receiving list can be one and the same, so both settings are
            // read before either is switched off. Otherwise the second would read false, and
            // updating would stay off afterwards.
            const bool aktivOppdatering = aktiv->AutoUpdate();
            const bool malOppdatering = liste->AutoUpdate();
            hoved_.Husholdning(false);
            aktiv->setAutoUpdate(false);
            liste->setAutoUpdate(false);
            QString stier;
            // CopyFiles gets the paths as one string, with a null character after each of them,
            // the last included.
            for (const QString& fil : filer)
                stier += fil + QChar(0);
            CopyFiles(hoved_.Eier(), stier, mal, flyttet);
            hoved_.Eier()->repaint();
            platform::DoEvents(hoved_.Eier());
            QStringList ankommet;
            if (GetDriveTypeText(mal, false) != QStringLiteral("2")) {
                // The rows name the files as they arrived, not where they came from.
                for (const QString& fil : filer) {
                    const QString ny = mal + FinnFilnavn(fil);
                    // A row is added only for a file that is there after the copying and is not
                    // yet in the list, where GetFileIndex gives 0. Two dropped files with the same
                    // name get one row between them.
                    if (FilEllerMappeFinnes(ny) && liste->GetFileIndex(ny) == 0 && !ankommet.contains(ny))
                        ankommet << ny;
                }
                LeggTilRader(liste, ankommet, BlaRad);
            } else {
                // Here the whole view is refreshed instead, and ankommet stays empty, so no row is
                // turned blue below.
                vert_.mnuVisOppdater_Click();
            }
            // Redrawing a row gives it its attribute colour, so the arrived rows are
            // marked blue again afterwards.
            for (int rad = 1; rad <= liste->GetCount(); ++rad) {
                liste->UpdateItem(rad, true);
                if (ankommet.contains(liste->GetFile(rad)))
                    liste->setItemColor(rad, BlaRad);
            }
            hoved_.Husholdning(true);
            aktiv->setAutoUpdate(aktivOppdatering);
            liste->setAutoUpdate(malOppdatering);
        } else {
            // A search or selection tab takes the paths as they are: no file is copied or moved.
            LeggTilRader(liste, filer, 0);
            liste->Refresh();
        }
        // After a move, rows in the active search or selection list can name files that no longer
        // lie there.
        if (flyttet && (t.ListeType == listetype::Sok || t.ListeType == listetype::Utvalg)) {
            hoved_.SjekkListe(-1);
            AktivListe()->Refresh();
        }
        hoved_.OppdaterInnhold();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("chkFaneA_OLEDragDrop"), feil);
    }
}

void Faneomrade::UtvalgOpen(const QString& sFil)
{
    platform::Timeglass timeglass;
    platform::DoEvents(hoved_.Eier());
    try {
        QStringList stier;
        // The file is read before the tab is made, so one that cannot be read leaves no empty tab
        // behind. Entries that no longer exist get no row, but the list file itself is not
        // changed.
        for (const QString& sti : common::UtvalgLes(sFil))
            if (common::UtvalgOppforingFinnes(sti))
                stier << sti;
        FaneNy(2, sFil, true, false);
        // FaneNy was asked to activate the new tab, so the active list is the new one.
        zqFileList* liste = AktivListe();
        for (const QString& sti : stier)
            liste->AddFile(sti, 0, false);
        liste->Refresh();
        if (Tilstand().AutoKolonne)
            liste->AutoColWidth();
        hoved_.RaderLagtTil();
    } catch (const platform::VbError& feil) {
        // In Visual Basic's numbering 52 is a bad file name or number, which is passed over
        // without a record.
        if (feil.number() != 52)
            FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("General_UtvalgOpen"), feil);
    }
}

void Faneomrade::FaneFjernAktiv()
{
    const int n = Tilstand().AktivFane;
    const zqCheckBox* hode = chkFaneA_.value(n);
    zqFileList* liste = lsvRapportA_.value(n);
    if (hode == nullptr || liste == nullptr)
        return;
    // A selection with rows missing from its list file is left open without a message. The menu
    // command does not pass here: mnuListerFjernAktiv_Click goes straight to FaneFjern.
    if (ListeTag(n) == listetype::Utvalg && !RaderLagret(*liste, hode->Tag()))
        return;
    FaneFjern(n, 0);
}

// The tab's folder, then how many files and folders its list holds.
void Faneomrade::chkFaneA_MouseMove(int Index)
{
    // Mouse moves come in a stream, so the tip is built once and then left until
    // chkFaneA_MouseLeave clears the flag. One flag serves all the heads.
    if (FaneTipsSatt)
        return;
    zqCheckBox* hode = chkFaneA_.value(Index);
    zqFileList* liste = lsvRapportA_.value(Index);
    if (hode == nullptr || liste == nullptr)
        return;
    QString tekst = platform::DisplayName(hode->Tag()) + QString(10, u' ');
    // A kind of which the list has none gets no line in the tip.
    const qint32 filer = liste->GetCount(1);
    if (filer > 0)
        tekst += QStringLiteral("\nFiler: ") + QString::number(filer);
    const qint32 mapper = liste->GetCount(2);
    if (mapper > 0)
        tekst += QStringLiteral("\nMapper: ") + QString::number(mapper);
    hode->setzqToolTipHeader(hode->Caption());
    hode->setzqToolTip(tekst);
    FaneTipsSatt = true;
}

void Faneomrade::chkFaneA_MouseLeave()
{
    FaneTipsSatt = false;
}

// The tabs menu acts on the head clicked while it shows; the housekeeping tick right after
// it puts the active tab back.
void Faneomrade::chkFaneA_MouseUp(int Index, int Button)
{
    const zqCheckBox* hode = chkFaneA_.value(Index);
    if (Button != FaneHoyreKnapp || hode == nullptr || ErRod(hode))
        return;
    BrisnaTilstand& t = Tilstand();
    // Stopped before AktivFane is changed, since the tick would put the active tab back while the
    // menu is still open.
    hoved_.Husholdning(false);
    t.AktivFane = Index;
    t.ListeType = ListeTag(Index);
    // popup returns at once, so the clean-up hangs on the menu closing. The connection is made
    // anew for each popup and fires once, or they would pile up.
    connect(
        mnuLister_, &QMenu::aboutToHide, this, [this] { vert_.HusholdningStraks(); },
        Qt::SingleShotConnection);
    mnuLister_->popup(QCursor::pos());
}

void Faneomrade::chkFaneA_GotFocus()
{
    Tilstand().Fokuskontroll = FaneFokusListe;
    FaneRulling = true;
    vert_.KolonnerRullerIkke();
}

void Faneomrade::chkFaneA_LostFocus()
{
    FaneRulling = false;
}

void Faneomrade::shbFane2_DblClick()
{
    // Kind 1 makes a search tab. While the guard is on, chkFaneA_Click2 closes nothing, so the
    // double-click that makes a tab cannot also close one.
    FaneLukkVakt = true;
    mnuListerNy_Click(1);
    FaneLukkVakt = false;
}

void Faneomrade::shbFane2_MouseUp(int Button)
{
    if (Button == FaneHoyreKnapp)
        mnuLister_->popup(QCursor::pos());
}

// The dropped files make a new selection tab, which stays behind the active one.
void Faneomrade::shbFane2_OLEDragDrop(const QMimeData* Data)
{
    try {
        const QStringList filer = Data != nullptr ? DragFiles::Files(*Data) : QStringList();
        if (filer.isEmpty())
            return;
        FaneNy(2, QString(), false, false);
        // The new tab is not activated, so AktivListe would still give the former tab's list.
        // FaneNy appends, so the new list is the last one.
        zqFileList* liste = lsvRapportA_.last();
        filboks_.pgrFane->setValue(0);
        LeggTilRader(liste, filer, 0);
        liste->Refresh();
        if (Tilstand().AutoKolonne)
            liste->AutoColWidth();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("shbFane2_OLEDragDrop"), feil);
    }
}

// Which of the tab commands apply to the active tab.
void Faneomrade::mnuLister_Click()
{
    const BrisnaTilstand& t = Tilstand();
    const zqCheckBox* hode = chkFaneA_.value(t.AktivFane, chkFaneA_[0]);
    const auto punkt = [this](const char* navn) { return menyer_.Meny(navn); };
    // The usual answers come first, and the branches below change them for tab 0, for search and
    // selection tabs, and for the other folder tabs.
    Styr(punkt("mnuListerEndreNavn"), true);
    Styr(punkt("mnuListerFjernAktiv"), true);
    Styr(punkt("mnuListerMappetre"), false);
    punkt("mnuListerLock")->setChecked(!hode->Tag2().isEmpty());
    const QString type = ListeTag(t.AktivFane);
    if (t.AktivFane == 0) {
        // Tab 0 can be neither renamed nor closed here, in line with FaneFjern, which leaves index
        // 0 alone.
        Styr(punkt("mnuListerEndreNavn"), false);
        Styr(punkt("mnuListerFjernAktiv"), false);
        Styr(punkt("mnuListerMappetre"), true);
        Styr(punkt("mnuListerLock"), true);
    } else if (type != listetype::Filer) {
        // mnuListerLock_Click refuses anything but a folder tab, so the entry is greyed for the
        // others.
        Styr(punkt("mnuListerLock"), false);
        if (type == listetype::Sok && t.SeekPagar)
            Styr(punkt("mnuListerFjernAktiv"), false);
    } else {
        Styr(punkt("mnuListerEndreNavn"), false);
        Styr(punkt("mnuListerMappetre"), true);
        Styr(punkt("mnuListerLock"), true);
    }
    Styr(punkt("mnuListerFjernAlle"), !t.SeekPagar);
}

void Faneomrade::mnuListerNy_Click(int Index)
{
    // Leaves at once while FaneNy is still building a tab, or while FaneFjern has not yet zeroed
    // the flag.
    if (FaneOppdateres != 0)
        return;
    FaneNy(Index, QString(), true, false);
}

// Only a folder tab locks, and never while its search runs.
void Faneomrade::mnuListerLock_Click()
{
    const int n = Tilstand().AktivFane;
    zqCheckBox* hode = chkFaneA_.value(n);
    if (hode == nullptr || ListeTag(n) != listetype::Filer || ErRod(hode))
        return;
    // Tag2 holds the state: "#" for locked, empty for open. Each call turns it over, and the check
    // mark and the icon follow the new state.
    const bool laast = hode->Tag2().isEmpty();
    hode->setTag2(laast ? QStringLiteral("#") : QString());
    menyer_.Meny("mnuListerLock")->setChecked(laast);
    hode->IconFromPNG(
        FaneRes(laast ? QStringLiteral("MangeFilerLock.png") : QStringLiteral("MangeFiler.png")), 18);
}

void Faneomrade::mnuListerMappetre_Click()
{
    const QString mappe = AktivListe()->GetFilePath();
    // The tree is moved only when the marked row gives a path that is a folder now.
    if (!mappe.isEmpty() && ErMappe(mappe))
        hoved_.Mappetre()->setGoToPath(mappe);
}

void Faneomrade::mnuListerFjernAktiv_Click()
{
    FaneFjern(Tilstand().AktivFane, 0);
}

void Faneomrade::mnuListerFjernAlle_Click()
{
    // The question comes from three visible tabs up, tab 0 included. With only one extra tab open
    // it is closed without asking.
    if (AntallSynligeFaner_ >= 3 &&
        platform::MsgBox(QStringLiteral("Vil du lukke alle åpne faner?"),
                         platform::vbQuestion | platform::vbOKCancel, {}, hoved_.Eier()) != platform::vbOK)
        return;
    // Tested after the message box, which handles events while it is open, so the answer holds for
    // the moment of closing.
    if (FaneOppdateres != 0)
        return;
    FaneFjern(0, -1);
}

void Faneomrade::UtvalgLagret(const QString& sFil)
{
    zqCheckBox* hode = chkFaneA(Tilstand().AktivFane);
    if (hode == nullptr)
        return;
    const QString navn = common::UtvalgNavn(sFil);
    // The tag is what chkFaneA_Click puts in UtvalgFil and what RaderLagret reads the saved rows
    // from, so it must name the file just written.
    hode->setTag(sFil);
    hode->setCaption(navn);
    hode->IconFromPNG(Tilstand().ResMappe + common::UtvalgIkon(common::FinnUtvalgstype(sFil)), 16);
    vert_.VisStitekst(navn, 30);
}

// The options window's OK hands the lists the options it stored; the closed tabs' lists
// take them too, so a tab opened again shows the same rules.
void Faneomrade::ListevalgBruk()
{
    const BrisnaTilstand& t = Tilstand();
    for (zqFileList* liste : lsvRapportA_) {
        if (liste == nullptr)
            continue;
        // Hidden and system files follow the tree and not Tilstand(), so the tree must have its
        // new settings before this is called.
        liste->setShowHidden(hoved_.Mappetre()->ShowHidden());
        liste->setShowSystem(hoved_.Mappetre()->ShowSystem());
        liste->setShowFileType(t.LangFiltypeBeskrivelse);
        liste->setAutoColumnWidth(t.AutoKolonne);
        liste->setFileDecimals(t.FilDesimaler);
        liste->setShowLocaleName(t.VisLokaleMappenavn);
        liste->Refresh();
    }
    hoved_.Mappetre()->setShowLocaleName(t.VisLokaleMappenavn);
    hoved_.Mappetre()->Refresh();
    hoved_.OppdaterInnhold();
    hoved_.KnappeStyring();
}

// The strip, its buttons and the heads.
void Faneomrade::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    TemaPanel(shbFane1_, true, true);
    // The lines have a palette colour of their own, so they are set again along with the panel,
    // before it is redrawn.
    TemaLinjer();
    shbFane1_->Refresh();
    for (zqShadeBox* strimmel : {shbFane2_, shbFane3_}) {
        TemaPanel(strimmel, false, true);
        strimmel->Refresh();
    }
    // as_const keeps the loop from detaching the Qt list, which would copy it if it were shared.
    for (zqCheckBox* fane : std::as_const(chkFaneA_)) {
        fane->setTabBorderColor(p.TemaTabBorderColor);
        fane->setTabSelectedColor(p.TemaTabSelectedColor);
    }
    for (zqTButton* knapp : zqbFaneknapp_)
        TemaLitenKnapp(knapp, p.TemaSmallButtonBackColor);
}

} // namespace brisna
