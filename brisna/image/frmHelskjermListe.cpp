// The slide show's image-list side panel: its controls, menus and layout, the list command that
// shows and hides it, its three splitters and the events of its folder tree.

#include "brisna/image/frmHelskjerm.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"
#include "common/Utvalgsliste.h"
#include "controls/GdiPaint.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqKontrollerFelles.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

namespace brisna {

namespace {

// The height of a panel head; the tree starts one pixel below the first, 21 from the top.
constexpr int Hode = 18;
constexpr int Avstand = 4;
constexpr int Linjer = 2;
// The vertical splitter's width: the panel starts this far right of the picture.
constexpr int Skillebredde = 6;
constexpr int MinsteKant = 80;
// Two lines, the head and one pixel more: 2 + 18 + 1 = 21, the tree's top. It is also the highest
// place of the grip below the tree, where the tree has no height left.
constexpr int MinsteTre = Linjer + Hode + 1;
// Between the two lower splitters there is room for 4 pixels of grip, 18 of head and 2 of the
// lists.
constexpr int MellomSplittere = 24;
constexpr int UnderBilder = 120;
// The close button's right edge lies 30 twips from the right end of its head.
constexpr int UtvalgLukkFraHoyre = 2;
constexpr int LukkSide = 16;

// A splitter's grip: it reports where the pointer is along the direction it moves, while the
// left button holds it.
class Splittergrep : public QWidget {
public:
    Splittergrep(QWidget* forelder, Qt::Orientation retning) : QWidget(forelder), retning_(retning)
    {
        setCursor(retning == Qt::Horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        setAutoFillBackground(true);
    }
    // All three must be set before the grip can be pressed, since calling an empty std::function
    // throws. trykk and flytt get a position measured from the grip itself, not from the panel.
    std::function<void(int)> trykk;
    std::function<void(int)> flytt;
    std::function<void()> slipp;

protected:
    void mousePressEvent(QMouseEvent* mus) override
    {
        if (mus->button() != Qt::LeftButton)
            return;
        holder_ = true;
        trykk(Punkt(mus));
    }
    void mouseMoveEvent(QMouseEvent* mus) override
    {
        if (holder_)
            flytt(Punkt(mus));
    }
    void mouseReleaseEvent(QMouseEvent* mus) override
    {
        if (!holder_ || mus->button() != Qt::LeftButton)
            return;
        holder_ = false;
        slipp();
    }

private:
    int Punkt(const QMouseEvent* mus) const
    {
        const QPoint p = mus->position().toPoint();
        return retning_ == Qt::Horizontal ? p.x() : p.y();
    }
    Qt::Orientation retning_;
    bool holder_ = false;
};

// The head becomes a child of forelder, which thereby owns it; i only goes into the object name.
// Refresh comes last, when every property is set.
zqShadeBox* Panelhode(QWidget* forelder, int i, const QString& sTekst)
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    auto* hode = new zqShadeBox(forelder);
    hode->setObjectName(QStringLiteral("shbToppB(%1)").arg(i));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    hode->setFont(tahoma);
    hode->setText(sTekst);
    // The first head's close button stands at its right end: the captions keep to the left.
    hode->setTextAlign(0);
    hode->setStyle(p.TemaBoxStyle);
    hode->setTextColor(p.TemaTextColor);
    hode->setColorA(p.TemaBoxColorA);
    hode->setColorB(p.TemaBoxColorB);
    hode->setBorder(p.TemaBoxBorder);
    hode->setBorderColor(p.TemaBoxBorderColor);
    hode->setFadeDouble(p.TemaBoxFadeDouble);
    hode->setFadeDoublePoint(p.TemaBoxFadeDoublePoint);
    hode->setFadeType(p.TemaBoxFadeType);
    hode->Refresh();
    return hode;
}

} // namespace

// Builds the panel inside picListe_, so picListe_ and lstListe_ have to exist already. The menus
// are made last; the handlers reach them through this when a click comes, not when they are
// connected. Placing is left to PlasserListe, and the folders to StartListepanel.
void frmHelskjerm::LagListepanel()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    SettTemaBakgrunn(picListe_, p.TemaLabelBackColor);
    const QString hoder[3] = {QStringLiteral("Utvalgtre"), QStringLiteral("Bildelister"),
                              QStringLiteral("Listenavn")};
    for (int i = 0; i < 3; ++i)
        shbToppB_[size_t(i)] = Panelhode(picListe_, i, hoder[i]);
    for (size_t i = 0; i < Line3_.size(); ++i) {
        Line3_[i] = new QWidget(picListe_);
        Line3_[i]->setObjectName(QStringLiteral("Line3(%1)").arg(i));
    }
    SettTemaBakgrunn(Line3_[0], p.TemaLabelBackColor);
    SettTemaBakgrunn(Line3_[1], p.TemaHeaderColorB);

