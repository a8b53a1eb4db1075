/*
 * Replaces a piece of text, usually a folder path, in the entries of chosen list files. A new
 * folder in Dir1_ fills Fil1_ and the tick rows of lstLister_, whose row numbers are indexes into
 * Fil1_. Choosing a row shows its entries, split into those that exist and those that do not, and
 * choosing a missing one copies its folder to the search and replacement fields. Start then takes
 * the ticked rows from the top and reads, changes and writes one list at a time, until the end, a
 * cancel or an error.
 */
#include "vendra/frmVendra.h"

#include "common/Utvalgsliste.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/text/DataText.h"
#include "platform/text/Feiltekst.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Timeglass.h"
#include "platform/ui/WindowPlace.h"
#include "vendra/Mappeliste.h"
#include "vendra/frmMappe.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace vendra {

namespace {

const QString kToppTekst = QStringLiteral(
    "Her kan du søke gjennom valgte utvalg lister for å erstatte stien til filene som er i utvalget. Brukes "
    "spesielt for masse-endring som er praktisk om du har skiftet navn på mappen som filene i listen peker "
    "mot, eller om filene som det pekes mot er flytten til annen mappe. Sett kryss i listene du vil gjøre "
    "endringer i, fyll inn 'Søk etter' og 'Erstatt med' feltene og trykk deretter på Start knappen.");

struct Erstatning {
    QStringList oppforinger;
    // Counts changed entries, not hits: an entry with the search text in two places adds 1.
    int endret = 0;
};

// Replaces the search text where it stands, in its exact case, and leaves every other
// character of each entry as it was. An empty search text changes nothing.
Erstatning Erstatt(const QStringList& oppforinger, const QString& sok, const QString& erstatt)
{
    Erstatning resultat{oppforinger, 0};
    // QString::replace with an empty search text would insert the replacement around every
    // character.
    if (sok.isEmpty())
        return resultat;
    for (QString& oppforing : resultat.oppforinger) {
        const QString gammel = oppforing;
        oppforing.replace(sok, erstatt, Qt::CaseSensitive);
        // Comparing the texts means that equal search and replacement texts count as no change,
        // and then the list is not written.
        if (oppforing != gammel)
            ++resultat.endret;
    }
    return resultat;
}

// The window at its full height, and the lower part that gives way to a lower window: the two
// lists of entries share what the window lacks, down to a few rows each, and the status line
// stays at the bottom.
QSize FullStorrelse()
{
    return platform::TwipsRect(0, 0, 8055, 9180).size();
}
QRect Lst1Plass()
{
    return platform::TwipsRect(120, 5085, 7815, 1620);
}
QRect UkjenteEtikettPlass()
{
    return platform::TwipsRect(120, 6825, 7815, 225);
}
QRect UkjentePlass()
{
    return platform::TwipsRect(120, 7065, 7815, 1620);
}
QRect StatusPlass()
{
    return platform::TwipsRect(120, 8775, 7815, 285);
}
// In pixels, while the places above are converted from twips.
constexpr int MinsteListehoyde = 40;

QString StatusTekst(int filer, int ukjente)
{
    // Three found and two missing entries give "3 fil(er) + 2 ukjent(e).".
    if (ukjente > 0)
        return QStringLiteral("%1 fil(er) + %2 ukjent(e).").arg(filer).arg(ukjente);
    return QStringLiteral("%1 fil(er).").arg(filer);
}

// The list files of a folder (visible files with a list's extension in any case, links to
// them included), by name without regard to case; none when the folder cannot be read.
QStringList Listefiler(const QString& mappe)
{
    QStringList filer;
    try {
        for (const platform::FolderEntry& post : platform::ReadFolder(mappe)) {
            // The tests on the name come first, so the disk is asked only about files that already
            // look like lists.
            if (!post.name.startsWith(u'.') &&
                common::FinnUtvalgstype(post.name) != common::Utvalgstype::Ukjent &&
                platform::IsFilePath(platform::JoinPath(mappe, post.name)))
                filer.append(post.name);
        }
    } catch (const platform::VbError&) {
    }
    // Names that differ only in case compare as equal and may come in either order. The rows are
    // built from this same sorted list, so they still match it.
    std::sort(filer.begin(), filer.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return filer;
}

// Tells whether a mouse button is down over a list, so that the row a press makes current is
// left to the click that follows.
class Musknapp : public QObject {
public:
    explicit Musknapp(QAbstractItemView* liste) : QObject(liste)
    {
        // Mouse events in an item view go to its viewport, so a filter on the list itself would
        // miss them.
        liste->viewport()->installEventFilter(this);
    }
    bool nede() const { return nede_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* hendelse) override
    {
        if (hendelse->type() == QEvent::MouseButtonPress)
            nede_ = true;
        else if (hendelse->type() == QEvent::MouseButtonRelease)
            nede_ = false;
        // The base class returns false, which lets the list handle the event as usual.
        return QObject::eventFilter(objekt, hendelse);
    }

private:
    bool nede_ = false;
};

// Runs a list box's click handler once for a row chosen by the mouse (at the click) or the
// keyboard (as the row changes).
void KobleKlikk(QListWidget* liste, frmVendra* vindu, void (frmVendra::*handler)())
{
    // The list owns this object as its parent. With the mouse, the press sets nede() before the
    // row changes, so the lambda does nothing, and itemClicked runs the handler after the release.
    // With the keyboard, no button is down and the row change runs it at once. A click on the row
    // that is already current also runs the handler, through itemClicked.
    const auto* mus = new Musknapp(liste);
    QObject::connect(liste, &QListWidget::itemClicked, vindu, handler);
    QObject::connect(liste, &QListWidget::currentRowChanged, vindu, [vindu, handler, mus](int rad) {
        // An emptied list reports row -1, which is no choice.
        if (rad >= 0 && !mus->nede())
            (vindu->*handler)();
    });
}

} // namespace

frmVendra::frmVendra(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Reparer utvalgslister"));
    QFont skrift;
    skrift.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    skrift.setPointSize(8);
    setFont(skrift);
    const QSize full = FullStorrelse();
    setFixedWidth(full.width());
    // Both lists can shrink to MinsteListehoyde. If each is 108 pixels high at full size, the
    // window can lose 2 * (108 - 40) = 136 pixels.
    setMinimumHeight(full.height() - 2 * (Lst1Plass().height() - MinsteListehoyde));
    setMaximumHeight(full.height());
    resize(full);
    LagKontroller();
    LeggUtListene();
    platform::FitWindowSize(*this);
    try {
        // Comes last because setPath emits Change, and Dir1_Change uses the check box and the
        // lists made in LagKontroller.
        Dir1_->setPath(platform::UtvalgFolder());
    } catch (const platform::VbError&) {
        // Without the list folder the window starts with nothing listed.
    }
}

void frmVendra::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LeggUtListene();
}

