#include "brisna/overview/frmOversikt.h"

#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"

#include <QLabel>

namespace brisna {

const QString frmOversikt::Slettet = QStringLiteral("**** slettet/flyttet ****");

// The cell keeps its place on the page but shows nothing and answers no mouse.
void frmOversikt::GjorSlettet(int i)
{
    Celle& celle = celler_[size_t(i)];
    celle.lblTittel->setText(Slettet);
    celle.lblTittel->setProperty("Tag", Slettet);
    celle.lblTittel->setCursor(Qt::ArrowCursor);
    celle.imgMini->clear();
    celle.imgMini->hide();
    celle.imgThumb = QImage();
    celle.imgMerknad->hide();
    sideFiler_[i] = Slettet;
}

void frmOversikt::MerkAktivSlettet()
{
    const QString sti = aktivBildefil_;
    if (!sti.isEmpty() && aktivCelle_ >= 0 && aktivCelle_ < int(celler_.size()) &&
        sideFiler_.value(aktivCelle_) == sti && !platform::PathExists(sti)) {
        lstMerkede_.removeAll(sti);
        GjorSlettet(aktivCelle_);
        // In the whole list the page's own entry is the one; in the view of the marked images
        // the page counts in another list, so every entry of the path goes.
        const int plass = startNr_ - 1 + aktivCelle_;
        if (lstListe_.value(plass) == sti)
            lstListe_[plass] = Slettet;
        else
            SlettOppforinger(sti);
        shp1_->hide();
        aktivBildefil_.clear();
        UtvTomHaker();
    }
    MerkedeEndret();
}

void frmOversikt::MerkMerkedeSlettet()
{
    for (int m = int(lstMerkede_.size()) - 1; m >= 0; --m) {
        const QString sti = lstMerkede_.at(m);
        if (platform::PathExists(sti))
            continue;
        for (int i = 0; i < int(celler_.size()); ++i)
            if (celler_[size_t(i)].lblTittel->property("Tag").toString() == sti)
                GjorSlettet(i);
        SlettOppforinger(sti);
        lstMerkede_.removeAt(m);
        shp1_->hide();
        aktivBildefil_.clear();
        UtvTomHaker();
    }
    MerkedeEndret();
}

void frmOversikt::SlettOppforinger(const QString& sti)
{
    for (QString& oppforing : lstListe_)
        if (oppforing == sti)
            oppforing = Slettet;
}

void frmOversikt::MerkedeEndret()
{
    VisMerkene();
    zqbTopp_[Egenskaper]->setEnabled(!lstMerkede_.isEmpty());
}

} // namespace brisna
