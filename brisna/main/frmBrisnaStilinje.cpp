// The path bar over the lists: a double click on it edits the active folder's path (Enter
// goes there) or the name of a search or selection tab, in a box laid over the bar.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Hendelsesvakt.h"

#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/text/Format.h"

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
    const zqCheckBox* hode = chkFaneA_.value(n);
    if (hode == nullptr)
        return;
    txtPath_->setText(ListeTag(n) == QStringLiteral("filer") ? shbBoksB_->Text().trimmed() : hode->Caption());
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
    zqCheckBox* hode = chkFaneA_.value(n);
    if (KeyCode != Enter || hode == nullptr)
        return;
    const QString tekst = txtPath_->text();
    if (ListeTag(n) != QStringLiteral("filer")) {
        hode->setCaption(tekst);
        shbBoksB_->setText(tekst + QString(30, u' '));
        txtPath_->hide();
    } else if (ErMappe(tekst.trimmed())) {
        zqTree1_->setGoToPath(tekst.trimmed());
        txtPath_->hide();
    }
}

// The box starts after the last button the tab's kind shows.
void frmBrisna::shbBoksB_Resize()
{
    zqbAutoKolonne_->Refresh();
    const bool mappe = ListeTag(Tilstand().AktivFane) == QStringLiteral("filer");
    const zqTButton* siste = mappe ? zqbVisMapper_[0] : zqbLastDoc_;
    const int venstre = siste->x() + siste->width() + platform::TwipsToPixels(AvstandVenstre);
    txtPath_->setGeometry(venstre, BokseTopp,
                          std::max(0, shbBoksB_->width() - venstre - platform::TwipsToPixels(AvstandHoyre)),
                          BokseHoyde);
}

void frmBrisna::mnuListerEndreNavn_Click()
{
    if (zqCheckBox* hode = chkFaneA_.value(Tilstand().AktivFane))
        hode->setValue(true);
    shbBoksB_DblClick();
}

} // namespace brisna