void frmVendra::LeggUtListene()
{
    // A resize that arrives before LagKontroller has run finds no controls to place.
    if (lst1_ == nullptr)
        return;
    // Say the window lacks 51 pixels: forste is 25, so the first list loses 25 and the label and
    // second list move up 25. The second list then loses the other 26, and the status line moves
    // up 51. The odd pixel falls on the second list, which keeps the gaps between the controls
    // unchanged.
    const int mangler = std::max(0, FullStorrelse().height() - height());
    const int forste = mangler / 2;
    lst1_->setGeometry(Lst1Plass().adjusted(0, 0, 0, -forste));
    lblUkjente_->setGeometry(UkjenteEtikettPlass().translated(0, -forste));
    lstUkjente_->setGeometry(UkjentePlass().translated(0, -forste).adjusted(0, 0, 0, forste - mangler));
    txtStatus_->setGeometry(StatusPlass().translated(0, -mangler));
}

void frmVendra::LagKontroller()
{
    // Qt takes the tab order from the order in which the controls are created, so moving these
    // blocks also changes how Tab walks through the window.
    LagToppen();

    LagEtikett(4, QStringLiteral("Mappetre"), platform::TwipsRect(135, 1005, 2640, 225));
    Dir1_ = new Mappeliste(this);
    Dir1_->setObjectName(QStringLiteral("Dir1"));
    Dir1_->setGeometry(platform::TwipsRect(135, 1245, 2640, 2115));
    connect(Dir1_, &Mappeliste::Change, this, &frmVendra::Dir1_Change);

    LagEtikett(3, QStringLiteral("Utvalgslister. Sett kryss i listene du vil endre."),
               platform::TwipsRect(2925, 1005, 3705, 225));
    lstLister_ = LagListe("lstLister", platform::TwipsRect(2925, 1245, 3705, 1860));
    KobleKlikk(lstLister_, this, &frmVendra::lstLister_Click);

    chkMerk_ = new QCheckBox(QStringLiteral("Merk alle."), this);
    chkMerk_->setObjectName(QStringLiteral("chkMerk"));
    chkMerk_->setGeometry(platform::TwipsRect(2925, 3120, 3705, 240));
    connect(chkMerk_, &QCheckBox::toggled, this, &frmVendra::chkMerk_Click);

    cmdStart_ = new QPushButton(QStringLiteral("Start"), this);
    cmdStart_->setObjectName(QStringLiteral("cmdStart"));
    cmdStart_->setGeometry(platform::TwipsRect(6825, 1230, 1110, 405));
    connect(cmdStart_, &QPushButton::clicked, this, &frmVendra::cmdStart_Click);

    cmdAvslutt_ = new QPushButton(QStringLiteral("Avslutt"), this);
    cmdAvslutt_->setObjectName(QStringLiteral("cmdAvslutt"));
    cmdAvslutt_->setGeometry(platform::TwipsRect(6825, 1755, 1110, 405));
    connect(cmdAvslutt_, &QPushButton::clicked, this, &frmVendra::cmdAvslutt_Click);

    LagEtikett(0, QStringLiteral("Søk etter"), platform::TwipsRect(120, 3525, 7815, 225));
    txtSok_ = new QLineEdit(this);
    txtSok_->setObjectName(QStringLiteral("txtSok"));
    txtSok_->setGeometry(platform::TwipsRect(120, 3765, 7815, 285));

    LagEtikett(1, QStringLiteral("Erstatt med (rediger denne eller åpne mappetreet)"),
               platform::TwipsRect(120, 4125, 7305, 225));
    txtErstatt_ = new QLineEdit(this);
    txtErstatt_->setObjectName(QStringLiteral("txtErstatt"));
    txtErstatt_->setGeometry(platform::TwipsRect(120, 4365, 7305, 285));
    cmdMappe_ = new QPushButton(QStringLiteral("..."), this);
    cmdMappe_->setObjectName(QStringLiteral("cmdMappe"));
    cmdMappe_->setGeometry(platform::TwipsRect(7470, 4350, 450, 285));
    connect(cmdMappe_, &QPushButton::clicked, this, &frmVendra::cmdMappe_Click);

    LagEtikett(5, QStringLiteral("Innhold"), platform::TwipsRect(120, 4845, 7815, 225));
    // Has no click handler: its entries exist and are only shown.
    lst1_ = LagListe("lst1", Lst1Plass());

    lblUkjente_ =
        LagEtikett(2, QStringLiteral("Ukjente (klikk fil for å kopiere stien til søk og erstatt feltene)"),
                   UkjenteEtikettPlass());
    lstUkjente_ = LagListe("lstUkjente", UkjentePlass());
    KobleKlikk(lstUkjente_, this, &frmVendra::lstUkjente_Click);

    txtStatus_ = new QLineEdit(this);
    txtStatus_->setObjectName(QStringLiteral("txtStatus"));
    txtStatus_->setReadOnly(true);
    txtStatus_->setGeometry(StatusPlass());
}

