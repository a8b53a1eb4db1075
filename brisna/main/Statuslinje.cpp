#include "brisna/main/Statuslinje.h"

#include "controls/zqShadeBox.h"
#include "platform/text/Format.h"

#include <QLabel>

namespace brisna {

namespace {

// The marked-count label keeps this far right of the content label, in twips.
constexpr int StatusAvstand = 400;

} // namespace

Statuslinje::Statuslinje(QWidget* flate) : shbStatus_(new zqShadeBox(flate))
{
    shbStatus_->setObjectName(QStringLiteral("shbStatus"));
    shbStatus_->setGeometry(0, 0, flate->width(), platform::TwipsToPixels(300));
    shbStatus_->setAlign(zqShadeBox::AlignBottom);
    const char* tekster[5] = {"Total", "Ledig", "Brukt", "Innhold", "0 merket"};
    const int venstre[5] = {60, 1860, 3660, 5460, 10500};
    const int bredde[5] = {1700, 1700, 1700, 4900, 3000};
    for (int n = 0; n < 5; ++n) {
        auto* etikett = new QLabel(QString::fromUtf8(tekster[n]), shbStatus_);
        etikett->setObjectName(QStringLiteral("lblStatus(%1)").arg(n));
        etikett->setGeometry(platform::TwipsToPixels(venstre[n]), 3, platform::TwipsToPixels(bredde[n]), 15);
        lblStatus_[n] = etikett;
    }
}

void Statuslinje::SettStatus(int Index, const QString& sTekst)
{
    QLabel* etikett = lblStatus_[Index];
    etikett->setText(sTekst);
    if (Index != 3)
        return;
    etikett->adjustSize();
    lblStatus_[4]->move(etikett->x() + etikett->width() + platform::TwipsToPixels(StatusAvstand),
                        lblStatus_[4]->y());
}

} // namespace brisna
