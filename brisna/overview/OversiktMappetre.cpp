/*
 * Turns clicks, favourites and drops in a folder tree into folder reads and file copies. A chosen
 * folder is checked or looked up in the tree, given its closing "/" and handed to the owner
 * through iMappetreEier; the list of pictures comes from TreeFyllListe, which filters the folder
 * by the pattern below and by the tree's own choice of hidden files. A drag out runs in steps: the
 * start announces an empty file list, the request for data fills in the path, and the end closes
 * the tooltip. The handlers for the buttons, the favourites and the drop log a VbError instead of
 * letting it out into Qt's event loop.
 */
#include "brisna/overview/OversiktMappetre.h"
#include "brisna/overview/Oversiktflater.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/frmTooltip.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "controls/tree/zqTree.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Volumes.h"
#include "platform/system/ClipboardFiles.h"
#include "platform/text/VbError.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QScrollBar>

#include <algorithm>
#include <sys/stat.h>

namespace brisna {

namespace {

// The pictures a folder chosen in the tree shows: the kinds the overview reads, then the
// camera files.
const QString Bildemonster =
    QStringLiteral("*.bmp;*.rle;*.dib;*.jpg;*.jpeg;*.tif;*.png;*.gif;*.ico;*.cur;*.wmf;*.emf;*.psd;*.pcx") +
    u';' +
    QStringLiteral(
        "*.dng;*.cr2;*.nef;*.arw;*.crw;*.mrw;*.nrw;*.orf;*.pef;*.srw;*.x3f;*.dcr;*.erf;*.mdc;*.mef;"
        "*.mos;*.raf;*.raw;*.rw2;*.sr2;*.srf;*.3fr");

// The layout hangs on this height: the buttons are 2 pixels lower than the head, and the tree
// begins 2 pixels below this value, at 26.
constexpr int HodeHoyde = 24;
// Four buttons of this width leave the caption its room in a pane of the first width, 150.
constexpr int KnappBredde = 20;
// Ctrl is a bit in the Shift argument, so it can be tested with "&" when other keys may be held as
// well.
constexpr int Ctrl = 2;
constexpr int VenstreKnapp = 1;

// The order is the button index: the constructor takes entry i for zqtTree_[i], and
// zqtTree_MouseUp switches on the same number. Moving an entry here means moving its case there,
// and the count must match the size of zqtTree_.
const struct {
    const char* tips;
    const char* ikon;
} Treknapper[] = {
    {"Oppdater mappetreet", "Refresh.png"},
    {"Vis favorittmappemenyen. Høyreklikk for å se hele stien.", "FavorittPilNed.png"},
    {"Gå til mappen som inneholder aktivt bilde, (rød ramme).", "Goto.png"},
    {"Oppretter en ny undermappe i mappen du står i.", "MappeNy.png"},
};

// Makes a folder path that a file name can be put straight after, and the form iMappetreEier
// expects. A slash already there is kept, so "/" stays "/" and is not doubled.
QString MedSkilletegn(const QString& sMappe)
{
    return sMappe.endsWith(u'/') ? sMappe : sMappe + u'/';
}

// Whether a name fits one piece of a pattern regardless of case. A name may carry escaped
// bytes that no regular expression takes, so the usual "*.ext" is matched as an ending.
bool Passer(const QString& sNavn, const QString& sDel)
{
    // Cuts off the first character, the star: "*.jpg" leaves ".jpg", and "Tur.JPG" fits because
    // the ending is compared without case. A further star or question mark in the rest rules this
    // short way out.
    const QString slutt = sDel.mid(1);
    if (sDel.startsWith(u'*') && !slutt.contains(u'*') && !slutt.contains(u'?'))
        return sNavn.endsWith(slutt, Qt::CaseInsensitive);
    // Other pieces become an expression that must cover the whole name, so "img?.png" takes
    // "img1.png" but not "myimg1.png".
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(sDel),
                              QRegularExpression::CaseInsensitiveOption)
        .match(sNavn)
        .hasMatch();
}

// The names of the folder that fit the pattern, as a file list box lists them: no folders,
// hidden files only when they are shown, in name order regardless of case.
QStringList Monsterfiler(const QString& sMappe, const QString& sMonster, bool bSkjulte)
{
    const QStringList deler = sMonster.split(u';', Qt::SkipEmptyParts);
    QStringList navn;
    // Folders fall away by their status and not by their name, so a folder called "old.jpg" is not
    // listed as a picture. A leading dot is what makes a file hidden here.
    for (const platform::FolderEntryStatus& oppforing : platform::ReadFolderStatus(sMappe)) {
        if (S_ISDIR(oppforing.status.st_mode) || (!bSkjulte && oppforing.name.startsWith(u'.')))
            continue;
        // One fitting piece is enough, and the name is added once even when several pieces fit it.
        if (std::any_of(deler.cbegin(), deler.cend(),
                        [&](const QString& del) { return Passer(oppforing.name, del); }))
            navn.append(oppforing.name);
    }
    std::sort(navn.begin(), navn.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return navn;
}

} // namespace

// Builds the pane hidden and wires the signals; the sizes are set later by picTree_Resize. Child
// widgets get this pane, or the head inside it, as parent, so Qt deletes them with it. Both hoved
// and eier are kept as references and must outlive the pane.
OversiktMappetre::OversiktMappetre(iHovedvindu& hoved, iMappetreEier& eier, QWidget* forelder)
    : QWidget(forelder), hoved_(hoved), eier_(eier)
{
    setObjectName(QStringLiteral("picTree"));
    setAutoFillBackground(true);
    hide();
    shbToppC_ = new zqShadeBox(this);
    shbToppC_->setObjectName(QStringLiteral("shbToppC"));
    shbToppC_->setText(QStringLiteral("Mappetre "));
    // The head's buttons stand at its right end: the caption keeps to the left, clear of them.
    shbToppC_->setTextAlign(0);
    shbToppC_->setTextFromEdge(4);
    const QString res = Tilstand().ResMappe;
    // The index is captured by value, so each button keeps its own number after the loop has
    // ended.
    for (int i = 0; i < int(zqtTree_.size()); ++i) {
        auto* knapp = new zqTButton(shbToppC_);
        knapp->setObjectName(QStringLiteral("zqtTree(%1)").arg(i));
        knapp->setzqToolTip(QString::fromUtf8(Treknapper[i].tips));
        knapp->IconFromPNG(res + QString::fromLatin1(Treknapper[i].ikon), 16);
        connect(knapp, &zqTButton::MouseUp, this,
                [this, i](int Button, int, float, float) { zqtTree_MouseUp(i, Button); });
        zqtTree_[size_t(i)] = knapp;
    }
    zqTree1_ = new zqTree(this);
    zqTree1_->setObjectName(QStringLiteral("zqTree1"));
    zqTree1_->setAllowRenaming(true);
    zqTree1_->setOLEDragMode(1);
    zqTree1_->setOLEDropMode(1);
    zqTree1_->setAppearance(0);
    zqTree1_->setBorder(true);
    zqTree1_->setBorderColor(0);
    zqTree1_->setShowLocaleName(Tilstand().VisLokaleMappenavn);
    connect(zqTree1_, &zqTree::NodeClick, this,
            [this](const zqTreeNode& node, int shift) { zqTree1_NodeClick(node.Key, shift); });
    connect(zqTree1_, &zqTree::OLEStartDrag, this, &OversiktMappetre::zqTree1_OLEStartDrag);
    connect(zqTree1_, &zqTree::OLESetData, this,
            [this](QMimeData* Data, qint16&) { zqTree1_OLESetData(Data); });
    // Closes the tooltip when the drag ends, also when no data was ever asked for and
    // zqTree1_OLESetData has not closed it.
    connect(zqTree1_, &zqTree::OLECompleteDrag, this, [](qint32&) { frmTooltip::Lukk(); });
    connect(zqTree1_, &zqTree::OLEDragOver, this,
            [](const QMimeData*, qint32& Effect, int, int Shift, float, float, int) {
                // Effect 2 stands for moving and 1 for copying. The test must agree with the one
                // in zqTree1_OLEDragDrop, or the pointer would promise something other than what
                // the drop does.
                Effect = (Shift & Ctrl) != 0 ? 2 : 1;
            });
    connect(zqTree1_, &zqTree::OLEDragDrop, this,
            [this](const QMimeData* Data, qint32&, int, int Shift, float, float) {
                zqTree1_OLEDragDrop(Data, Shift);
            });
    mnuFav_ = new QMenu(this);
    mnuFav_->setObjectName(QStringLiteral("mnuFav"));
    // The path is taken from the item's data, not its text. An item without data gives an empty
    // string, which mnuFavDrop_Click ignores.
    connect(mnuFav_, &QMenu::triggered, this,
            [this](QAction* punkt) { mnuFavDrop_Click(punkt->data().toString()); });
}

// Sets the tree up but does not make the pane visible. The choice of hidden and system folders is
// set before the jump, so it already holds when the tree looks for the folder. Without a main tree
// both kinds stay out.
void OversiktMappetre::VisMappetre()
{
    const zqTree* hovedtre = hoved_.Mappetre();
    zqTree1_->setShowHidden(hovedtre != nullptr && hovedtre->ShowHidden());
    zqTree1_->setShowSystem(hovedtre != nullptr && hovedtre->ShowSystem());
    const QString mappe = StiUtenFilnavn(eier_.AktivBildefil());
    if (!mappe.isEmpty())
        zqTree1_->setGoToPath(mappe);
}

void OversiktMappetre::resizeEvent(QResizeEvent* hendelse)
{
    QWidget::resizeEvent(hendelse);
    picTree_Resize();
}

// Counts the buttons from the right edge, so they keep their place there as the pane changes
// width. At width 150 the first one starts at 150 - 4 * 20 - 2 = 68, the others at 88, 108 and
// 128, which leaves 2 pixels free at the end. A pane lower than 26 pixels gives the tree height 0
// instead of a negative one.
void OversiktMappetre::picTree_Resize()
{
    const int bredde = width();
    shbToppC_->setGeometry(0, 3, bredde, HodeHoyde);
    for (int i = 0; i < int(zqtTree_.size()); ++i)
        zqtTree_[size_t(i)]->setGeometry(bredde - (int(zqtTree_.size()) - i) * KnappBredde - 2, 1,
                                         KnappBredde, HodeHoyde - 2);
    zqTree1_->setGeometry(0, HodeHoyde + 2, bredde, std::max(0, height() - HodeHoyde - 2));
}

// Only the refresh insists on the left button. The favourites get the button passed on, since a
// right click has a meaning of its own there, and the last two answer to whichever button was
// released.
void OversiktMappetre::zqtTree_MouseUp(int Index, int Button)
{
    try {
        switch (Index) {
        case 0:
            if (Button == VenstreKnapp)
                zqTree1_->Refresh();
            break;
        case 1:
            hoved_.FavoritterMeny(window(), Button);
            break;
        case 2:
            if (!eier_.AktivBildefil().isEmpty())
                zqTree1_->setGoToPath(StiUtenFilnavn(eier_.AktivBildefil()));
            break;
        case 3:
            zqTree1_->setFocus();
            zqTree1_->CreateNewFolder();
            break;
        default:
            break;
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Oversiktmodul, QStringLiteral("zqtTree_MouseUp"), feil);
    }
}

// A node whose folder has just vanished changes nothing.
void OversiktMappetre::zqTree1_NodeClick(const QString& sNokkel, int Shift)
{
    if (!platform::IsFolderPath(sNokkel))
        return;
    const QString mappe = MedSkilletegn(sNokkel);
    // Compares the whole value, so Ctrl together with another modifier reads the folder into this
    // overview like a plain click.
    if (Shift == Ctrl) {
        eier_.LesMappeINyttVindu(mappe);
        return;
    }
    eier_.LesMappe(mappe);
    // Takes the keyboard focus back after the read, so the arrow keys go on working in the tree.
    zqTree1_->setFocus();
}

void OversiktMappetre::mnuFavDrop_Click(const QString& sSti)
{
    try {
        if (sSti.isEmpty())
            return;
        zqTree1_->setGoToPath(sSti);
        // Asks the tree where it ended up instead of using sSti, so the pictures shown belong to
        // the folder the tree stands in.
        eier_.LesMappe(MedSkilletegn(zqTree1_->Path()));
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Oversiktmodul, QStringLiteral("mnuFavDrop_Click"), feil);
    }
}

