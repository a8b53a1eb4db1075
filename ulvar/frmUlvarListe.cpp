#include "ulvar/frmUlvar.h"

#include "ulvar/Medlemsrad.h"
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
#include <optional>
#include <vector>

namespace ulvar {

namespace {

const QString kNokler[] = {QStringLiteral("navn"), QStringLiteral("type"),   QStringLiteral("endret"),
                           QStringLiteral("size"), QStringLiteral("pakket"), QStringLiteral("ratio"),
                           QStringLiteral("sti")};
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
    // "mm/dd/yy" of the listing as "dd.mm.yyyy".
    QString dag(QStringView dato) { return Husket(dager_, dato, Datotekst); }
    // " h:mm" of the listing as "Hh:Nn".
    QString klokke(QStringView tid) { return Husket(tider_, tid, Tidstekst); }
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

// A name whose bytes are not all UTF-8 shows otherwise than it is stored.
void VisAnnerledes(QTreeWidgetItem* rad, int kolonne, const QString& navn, const QString& vist)
{
    if (vist != navn)
        rad->setText(kolonne, vist);
}

// How many UTF-16 units every text begins with alike.
qsizetype FellesBegynnelse(const std::vector<QString>& tekster)
{
    if (tekster.empty())
        return 0;
    qsizetype felles = tekster.front().size();
    for (const QString& tekst : tekster) {
        felles = std::min(felles, tekst.size());
        while (felles > 0 && QStringView(tekst).left(felles) != QStringView(tekster.front()).left(felles))
            --felles;
    }
    return felles;
}

// A text's four units after the common beginning as one number, the first unit highest and a
// missing unit as 0: where two numbers differ, the texts compare as they do.
quint64 Forkortet(const QString& tekst, qsizetype fra)
{
    quint64 nokkel = 0;
    for (qsizetype i = fra; i < fra + 4; ++i)
        nokkel = nokkel << 16 | (i < tekst.size() ? tekst[i].unicode() : 0u);
    return nokkel;
}

// The rows in the order of a column's texts, each text read once: the texts' UTF-16 units
// compared as the list's own sort compares them, rows of equal texts in their former order.
// Dates compare in their "yyyy.mm.dd" form.
void SorterRader(QList<QTreeWidgetItem*>& rader, int kolonne, Qt::SortOrder rekkefolge)
{
    std::vector<QString> tekster;
    tekster.reserve(std::size_t(rader.size()));
    for (QTreeWidgetItem* rad : std::as_const(rader)) {
        const QString tekst = Medlemsrad::Av(rad).Tekst(kolonne);
        tekster.push_back(kolonne == frmUlvar::KolEndret ? SorterbarDato(tekst) : tekst);
    }
    // Most pairs differ within the first units after what all texts share: their numbers tell
    // them apart without reading the texts, which lie all over memory in a long list.
    struct Nokkel {
        quint64 forkortet;
        const QString* tekst;
        QTreeWidgetItem* rad;
    };
    const qsizetype felles = FellesBegynnelse(tekster);
    std::vector<Nokkel> nokler;
    nokler.reserve(tekster.size());
    for (qsizetype i = 0; i < rader.size(); ++i) {
        const QString& tekst = tekster[std::size_t(i)];
        nokler.push_back({Forkortet(tekst, felles), &tekst, rader[i]});
    }
    const auto mindre = [](const Nokkel& a, const Nokkel& b) {
        return a.forkortet != b.forkortet ? a.forkortet < b.forkortet : *a.tekst < *b.tekst;
    };
    if (rekkefolge == Qt::AscendingOrder)
        std::stable_sort(nokler.begin(), nokler.end(), mindre);
    else
        std::stable_sort(nokler.begin(), nokler.end(),
                         [&](const Nokkel& a, const Nokkel& b) { return mindre(b, a); });
    for (qsizetype i = 0; i < rader.size(); ++i)
        rader[i] = nokler[std::size_t(i)].rad;
}

// The copies' paths of the rows in the temporary folder. The members of one folder share
// their copies' folder, so each folder is checked once; a name that is more than one plain
// file name is checked whole.
class Kopisteder {
public:
    QString kopi(const Medlemsrad& rad)
    {
        if (!EnkeltNavn(rad.Navn()))
            return TempKopi(rad.Mappe() + rad.Navn());
        auto funnet = mapper_.constFind(rad.Mappe());
        if (funnet == mapper_.cend()) {
            // A plain name in the folder adds nothing to its check.
            const QString prove = TempKopi(rad.Mappe() + u'x');
            funnet =
                mapper_.insert(rad.Mappe(), prove.isEmpty() ? std::nullopt : std::optional(prove.chopped(1)));
        }
        return *funnet ? **funnet + rad.Navn() : QString();
    }

private:
    // One name without separators, drive, "." or "..": as a component it is kept as it stands.
    static bool EnkeltNavn(const QString& navn)
    {
        return !navn.isEmpty() && navn != u"." && navn != u".." && !navn.contains(u'/') &&
               !navn.contains(u'\\') && !navn.contains(u':');
    }

