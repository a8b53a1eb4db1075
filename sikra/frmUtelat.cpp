/*
 * Builds the dialog for editing the excluded file types and runs its four buttons. The constructor
 * lays out the controls and then fills the list widget from utelat_. From there on the widget
 * alone holds the edits: adding and removing change nothing but its rows, and the OK button passes
 * all rows to utelat_ in one call. Cancelling closes the dialog without making that call.
 */
#include "sikra/frmUtelat.h"

#include "sikra/UtelatListe.h"
#include "sikra/Utseende.h"

#include "controls/zqCommand.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <memory>

namespace sikra {

namespace {

// The values are positions in cmdKnapp_, rows of the table in LagKontroller and the arguments of
// cmdKnapp_Click, so all of these must keep the same order.
enum Knapp { KnappTilfoy = 0, KnappFjern = 1, KnappOk = 2, KnappAvbryt = 3 };

constexpr int kUtelatBreddeTwips = 4785;

// The label takes its size from its text, so callers pass only a position. It belongs to forelder;
// the pointer is returned so that the caller can set the buddy that the label's & shortcut moves
// the focus to.
QLabel* UtelatLagEtikett(QWidget* forelder, const QString& navn, const QString& tekst, const QPoint& plass)
{
    auto* etikett = new QLabel(tekst, forelder);
    etikett->setObjectName(navn);
    etikett->move(plass);
    etikett->adjustSize();
    return etikett;
}

} // namespace

frmUtelat::frmUtelat(UtelatListe& utelat, QWidget* eier) : QDialog(eier), utelat_(utelat)
{
    setObjectName(QStringLiteral("frmUtelat"));
    setWindowTitle(QStringLiteral("Utelat filtyper"));
    setFont(Vindusskrift());
    setFixedSize(TwipsRect(0, 0, kUtelatBreddeTwips, 3975).size());
    LagTopp();
    // Creates lstFiltyper_, so it has to run before the entries are added below.
    LagKontroller();
    LagBakgrunn(this);
    lstFiltyper_->addItems(utelat_.LesUtelat());
}

void frmUtelat::LagTopp()
{
    auto* fraTopp = new QWidget(this);
    fraTopp->setObjectName(QStringLiteral("fraTopp"));
    // The white band and its line span the window, no wider: what lay past its edge was cut off.
    fraTopp->setGeometry(TwipsRect(0, 0, kUtelatBreddeTwips, 945));
    // A plain child widget leaves its background to its parent; without this the white palette
    // would not show.
    fraTopp->setAutoFillBackground(true);
    QPalette hvit = fraTopp->palette();
    hvit.setColor(QPalette::Window, Qt::white);
    fraTopp->setPalette(hvit);

    auto* overskrift = new QLabel(QStringLiteral("Filtyper som ikke skal tas med."), fraTopp);
    overskrift->setObjectName(QStringLiteral("lblTopp(0)"));
    overskrift->setGeometry(TwipsRect(1020, 135, 2850, 225));
    overskrift->setAlignment(Qt::AlignCenter);
    QFont fet = overskrift->font();
    fet.setBold(true);
    overskrift->setFont(fet);

    auto* forklaring =
        new QLabel(QStringLiteral("Skriv inn filtype endelsen på filer som skal utelates fra kopiering "
                                  "og trykk knappen Tilføy for å legge de til i utelat-listen."),
                   fraTopp);
    forklaring->setObjectName(QStringLiteral("lblTopp(1)"));
    // Centred over the band a little wider than its place, so that the instruction keeps
    // to its two lines in the platform's font.
    forklaring->setGeometry(TwipsRect(60, 360, 4665, 450));
    forklaring->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    forklaring->setWordWrap(true);

    auto* strek = new QLabel(fraTopp);
    strek->setObjectName(QStringLiteral("lblTopp(2)"));
    strek->setGeometry(TwipsRect(0, 870, kUtelatBreddeTwips, 75));
    strek->setAutoFillBackground(true);
    QPalette bla = strek->palette();
    bla.setColor(QPalette::Window, GdiPaint::ToQColor(LinjeFarge));
    strek->setPalette(bla);
}

void frmUtelat::LagKontroller()
{
    txtFiltype_ = new QLineEdit(this);
    txtFiltype_->setObjectName(QStringLiteral("txtFiltype"));
    txtFiltype_->setGeometry(TwipsRect(1185, 1065, 1950, 285));
    txtFiltype_->setMaxLength(UtelatMaksLengde);
    txtFiltype_->setToolTip(QStringLiteral("Filtype endelsen som skal utelates"));
    // The slot uses cmdKnapp_[KnappTilfoy], which stays null until the loop below has run, so the
    // field's text must not be changed before then.
    connect(txtFiltype_, &QLineEdit::textChanged, this, &frmUtelat::txtFiltype_Change);
    // The labels stand a little left of their place so that the wider of them ends before the
    // fields in the fonts here.
    UtelatLagEtikett(this, QStringLiteral("lblType(1)"), QStringLiteral("Filtyp&e:"),
               TwipsRect(225, 1095, 0, 0).topLeft())
        ->setBuddy(txtFiltype_);

    lstFiltyper_ = new QListWidget(this);
    lstFiltyper_->setObjectName(QStringLiteral("lstFiltyper"));
    lstFiltyper_->setGeometry(TwipsRect(1185, 1440, 1950, 1620));
    UtelatLagEtikett(this, QStringLiteral("lblType(0)"), QStringLiteral("&Utelat-liste:"),
               TwipsRect(225, 1470, 0, 0).topLeft())
        ->setBuddy(lstFiltyper_);

    // One row for each Knapp value, in that order, because the loop below uses the same index for
    // the table, the object name and the click.
    const struct {
        const char* tekst;
        QRect plass;
    } knapper[] = {
        {"&Tilføy", TwipsRect(3240, 1065, 855, 300)},
        {"&Fjern", TwipsRect(3240, 1440, 855, 300)},
        {"&Ok", TwipsRect(2676, 3396, 948, 408)},
        {"&Avbryt", TwipsRect(3672, 3396, 948, 408)},
    };
    for (int i = 0; i < int(cmdKnapp_.size()); ++i) {
        auto* knapp = new zqCommand(this);
        knapp->setObjectName(QStringLiteral("cmdKnapp(%1)").arg(i));
        // The captions are narrow strings holding "ø", hence the explicit decoding from UTF-8.
        knapp->setCaption(QString::fromUtf8(knapper[i].tekst));
        knapp->setGeometry(knapper[i].plass);
        // i is captured by value, so each button keeps its own number after the loop has moved on.
        connect(knapp, &zqCommand::Click, this, [this, i] { cmdKnapp_Click(i); });
        cmdKnapp_[i] = knapp;
    }
    // The field starts empty and sends no textChanged for that, so the starting state is set by
    // hand.
    cmdKnapp_[KnappTilfoy]->setEnabled(false);
}

QStringList frmUtelat::Oppforinger() const
{
    QStringList oppforinger;
    for (int rad = 0; rad < lstFiltyper_->count(); ++rad)
        oppforinger.append(lstFiltyper_->item(rad)->text());
    return oppforinger;
}

void frmUtelat::txtFiltype_Change()
{
    // Runs at every change of the text, also when Tilfoy clears the field, so the button follows
    // what KanTilfoye says of the current text.
    cmdKnapp_[KnappTilfoy]->setEnabled(KanTilfoye(txtFiltype_->text()));
}

void frmUtelat::cmdKnapp_Click(int index)
{
    switch (index) {
    case KnappTilfoy:
        Tilfoy();
        break;
    case KnappFjern:
        Fjern();
        break;
    case KnappOk:
        Lagre();
        break;
    case KnappAvbryt:
        reject();
        break;
    default:
        break;
    }
}

void frmUtelat::Tilfoy()
{
    // NyOppforing gets the raw text together with the rows already listed. An empty result means
    // there is nothing to add, and the typed text is then left in the field.
    const QString oppforing = NyOppforing(txtFiltype_->text(), Oppforinger());
    if (oppforing.isEmpty())
        return;
    lstFiltyper_->addItem(oppforing);
    txtFiltype_->clear();
    txtFiltype_->setFocus();
}

void frmUtelat::Fjern()
{
    const int rad = lstFiltyper_->currentRow();
    // A list can have a current row that is not selected, so the row number alone is not enough:
    // an entry is removed only when it is also highlighted.
    if (rad < 0 || lstFiltyper_->currentItem() == nullptr || !lstFiltyper_->currentItem()->isSelected())
        return;
    // takeItem hands the item over to the caller; the temporary pointer deletes it at the end of
    // this statement.
    std::unique_ptr<QListWidgetItem>(lstFiltyper_->takeItem(rad));
    // The entry that moved up into the removed one's place is selected; after the last
    // entry of the list nothing is.
    if (rad < lstFiltyper_->count()) {
        // With three entries, removing row 1 leaves two, and 1 < 2 selects the former row 2.
        // Removing row 2 instead leaves rad equal to the count and takes the other branch.
        lstFiltyper_->setCurrentRow(rad);
    } else {
        // Qt makes a neighbouring row current when the current one is taken out; this undoes it,
        // so that another press of the button does not remove that neighbour too.
        lstFiltyper_->setCurrentRow(-1);
        lstFiltyper_->clearSelection();
    }
}

void frmUtelat::Lagre()
{
    // The dialog closes only on true; after a false the rows are untouched and the user can try
    // again or cancel.
    if (utelat_.LagreUtelat(Oppforinger(), this))
        accept();
}

} // namespace sikra
