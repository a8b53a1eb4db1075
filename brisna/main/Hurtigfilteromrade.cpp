// Quick filters: named file patterns saved from the pattern box of a folder tab (cbo1) or a
// search tab (cboSok), picked again from the box's list, and kept in "Hurtigfilter.flt".
#include "brisna/main/Hurtigfilteromrade.h"
#include "brisna/main/Fargetema.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modInputBox.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Filterboksmodell.h"
#include "brisna/main/Hovedmenyer.h"
#include "brisna/main/Listetyper.h"

#include "controls/filelist/zqFileList.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/Paths.h"
#include "platform/system/ClipboardFiles.h"
#include "platform/text/DataText.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timeglass.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <functional>

namespace brisna {

namespace {

QString HurtigfilterFil()
{
    return Tilstand().DataMappe + QStringLiteral("/Hurtigfilter.flt");
}

QString Res(const QString& fil)
{
    // No separator is put in, so ResMappe must end with one, unlike DataMappe above.
    return Tilstand().ResMappe + fil;
}

// A menu caption shows an "&" only when it is doubled.
QString Menytekst(const QString& tekst)
{
    return QString(tekst).replace(u'&', QStringLiteral("&&"));
}

// Files or text dropped on a pattern box go to the window instead of into the box's text.
class Boksslipp : public QObject {
public:
    // The parent owns this filter, so it goes when the box goes. The data passed to slipp belongs
    // to the drop event and must be used before the callback returns.
    Boksslipp(QObject* parent, std::function<void(const QMimeData*)> slipp)
        : QObject(parent), slipp_(std::move(slipp))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true ends the event here, so the line edit never inserts the dropped text
        // itself. Other events take their normal course.
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Drag enter and move events derive from QDropEvent, so this one cast reads the data
            // of both. Content with neither files nor text is consumed without being accepted.
            auto* dra = static_cast<QDropEvent*>(event);
            if (dra->mimeData()->hasUrls() || dra->mimeData()->hasText())
                dra->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* slipp = static_cast<QDropEvent*>(event);
            slipp_(slipp->mimeData());
            slipp->acceptProposedAction();
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    std::function<void(const QMimeData*)> slipp_;
};

} // namespace

Hurtigfilteromrade::Hurtigfilteromrade(iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert,
                                       zqShadeBox* shbFileBox, zqShadeBox* shbToolbox, QComboBox* cbo1,
                                       QComboBox* cboSok)
    : hoved_(hoved), menyer_(menyer), vert_(vert), shbFileBox_(shbFileBox), shbToolbox_(shbToolbox),
      cbo1_(cbo1), cboSok_(cboSok)
{
    // Only the button is made here. filterboksmodell_ stays null until KobleHurtigfilter has run,
    // so nothing that refills the boxes, such as HurtigFilterMenyLes or HurtigFilterAdd, may be
    // called before it.
    zqbFilFiltre_ = new zqTButton(shbToolbox_);
    zqbFilFiltre_->setObjectName(QStringLiteral("zqbFilFiltre"));
    zqbFilFiltre_->setGeometry(0, 9, 24, 22);
}

QWidget* Hurtigfilteromrade::Eier() const
{
    return hoved_.Eier();
}

void Hurtigfilteromrade::KobleHurtigfilter()
{
    // One model feeds both boxes, so a single Oppdater renews the two lists.
    filterboksmodell_ = new Filterboksmodell(lvwFilter_, this);
    FilterGjenopprettes = true;
    for (QComboBox* boks : {cbo1_, cboSok_}) {
        // The box's list holds the saved filters only: nothing typed is added to it or
        // completed from it.
        boks->setCompleter(nullptr);
        boks->setInsertPolicy(QComboBox::NoInsert);
        // Enter, or leaving the field, keeps what was typed, also when it is a filter's name:
        // the box would otherwise choose that filter and take its pattern.
        QObject::disconnect(boks->lineEdit(), SIGNAL(editingFinished()), boks, nullptr);
        boks->setModel(filterboksmodell_);
        // setModel can make a row current and put its text into the box, so the text is emptied
        // afterwards.
        boks->clearEditText();
        // activated comes only from a choice by the user, so refilling the model leaves the index
        // alone. mnuFilterLagre_Click uses it to suggest a name.
        connect(boks, &QComboBox::activated, this, [this](int index) { ValgtFilterIndeks = index; });
        boks->lineEdit()->installEventFilter(
            new Boksslipp(boks, [this, boks](const QMimeData* data) { FilterboksSlipp(boks, data); }));
    }
    FilterGjenopprettes = false;
    // Connected only after the boxes are set up, so that setModel and clearEditText above do not
    // arrive as new patterns.
    connect(cbo1_, &QComboBox::editTextChanged, this, &Hurtigfilteromrade::cbo1_Change);
    connect(cboSok_, &QComboBox::editTextChanged, this, &Hurtigfilteromrade::cboSok_Change);

    zqbFilFiltre_->setDownButton(true);
    zqbFilFiltre_->setzqToolTipHeader(QStringLiteral("Behandle hurtigfiltre"));
    zqbFilFiltre_->setzqToolTip(QStringLiteral(
        "Trykk ikon for å tømme filterboksen til venstre.#Trykk pil ned for å vise meny med flere valg."));
    connect(zqbFilFiltre_, &zqTButton::Click, this, &Hurtigfilteromrade::zqbFilFiltre_Click);
    connect(zqbFilFiltre_, &zqTButton::DownClick, this,
            [this](int Button, int, float, float) { HurtigFilterMenu(Button); });

    // Rename gets mnuFilterD2 and delete gets mnuFilterD. HurtigFilterMenu finds the submenus
    // again by these object names under Eier(), so a name changed here must be changed there too.
    const struct {
        const char* punkt;
        const char* under;
    } undermenyer[] = {{"mnuFilterRename", "mnuFilterD2"}, {"mnuFilterSlette", "mnuFilterD"}};
    for (const auto& u : undermenyer) {
        auto* under = new QMenu(Eier());
        under->setObjectName(QString::fromUtf8(u.under));
        QAction* punkt = menyer_.Meny(u.punkt);
        punkt->setMenu(under);
        // Its submenu is its command.
        punkt->setProperty("Tilkoblet", true);
    }
    menyer_.Koble(menyer_.Meny("mnuFilterLagre"), [this] { mnuFilterLagre_Click(); });
    menyer_.Koble(menyer_.Meny("mnuFilterSletteAlle"), [this] { mnuFilterSletteAlle_Click(); });
}

void Hurtigfilteromrade::FilterGjenopprett(const QString& sFilter)
{
    // setEditText emits editTextChanged at once, and cbo1_Change returns while the flag is up. The
    // list and the pattern kept in the tab's head are therefore untouched, and so is the button's
    // picture.
    FilterGjenopprettes = true;
    cbo1_->setEditText(sFilter);
    FilterGjenopprettes = false;
}

void Hurtigfilteromrade::FilterKnappBilde()
{
    // Outside folder and search tabs there is no box, and the picture stays as it was.
    if (const QComboBox* boks = Filterboks())
        zqbFilFiltre_->IconFromPNG(Res(boks->currentText().isEmpty() ? QStringLiteral("Filter.png")
                                                                     : QStringLiteral("FilterOff.png")),
                                   16);
}

void Hurtigfilteromrade::HurtigFilterListeInit()
{
    lvwFilter_.Tom();
}

void Hurtigfilteromrade::HurtigFilterMenyLes()
{
    // Emptied first, so that reading again replaces the filters instead of keeping old ones, whose
    // names would make LeggTil refuse the file's versions.
    HurtigFilterListeInit();
    const QString fil = HurtigfilterFil();
    if (FilFinnes(fil)) {
        // An error part-way keeps the filters read so far; they are still sorted and shown below.
        try {
            platform::DataTextReader leser = platform::DataTextReader::fromFile(fil);
            while (true) {
                // A record is two fields, name and then pattern. Blank lines are skipped before
                // the end test, so that trailing ones do not start a record that is not there.
                leser.skipBlankLines();
                if (leser.atEnd())
                    break;
                const QString navn = leser.input();
                const QString filter = leser.input();
                // A second filter of a name already read is passed over.
                lvwFilter_.LeggTil(navn, filter);
            }
        } catch (const platform::VbError& feil) {
            FeilRegistrer(Eier()->objectName(), QStringLiteral("General_HurtigFilterMenyLes"), feil);
        }
    }
    lvwFilter_.Sorter();
    FilterbokserOppdater();
}

void Hurtigfilteromrade::HurtigFilterSave()
{
    // The whole list is written each time, in list order. That order matters: the indices
    // WriteDataRecords returns for records left out are used as rows of lvwFilter_ to name them.
    QList<platform::DataRecord> poster;
    for (const Hurtigfilter& f : lvwFilter_.Rader())
        poster.append({platform::DataField(f.Navn), platform::DataField(f.Filter)});
    try {
        QStringList utelatt;
        for (const int i : platform::WriteDataRecords(HurtigfilterFil(), poster))
            utelatt.append(lvwFilter_.Rad(i).Navn);
        if (!utelatt.isEmpty())
            platform::MsgBox(
                QStringLiteral("Disse hurtigfiltrene inneholder anførselstegn eller linjeskift og "
                               "ble ikke lagret:\n") +
                    utelatt.join(u'\n'),
                platform::vbExclamation, {}, Eier());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Eier()->objectName(), QStringLiteral("General_HurtigFilterSave"), feil);
    }
}