    zqbLukkUtvalg_ = new zqTButton(shbToppB_[0]);
    zqbLukkUtvalg_->setObjectName(QStringLiteral("zqbLukkUtvalg"));
    zqbLukkUtvalg_->setzqToolTip(QStringLiteral("Lukk denne boksen."));
    zqbLukkUtvalg_->setStyle(p.TemaSmallButtonStyle);
    zqbLukkUtvalg_->setTransparentBG(true);
    zqbLukkUtvalg_->setFocusPolicy(Qt::NoFocus);
    zqbLukkUtvalg_->IconFromPNG(Tilstand().ResMappe + QStringLiteral("Cancel.png"), 10);
    // Releases toolbar button 18 instead of hiding the panel itself, because Liste reads that
    // button to set the panel, the menu tick and visListe_ together.
    connect(zqbLukkUtvalg_, &zqTButton::Click, this, [this] { zqbTopp_[18]->setValue(false); });

    tvw1_ = new zqTree(picListe_);
    tvw1_->setObjectName(QStringLiteral("tvw1"));
    tvw1_->setAllowRenaming(true);
    connect(tvw1_, &zqTree::PathChange, this, [this](const QString& sti) { tvw1_PathChange(sti); });
    connect(tvw1_, &zqTree::Collapse, this, [this](const zqTreeNode& node) { tvw1_Collapse(node.Key); });
    connect(tvw1_, &zqTree::MouseUp, this, [this](int knapp, int, float, float) {
        if (knapp == 2)
            mnuUtvalg1_->popup(QCursor::pos());
    });
    connect(tvw1_, &zqTree::KeyDown, this, [this](int& tast, int) {
        // A name being edited takes its own Esc; otherwise Esc in the tree closes the viewer.
        if (tast == 27)
            TastNed(Qt::Key_Escape, Qt::NoModifier);
    });

    lsv1_ = new QTreeWidget(picListe_);
    lsv1_->setObjectName(QStringLiteral("lsv1"));
    lsv1_->setColumnCount(1);
    lsv1_->setHeaderLabels({QStringLiteral("Listenavn")});
    lsv1_->setRootIsDecorated(false);
    lsv1_->setSelectionMode(QAbstractItemView::SingleSelection);
    lsv1_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The widget also sends itemChanged when code changes a row, not only when the user ticks one,
    // so filling or ticking rows ends up in lsv1_ItemCheck unless the signal is blocked.
    connect(lsv1_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* rad) { lsv1_ItemCheck(rad); });
    connect(lsv1_, &QTreeWidget::itemDoubleClicked, this, [this] { UtvApneListe(); });
    // The position comes in the viewport's coordinates, so it is mapped from there; mapped from
    // the widget, the menu would open too high by the header's height.
    connect(lsv1_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& punkt) { mnuUtvalg2_->popup(lsv1_->viewport()->mapToGlobal(punkt)); });

    // The show's pictures are rows of their own, never a folder's listing.
    lstListe_->setFillMode(1);
    lstListe_->setMultiSelect(false);
    const int bredder[5] = {150, 0, 95, 112, 0};
    for (int i = 0; i < 5; ++i)
        lstListe_->SetColumnWidth(i + 1, bredder[i]);
    connect(lstListe_, &zqFileList::MouseUp, this, [this] { lstListe_MouseUp(); });

    const Qt::Orientation retninger[3] = {Qt::Horizontal, Qt::Vertical, Qt::Vertical};
    for (int i = 0; i < 3; ++i) {
        // The first grip lies between the picture and the panel and is therefore a child of the
        // window; the other two are placed in the panel's own coordinates. The handlers take i by
        // value, as the loop is over when a grip is used.
        auto* grep = new Splittergrep(i == 0 ? static_cast<QWidget*>(this) : picListe_, retninger[i]);
        grep->setObjectName(i == 0 ? QStringLiteral("lblSplitter")
                                   : QStringLiteral("lblSplitter%1").arg(i + 1));
        SettTemaBakgrunn(grep, p.TemaLabelBackColor);
        grep->trykk = [this, i](int punkt) { SplitterTrykk(i, punkt); };
        grep->flytt = [this, i](int punkt) { SplitterFlytt(i, punkt); };
        grep->slipp = [this, i] { SplitterSlipp(i); };
        lblSplitter_[size_t(i)] = grep;
    }
    lblSplitter_[0]->hide();
    LagListemenyer();
}