// Gives full paths, not bare names. Monsterfiler finishes before the first path is added, so an
// error from it leaves the list empty, never half filled.
QStringList OversiktMappetre::TreeFyllListe(const QString& sMappe) const
{
    QStringList liste;
    try {
        const QString mappe = MedSkilletegn(sMappe);
        for (const QString& navn : Monsterfiler(mappe, Bildemonster, zqTree1_->ShowHidden()))
            liste.append(mappe + navn);
    } catch (const platform::VbError& feil) {
        // 76 is "Path not found" and 53 "File not found": a folder that is gone counts as one
        // without pictures and is not logged.
        if (feil.number() != 76 && feil.number() != 53)
            FeilRegistrer(Oversiktmodul, QStringLiteral("General_TreeFyllListe"), feil);
    }
    return liste;
}

// ---- Dragging folders out and dropping files in ---------------------------------------------

// A folder leaves the tree as one path: the folder itself, never its contents.
void OversiktMappetre::zqTree1_OLEStartDrag(QMimeData* Data, qint32& AllowedEffects)
{
    const zqTreeNode node = zqTree1_->GetMouseDownNode();
    if (node.isNull())
        return;
    // 1 for copying and 2 for moving together: the receiver may choose either.
    AllowedEffects = 3;
    Data->clear();
    // An empty entry announces the format; zqTree1_OLESetData puts the path in when the data is
    // asked for.
    Data->setData(QStringLiteral("text/uri-list"), QByteArray());
    Tilstand().Filbuffer = {FinnForeldermappe(node.Key) + node.Text};
    frmTooltip::Vis();
    window()->activateWindow();
}