bool Hurtigfilteromrade::HurtigFilterAdd(const QString& sNavn, const QString& sFilter)
{
    // Trimming serves the test only; the name and pattern are stored with their spaces.
    if (sNavn.trimmed().isEmpty() || sFilter.trimmed().isEmpty())
        return false;
    if (!lvwFilter_.LeggTil(sNavn, sFilter))
        return false;
    // Sorting can move rows, so an index taken before the call may no longer point at the same
    // filter. Nothing is written to disk here; the caller follows up with HurtigFilterSave.
    lvwFilter_.Sorter();
    FilterbokserOppdater();
    return true;
}

// The boxes' lists follow the saved filters; what the boxes hold stays, and no filter is
// applied by the refill.
void Hurtigfilteromrade::FilterbokserOppdater()
{
    // Both texts are read before the refill, since a model change can replace them, and are put
    // back while the flag still holds off cbo1_Change and cboSok_Change.
    const QString filer = cbo1_->currentText();
    const QString sok = cboSok_->currentText();
    FilterGjenopprettes = true;
    filterboksmodell_->Oppdater();
    cbo1_->setEditText(filer);
    cboSok_->setEditText(sok);
    FilterGjenopprettes = false;
}

QComboBox* Hurtigfilteromrade::Filterboks() const
{
    // Any other tab kind gives null, which callers have to test for.
    const QString& type = Tilstand().ListeType;
    if (type == listetype::Filer)
        return cbo1_;
    if (type == listetype::Sok)
        return cboSok_;
    return nullptr;
}