// The item names matter: UtvMenyTilstand finds the items again by them through Meny. Both menus
// call it just before they open, so what is enabled fits the folder and the lists of that moment.
void frmHelskjerm::LagListemenyer()
{
    mnuUtvalg1_ = new QMenu(this);
    mnuUtvalg1_->setObjectName(QStringLiteral("mnuUtvalg1"));
    connect(LagPunkt(mnuUtvalg1_, QStringLiteral("mnuUtvalg1NyMappe"), QStringLiteral("Ny mappe")),
            &QAction::triggered, this, [this] { tvw1_->CreateNewFolder(); });
    connect(LagPunkt(mnuUtvalg1_, QStringLiteral("mnuUtvalg1EndreMappenavn"), QStringLiteral("Endre navn")),
            &QAction::triggered, this, [this] { tvw1_->RenameSelectedFolder(); });
    connect(LagPunkt(mnuUtvalg1_, QStringLiteral("mnuUtvalg1Slett"), QStringLiteral("Slett")),
            &QAction::triggered, this, [this] { tvw1_->DeleteSelectedFolder(); });

    mnuUtvalg2_ = new QMenu(this);
    mnuUtvalg2_->setObjectName(QStringLiteral("mnuUtvalg2"));
    connect(LagPunkt(mnuUtvalg2_, QStringLiteral("mnuUtvalg2Apne"), QStringLiteral("Åpne")),
            &QAction::triggered, this, [this] { UtvApneListe(); });
    connect(LagPunkt(mnuUtvalg2_, QStringLiteral("mnuUtvalg2NyBildeliste"), QStringLiteral("Ny bildeliste")),
            &QAction::triggered, this, [this] { UtvNyBildeliste(); });
    connect(LagPunkt(mnuUtvalg2_, QStringLiteral("mnuUtvalg2EndreListenavn"), QStringLiteral("Endre navn")),
            &QAction::triggered, this, [this] { UtvEndreListenavn(); });
    connect(LagPunkt(mnuUtvalg2_, QStringLiteral("mnuUtvalg2Slett"), QStringLiteral("Slett")),
            &QAction::triggered, this, [this] { UtvSlettListe(); });
    connect(LagPunkt(mnuUtvalg2_, QStringLiteral("mnuUtvalg2Rediger"), QStringLiteral("Rediger")),
            &QAction::triggered, this, [this] { UtvRediger(); });
    connect(mnuUtvalg1_, &QMenu::aboutToShow, this, &frmHelskjerm::UtvMenyTilstand);
    connect(mnuUtvalg2_, &QMenu::aboutToShow, this, &frmHelskjerm::UtvMenyTilstand);
}

// The tree's root can't be renamed or deleted. Both paths lose their trailing separator before the
// comparison, since one folder can be written with or without it. Making a new list and editing
// stay open even when the folder has no lists.
void frmHelskjerm::UtvMenyTilstand()
{
    const bool underRot = platform::WithoutTrailingSeparator(tvw1_->Path()) !=
                          platform::WithoutTrailingSeparator(tvw1_->RootFolder());
    Meny(QStringLiteral("mnuUtvalg1EndreMappenavn"))->setEnabled(underRot);
    Meny(QStringLiteral("mnuUtvalg1Slett"))->setEnabled(underRot);
    const bool harLister = lsv1_->topLevelItemCount() > 0;
    for (const char* navn : {"mnuUtvalg2Apne", "mnuUtvalg2EndreListenavn", "mnuUtvalg2Slett"})
        Meny(QString::fromUtf8(navn))->setEnabled(harLister);
}

