// The path bar over the lists: a double click on it edits the active folder's path (Enter
// goes there) or the name of a search or selection tab, in a box laid over the bar.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Hendelsesvakt.h"

#include "common/CompactPath.h"

#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/text/Format.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <algorithm>

namespace brisna {

namespace {

constexpr int Enter = 13;
constexpr int Esc = 27;
// The box keeps this far right of the last button and this far from the bar's right edge,
// in twips.
constexpr int AvstandVenstre = 60;
constexpr int AvstandHoyre = 90;
constexpr int BokseTopp = 2;
constexpr int BokseHoyde = 21;

} // namespace

void frmBrisna::LagTxtPath()
{
    txtPath_ = new QLineEdit(shbBoksB_);
    txtPath_->setObjectName(QStringLiteral("txtPath"));
    txtPath_->setAlignment(Qt::AlignCenter);
    txtPath_->hide();
    auto* vakt = new Hendelsesvakt(txtPath_);
    vakt->Vakt(txtPath_);
    connect(vakt, &Hendelsesvakt::KeyUp, this, [this](int KeyCode) { txtPath_KeyUp(KeyCode); });
    connect(vakt, &Hendelsesvakt::LostFocus, txtPath_, &QWidget::hide);
    connect(shbBoksB_, &zqShadeBox::DblClick, this, &frmBrisna::shbBoksB_DblClick);
    connect(shbBoksB_, &zqShadeBox::Resize, this, &frmBrisna::shbBoksB_Resize);
}

void frmBrisna::shbBoksB_DblClick()
{
    const int n = Tilstand().AktivFane;
    const zqCheckBox* hode = faner_->chkFaneA(n);
    if (hode == nullptr)
        return;
    txtPath_->setText(faner_->ListeTag(n) == QStringLiteral("filer") ? stitekst_.trimmed() : hode->Caption());
    shbBoksB_Resize();
    txtPath_->show();
    txtPath_->raise();
    txtPath_->setFocus();
    txtPath_->selectAll();
}

// Enter names a search or selection tab, or takes a folder tab to the folder typed when
// there is one; Esc leaves the box.
void frmBrisna::txtPath_KeyUp(int KeyCode)
{
    if (KeyCode == Esc) {
        txtPath_->hide();
        return;
    }
    const int n = Tilstand().AktivFane;
    zqCheckBox* hode = faner_->chkFaneA(n);
    if (KeyCode != Enter || hode == nullptr)
        return;
    const QString tekst = txtPath_->text();
    if (faner_->ListeTag(n) != QStringLiteral("filer")) {
        hode->setCaption(tekst);
        VisStitekst(tekst, 30);
        txtPath_->hide();
    } else if (ErMappe(tekst.trimmed())) {
        zqTree1_->setGoToPath(tekst.trimmed());
        txtPath_->hide();
    }
}

// The last button the tab's kind shows ends here.
int frmBrisna::StilinjeKnapperSlutt() const
{
    const bool mappe = faner_->ListeTag(Tilstand().AktivFane) == QStringLiteral("filer");
    const zqTButton* siste = mappe ? zqbVisMapper_[0] : sisteDokumenter_->zqbLastDoc();
    return siste->x() + siste->width();
}

void frmBrisna::VisStitekst(const QString& tekst, int blanke)
{
    stitekst_ = tekst;
    stiblanke_ = blanke;
    TilpassStitekst();
}

// The bar draws its text at its right end, the blanks after it moving it left. The text
// starts right of the buttons: a path too wide for the room shows its end, which names the
// folder, and the blanks that no longer fit are left out.
void frmBrisna::TilpassStitekst()
{
    const QFontMetricsF metrikk(shbBoksB_->TextFont());
    const int venstre = StilinjeKnapperSlutt() + platform::TwipsToPixels(AvstandVenstre);
    const qreal rom = std::max(0, shbBoksB_->width() - shbBoksB_->TextFromEdge() - venstre);
    const QString vist = common::TextEnd(metrikk, stitekst_, rom);
    const int blanke = std::clamp(
        int((rom - metrikk.horizontalAdvance(vist)) / metrikk.horizontalAdvance(u' ')), 0, stiblanke_);
    shbBoksB_->setText(vist + QString(blanke, u' '));
}

// The box starts after the last button the tab's kind shows.
void frmBrisna::shbBoksB_Resize()
{
    zqbAutoKolonne_->Refresh();
    TilpassStitekst();
    const int venstre = StilinjeKnapperSlutt() + platform::TwipsToPixels(AvstandVenstre);
    txtPath_->setGeometry(venstre, BokseTopp,
                          std::max(0, shbBoksB_->width() - venstre - platform::TwipsToPixels(AvstandHoyre)),
                          BokseHoyde);
}

void frmBrisna::mnuListerEndreNavn_Click()
{
    if (zqCheckBox* hode = faner_->chkFaneA(Tilstand().AktivFane))
        hode->setValue(true);
    shbBoksB_DblClick();
}

} // namespace brisna