bool Hurtigfilteromrade::FilterKanLagres(const QString& sNavn, const QString& sFilter)
{
    // The menu commands ask this before they change the list, so a filter the file would leave out
    // is turned away while the user can still alter it.
    if (platform::DataTextCanHold(sNavn) && platform::DataTextCanHold(sFilter))
        return true;
    platform::MsgBox(QStringLiteral("Et hurtigfilter kan ikke inneholde anførselstegn (\") eller linjeskift, "
                                    "verken i navnet eller i filteret."),
                     platform::vbExclamation, {}, Eier());
    return false;
}

void Hurtigfilteromrade::HurtigFilterStatus()
{
    try {
        // The lookup goes by pattern, not by the name last picked. With a filter "Tekst" holding
        // "*.txt", typing "*.TXT" also shows "Tekst", while "*.doc" is reported as not saved. When
        // several filters share a pattern, the first in the list is named.
        const QString tekst = cbo1_->currentText();
        QString status;
        if (!tekst.isEmpty()) {
            const int i = lvwFilter_.FinnFilter(tekst);
            status = QStringLiteral("Aktivt filter:  ") +
                     (i == -1 ? QStringLiteral("Egendefinert, ikke lagret.") : lvwFilter_.Rad(i).Navn);
        }
        FilterKnappBilde();
        // The line stands 8 pixels under the box: with the box at y 9 and 22 high, the text starts
        // at y 39.
        shbToolbox_->PrintText(1, 10, float(cbo1_->y() + cbo1_->height() + 8), float(cbo1_->width()), 20,
                               status, QStringLiteral("Tahoma"), 8, 0, 0, 0xFF8B0000);
        shbToolbox_->Refresh();
    } catch (const platform::VbError&) {
        // The status line is a hint; the filter works without it.
    }
}

