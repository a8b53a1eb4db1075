#include "brisna/overview/frmOversikt.h"

#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"

#include <QLabel>

namespace brisna {

void frmOversikt::GjorSlettet(int i)
{
    Celle& celle = celler_[size_t(i)];
    celle.imgMini->clear();
    celle.imgMini->hide();
    celle.imgThumb = QImage();
    VisCelle(i);
}

void frmOversikt::MerkAktivSlettet()
{
    const QString sti = aktivBildefil_;
    if (!sti.isEmpty() && aktivCelle_ >= 0 && aktivCelle_ < int(celler_.size()) &&
        bilder_.SideSti(aktivCelle_) == sti && !platform::PathExists(sti)) {
        // In the whole list the page's own entry is the one; in the view of the marked images
        // the page counts in another list, so every entry of the path goes.
        bilder_.Borte(aktivCelle_, startNr_ - 1 + aktivCelle_);
        GjorSlettet(aktivCelle_);
        shp1_->hide();
        aktivBildefil_.clear();
        picUtvalg_->UtvTomHaker();
    }
    MerkedeEndret();
}

void frmOversikt::MerkMerkedeSlettet()
{
    const QStringList merkede = bilder_.Merkede();
    for (auto sti = merkede.crbegin(); sti != merkede.crend(); ++sti) {
        if (platform::PathExists(*sti))
            continue;
        for (int i : bilder_.Borte(*sti))
            GjorSlettet(i);
        shp1_->hide();
        aktivBildefil_.clear();
        picUtvalg_->UtvTomHaker();
    }
    MerkedeEndret();
}

void frmOversikt::MerkedeEndret()
{
    VisMerkene();
    zqbTopp_[Egenskaper]->setEnabled(!bilder_.Merkede().isEmpty());
}

} // namespace brisna
