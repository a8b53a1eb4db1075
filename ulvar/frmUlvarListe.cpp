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
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <vector>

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
QString Datotekst(QStringView dato)
{
    const QList<QStringView> deler = dato.split(u'/');
    if (deler.size() != 3)
        throw platform::VbError(13);
    const QDate dag(FireSifretAr(deler[2].toInt()), deler[0].toInt(), deler[1].toInt());
    if (!dag.isValid())
        throw platform::VbError(13);
    return platform::Format(QDateTime(dag, QTime(0, 0)), QStringLiteral("dd.mm.yyyy"));
}

// " h:mm" of the listing as "Hh:Nn".
QString Tidstekst(QStringView tid)
{
    const QList<QStringView> deler = tid.trimmed().split(u':');
    if (deler.size() != 2)
        throw platform::VbError(13);
    const QTime klokke(deler[0].toInt(), deler[1].toInt());
    if (!klokke.isValid())
        throw platform::VbError(13);
    return platform::Format(QDateTime(QDate(2000, 1, 1), klokke), QStringLiteral("Hh:Nn"));
}

// A name as the list shows it: the same text, unless bytes that are not UTF-8 show as marks.
QString Vist(const QString& navn)
{
    return platform::HasEscapedBytes(navn) ? platform::DisplayName(navn) : navn;
}

// A folder part of the rows: its stored name, and as shown.
struct Mappetekst {
    QString navn;
    QString vist;
};

// The texts of the rows' columns that a long archive repeats over and over: days, times,
// sizes, types and folders. Each is made once per filling, and the rows share it. The keys
// are views into the member text, which outlives the filling.
class Kolonnetekster {
public:
    // "mm/dd/yy" and " h:mm" of the listing as "dd.mm.yyyy  Hh:Nn".
    QString endret(QStringView dato, QStringView tid)
    {
        const QString dag = Husket(dager_, dato, Datotekst);
        const QString klokke = Husket(tider_, tid, Tidstekst);
        QString tekst;
        tekst.reserve(dag.size() + 2 + klokke.size());
        return tekst.append(dag).append(u"  ").append(klokke);
    }
    // The compression text of the listing, as it stands.
    QString ratio(QStringView tekst)
    {
        return Husket(ratioer_, tekst, [](QStringView ny) { return ny.toString(); });
    }
    QString storrelse(qint64 byte) { return Husket(storrelser_, byte, Storrelsestekst); }
    // The type column of a name given as the listing writes it.
    QString type(QStringView navnTekst)
    {
        const qsizetype punkt = navnTekst.lastIndexOf(u'.');
        return Husket(typer_, punkt < 0 ? QStringView() : navnTekst.mid(punkt),
                      [](QStringView endelse) { return FinnFilendelsen(TekstTilNavn(endelse.toString())); });
    }
    // The folder part of a stored name as the listing writes it ("" or ending in "/").
    const Mappetekst& mappe(QStringView mappeTekst)
    {
        auto funnet = mapper_.constFind(mappeTekst);
        if (funnet == mapper_.cend()) {
            const QString navn = TekstTilNavn(mappeTekst.toString());
            funnet = mapper_.insert(mappeTekst, {navn, Vist(navn)});
        }
        return *funnet;
    }

private:
    template <typename Nokkel, typename Lag>
    static QString Husket(QHash<Nokkel, QString>& husket, const Nokkel& nokkel, Lag lag)
    {
        auto funnet = husket.constFind(nokkel);
        if (funnet == husket.cend())
            funnet = husket.insert(nokkel, lag(nokkel));
        return *funnet;
    }

    QHash<QStringView, QString> dager_;
    QHash<QStringView, QString> tider_;
    QHash<qint64, QString> storrelser_;
    QHash<QStringView, QString> typer_;
    QHash<QStringView, QString> ratioer_;
    QHash<QStringView, Mappetekst> mapper_;
};

// "dd.mm.yyyy  Hh:Nn" as "yyyy.mm.dd  Hh:Nn", so that dates sort as text.
QString SorterbarDato(const QString& tekst)
{
    if (tekst.size() < 10)
        return tekst;
    return tekst.mid(6, 4) + u'.' + tekst.mid(3, 2) + u'.' + tekst.left(2) + tekst.mid(10);
}

// A line's six fields: each up to the next TAB, the last one present the rest of the line,
// those missing empty.
std::array<QStringView, kFeltAntall> Felter(QStringView linje)
{
    std::array<QStringView, kFeltAntall> felter;
    for (int j = 0; j < kFeltAntall; ++j) {
        const qsizetype tab = j + 1 < kFeltAntall ? linje.indexOf(u'\t') : -1;
        felter[j] = tab < 0 ? linje : linje.left(tab);
        linje = tab < 0 ? QStringView() : linje.mid(tab + 1);
    }
    return felter;
}

// The stored name's part of a row's column: kept apart only where the shown text differs.
QString Navnedel(const QTreeWidgetItem* rad, int kolonne)
{
    const QVariant navn = rad->data(kolonne, kNavnRolle);
    return navn.isValid() ? navn.toString() : rad->text(kolonne);
}