void Hurtigfilteromrade::cbo1_Change()
{
    // Text put back by code, and changes made while another tab kind is active, must not filter
    // the active list.
    if (FilterGjenopprettes || Tilstand().ListeType != listetype::Filer)
        return;
    platform::Timeglass timeglass;
    Eier()->update();
    try {
        const QString tekst = cbo1_->currentText();
        // The list gets the expanded patterns: "rapport;*.txt" becomes "*rapport*;*.txt".
        FilterMonstre = SplittFilter(tekst);
        zqFileList* liste = hoved_.AktivListe();
        liste->setPattern(FilterMonstre.join(u';'));
        liste->Refresh();
        // The tab's head keeps the text as typed, not the expanded patterns, so that it can go
        // back into the box unchanged.
        if (zqCheckBox* hode = vert_.chkFaneA(Tilstand().AktivFane))
            hode->setTag3(tekst);
        // These steps come after Refresh, so that the status, the marked count and the buttons are
        // brought up to date with the new pattern already in the list.
        HurtigFilterStatus();
        vert_.Merket();
        vert_.KatalogInnhold();
        hoved_.KnappeStyring();
        SkrivUtKnappStyring(false);
    } catch (const platform::VbError& feil) {
        // These two error numbers pass without being registered. Whatever the number, the steps
        // after the failing one are skipped: an error from setPattern leaves the tab's head with
        // its former text.
        if (feil.number() != 380 && feil.number() != 5)
            FeilRegistrer(Eier()->objectName(), QStringLiteral("cbo1_Change"), feil);
    }
}

void Hurtigfilteromrade::cboSok_Change()
{
    // In a search tab a changed pattern only updates the button's picture; unlike cbo1_Change,
    // nothing is filtered here.
    if (!FilterGjenopprettes)
        FilterKnappBilde();
}

