#include "ulvar/frmUlvar.h"

#include "ulvar/mod1.h"
#include "ulvar/modUlvar.h"

#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/files/ShellInfo.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/WaitPointer.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

namespace ulvar {

namespace {

const QString kNokler[] = {QStringLiteral("navn"), QStringLiteral("type"),   QStringLiteral("endret"),
                           QStringLiteral("size"), QStringLiteral("pakket"), QStringLiteral("ratio"),
                           QStringLiteral("sti")};
constexpr int kNavnRolle = Qt::UserRole;
constexpr int kFeltAntall = 6;
// Size texts are this long at least, so that they sort as text in numeric order.
constexpr qsizetype kStorrelsesBredde = 16;

// A two-digit year as the platform's window reads it: 30 to 99 in the 1900s, 0 to 29 in the 2000s.
int FireSifretAr(int ar)
{
    return ar < 30 ? 2000 + ar : 1900 + ar;
}

QString Storrelsestekst(qint64 byte)
{
    const QString tekst = platform::Format(static_cast<double>(byte) / 1024.0, QStringLiteral("###,##0.00")) +
                          QStringLiteral(" kb.");
    return QString(std::abs(tekst.size() - kStorrelsesBredde), u' ') + tekst;
}

// "mm/dd/yy" of the listing as "dd.mm.yyyy".
QString Datotekst(const QString& dato)
{
    const QStringList deler = dato.split(u'/');
    if (deler.size() != 3)
        throw platform::VbError(13);
    const QDate dag(FireSifretAr(deler[2].toInt()), deler[0].toInt(), deler[1].toInt());
    if (!dag.isValid())
        throw platform::VbError(13);
    return platform::Format(QDateTime(dag, QTime(0, 0)), QStringLiteral("dd.mm.yyyy"));
}

// " h:mm" of the listing as "Hh:Nn".
QString Tidstekst(const QString& tid)
{
    const QStringList deler = tid.trimmed().split(u':');
    if (deler.size() != 2)
        throw platform::VbError(13);
    const QTime klokke(deler[0].toInt(), deler[1].toInt());
    if (!klokke.isValid())
        throw platform::VbError(13);
    return platform::Format(QDateTime(QDate(2000, 1, 1), klokke), QStringLiteral("Hh:Nn"));
}

// The texts of the rows' date and size columns. A long archive holds the same days, times
// and small sizes over and over, so each text is made once per filling.
class Kolonnetekster {
public:
    // "mm/dd/yy" and " h:mm" of the listing as "dd.mm.yyyy  Hh:Nn".
    QString endret(const QString& dato, const QString& tid)
    {
        return Husket(dager_, dato, Datotekst) + QStringLiteral("  ") + Husket(tider_, tid, Tidstekst);
    }
    QString storrelse(qint64 byte) { return Husket(storrelser_, byte, Storrelsestekst); }

private:
    template <typename Nokkel, typename Lag>
    static QString Husket(QHash<Nokkel, QString>& husket, const Nokkel& nokkel, Lag lag)
    {
        auto funnet = husket.constFind(nokkel);
        if (funnet == husket.cend())
            funnet = husket.insert(nokkel, lag(nokkel));
        return *funnet;
    }

