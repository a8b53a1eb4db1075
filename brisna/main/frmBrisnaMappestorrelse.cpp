// Folder sizes in the active list, and the refresh (F5) of the whole window.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/TellMappeInnhold.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"

#include "controls/filelist/zqFileList.h"
#include "controls/filelist/zqFileListRows.h"
#include "controls/tree/zqTree.h"
#include "controls/tree/zqTreeView.h"
#include "controls/zqProgress.h"
#include "controls/zqTButton.h"
#include "platform/files/Folders.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Timeglass.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace brisna {

namespace {

// "1 mappe", "3 mapper", "1 fil", "5 filer"; nothing for none.
QString Antall(qint32 n, const char* en, const char* flere)
{
    if (n == 0)
        return {};
    return n == 1 ? QStringLiteral("1 ") + QString::fromUtf8(en)
                  : QString::number(n) + u' ' + QString::fromUtf8(flere);
}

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

void frmBrisna::SummerMapper()
{
    const platform::LongLoop summering("SummerMapper");
    BrisnaTilstand& t = Tilstand();
    t.StoppSummering = 0;
    t.SeekPagar = -1;
    zqFileList* liste = AktivListe();
    try {
        BackSlash();
        zqbVisMapper_[1]->setEnabled(false);
        pgrFane_->setMaxValue(std::max<qint32>(1, liste->GetCount(2)));
        pgrFane_->setValue(0);
        const qint32 antall = liste->GetCount();
        for (qint32 rad = 1; rad <= antall; ++rad) {
            const QString sti = liste->GetFile(rad);
            if (!ErMappe(sti))
                continue;
            pgrFane_->show();
            pgrFane_->setValue(pgrFane_->Value() + 1);
            MappeTotaler totaler;
            if (!TellMappeInnhold(LeggTilBackslash(sti), totaler))
                break;
            SummerRad(liste, rad, totaler);
        }
    } catch (const platform::VbError& feil) {
        if (feil.number() == 68) {
            platform::MsgBox(QStringLiteral("Enheten er ikke tilgjengelig."), platform::vbExclamation, {},
                             this);
            zqTree1_->setGoToPath(platform::HomeFolder());
        } else if (feil.number() != 53) {
            FeilRegistrer(objectName(), QStringLiteral("General_SummerMapper"), feil);
        }
    }
    pgrFane_->hide();
    zqbAutoKolonne_Click();
    zqbVisMapper_[1]->setEnabled(true);
    t.SeekPagar = 0;
}

void frmBrisna::SummerRad(zqFileList* liste, qint32 rad, const MappeTotaler& totaler)
{
    const QString sti = liste->GetFile(rad);
    liste->ChangeItem(2, rad, zqFileListTexts::SizeText(totaler.Storrelse, Tilstand().FilDesimaler));
    const QString mapper = Antall(totaler.Mapper, "mappe", "mapper");
    const QString filer = Antall(totaler.Filer, "fil", "filer");
    QString egen = GetFileTypeName(sti);
    if (!mapper.isEmpty() || !filer.isEmpty())
        egen += QStringLiteral(" [") + mapper +
                (!mapper.isEmpty() && !filer.isEmpty() ? QStringLiteral(", ") : QString()) + filer + u']';
    liste->ChangeItem(1, rad, egen);
}

void frmBrisna::mnuVisOppdater_Click()
{
    const platform::Timeglass timeglass;
    try {
        repaint();
        tmrOppdater.start();
        zqFileList* liste = AktivListe();
        liste->setAutoUpdate(true);
        liste->ChangeColAlign(1, 0);
        {
            zqTreeView* tvw1 = favoritter_->tvw1();
            const Tegnepause pause(tvw1);
            const QList<QTreeWidgetItem*> for_ = Noder(tvw1);
            const qsizetype valgt = std::max<qsizetype>(0, for_.indexOf(tvw1->currentItem()));
            QList<qsizetype> apne;
            for (qsizetype i = 0; i < for_.size(); ++i)
                if (for_[i]->isExpanded())
                    apne << i;
            favoritter_->FavoritterLes();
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
        zqTree1_->Refresh();
        if (HistorikkPa) {
            DriveListClear();
            DriveListFill();
        }
        if (Tilstand().ListeType == QStringLiteral("filer")) {
            const qint32 rad = std::max<qint32>(1, liste->GetSelectedIndex());
            liste->Refresh();
            liste->ListSelectClear();
            liste->ListFind(liste->GetFile(rad));
        } else {
            SjekkListe(0);
        }
        KatalogInnhold();
        GetDiskSpaceInfo();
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
            if (AktivListe()->GetFile().size() > 254)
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