void Hurtigfilteromrade::FilterboksSlipp(QComboBox* boks, const QMimeData* Data)
{
    try {
        // Files come first, so text that accompanies them in the same drop is not used.
        if (const std::optional<platform::ClipboardFileList> filer = platform::FileListFromMimeData(*Data)) {
            QStringList navn;
            // The trailing separator is taken off first, so that a folder's path still ends in a
            // name.
            for (const QString& sti : filer->paths)
                navn.append(FinnFilnavn(platform::WithoutTrailingSeparator(sti)));
            // Setting the text emits editTextChanged, so a drop on cbo1 in a folder tab filters as
            // if typed. Files "a.txt" and "b.txt" give "a.txt;b.txt", which SplittFilter turns
            // into "*a.txt*" and "*b.txt*".
            boks->setEditText(navn.join(u';'));
        } else if (Data->hasText()) {
            boks->setEditText(Data->text());
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(
            Eier()->objectName(),
            boks == cbo1_ ? QStringLiteral("cbo1_OLEDragDrop") : QStringLiteral("cboSok_OLEDragDrop"), feil);
    }
}

void Hurtigfilteromrade::zqbFilFiltre_Click()
{
    // Clearing the text is enough: the change signal reaches cbo1_Change or cboSok_Change, and in
    // a folder tab an empty pattern is then applied to the list.
    if (QComboBox* boks = Filterboks())
        boks->clearEditText();
}

void Hurtigfilteromrade::HurtigFilterMenu(int Button)
{
    try {
        // The right button opens nothing.
        if (Button == 2)
            return;
        const int n = lvwFilter_.Antall();
        if (n >= 1) {
            // Fills a submenu anew each time the menu opens. clear() deletes the former actions
            // along with their connections, so the row i captured by each new action matches the
            // list as it is now.
            const auto fyll = [&](const QString& navn, void (Hurtigfilteromrade::*klikk)(int)) {
                auto* under = Eier()->findChild<QMenu*>(navn);
                under->clear();
                for (int i = 0; i < n; ++i) {
                    const Hurtigfilter& f = lvwFilter_.Rad(i);
                    // The left button lists the filters by name, any other that gets here by
                    // pattern. The row, and so the command's effect, is the same either way.
                    QAction* punkt = under->addAction(Menytekst(Button == 1 ? f.Navn : f.Filter));
                    punkt->setObjectName(navn + u'(' + QString::number(i) + u')');
                    punkt->setData(f.Filter);
                    connect(punkt, &QAction::triggered, this, [this, klikk, i] { (this->*klikk)(i); });
                }
            };
            fyll(QStringLiteral("mnuFilterD"), &Hurtigfilteromrade::mnuFilterD_Click);
            fyll(QStringLiteral("mnuFilterD2"), &Hurtigfilteromrade::mnuFilterD2_Click);
        }
        const QComboBox* boks = Filterboks();
        Styr(menyer_.Meny("mnuFilterLagre"), boks != nullptr && !boks->currentText().trimmed().isEmpty());
        // With no filters the filling above is skipped, so the submenus may still hold rows from
        // an earlier opening; disabling their items keeps those out of reach.
        for (const char* navn : {"mnuFilterRename", "mnuFilterSlette", "mnuFilterSletteAlle"})
            Styr(menyer_.Meny(navn), n >= 1);

        PopupMenyInfo info;
        info.Eier = Eier();
        info.Meny = menyer_.PopupMeny(QStringLiteral("Filter"));
        info.Posisjon = 6;
        info.Flagg = 2;
        // mapTo requires Eier() to be an ancestor of the file box's parent. The result is in the
        // owner's coordinates, as PopupMenyInfo wants them.
        const QPoint punkt = shbFileBox_->parentWidget()->mapTo(
            Eier(), QPoint(shbFileBox_->x() + zqbFilFiltre_->x() + 1,
                           shbFileBox_->y() + zqbFilFiltre_->y() + zqbFilFiltre_->height() + 1));
        info.X = punkt.x();
        info.Y = punkt.y();
        menyer_.VisPopupMeny(info);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Eier()->objectName(), QStringLiteral("General_HurtigFilterMenu"), feil);
    }
}

