/*
 * Lets the user pick contacts from one address book group and appends them to the line edits of
 * another window. Form_Load reads the address book, VisGrupper fills the group box and
 * VisKontakter mirrors the current group's contacts in the list. Choosing another group goes
 * through cbo1_Click, which updates the address book before the list is redrawn. OK or a double
 * click runs LeggTilValgte, and closing by either button ends in done, where the last group is
 * saved.
 */
#include "brisna/dialogs/frmMailVelg.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/dialogs/frmMailFelles.h"

#include "controls/zqCommand.h"
#include "controls/zqShadeForm.h"
#include "platform/text/Format.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace brisna {

namespace {

// Appends a text to a recipient field, with a ";" between it and what the field holds.
void LeggTilFelt(QLineEdit* felt, const QString& tekst)
{
    // With "a" in the field, adding "b;c" gives "a;b;c"; with "a;" there it gives the same, and an
    // empty field gives just "b;c". The test ignores trailing spaces, but the field's own text is
    // kept as typed.
    QString verdi = felt->text();
    const QString trimmet = verdi.trimmed();
    if (!trimmet.isEmpty() && !trimmet.endsWith(u';'))
        verdi += u';';
    felt->setText(verdi + tekst);
}

// Takes off one semicolon at most: "a;b;" becomes "a;b", and an empty text stays empty.
QString UtenSisteSemikolon(QString tekst)
{
    if (tekst.endsWith(u';'))
        tekst.chop(1);
    return tekst;
}

} // namespace

frmMailVelg::frmMailVelg(const Mottakerfelt& felt, int MottakerFelt, QWidget* eier)
    : QDialog(eier), felt_(felt), mottakerFelt_(MottakerFelt)
{
    setObjectName(QStringLiteral("frmMailVelg"));
    setWindowTitle(QStringLiteral("Velg navn"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::TwipsRect(0, 0, 6000, 5535).size());

    bakgrunn_ = new zqShadeForm(this);
    etiketter_ = {mailvindu::LagEtikett(this, QStringLiteral("lblGruppe"), QStringLiteral("&Gruppe:"),
                                        platform::TwipsRect(120, 180, 900, 285))};
    cbo1_ = new QComboBox(this);
    cbo1_->setObjectName(QStringLiteral("cbo1"));
    cbo1_->setGeometry(platform::TwipsRect(1080, 150, 4755, 315));
    // The & in the label needs a buddy: the shortcut then moves the focus to the group box.
    etiketter_.first()->setBuddy(cbo1_);
    // Filling the box also changes its index, so fyller_ holds those signals back from cbo1_Click.
    connect(cbo1_, &QComboBox::currentIndexChanged, this, [this](int posisjon) {
        if (!fyller_)
            cbo1_Click(posisjon);
    });
    lvw1_ = new QTreeWidget(this);
    lvw1_->setObjectName(QStringLiteral("lvw1"));
    lvw1_->setGeometry(platform::TwipsRect(120, 600, 5715, 3960));
    lvw1_->setRootIsDecorated(false);
    lvw1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvw1_->setAllColumnsShowFocus(true);
    lvw1_->setHeaderLabels({QStringLiteral("Navn"), QStringLiteral("E-postadresse")});
    lvw1_->header()->resizeSection(0, platform::TwipsToPixels(2400));
    // A double click acts as OK and so adds the selected rows, not specially the row that was hit.
    connect(lvw1_, &QTreeWidget::itemDoubleClicked, this, [this] { cmdKnapp_Click(0); });
    linje_ = new QWidget(this);
    linje_->setObjectName(QStringLiteral("linSkille"));
    linje_->setGeometry(platform::TwipsRect(120, 4680, 5715, 15));
    linje_->setAutoFillBackground(true);
    for (int i = 0; i < 2; ++i) {
        cmdKnapp_[i] =
            mailvindu::LagDialogknapp(this, i, platform::TwipsRect(3150 + i * 1350, 4860, 1260, 420));
        connect(cmdKnapp_[i], &zqCommand::Click, this, [this, i] { cmdKnapp_Click(i); });
    }
    Form_Load();
}

void frmMailVelg::Form_Load()
{
    mailvindu::DialogTema(bakgrunn_, {cmdKnapp_[0], cmdKnapp_[1]}, etiketter_);
    QPalette palett = linje_->palette();
    palett.setColor(QPalette::Window,
                    zqKontrollerFelles::OleToQColor(FargeTemaPalettet().TemaHeaderBorderColor));
    linje_->setPalette(palett);
    ListViewFlatHeader(this, lvw1_, true);
    // The address book must be read before VisGrupper copies its groups and index into the
    // controls.
    adressebok_.LesFil();
    VisGrupper();
}

void frmMailVelg::VisGrupper()
{
    // clear, addItems and setCurrentIndex can each emit currentIndexChanged. Without the flag,
    // GruppeVelg would be called with passing positions while the box is half filled. VisKontakter
    // is called directly afterwards instead.
    fyller_ = true;
    cbo1_->clear();
    cbo1_->addItems(adressebok_.cbo1);
    cbo1_->setCurrentIndex(adressebok_.ListIndex);
    fyller_ = false;
    VisKontakter();
}

// The group's contacts in the table's order, the first one selected.
void frmMailVelg::VisKontakter()
{
    lvw1_->clear();
    for (const MailKontakt& kontakt : adressebok_.lvw1)
        lvw1_->addTopLevelItem(new QTreeWidgetItem(QStringList{kontakt.Navn, kontakt.Epost}));
    // A negative valgtKontakt means no contact to select.
    if (adressebok_.valgtKontakt >= 0)
        lvw1_->setCurrentItem(lvw1_->topLevelItem(adressebok_.valgtKontakt));
}

void frmMailVelg::cbo1_Click(int posisjon)
{
    // The address book must switch group first, because VisKontakter reads its lvw1 and
    // valgtKontakt.
    adressebok_.GruppeVelg(posisjon);
    VisKontakter();
}

void frmMailVelg::cmdKnapp_Click(int index)
{
    if (index == 0) {
        LeggTilValgte();
        accept();
    } else {
        reject();
    }
}

void frmMailVelg::LeggTilValgte()
{
    QString navn;
    QString adresser;
    // Walks the rows from the top, so the result follows the list's order and not the order of
    // clicking. Selected rows A and B give "A;B;" before the last semicolon is cut.
    for (int rad = 0; rad < lvw1_->topLevelItemCount(); ++rad) {
        const QTreeWidgetItem* kontakt = lvw1_->topLevelItem(rad);
        if (!kontakt->isSelected())
            continue;
        navn += kontakt->text(0) + u';';
        adresser += kontakt->text(1) + u';';
    }
    navn = UtenSisteSemikolon(navn);
    adresser = UtenSisteSemikolon(adresser);
    // Field 0 has separate boxes for names and addresses; the copy fields take addresses alone.
    switch (mottakerFelt_) {
    case 0:
        LeggTilFelt(felt_.txtToName, navn);
        LeggTilFelt(felt_.txtTo, adresser);
        break;
    case 1:
        LeggTilFelt(felt_.txtCc, adresser);
        break;
    case 2:
        LeggTilFelt(felt_.txtBcc, adresser);
        break;
    default:
        break;
    }
}

// Both accept and reject end here, so the last group is remembered after a cancel as well.
void frmMailVelg::done(int resultat)
{
    Lagre(innstilling::LastGroup, adressebok_.LastGroup);
    QDialog::done(resultat);
}

} // namespace brisna