void frmVendra::LagToppen()
{
    auto* Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(platform::TwipsRect(120, 120, 480, 480));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));

    auto* lblTopp = new QLabel(kToppTekst, this);
    lblTopp->setObjectName(QStringLiteral("lblTopp"));
    lblTopp->setGeometry(platform::TwipsRect(720, 60, 7215, 930));
    lblTopp->setWordWrap(true);
    lblTopp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QLabel* frmVendra::LagEtikett(int indeks, const QString& tekst, const QRect& plass)
{
    auto* etikett = new QLabel(tekst, this);
    // The number is part of the object name, as in Label2_4, and says nothing of the order on
    // screen.
    etikett->setObjectName(QStringLiteral("Label2_%1").arg(indeks));
    etikett->setGeometry(plass);
    return etikett;
}

QListWidget* frmVendra::LagListe(const char* navn, const QRect& plass)
{
    auto* liste = new QListWidget(this);
    liste->setObjectName(QLatin1String(navn));
    liste->setGeometry(plass);
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return liste;
}

QString frmVendra::StiUtenFilnavn(const QString& FullSti)
{
    // "/a/b.txt" gives "/a/". Without a slash, lastIndexOf returns -1 and the result is empty.
    return FullSti.left(FullSti.lastIndexOf(u'/') + 1);
}