// The picture list's head names where the pictures of the show came from.
void frmHelskjerm::StartListepanel()
{
    const BrisnaTilstand& t = Tilstand();
    QString kilde = QStringLiteral("Listenavn");
    if (t.ListeType == QLatin1String("filer"))
        kilde = QStringLiteral("Mappen ") +
                platform::DisplayName(FinnFilnavn(platform::WithoutTrailingSeparator(t.AktivSti)));
    else if (t.ListeType == QLatin1String("søk"))
        kilde = QStringLiteral("Innhold i søkelisten");
    else if (t.ListeType == QLatin1String("utvalg"))
        kilde = QStringLiteral("Utvalglisten ") + platform::DisplayName(FinnFilFornavn(t.UtvalgFil));
    shbToppB_[2]->setText(kilde);

    const zqTree* hovedtre = hoved_.Mappetre();
    tvw1_->setShowHidden(hovedtre != nullptr && hovedtre->ShowHidden());
    tvw1_->setRootFolder(common::UtvalgMappe());
    tvw1_->setRootFolderText(QStringLiteral("Mine utvalgmapper"));
    // The remembered folder is opened, or the root when none is remembered. The root is set before
    // the path that lies under it.
    tvw1_->setGoToPath(aktivUtvKatalog_.isEmpty() ? common::UtvalgMappe() : aktivUtvKatalog_);
    if (visListe_)
        zqbTopp_[18]->setValue(true);
}

// The list button shows or hides the panel; the picture takes the room that is left.
void frmHelskjerm::Liste()
{
    // The button's value decides, so the same call opens and closes. The panel is shown or hidden
    // before Fullskjerm2, so that the picture is fitted to the new room; masks laid over the old
    // picture size are then hidden.
    const bool vis = zqbTopp_[18]->Value();
    Meny(QStringLiteral("mnuMenyListe"))->setChecked(vis);
    picListe_->setVisible(vis);
    visListe_ = vis;
    Fullskjerm2();
    SkjulMasker();
    endretInnstilling_ = true;
}

// Stacks the parts from the top, each one starting from where the one above ends. With both
// heights at 80 the tree covers 21 to 101 and the lists 123 to 203, and the picture list starts at
// 225 and gets what is left. The first grip stands at picVis_'s right edge, so the picture has to
// be placed before this runs.
void frmHelskjerm::PlasserListe()
{
    // isHidden asks about the panel alone, so the answer is right even before the window is on
    // screen.
    const bool vis = !picListe_->isHidden();
    lblSplitter_[0]->setVisible(vis);
    if (!vis)
        return;
    const int hoyde = std::max(0, height() - toppHoyde_);
    picListe_->setGeometry(width() - splitter_[0], toppHoyde_, splitter_[0], hoyde);
    lblSplitter_[0]->setGeometry(picVis_->width(), toppHoyde_, Skillebredde, hoyde);
    lblSplitter_[0]->raise();

    const int w = picListe_->width();
    for (size_t i = 0; i < Line3_.size(); ++i)
        Line3_[i]->setGeometry(0, int(i), w, 1);
    shbToppB_[0]->setGeometry(0, Linjer, w, Hode);
    zqbLukkUtvalg_->setGeometry(w - UtvalgLukkFraHoyre - LukkSide, (Hode - LukkSide) / 2, LukkSide, LukkSide);
    const int treTopp = MinsteTre;
    tvw1_->setGeometry(0, treTopp, w, splitter_[1]);
    const int splitter2 = treTopp + splitter_[1];
    lblSplitter_[1]->setGeometry(0, splitter2, w, Avstand);
    shbToppB_[1]->setGeometry(0, splitter2 + Avstand, w, Hode);
    const int listeTopp = splitter2 + Avstand + Hode;
    lsv1_->setGeometry(0, listeTopp, w, splitter_[2]);
    lsv1_->setColumnWidth(0, lsv1_->viewport()->width());
    const int splitter3 = listeTopp + splitter_[2];
    lblSplitter_[2]->setGeometry(0, splitter3, w, Avstand);
    shbToppB_[2]->setGeometry(0, splitter3 + Avstand, w, Hode);
    const int bildeTopp = splitter3 + Avstand + Hode;
    lstListe_->setGeometry(0, bildeTopp, w, std::max(0, picListe_->height() - bildeTopp));
}

