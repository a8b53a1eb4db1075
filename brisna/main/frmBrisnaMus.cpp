// The file list's context menu: its commands on the marked rows and the current file, and
// its opener, which offers the paste with the clipboard's count.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/cfexpmnu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"

#include "controls/filelist/zqFileList.h"
#include "controls/zqProgress.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timeglass.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCursor>
#include <QMenu>

namespace brisna {

namespace {

bool ErMappeRad(const QString& sti)
{
    return !sti.isEmpty() && sti != QStringLiteral("-1") && ErMappe(sti);
}

} // namespace

void frmBrisna::KobleMusmeny()
{
    const auto koble = [this](const char* navn, const std::function<void()>& kommando) {
        Koble(Meny(navn), kommando);
    };
    koble("mnuUtforskerMeny", [this] { mnuUtforskerMeny_Click(); });
    koble("mnuMusAvspill", [this] { NyttFilmVindu(*this); });
    koble("mnuMusVisIconer", [this] { mnuFilVisIkoner_Click(); });
    koble("mnuMusRediger", [this] { Rediger(AktivListe()->GetFile()); });
    koble("mnuMusApneUlvar", [this] { mnuFilApneUlvar_Click(); });
    koble("mnuMusApne", [this] { mnuFilApne_Click(); });
    koble("mnuMusApneI", [this] { mnuFilApneI_Click(); });
    koble("mnuMusMerkAlt", [this] { mnuMusMerk(false); });
    koble("mnuMusMerkMotsatt", [this] { mnuMusMerk(true); });
    koble("mnuMusFlytt", [this] { mnuRedigerDrop_Click(0); });
    koble("mnuMusKopier", [this] { mnuRedigerDrop_Click(1); });
    koble("mnuMusLimInn", [this] { mnuMusLimInn_Click(); });
    koble("mnuMusKopierTil", [this] { mnuRedigerDrop_Click(4); });
    koble("mnuMusFlyttTil", [this] { mnuRedigerDrop_Click(5); });
    koble("mnuMusKopiertilutvalg", [this] { mnuMusKopiertilutvalg_Click(); });
    koble("mnuMusZip", [this] { mnuMusZip_Click(); });
    koble("mnuMusMail", [this] { mnuMusMail_Click(); });
    koble("mnuMusSlett", [this] { mnuFilSlett_Click(); });
    koble("mnuMusEndre", [this] { mnuFilEndre_Click(); });
    koble("mnuMusOppdater", [this] { mnuVisOppdater_Click(); });
    koble("mnuMusEgenskaper", [this] { mnuMusEgenskaper_Click(); });
    // A submenu opens once its items have their commands; its own item runs nothing.
    Koble(Meny("mnuMusSorter"), [] {});
    Koble(Meny("mnuMusType"), [] {});
    const QList<QAction*> sorter = findChild<QMenu*>(QStringLiteral("mnuMusSorterDrop"))->actions();
    for (int i = 0; i < int(sorter.size()); ++i)
        Koble(sorter.at(i), [this, i] { AktivListe()->SortColumn2(qint16(i), 0); });
    const QList<QAction*> innhold = findChild<QMenu*>(QStringLiteral("mnuMusTypeDrop"))->actions();
    for (int i = 0; i < int(innhold.size()); ++i)
        if (!innhold.at(i)->isSeparator())
            Koble(innhold.at(i), [this, i] { mnuMusTypeInnhold_Click(i); });
    tmrOpenModalForm.setObjectName(QStringLiteral("tmrOpenModalForm"));
    tmrOpenModalForm.setSingleShot(true);
    tmrOpenModalForm.setInterval(10);
    connect(&tmrOpenModalForm, &QTimer::timeout, this,
            [this] { Vinduer().Zip.apne(*this, ZipBestilling{}); });
    connect(PopupMeny(QStringLiteral("Mus")), &QMenu::aboutToShow, this, &frmBrisna::mnuMus_Click);
}

void frmBrisna::mnuMus_Click()
{
    QAction* limInn = Meny("mnuMusLimInn");
    Styr(Meny("mnuMusApneI"), false);
    const QString fil = AktivListe()->GetFile();
    if (!fil.isEmpty() && fil != QStringLiteral("-1") && !ErMappe(fil) &&
        FinnFilendelsen(fil) != QStringLiteral("EXE"))
        Styr(Meny("mnuMusApneI"), true);
    LimInnStyring(limInn);
    Styr(Meny("mnuMusEgenskaper"), true);
}

void frmBrisna::mnuUtforskerMeny_Click()
{
    const QPoint punkt = mapFromGlobal(QCursor::pos());
    DoExplorerMenu(this, AktivListe()->GetFile(), punkt.x(), punkt.y());
}

void frmBrisna::mnuMusMerk(bool bMotsatt)
{
    zqFileList* liste = AktivListe();
    liste->hWnd()->setFocus();
    liste->ListSelectAll(bMotsatt);
    Merket();
    KnappeStyring();
    SkrivUtKnappStyring(-1);
}

void frmBrisna::mnuMusLimInn_Click()
{
    if (Tilstand().ListeType == QStringLiteral("filer")) {
        QString maal = AktivListe()->Path();
        CopyBufferPaste(maal);
    } else {
        mnuRedigerDrop_Click(2);
    }
}

void frmBrisna::mnuMusTypeInnhold_Click(int Index)
{
    platform::Timeglass timeglass;
    EgenKolonneFyll(Index);
}

void frmBrisna::mnuMusZip_Click()
{
    if (AktivListe()->GetCount() <= 0) {
        platform::MsgBox(QStringLiteral("Det er ingen elementer å pakke i aktiv liste."),
                         platform::vbInformation, {}, this);
        return;
    }
    tmrOpenModalForm.start();
}

void frmBrisna::mnuMusMail_Click()
{
    BrisnaTilstand& t = Tilstand();
    t.Vedlegg.clear();
    AktivListe()->GetSelectedFilesCollection(t.Vedlegg);
    Vinduer().Mail.apne(*this);
}

void frmBrisna::mnuMusKopiertilutvalg_Click()
{
    try {
        const QStringList stier = MerkedeFiler();
        FaneNy(2, QString(), true, false);
        zqFileList* liste = AktivListe();
        pgrFane_->setValue(0);
        pgrFane_->setMaxValue(qint32(stier.size()));
        pgrFane_->show();
        for (qsizetype i = 0; i < stier.size(); ++i) {
            liste->AddFile(stier.at(i), 0, false);
            pgrFane_->setValue(qint32(i + 1));
        }
        pgrFane_->hide();
        liste->AutoColWidth();
        liste->Refresh();
        KatalogInnhold();
        KnappeStyring();
    } catch (const platform::VbError& feil) {
        pgrFane_->hide();
        if (feil.number() != 53 && feil.number() != 35752)
            FeilRegistrer(objectName(), QStringLiteral("mnuMusKopierTilUtvalg_Click"), feil);
    }
}

void frmBrisna::mnuMusEgenskaper_Click()
{
    const QString fil = AktivListe()->GetFile();
    if (ErMappeRad(fil)) {
        ShowFileProperties(fil, this);
        return;
    }
    Tilstand().EgenskaperForListe = true;
    mnuFilEgenskaper_Click();
}

} // namespace brisna
