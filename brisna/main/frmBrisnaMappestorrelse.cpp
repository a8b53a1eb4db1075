// The refresh (F5) of the whole window.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/main/Omradekobling.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/tree/zqTreeView.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timeglass.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace brisna {

namespace {

// The nodes of the tree in the order they stand, collapsed branches included.
QList<QTreeWidgetItem*> Noder(QTreeWidget* tre)
{
    QList<QTreeWidgetItem*> noder;
    for (QTreeWidgetItemIterator it(tre); *it != nullptr; ++it)
        noder << *it;
    return noder;
}

// Lets the tree paint again however the refresh ends.
class Tegnepause {
public:
    explicit Tegnepause(QWidget* w) : w_(w) { w_->setUpdatesEnabled(false); }
    ~Tegnepause() { w_->setUpdatesEnabled(true); }
    Tegnepause(const Tegnepause&) = delete;
    Tegnepause& operator=(const Tegnepause&) = delete;

private:
    QWidget* w_;
};

} // namespace

void frmBrisna::mnuVisOppdater_Click()
{
    const platform::Timeglass timeglass;
    try {
        repaint();
        Navigeringen().tmrOppdater().start();
        zqFileList* liste = Hovedvindu().AktivListe();
        liste->setAutoUpdate(true);
        liste->ChangeColAlign(1, 0);
        {
            zqTreeView* tvw1 = Favoritter().tvw1();
            const Tegnepause pause(tvw1);
            const QList<QTreeWidgetItem*> for_ = Noder(tvw1);
            const qsizetype valgt = std::max<qsizetype>(0, for_.indexOf(tvw1->currentItem()));
            QList<qsizetype> apne;
            for (qsizetype i = 0; i < for_.size(); ++i)
                if (for_[i]->isExpanded())
                    apne << i;
            Favoritter().FavoritterLes();
            const QList<QTreeWidgetItem*> etter = Noder(tvw1);
            for (const qsizetype i : std::as_const(apne))
                if (i < etter.size())
                    etter[i]->setExpanded(true);
            if (!etter.isEmpty()) {
                QTreeWidgetItem* node = etter.value(valgt, etter.first());
                tvw1->setCurrentItem(node);
                tvw1->scrollToItem(node);
            }
        }
        Hovedvindu().Mappetre()->Refresh();
        if (Navigeringen().HistorikkPa) {
            Hovedvindu().DriveListClear();
            Hovedvindu().DriveListFill();
        }
        if (Tilstand().ListeType == QStringLiteral("filer")) {
            const qint32 rad = std::max<qint32>(1, liste->GetSelectedIndex());
            liste->Refresh();
            liste->ListSelectClear();
            liste->ListFind(liste->GetFile(rad));
        } else {
            Hovedvindu().SjekkListe(0);
        }
        KatalogInnhold();
        Knappekolonnene().GetDiskSpaceInfo();
        Merket();
    } catch (const platform::VbError& feil) {
        switch (feil.number()) {
        case 5:
        case 91:
        case 52:
        case 68:
        case 35600:
        case 35613:
            break;
        case 53:
            if (Hovedvindu().AktivListe()->GetFile().size() > 254)
                platform::MsgBox(
                    QStringLiteral(
                        "Får ikke kontakt med ønsket fil, stien og filnavnet har til sammen\noversteget 254 "
                        "karakterer. Du kan prøve å forkorte navnet på noen\nav mappenavnene som fører "
                        "til denne filen for å få tilgang til den igjen."),
                    platform::vbCritical, {}, this);
            break;
        default:
            FeilRegistrer(objectName(), QStringLiteral("mnuVisOppdater_Click"), feil);
        }
    }
}

} // namespace brisna