void frmHelskjerm::SplitterTrykk(int i, int iPunkt)
{
    grep_ = iPunkt;
    endretInnstilling_ = true;
    if (i == 0)
        SkjulMasker();
}

// The pointer is measured from the grip, which moves with the layout. Held at 2 and now at 7, the
// grip moves 5 and the pointer is at 2 again, so the next event adds only new movement.
void frmHelskjerm::SplitterFlytt(int i, int iPunkt)
{
    const int flytt = iPunkt - grep_;
    if (i == 0) {
        // In a window 1000 wide with a picture of 794, a move of -50 gives 744 and a panel of 1000
        // - 744 - 6 = 250. In a window under 160 wide the inner max keeps the upper limit from
        // falling below the lower, which std::clamp doesn't allow.
        const int venstre =
            std::clamp(picVis_->width() + flytt, MinsteKant, std::max(MinsteKant, width() - MinsteKant));
        splitter_[0] = width() - venstre - Skillebredde;
        PlasserBilde();
        return;
    }
    const int splitter2 = MinsteTre + splitter_[1];
    const int listeTopp = splitter2 + Avstand + Hode;
    const int splitter3 = listeTopp + splitter_[2];
    if (i == 1) {
        // The third splitter stays put and the lists give or take the room. With splitters at 101
        // and 203, a move of 30 puts this one at 131, the tree's height at 110 and the lists' at
        // 50.
        const int topp = std::max(MinsteTre, std::min(splitter2 + flytt, splitter3 - MellomSplittere));
        splitter_[1] = topp - MinsteTre;
        splitter_[2] = std::max(0, splitter3 - (topp + Avstand + Hode));
    } else {
        // In a low panel the limit from the bottom can lie above the one from the second splitter.
        // The outer max lets the second splitter's limit win, so the two grips never cross.
        const int topp = std::max(splitter2 + MellomSplittere,
                                  std::min(splitter3 + flytt, picListe_->height() - UnderBilder));
        splitter_[2] = std::max(0, topp - listeTopp);
    }
    PlasserListe();
}

void frmHelskjerm::SplitterSlipp(int i)
{
    // During the drag only the layout follows; the picture is fitted once, when the grip is let
    // go. The other two grips leave the picture's room unchanged.
    if (i == 0)
        Fullskjerm2();
}

void frmHelskjerm::tvw1_PathChange(const QString& sSti)
{
    endretInnstilling_ = true;
    // The rows come first, since the ticks are set on the rows of the new folder.
    UtvFyllListe(sSti);
    UtvFinnesAllerde(bildefil_);
}

// Closing a folder above the current one hides the current one: the closed folder takes its place.
void frmHelskjerm::tvw1_Collapse(const QString& sNokkel)
{
    const QString mappe = platform::WithoutTrailingSeparator(sNokkel);
    // The added slash keeps neighbours apart: closing /u/Ferie takes over from /u/Ferie/Sommer but
    // not from /u/Ferie2. Closing the current folder itself changes nothing.
    if (mappe.size() < aktivUtvKatalog_.size() && aktivUtvKatalog_.startsWith(mappe + u'/'))
        tvw1_PathChange(mappe);
}

// A click in the picture list shows that picture.
void frmHelskjerm::lstListe_MouseUp()
{
    const qint32 valgt = lstListe_->GetSelectedIndex();
    if (AntallBilder() == 0 || valgt < 1)
        return;
    // One less than the chosen row, because Aktiviser steps on by one: row 4 stores 3 and shows
    // picture 4.
    bildeNr_ = qint16(valgt - 1);
    Aktiviser();
    UtvFinnesAllerde(bildefil_);
}

} // namespace brisna