void frmVendra::Dir1_Change()
{
    // Must be filled before FyllListene, which makes one row for each name in it.
    Fil1_ = Listefiler(Dir1_->Path());
    // If the box was ticked, this runs chkMerk_Click over the old rows, which FyllListene then
    // replaces.
    chkMerk_->setChecked(false);
    lst1_->clear();
    lstUkjente_->clear();
    FyllListene();
}

void frmVendra::FyllListene()
{
    lstLister_->clear();
    for (const QString& fil : Fil1_) {
        // The row text is for display only. The path is built from Fil1_ by row number, because
        // the shown name may differ from the file name.
        auto* rad = new QListWidgetItem(platform::DisplayName(common::UtvalgNavn(fil)), lstLister_);
        rad->setFlags(rad->flags() | Qt::ItemIsUserCheckable);
        rad->setCheckState(Qt::Unchecked);
    }
}

void frmVendra::chkMerk_Click()
{
    const Qt::CheckState merke = chkMerk_->isChecked() ? Qt::Checked : Qt::Unchecked;
    // The box drives the rows but not the other way: unticking a single row leaves "Merk alle." as
    // it was.
    for (int rad = 0; rad < lstLister_->count(); ++rad)
        lstLister_->item(rad)->setCheckState(merke);
}

void frmVendra::lstLister_Click()
{
    const int rad = lstLister_->currentRow();
    if (rad >= 0)
        VisUtvalgsliste(ListeSti(rad));
}

void frmVendra::VisUtvalgsliste(const QString& sFil)
{
    // Cleared before reading, so that a list that cannot be read leaves empty fields and not the
    // entries of the previous one.
    lst1_->clear();
    lstUkjente_->clear();
    txtStatus_->clear();
    QStringList oppforinger;
    try {
        oppforinger = common::UtvalgLes(sFil);
    } catch (const platform::VbError&) {
        return;
    }
    // Each entry lands in exactly one of the lists, so the two counts in the status add up to the
    // number of entries.
    for (const QString& oppforing : oppforinger)
        (common::UtvalgOppforingFinnes(oppforing) ? lst1_ : lstUkjente_)->addItem(oppforing);
    txtStatus_->setText(StatusTekst(lst1_->count(), lstUkjente_->count()));
}

void frmVendra::lstUkjente_Click()
{
    const QListWidgetItem* rad = lstUkjente_->currentItem();
    if (!rad)
        return;
    // Both fields get the same folder, so the user need only edit the replacement. Pressing Start
    // before that changes nothing, since the two texts are equal.
    const QString mappe = StiUtenFilnavn(rad->text());
    txtSok_->setText(mappe);
    txtErstatt_->setText(mappe);
}

void frmVendra::cmdMappe_Click()
{
    frmMappe dialog(this);
    if (platform::DialogService::current().exec(dialog, dialog.windowTitle(), {}) != QDialog::Accepted)
        return;
    // The replacement goes into the lists, which are UTF-8 text.
    if (platform::HasEscapedBytes(dialog.Mappe())) {
        platform::MsgBox(QStringLiteral("Navnet på mappen %1 er ikke gyldig UTF-8 og kan ikke stå i en "
                                        "utvalgsliste.")
                             .arg(platform::DisplayName(dialog.Mappe())),
                         platform::vbExclamation, {}, this);
        return;
    }
    // The closing separator matches the search text that lstUkjente_Click fills in. Without it,
    // replacing "/gml/" in "/gml/a.txt" would give "/nya.txt" for a folder "/ny".
    txtErstatt_->setText(platform::WithTrailingSeparator(dialog.Mappe()));
}

// Start stays disabled while the run lets the event loop work between lists.
void frmVendra::cmdStart_Click()
{
    cmdStart_->setEnabled(false);
    ErstattStier();
    // Reached after a refusal, a cancel or a caught VbError too, as ErstattStier simply returns
    // from those.
    cmdStart_->setEnabled(true);
}

void frmVendra::cmdAvslutt_Click()
{
    close();
}

QList<int> frmVendra::MerkedeRader() const
{
    QList<int> rader;
    for (int rad = 0; rad < lstLister_->count(); ++rad) {
        if (lstLister_->item(rad)->checkState() == Qt::Checked)
            rader.append(rad);
    }
    return rader;
}

QString frmVendra::ListeSti(int rad) const
{
    // For a row outside the list, value() gives an empty name, where indexing would be invalid.
    return platform::JoinPath(Dir1_->Path(), Fil1_.value(rad));
}