void Hurtigfilteromrade::mnuFilterLagre_Click()
{
    // Each round asks for a name. Only the answer No to overwriting starts another one; saving, a
    // blank name, a refused text or Cancel leaves.
    while (true) {
        const QComboBox* boks = Filterboks();
        if (boks == nullptr)
            return;
        const QString filter = boks->currentText();
        if (filter.trimmed().isEmpty())
            return;
        // Row 0 of the box's list gives no suggestion, and row 1 stands for Rad(0): index 3
        // suggests the name of Rad(2). The upper bound matters because filters may have been
        // deleted since the choice was made.
        const QString forslag = ValgtFilterIndeks > 0 && ValgtFilterIndeks <= lvwFilter_.Antall()
                                    ? lvwFilter_.Rad(ValgtFilterIndeks - 1).Navn
                                    : QString();
        int venstre = -1;
        int topp = -1;
        const QString navn = VisInputBox(QStringLiteral("Oppgi et navn på hurtigfilteret."),
                                         QStringLiteral("Lagre hurtigfilter"), forslag, venstre, topp, {},
                                         InputVindusfarge, InputBandfarge, InputTekstfarge, Eier());
        // The blank test runs first, so an empty name leaves without a message.
        if (navn.trimmed().isEmpty() || !FilterKanLagres(navn, filter))
            return;
        if (HurtigFilterAdd(navn, filter)) {
            HurtigFilterSave();
            return;
        }
        const int svar = platform::MsgBox(QStringLiteral("Filternavnet finnes fra før, vil du overskrive?."),
                                          platform::vbQuestion | platform::vbYesNoCancel, {}, Eier());
        if (svar == platform::vbYes) {
            // Blank names and patterns are turned away above, so HurtigFilterAdd can only have
            // refused a taken name, and FinnNavn gives a valid row. Only the pattern is replaced;
            // the saved name keeps its own upper and lower case.
            lvwFilter_.SettFilter(lvwFilter_.FinnNavn(navn), filter);
            FilterbokserOppdater();
            HurtigFilterSave();
            return;
        }
        if (svar != platform::vbNo)
            return;
    }
}

void Hurtigfilteromrade::mnuFilterD2_Click(int Index)
{
    // The index was fixed when the menu was filled, so it is tested against the list as it stands
    // now.
    if (Index < 0 || Index >= lvwFilter_.Antall())
        return;
    int venstre = -1;
    int topp = -1;
    const QString navn =
        VisInputBox(QStringLiteral("Endre navn på filter."), {}, lvwFilter_.Rad(Index).Navn, venstre, topp,
                    {}, InputVindusfarge, InputBandfarge, InputTekstfarge, Eier());
    if (navn.trimmed().isEmpty() || !FilterKanLagres(navn, lvwFilter_.Rad(Index).Filter))
        return;
    // Two filters of one name would not both come back at the next start.
    const int annen = lvwFilter_.FinnNavn(navn);
    // Finding the filter itself is no clash, which lets a rename change only the case, such as
    // "tekst" to "Tekst".
    if (annen != -1 && annen != Index) {
        platform::MsgBox(QStringLiteral("Det finnes allerede et hurtigfilter som heter ") + navn +
                             QStringLiteral(". Velg et annet navn."),
                         platform::vbExclamation, {}, Eier());
        return;
    }
    lvwFilter_.SettNavn(Index, navn);
    FilterbokserOppdater();
    HurtigFilterSave();
}

void Hurtigfilteromrade::mnuFilterD_Click(int Index)
{
    if (Index < 0 || Index >= lvwFilter_.Antall())
        return;
    if (platform::MsgBox(QStringLiteral("Vil du slette dette filteret?") + u'\n' + lvwFilter_.Rad(Index).Navn,
                         platform::vbQuestion | platform::vbOKCancel, {}, Eier()) != platform::vbOK)
        return;
    // Later filters move up one row here. The submenus get matching indices the next time
    // HurtigFilterMenu fills them.
    lvwFilter_.Fjern(Index);
    FilterbokserOppdater();
    HurtigFilterSave();
}

void Hurtigfilteromrade::mnuFilterSletteAlle_Click()
{
    if (platform::MsgBox(QStringLiteral("Vil du slette alle hurtigfiltre ?"),
                         platform::vbQuestion | platform::vbOKCancel, {}, Eier()) != platform::vbOK)
        return;
    // The list is emptied before the save, since HurtigFilterSave writes whatever the list holds.
    lvwFilter_.Tom();
    FilterbokserOppdater();
    HurtigFilterSave();
}

void Hurtigfilteromrade::Tema()
{
    TemaLitenKnapp(zqbFilFiltre_, FargeTemaPalettet().TemaSmallButtonBackColor);
}

} // namespace brisna