void OversiktMappetre::zqTree1_OLESetData(QMimeData* Data)
{
    frmTooltip::Lukk();
    const QString sti = zqTree1_->GetMouseDownNode().Key;
    // Each address in a text/uri-list ends with CR LF. If the folder has vanished since the drag
    // began, the empty entry stays.
    if (platform::IsFolderPath(sti))
        Data->setData(QStringLiteral("text/uri-list"), platform::FileUrlOf(sti) + "\r\n");
}

// Files dropped on a folder are copied there, or moved with Ctrl held.
void OversiktMappetre::zqTree1_OLEDragDrop(const QMimeData* Data, int Shift)
{
    try {
        // The target is the node highlighted under the pointer, not the selected one, so dropping
        // does not depend on which folder is being shown.
        const QString mal = zqTree1_->GetHighlightNode().Key;
        const std::optional<platform::ClipboardFileList> filer =
            Data != nullptr ? platform::FileListFromMimeData(*Data) : std::nullopt;
        if (mal.isEmpty() || !platform::IsFolderPath(mal) || !filer || filer->paths.isEmpty())
            return;
        frmTooltip::Lukk();
        QString liste;
        // Each path is closed by a null character, the last one too: two files become "a", null,
        // "b", null in one string. A null cannot occur in a path, so it parts them without doubt.
        for (const QString& sti : filer->paths)
            liste += sti + QChar(0);
        CopyFiles(window(), liste, mal, (Shift & Ctrl) != 0);
        // The tree is read again here only when the target lies on a removable drive.
        if (platform::VolumeModel::current().volumeOf(mal).type == platform::DriveType::Removable)
            zqTree1_->Refresh();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Oversiktmodul, QStringLiteral("zqTree1_OLEDragDrop"), feil);
    }
}

} // namespace brisna