void SettNavnedel(QTreeWidgetItem* rad, int kolonne, const QString& navn, const QString& vist)
{
    rad->setText(kolonne, vist);
    if (vist != navn)
        rad->setData(kolonne, kNavnRolle, navn);
}

// The rows in the order of a column's texts, each text read once: the texts' UTF-16 units
// compared as the list's own sort compares them, rows of equal texts in their former order.
// Dates compare in their "yyyy.mm.dd" form.
void SorterRader(QList<QTreeWidgetItem*>& rader, int kolonne, Qt::SortOrder rekkefolge)
{
    std::vector<std::pair<QString, QTreeWidgetItem*>> nokler;
    nokler.reserve(rader.size());
    for (QTreeWidgetItem* rad : std::as_const(rader)) {
        const QString tekst = rad->text(kolonne);
        nokler.emplace_back(kolonne == frmUlvar::KolEndret ? SorterbarDato(tekst) : tekst, rad);
    }
    if (rekkefolge == Qt::AscendingOrder)
        std::stable_sort(nokler.begin(), nokler.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    else
        std::stable_sort(nokler.begin(), nokler.end(),
                         [](const auto& a, const auto& b) { return b.first < a.first; });
    for (qsizetype i = 0; i < rader.size(); ++i)
        rader[i] = nokler[std::size_t(i)].second;
}

} // namespace

QString frmUlvar::Medlemsnavn(const QTreeWidgetItem* rad)
{
    return Navnedel(rad, KolSti) + Navnedel(rad, KolNavn);
}

void frmUlvar::FyllListe()
{
    // The rows' texts are views into the member text, which stays as it is while they are read.
    const QString innhold = Unzip().UnzipInnhold;
    const QList<QStringView> linjer = QStringView(innhold).split(u'\n');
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
            const std::array<QStringView, kFeltAntall> felt = Felter(linjer[i]);
            const qsizetype skille = felt[0].lastIndexOf(u'/');
            const QStringView navnTekst = felt[0].mid(skille + 1);
            if (!navnTekst.isEmpty()) {
                const qint64 storrelse = felt[1].toLongLong();
                ++rader;
                byteTotalt += storrelse;
                auto* rad = new QTreeWidgetItem;
                const QString navn = TekstTilNavn(navnTekst.toString());
                SettNavnedel(rad, KolNavn, navn, Vist(navn));
                rad->setText(KolType, tekster.type(navnTekst));
                rad->setText(KolEndret, tekster.endret(felt[3], felt[4]));
                rad->setText(KolStorrelse, tekster.storrelse(storrelse));
                rad->setText(KolPakket, tekster.storrelse(felt[2].toLongLong()));
                rad->setText(KolRatio, tekster.ratio(felt[5]));
                const Mappetekst& mappe = tekster.mappe(felt[0].left(skille + 1));
                SettNavnedel(rad, KolSti, mappe.navn, mappe.vist);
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
    // The rows go into the list in their sorted order: the list sorting them would compare
    // each pair's texts afresh.
    SorterRader(nye, sorteringsKolonne_, sorteringsRekkefolge_);
    lvw1_->addTopLevelItems(nye);
    lvw1_->header()->setSortIndicator(sorteringsKolonne_, sorteringsRekkefolge_);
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
    // The rows leave the list to be sorted; the marked ones, the current one and the place
    // scrolled to are as they were when they come back.
    const QList<QTreeWidgetItem*> merket = lvw1_->selectedItems();
    QTreeWidgetItem* gjeldende = lvw1_->currentItem();
    const int rullet = lvw1_->verticalScrollBar()->value();
    QList<QTreeWidgetItem*> rader = lvw1_->invisibleRootItem()->takeChildren();
    SorterRader(rader, sorteringsKolonne_, sorteringsRekkefolge_);
    lvw1_->addTopLevelItems(rader);
    lvw1_->header()->setSortIndicator(sorteringsKolonne_, sorteringsRekkefolge_);
    if (gjeldende)
        lvw1_->setCurrentItem(gjeldende, 0, QItemSelectionModel::NoUpdate);
    Merk(rader, QSet<QTreeWidgetItem*>(merket.cbegin(), merket.cend()));
    lvw1_->verticalScrollBar()->setValue(rullet);
}

void frmUlvar::Merk(const QList<QTreeWidgetItem*>& rader, const QSet<QTreeWidgetItem*>& merket)
{
    if (merket.isEmpty())
        return;
    // One range for each run of marked rows: marking row by row merges ranges at every step.
    QItemSelection utvalg;
    const QAbstractItemModel* modell = lvw1_->model();
    const int sisteKolonne = modell->columnCount() - 1;
    for (qsizetype i = 0; i < rader.size(); ++i) {
        if (!merket.contains(rader[i]))
            continue;
        const qsizetype forste = i;
        while (i + 1 < rader.size() && merket.contains(rader[i + 1]))
            ++i;
        utvalg.select(modell->index(int(forste), 0), modell->index(int(i), sisteKolonne));
    }
    lvw1_->selectionModel()->select(utvalg, QItemSelectionModel::Select);
}

void frmUlvar::SettFont()
{
    lvw1_->setFont(platform::ListFont());
}

} // namespace ulvar