void frmVendra::ErstattStier()
{
    // A replacement the lists cannot hold would cost every entry it lands in: it is refused
    // before any list is touched.
    if (!platform::DataTextCanHold(txtErstatt_->text())) {
        platform::MsgBox(
            QStringLiteral("Teksten i \"Erstatt med\" inneholder anførselstegn eller linjeskift, "
                           "som en utvalgsliste ikke kan lagre.\nIngen lister ble endret."),
            platform::vbExclamation, {}, this);
        return;
    }
    // The ticks are read once, before any question, so a tick changed later does not alter this
    // run.
    const QList<int> rader = MerkedeRader();
    bool bekreftHver = false;
    // A single list is changed without asking. With two or more, Yes asks before each changed
    // list, No runs through them without asking, and Cancel leaves before anything is written.
    // With no ticks the loop is skipped and the last box says that nothing was changed.
    if (rader.size() >= 2) {
        const int svar = platform::MsgBox(
            QStringLiteral(
                "Du har merket %1 utvalgslister for retting, vil du bekrefte hver liste før endring "
                "utføres?")
                .arg(rader.size()),
            platform::vbQuestion + platform::vbYesNoCancel, {}, this);
        if (svar == platform::vbCancel)
            return;
        bekreftHver = svar == platform::vbYes;
    }

    bool endret = false;
    for (const int rad : rader) {
        Utfall utfall = Utfall::Uendret;
        try {
            utfall = RettListe(rad, bekreftHver);
        } catch (const platform::VbError& feil) {
            VisFeil(rad, feil);
            // Stopping at the first error is what makes the text in VisFeil true: earlier lists
            // are saved and later ones are not begun.
            return;
        }
        // Lists written before the cancel stay changed, and no closing box is shown.
        if (utfall == Utfall::Avbrutt)
            return;
        // Hoppet and Uendret leave the flag alone, so one corrected list is enough for the first
        // of the two closing texts.
        endret = endret || utfall == Utfall::Rettet;
    }
    platform::MsgBox(endret ? QStringLiteral("Ok, rettelser ble utført på en eller flere lister.")
                            : QStringLiteral("Ok, ingen utvalglister ble endret"),
                     platform::vbInformation, {}, this);
}

// One ticked list: read, replace, ask when asked to, and write it whole when anything changed.
frmVendra::Utfall frmVendra::RettListe(int rad, bool bekreftHver)
{
    const QString sti = ListeSti(rad);
    // An error from reading is not caught here. It goes up to ErstattStier, which has the row
    // number for the message.
    const Erstatning erstatning = Erstatt(common::UtvalgLes(sti), txtSok_->text(), txtErstatt_->text());
    if (erstatning.endret == 0)
        return Utfall::Uendret;

    if (bekreftHver) {
        // The two texts go into one arg() call, which fills both places in a single pass. With
        // chained calls, a list name containing "%2" would be taken for a placeholder.
        const int svar =
            platform::MsgBox(QStringLiteral("Utvalgslisten %1\nFant %2 steder hvor søketeksten ble "
                                            "funnet.\nVil du utføre endringene på valgt liste?")
                                 .arg(lstLister_->item(rad)->text(), QString::number(erstatning.endret)),
                             platform::vbInformation + platform::vbYesNoCancel, {}, this);
        if (svar == platform::vbNo)
            return Utfall::Hoppet;
        if (svar == platform::vbCancel)
            return Utfall::Avbrutt;
    }

    QStringList utelatt;
    {
        // Lives only in this block, so the hourglass is gone before a box about left-out entries
        // can appear.
        const platform::Timeglass timeglass;
        platform::DoEvents(this);
        utelatt = common::UtvalgSkriv(sti, erstatning.oppforinger);
    }
    common::UtvalgVisUtelatte(sti, utelatt, this);
    // Reads the current row again, which need not be the row just corrected, so that the entries
    // on screen match the file. With no current row it does nothing.
    lstLister_Click();
    return Utfall::Rettet;
}

void frmVendra::VisFeil(int rad, const platform::VbError& feil)
{
    // Uses the three-text form of arg() too, so that a percent sign in the list name or the error
    // text stays as it is.
    platform::MsgBox(
        QStringLiteral("Utvalgslisten %1 kunne ikke rettes (feil %2: %3).\nRettingen ble stoppet. Listene "
                       "som ble rettet før den, er lagret hele; denne og listene etter den er "
                       "uendret.")
            .arg(lstLister_->item(rad)->text(), QString::number(feil.number()), platform::Feiltekst(feil)),
        platform::vbExclamation, {}, this);
}

} // namespace vendra