    QHash<QString, QString> dager_;
    QHash<QString, QString> tider_;
    QHash<qint64, QString> storrelser_;
};

// "dd.mm.yyyy  Hh:Nn" turned to "yyyy.mm.dd  Hh:Nn" and back, so that dates sort as text.
QString SnuDato(const QString& tekst, bool tilSortering)
{
    if (tekst.size() < 10)
        return tekst;
    if (tilSortering)
        return tekst.mid(6, 4) + u'.' + tekst.mid(3, 2) + u'.' + tekst.left(2) + tekst.mid(10);
    return tekst.mid(8, 2) + u'.' + tekst.mid(5, 2) + u'.' + tekst.left(4) + tekst.mid(10);
}

QStringList Felter(const QString& linje)
{
    QStringList felter = linje.split(u'\t');
    if (felter.size() > kFeltAntall)
        felter = felter.mid(0, kFeltAntall - 1) << QStringList(felter.mid(kFeltAntall - 1)).join(u'\t');
    while (felter.size() < kFeltAntall)
        felter.append(QString());
    return felter;
}

QString Navnedel(const QTreeWidgetItem* rad, int kolonne)
{
    return rad->data(kolonne, kNavnRolle).toString();
}

} // namespace

QString frmUlvar::Medlemsnavn(const QTreeWidgetItem* rad)
{
    return Navnedel(rad, KolSti) + Navnedel(rad, KolNavn);
}

void frmUlvar::FyllListe()
{
    const QStringList linjer = Unzip().UnzipInnhold.split(u'\n');
    const int n = static_cast<int>(linjer.size()) - 1;
    tmrMerket_->stop();
    pgr1_->setMaxValue(std::max(n, 1));
    pgr1_->show();
    lvw1_->clear();
    Ulvar().AntallFiler = 0;
    qint32 rader = 0;
    qint64 byteTotalt = 0;
    QList<QTreeWidgetItem*> nye;
    Kolonnetekster tekster;
    try {
        for (int i = 1; i <= n; ++i) {
            const QStringList felt = Felter(linjer[i]);
            QString navn = TekstTilNavn(felt[0]);
            QString mappe;
            const qsizetype skille = navn.lastIndexOf(u'/');
            if (skille >= 0) {
                mappe = navn.left(skille + 1);
                navn = navn.mid(skille + 1);
            }
            if (!navn.isEmpty()) {
                const qint64 storrelse = felt[1].toLongLong();
                ++rader;
                byteTotalt += storrelse;
                auto* rad = new QTreeWidgetItem;
                rad->setText(KolNavn, platform::DisplayName(navn));
                rad->setData(KolNavn, kNavnRolle, navn);
                rad->setText(KolType, FinnFilendelsen(navn));
                rad->setText(KolEndret, tekster.endret(felt[3], felt[4]));
                rad->setText(KolStorrelse, tekster.storrelse(storrelse));
                rad->setText(KolPakket, tekster.storrelse(felt[2].toLongLong()));
                rad->setText(KolRatio, felt[5]);
                rad->setText(KolSti, platform::DisplayName(mappe));
                rad->setData(KolSti, kNavnRolle, mappe);
                for (const int kolonne : {KolEndret, KolStorrelse, KolPakket, KolRatio})
                    rad->setTextAlignment(kolonne, Qt::AlignRight | Qt::AlignVCenter);
                nye.append(rad);
            }
            pgr1_->setValue(i);
        }
    } catch (const platform::VbError& feil) {
        // The rows read so far stay; the status and the progress bar keep their state.
        lvw1_->addTopLevelItems(nye);
        FeilRegistrer(kModul, QStringLiteral("General_FyllListe"), feil.number(), feil.description());
        return;
    }
    lvw1_->addTopLevelItems(nye);
    Sorter();
    Ulvar().AntallFiler = rader;
    zqbPakkUt_->setEnabled(true);
    FjernMerking();
    tmrMerket_->start();
    shbStatus_->setText(
        QStringLiteral("Totalt %1 filer. ").arg(rader) +
        platform::Format(static_cast<double>(byteTotalt) / 1024.0, QStringLiteral("###,##0")) +
        QStringLiteral(" kb."));
    pgr1_->hide();
}

// A member whose name the extraction refuses has no copy, so no path.
QStringList frmUlvar::PutAllToColl()
{
    tempFiler_.clear();
    QStringList kopier;
    kopier.reserve(lvw1_->topLevelItemCount());
    for (int i = 0; i < lvw1_->topLevelItemCount(); ++i) {
        kopier.append(TempKopi(Medlemsnavn(lvw1_->topLevelItem(i))));
        if (!kopier.constLast().isEmpty())
            tempFiler_.append(kopier.constLast());
    }
    return kopier;
}

void frmUlvar::HentIkoner()
{
    const QStringList kopier = PutAllToColl();
    // The rows leave the list while they change: a row in the list is looked up by a search
    // through every row at each change once the list was sorted, which a long list cannot afford.
    const QList<QTreeWidgetItem*> rader = lvw1_->invisibleRootItem()->takeChildren();
    // Where a member's folder has no copy in the temporary folder, none of its files has one:
    // each folder is looked up once, not once per member.
    QHash<QString, bool> mappeFinnes;
    for (qsizetype i = 0; i < rader.size(); ++i) {
        QTreeWidgetItem* rad = rader[i];
        rad->setIcon(KolNavn, Ikon(Navnedel(rad, KolNavn)));
        // A copy left in the temporary folder by an earlier open is known to the shell by type.
        const QString& kopi = kopier[i];
        if (kopi.isEmpty())
            continue;
        const QString mappe = StiUtenFilnavn(kopi);
        auto finnes = mappeFinnes.constFind(mappe);
        if (finnes == mappeFinnes.cend())
            finnes = mappeFinnes.insert(mappe, ErMappe(mappe));
        const QString type = *finnes ? FinnFiltype(kopi) : QString();
        if (!type.isEmpty())
            rad->setText(KolType, type);
    }
    lvw1_->addTopLevelItems(rader);
}

QIcon frmUlvar::Ikon(const QString& navn)
{
    const qsizetype punkt = navn.lastIndexOf(u'.');
    const QString type = punkt > 0 ? navn.mid(punkt).toUpper() : navn;
    auto funnet = ikoner_.constFind(type);
    if (funnet == ikoner_.cend())
        funnet = ikoner_.insert(type, platform::ShellIconByName(navn));
    return *funnet;
}

void frmUlvar::Merket()
{
    Ulvar().AntallMerket = Merket2();
    lblStatus_->setText(QStringLiteral("%1 merkede filer.").arg(Ulvar().AntallMerket));
}

int frmUlvar::Merket2() const
{
    return static_cast<int>(lvw1_->selectionModel()->selectedRows().size());
}

void frmUlvar::FjernMerking()
{
    lvw1_->clearSelection();
}

bool frmUlvar::MerkAlle(bool bInverter)
{
    QApplication::setOverrideCursor(platform::BusyPointer());
    if (bInverter && lvw1_->topLevelItemCount() > 0) {
        QAbstractItemModel* modell = lvw1_->model();
        const QItemSelection alle(modell->index(0, 0),
                                  modell->index(modell->rowCount() - 1, modell->columnCount() - 1));
        lvw1_->selectionModel()->select(alle, QItemSelectionModel::Toggle);
    } else if (!bInverter) {
        lvw1_->selectAll();
    }
    QApplication::restoreOverrideCursor();
    return true;
}

void frmUlvar::lvw1_ColumnClick(int kolonne)
{
    const QString forrige = sisteSortering_;
    sisteSortering_ = kNokler[kolonne];
    sorteringsKolonne_ = kolonne;
    if (forrige != sisteSortering_) {
        sorteringsRekkefolge_ = Qt::AscendingOrder;
    } else {
        sorteringsRekkefolge_ = Qt::DescendingOrder;
        sisteSortering_.clear();
    }
    Sorter();
}

void frmUlvar::Sorter()
{
    const bool dato = sorteringsKolonne_ == KolEndret;
    const int antall = lvw1_->topLevelItemCount();
    if (dato) {
        for (int i = 0; i < antall; ++i)
            lvw1_->topLevelItem(i)->setText(KolEndret,
                                            SnuDato(lvw1_->topLevelItem(i)->text(KolEndret), true));
    }
    lvw1_->sortItems(sorteringsKolonne_, sorteringsRekkefolge_);
    lvw1_->header()->setSortIndicator(sorteringsKolonne_, sorteringsRekkefolge_);
    if (dato) {
        for (int i = 0; i < antall; ++i)
            lvw1_->topLevelItem(i)->setText(KolEndret,
                                            SnuDato(lvw1_->topLevelItem(i)->text(KolEndret), false));
    }
}

void frmUlvar::SettFont()
{
    lvw1_->setFont(platform::ListFont());
}

} // namespace ulvar
