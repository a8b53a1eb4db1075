// The tab heads' and the tab row's own events: the tooltip that counts a tab's files and
// folders, the tabs menu on a head, the wheel and focus of the heads, and the empty part
// of the row, where a double click opens a search tab and dropped files a selection tab.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"

#include "controls/filelist/DragFiles.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqCheckBox.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"

#include <QCursor>
#include <QMenu>
#include <QMimeData>

namespace brisna {

namespace {

constexpr int HoyreKnapp = 2;
constexpr int FokusListe = 2;
// The tabs menu shows for a moment; the housekeeping tick right after it puts the active
// tab back, then goes on at its own pace.
constexpr int EtterMenyen = 1;

} // namespace

void frmBrisna::KobleFanehode(zqCheckBox* hode, int n)
{
    connect(hode, &zqCheckBox::MouseMove, this, [this, n] { chkFaneA_MouseMove(n); });
    connect(hode, &zqCheckBox::MouseLeave, this, &frmBrisna::chkFaneA_MouseLeave);
    connect(hode, &zqCheckBox::MouseUp, this, [this, n](int Button) { chkFaneA_MouseUp(n, Button); });
    connect(hode, &zqCheckBox::GotFocus, this, &frmBrisna::chkFaneA_GotFocus);
    connect(hode, &zqCheckBox::LostFocus, this, &frmBrisna::chkFaneA_LostFocus);
}

// The strip fills the row's viewport, so the empty part of the row is either of them.
void frmBrisna::KobleFanerad()
{
    shbFane2_->setOLEDropMode(1);
    for (zqShadeBox* rad : {shbFane2_, shbFane3_}) {
        connect(rad, &zqShadeBox::DblClick, this, &frmBrisna::shbFane2_DblClick);
        connect(rad, &zqShadeBox::MouseUp, this, [this](int Button) { shbFane2_MouseUp(Button); });
    }
    connect(shbFane2_, &zqShadeBox::OLEDragDrop, this,
            [this](const QMimeData* Data) { shbFane2_OLEDragDrop(Data); });
}

// The tab's folder, then how many files and folders its list holds.
void frmBrisna::chkFaneA_MouseMove(int Index)
{
    if (FaneTipsSatt)
        return;
    zqCheckBox* hode = chkFaneA_.value(Index);
    zqFileList* liste = lsvRapportA_.value(Index);
    if (hode == nullptr || liste == nullptr)
        return;
    QString tekst = platform::DisplayName(hode->Tag()) + QString(10, u' ');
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

void frmBrisna::chkFaneA_MouseLeave()
{
    FaneTipsSatt = false;
}

// The tabs menu acts on the head clicked while it shows.
void frmBrisna::chkFaneA_MouseUp(int Index, int Button)
{
    const zqCheckBox* hode = chkFaneA_.value(Index);
    if (Button != HoyreKnapp || hode == nullptr || ErRod(hode))
        return;
    BrisnaTilstand& t = Tilstand();
    navigering_->tmrOppdater().stop();
    t.AktivFane = Index;
    t.ListeType = ListeTag(Index);
    connect(
        mnuLister_, &QMenu::aboutToHide, this,
        [this] {
            navigering_->tmrOppdater().setInterval(EtterMenyen);
            navigering_->tmrOppdater().start();
        },
        Qt::SingleShotConnection);
    mnuLister_->popup(QCursor::pos());
}

void frmBrisna::chkFaneA_GotFocus()
{
    Tilstand().Fokuskontroll = FokusListe;
    FaneRulling = true;
    knapper_->DriveRulling = false;
    knapper_->SpesRulling = false;
}

void frmBrisna::chkFaneA_LostFocus()
{
    FaneRulling = false;
}

void frmBrisna::shbFane2_DblClick()
{
    FaneLukkVakt = true;
    mnuListerNy_Click(1);
    FaneLukkVakt = false;
}

void frmBrisna::shbFane2_MouseUp(int Button)
{
    if (Button == HoyreKnapp)
        mnuLister_->popup(QCursor::pos());
}

// The dropped files make a new selection tab, which stays behind the active one.
void frmBrisna::shbFane2_OLEDragDrop(const QMimeData* Data)
{
    try {
        const QStringList filer = Data != nullptr ? DragFiles::Files(*Data) : QStringList();
        if (filer.isEmpty())
            return;
        FaneNy(2, QString(), false, false);
        zqFileList* liste = lsvRapportA_.last();
        pgrFane_->setValue(0);
        LeggTilRader(liste, filer, 0);
        liste->Refresh();
        if (Tilstand().AutoKolonne)
            liste->AutoColWidth();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("shbFane2_OLEDragDrop"), feil);
    }
}

QString frmBrisna::AktivFaneTekst()
{
    const zqCheckBox* fane = chkFaneA(Tilstand().AktivFane);
    return fane != nullptr ? fane->Caption() : QString();
}

} // namespace brisna