    QHash<QString, std::optional<QString>> mapper_;
};

} // namespace

QString frmUlvar::Medlemsnavn(const QTreeWidgetItem* rad)
{
    const Medlemsrad& medlem = Medlemsrad::Av(rad);
    return medlem.Mappe() + medlem.Navn();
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
                const Mappetekst& mappe = tekster.mappe(felt[0].left(skille + 1));
                Medlemsrad::Tekster radtekster{TekstTilNavn(navnTekst.toString()),
                                               mappe.navn,
                                               tekster.type(navnTekst),
                                               tekster.dag(felt[3]),
                                               tekster.klokke(felt[4]),
                                               tekster.storrelse(storrelse),
                                               tekster.storrelse(felt[2].toLongLong()),
                                               tekster.ratio(felt[5])};
                auto* rad = new Medlemsrad(std::move(radtekster));
                VisAnnerledes(rad, KolNavn, rad->Navn(), Vist(rad->Navn()));
                VisAnnerledes(rad, KolSti, mappe.navn, mappe.vist);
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
    // An empty list (an empty or damaged archive) has nothing to extract.
    zqbPakkUt_->setEnabled(rader > 0);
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
    Kopisteder steder;
    for (int i = 0; i < lvw1_->topLevelItemCount(); ++i) {
        kopier.append(steder.kopi(Medlemsrad::Av(lvw1_->topLevelItem(i))));
        if (!kopier.constLast().isEmpty())
            tempFiler_.append(kopier.constLast());
    }
    return kopier;
}

void frmUlvar::HentIkoner()
{
    const QStringList kopier = PutAllToColl();
    // Where a member's folder has no copy in the temporary folder, none of its files has one:
    // each folder is looked up once, not once per member. The keys are views into the copies'
    // paths and the rows' names.
    QHash<QStringView, bool> mappeFinnes;
    QHash<QStringView, QIcon> ikoner;
    const QTreeWidgetItem* rot = lvw1_->invisibleRootItem();
    for (int i = 0; i < rot->childCount(); ++i) {
        auto* rad = static_cast<Medlemsrad*>(rot->child(i));
        const qsizetype punkt = rad->Navn().lastIndexOf(u'.');
        const QStringView endelse =
            punkt > 0 ? QStringView(rad->Navn()).mid(punkt) : QStringView(rad->Navn());
        auto ikon = ikoner.constFind(endelse);
        if (ikon == ikoner.cend())
            ikon = ikoner.insert(endelse, Ikon(rad->Navn()));
        rad->SettIkon(*ikon);
        // A copy left in the temporary folder by an earlier open is known to the shell by type.
        const QString& kopi = kopier[i];
        if (kopi.isEmpty())
            continue;
        const QStringView mappe = QStringView(kopi).left(kopi.lastIndexOf(u'/') + 1);
        auto finnes = mappeFinnes.constFind(mappe);
        if (finnes == mappeFinnes.cend())
            finnes = mappeFinnes.insert(mappe, ErMappe(mappe.toString()));
        const QString type = *finnes ? FinnFiltype(kopi) : QString();
        if (!type.isEmpty())
            rad->SettType(type);
    }
    // The rows changed without telling the list's model, which would look each one up by a
    // search through every row once the list was sorted: the view hears of them all at once.
    if (rot->childCount() > 0) {
        const QAbstractItemModel* modell = lvw1_->model();
        lvw1_->dataChanged(modell->index(0, 0),
                           modell->index(rot->childCount() - 1, modell->columnCount() - 1));
    }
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
