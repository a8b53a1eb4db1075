/*
 * Builds and fills the properties window for one file, several marked files or a whole disk.
 * EgenskaperFraHovedvindu turns the main window's selection into an order, the constructor makes
 * the controls, and Form_Load then chooses the view from that order. Four panels lie in the same
 * place under their tab headings; chkFane_Click brings one forward and, for a single file, reads
 * that panel's data again. A disk is measured later, from timers that run once the event loop is
 * turning. Long work and closing meet in two flags: while opptatt_ is set, a request to close only
 * sets stopp_.
 */
#include "brisna/dialogs/frmEgenskaper.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/dialogs/frmMailFelles.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCalendar.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTimePicker.h"
#include "controls/zqUpDown.h"
#include "platform/files/Attributes.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/ShellInfo.h"
#include "platform/files/Volumes.h"
#include "platform/image/ShippedPicture.h"
#include "platform/text/VbError.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace brisna {

using mailvindu::LagEtikett;

namespace {

// Serves both as the window's object name and as the module name given to FeilRegistrer.
const QString Modul = QStringLiteral("frmEgenskaper");
// Width and height are in twips, like the other positions here, and pass through TwipsRect before
// they reach a widget.
constexpr int kBredde = 5550;
constexpr int kHoyde = 6390;
// In pixels, unlike the sizes above: it goes straight to pixmap() and scaled().
constexpr int kIkon = 32;
// Panel 0's place; the other panels are moved onto it.
const QRect PanelSted(120, 450, 5190, 5250);
// The order is fixed: the position here is the index of chkFane_ and shbBoks_ and the case number
// in chkFane_Click.
const std::array<const char*, 4> Fanenavn{"Generelt", "Bilde", "MP3", "Versjon"};
// Same order as Attributtbiter and chkAttr_. A name moved here without its bit would label the
// wrong attribute.
const std::array<const char*, 4> Attributtnavn{"Skrivebeskyttet (r)", "Skjult (h)", "Arkiv (a)",
                                               "System (s)"};
// The bit of each attribute box, in box order.
constexpr std::array<int, 4> Attributtbiter{platform::vbReadOnly, platform::vbHidden, platform::vbArchive,
                                            platform::vbSystem};

// Upper case and without a dot, because contains() compares case-sensitively with what
// FinnFilendelsen returns. A match makes FinnData show the picture tab.
const QStringList Bildeendelser{"TIF", "TIFF", "JPG", "JPEG", "BMP", "PNG", "DIB", "GIF", "WMF", "ICO",
                                "CUR", "RLE",  "EMF", "ZOLK", "PSD", "PCX", "JP2", "DNG", "CR2", "NEF",
                                "ARW", "CRW",  "MRW", "NRW",  "ORF", "PEF", "SRW", "X3F", "DCR", "ERF",
                                "MDC", "MEF",  "MOS", "RAF",  "RAW", "RW2", "SR2", "SRF", "3FR"};

// The parent owns the box. Tema finds boxes by their type, so a new one gets its colours without
// being listed anywhere.
zqShadeBox* LagBoks(QWidget* forelder, const QString& navn, const QRect& sted)
{
    auto* boks = new zqShadeBox(forelder);
    boks->setObjectName(navn);
    boks->setGeometry(sted);
    return boks;
}

// Buttons get their style from a written-out list in Tema, so a new one must be added there as
// well.
zqCommand* LagKnapp(QWidget* forelder, const QString& navn, const QString& tekst, const QRect& sted)
{
    auto* knapp = new zqCommand(forelder);
    knapp->setObjectName(navn);
    knapp->setCaption(tekst);
    knapp->setGeometry(sted);
    return knapp;
}

// A caption and its value beside it.
QLabel* LagVerdi(QWidget* forelder, const QString& navn, const QRect& sted)
{
    // Starts empty and is filled when the data is read. The text can be marked with the mouse, so
    // a value can be copied out.
    QLabel* verdi = LagEtikett(forelder, navn, {}, sted);
    verdi->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return verdi;
}

} // namespace

// Reads the selection once, at opening; later changes in the main window do not reach the order.
// From the tree only a disk root counts, and any other folder leaves both Disk and Filer empty.
// Form_Load looks at Disk first, then at whether Filer holds exactly one name.
Egenskapsbestilling EgenskaperFraHovedvindu(iHovedvindu& hoved)
{
    const BrisnaTilstand& t = Tilstand();
    Egenskapsbestilling bestilling;
    // Remembered so that closeEvent refreshes the list only if the same tab is still the active
    // one.
    bestilling.EgenFane = t.AktivFane;
    if (!t.EgenskaperForListe) {
        const zqTree* tre = hoved.Mappetre();
        // Without a tree the path is empty, and the root test decides on that.
        const QString sti = tre ? tre->Path() : QString();
        if (platform::VolumeModel::current().isRoot(sti))
            bestilling.Disk = sti;
        return bestilling;
    }
    zqFileList* liste = hoved.AktivListe();
    if (liste == nullptr)
        return bestilling;
    if (t.AntallMerket == 1) {
        bestilling.Filer.append(liste->GetFile());
    } else if (t.AntallMerket > 1) {
        liste->GetSelectedFilesCollection(bestilling.Filer);
        // Only the total's text is wanted, not the returned count. The view for several files is
        // the one that shows it, so a single file does not ask.
        liste->GetSelectedCount(&bestilling.Totalstorrelse);
    }
    return bestilling;
}

// The three functions share one guarded pointer through a shared_ptr, which lives as long as any
// of them does. Opening another window overwrites it, and the earlier window stays open on its
// own.
Vindusapner EgenskaperApner()
{
    // Several may be open at once; closing from elsewhere closes the one opened last.
    auto sist = std::make_shared<QPointer<frmEgenskaper>>();
    Vindusapner apner;
    apner.apne = [sist](iHovedvindu& hoved) {
        auto* vindu = new frmEgenskaper(hoved, EgenskaperFraHovedvindu(hoved), hoved.Eier());
        // The window deletes itself when closed, and QPointer then becomes null. That is what lets
        // lukk and vindu be called after the user has closed it.
        vindu->setAttribute(Qt::WA_DeleteOnClose);
        *sist = vindu;
        // move() takes the top left corner, so half the window's own size is drawn from the
        // owner's centre. With the centre at (800, 500), a window of 400 by 300 has its own centre
        // at (199, 149) and goes to (601, 351). Without an owner the placing is left to the window
        // system.
        if (QWidget* eier = hoved.Eier())
            vindu->move(eier->geometry().center() - vindu->rect().center());
        vindu->show();
    };
    // This goes through closeEvent, so a busy window only gets its stop flag set and stays open;
    // vindu then still returns it.
    apner.lukk = [sist] {
        if (*sist)
            (*sist)->close();
    };
    apner.vindu = [sist]() -> QWidget* { return sist->data(); };
    return apner;
}

// The controls must exist before Form_Load, since Tema and the reading methods use the pointers
// without testing them. Only a reference to the main window is kept, so it must outlive this
// window.
frmEgenskaper::frmEgenskaper(iHovedvindu& hoved, Egenskapsbestilling bestilling, QWidget* eier)
    : QDialog(eier), hoved_(hoved), bestilling_(std::move(bestilling))
{
    setObjectName(Modul);
    setWindowTitle(QStringLiteral("Egenskaper"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    setFixedSize(platform::TwipsRect(0, 0, kBredde, kHoyde).size());
    LagKontroller();
    Form_Load();
}

// Makes the parts in the order they depend on: the panels first, because LagGenerelt, LagBilde,
// LagMP3 and LagVersjon put their controls inside them. Nothing is read from the disk here.
void frmEgenskaper::LagKontroller()
{
    bakgrunn_ = new zqShadeForm(this);
    for (int i = 0; i < 4; ++i) {
        auto* hode = new zqCheckBox(this);
        hode->setObjectName(QStringLiteral("chkFane(%1)").arg(i));
        hode->setCaption(QString::fromUtf8(Fanenavn[size_t(i)]));
        hode->setStyle(zqCheckBox::StyleTabHorizontal);
        hode->setGruppeID(QStringLiteral("Fane"));
        // The headings stand side by side, 1200 twips each: heading 0 starts at 120, heading 1 at
        // 1320, heading 3 at 3720. FinnData may later move heading 2 or 3 to heading 1's place.
        hode->setGeometry(platform::TwipsRect(120 + i * 1200, 120, 1200, 330));
        connect(hode, &zqCheckBox::Click, this, [this, i] { chkFane_Click(i); });
        chkFane_[size_t(i)] = hode;
        shbBoks_[size_t(i)] =
            LagBoks(this, QStringLiteral("shbBoks(%1)").arg(i),
                    platform::TwipsRect(PanelSted.x(), PanelSted.y(), PanelSted.width(), PanelSted.height()));
    }
    LagGenerelt();
    LagBilde();
    LagMP3();
    LagVersjon();
    cmdHjelp_ = LagKnapp(this, QStringLiteral("cmdHjelp"), QStringLiteral("Hjelp"),
                         platform::TwipsRect(2730, 5850, 1260, 390));
    cmdLukk_ = LagKnapp(this, QStringLiteral("cmdLukk"), QStringLiteral("&Lukk"),
                        platform::TwipsRect(4050, 5850, 1260, 390));
    cmdLukk_->setCancel(true);
    connect(cmdHjelp_, &zqCommand::Click, this,
            [this] { VisHjelp(hoved_, this, QStringLiteral("Fil egenskaper.rtf"), false, {}, false); });
    connect(cmdLukk_, &zqCommand::Click, this, &frmEgenskaper::cmdLukk_Click);

    // Runs once, half a second after LesDisk starts it, so the search begins from the event loop
    // and not inside the constructor.
    tmrSeek_ = new QTimer(this);
    tmrSeek_->setSingleShot(true);
    tmrSeek_->setInterval(500);
    connect(tmrSeek_, &QTimer::timeout, this, &frmEgenskaper::FindFilesStart);
    // Repeats every half second from LesDisk on, until something stops it; closeEvent does so at
    // the latest.
    tmrByte_ = new QTimer(this);
    tmrByte_->setInterval(500);
    connect(tmrByte_, &QTimer::timeout, this, &frmEgenskaper::tmrByte_Timer);
    // One shot after a millisecond: FinnANIIcon runs only after FinnData has returned to the event
    // loop.
    tmrANI_ = new QTimer(this);
    tmrANI_->setSingleShot(true);
    tmrANI_->setInterval(1);
    connect(tmrANI_, &QTimer::timeout, this, &frmEgenskaper::FinnANIIcon);
}

// Group headings must be made here and not with LagEtikett alone: the entry in grupper_ is how
// Tema finds them, and without the filled background the theme's back colour would not be painted.
QLabel* frmEgenskaper::Gruppe(QWidget* forelder, const QString& navn, const QString& tekst, const QRect& sted)
{
    QLabel* hode = LagEtikett(forelder, navn, tekst, sted);
    hode->setAutoFillBackground(true);
    grupper_.append(hode);
    return hode;
}

// Lays out the general panel for all three views at once. The later steps only hide, show or
// rename: shbKatInnhold_ (a disk's contents) and shbFil_ (size and dates) have exactly the same
// rectangle, so just one of them may be visible at a time.
void frmEgenskaper::LagGenerelt()
{
    QWidget* boks = shbBoks_[0];
    // The two icon labels share one place. imgIcon2_ takes the ordinary icon, and FinnData hides
    // it for an ANI file.
    imgIcon2_ = LagEtikett(boks, QStringLiteral("imgIcon2"), {}, platform::TwipsRect(240, 180, 480, 480));
    imgIcon_ = LagEtikett(boks, QStringLiteral("imgIcon"), {}, platform::TwipsRect(240, 180, 480, 480));
    imgIcon_->hide();
    // Makes a caption and its value on one line and hands both back through the references,
    // because the views hide or rename them separately. The value's object name is the caption's
    // with a 2 added, such as lblType2.
    const auto rad = [boks](const QString& navn, const QString& tekst, int topp, QLabel*& ledetekst,
                            QLabel*& verdi) {
        ledetekst = LagEtikett(boks, navn, tekst, platform::TwipsRect(900, topp, 1290, 240));
        verdi = LagVerdi(boks, navn + u'2', platform::TwipsRect(2220, topp, 2830, 240));
    };
    rad(QStringLiteral("lblFilnavn"), QStringLiteral("Filnavn:"), 150, lblFilnavn_, lblFilnavn2_);
    rad(QStringLiteral("lblMsDosNavn"), QStringLiteral("Ms-Dos navn:"), 420, lblMsDosNavn_, lblMsDosNavn2_);
    rad(QStringLiteral("lblType"), QStringLiteral("Filtype:"), 690, lblType_, lblType2_);
    rad(QStringLiteral("lblTilknyttet"), QStringLiteral("Åpnes i:"), 960, lblTilknyttet_, lblTilknyttet2_);

    shbSti_ = LagBoks(boks, QStringLiteral("shbSti"), platform::TwipsRect(150, 1260, 4890, 600));
    lblSti_ = Gruppe(shbSti_, QStringLiteral("lblSti"), QStringLiteral(" Plassering"),
                     platform::TwipsRect(0, 0, 1500, 225));
    txtSti_ = new QLineEdit(shbSti_);
    txtSti_->setObjectName(QStringLiteral("txtSti"));
    txtSti_->setReadOnly(true);
    txtSti_->setGeometry(platform::TwipsRect(120, 255, 4650, 285));

    shbKatInnhold_ =
        LagBoks(boks, QStringLiteral("shbKatInnhold"), platform::TwipsRect(150, 1905, 4890, 2130));
    Gruppe(shbKatInnhold_, QStringLiteral("lblElementer"), QStringLiteral(" Elementer"),
           platform::TwipsRect(0, 0, 1500, 225));
    LagEtikett(shbKatInnhold_, QStringLiteral("lblInneholder"), QStringLiteral("Inneholder:"),
               platform::TwipsRect(120, 390, 1200, 240));
    lblInneholder2_ =
        LagVerdi(shbKatInnhold_, QStringLiteral("lblInneholder2"), platform::TwipsRect(1350, 390, 3450, 240));
    LagEtikett(shbKatInnhold_, QStringLiteral("lblKatStorrelse"), QStringLiteral("Størrelse:"),
               platform::TwipsRect(120, 690, 1200, 240));
    lblKatStorrelse2_ = LagVerdi(shbKatInnhold_, QStringLiteral("lblKatStorrelse2"),
                                 platform::TwipsRect(1350, 690, 3450, 240));
    pgr1_ = new zqProgress(shbKatInnhold_);
    pgr1_->setObjectName(QStringLiteral("pgr1"));
    pgr1_->setGeometry(platform::TwipsRect(120, 1110, 4650, 255));
    // Stays hidden unless LesDisk shows it with a maximum set.
    pgr1_->hide();
    shbKatInnhold_->hide();

    shbFil_ = LagBoks(boks, QStringLiteral("shbFil"), platform::TwipsRect(150, 1905, 4890, 2130));
    Gruppe(shbFil_, QStringLiteral("lblFil"), QStringLiteral(" Filstørrelse og dato"),
           platform::TwipsRect(0, 0, 2000, 225));
    LagEtikett(shbFil_, QStringLiteral("lblStorrelse"), QStringLiteral("Størrelse:"),
               platform::TwipsRect(120, 330, 1200, 240));
    lblKb_ = LagVerdi(shbFil_, QStringLiteral("lblKb"), platform::TwipsRect(1350, 330, 1300, 240));
    lblByte_ = LagVerdi(shbFil_, QStringLiteral("lblByte"), platform::TwipsRect(2650, 330, 2200, 240));
    const std::array<const char*, 3> datoer{"Opprettet:", "Endret:", "Lastet:"};
    // The row number is also the one FinnFilInfo passes to FinnFilDato, so these captions must
    // keep that order. The rows start at 630, 900 and 1170 twips.
    for (int i = 0; i < 3; ++i) {
        lblDato_[size_t(i)] =
            LagEtikett(shbFil_, QStringLiteral("lblDato(%1)").arg(i), QString::fromUtf8(datoer[size_t(i)]),
                       platform::TwipsRect(120, 630 + i * 270, 1200, 240));
        lblDato2_[size_t(i)] = LagVerdi(shbFil_, QStringLiteral("lblDato2(%1)").arg(i),
                                        platform::TwipsRect(1350, 630 + i * 270, 3450, 240));
    }
    LagDatoredigering(shbFil_);

    shbAttributter_ =
        LagBoks(boks, QStringLiteral("shbAttributter"), platform::TwipsRect(150, 4110, 4890, 1020));
    Gruppe(shbAttributter_, QStringLiteral("lblAttributter"), QStringLiteral(" Attributter"),
           platform::TwipsRect(0, 0, 1500, 225));
    // Two columns filled row by row: i % 2 picks the column and i / 2 the row. Box 0 stands at
    // (120, 300), box 1 at (2220, 300), box 2 at (120, 630) and box 3 at (2220, 630). Box 3 is
    // 1320 wide and ends at 3540, just before the button at 3600.
    for (int i = 0; i < 4; ++i) {
        auto* valg = new QCheckBox(QString::fromUtf8(Attributtnavn[size_t(i)]), shbAttributter_);
        valg->setObjectName(QStringLiteral("chkAttr(%1)").arg(i));
        valg->setToolTip(QStringLiteral("Endring av fil-attributter gjelder alle merkede filer."));
        // The right column ends before the attribute button beside its lower box.
        valg->setGeometry(
            platform::TwipsRect(120 + (i % 2) * 2100, 300 + (i / 2) * 330, i % 2 == 0 ? 2050 : 1320, 285));
        // clicked comes from the user and not from setCheckState, so filling the boxes from a
        // file's attributes does not count as a change.
        connect(valg, &QCheckBox::clicked, this, [this, i] { AttributtBoksKlikket(i); });
        chkAttr_[size_t(i)] = valg;
    }
    // Hidden is the name's leading dot and the system mark does not exist here: both are shown, not set.
    chkAttr_[1]->setEnabled(false);
    chkAttr_[3]->setEnabled(false);
    cmdSettFilAttr_ = LagKnapp(shbAttributter_, QStringLiteral("cmdSettFilAttr"),
                               QStringLiteral("Endre &Attr."), platform::TwipsRect(3600, 570, 1170, 360));
    cmdSettFilAttr_->setToolTip(QStringLiteral("Endrer filens attributter til valgte verdier."));
    connect(cmdSettFilAttr_, &zqCommand::Click, this, &frmEgenskaper::cmdSettFilAttr_Click);
}

void frmEgenskaper::LagBilde()
{
    QWidget* boks = shbBoks_[1];
    auto* storrelse =
        LagBoks(boks, QStringLiteral("shbStorrelse"), platform::TwipsRect(150, 150, 4890, 1350));
    Gruppe(storrelse, QStringLiteral("lblStorrelseHode"), QStringLiteral(" Størrelse"),
           platform::TwipsRect(0, 0, 1500, 225));
    lblPiksler_ =
        LagEtikett(storrelse, QStringLiteral("lblPiksler"), {}, platform::TwipsRect(120, 300, 4650, 240));
    for (int i = 0; i < 3; ++i)
        lblCm_[size_t(i)] = LagEtikett(storrelse, QStringLiteral("lblCm(%1)").arg(i), {},
                                       platform::TwipsRect(120, 570 + ((i + 2) % 3) * 240, 4650, 240));
    shbVis_ = LagBoks(boks, QStringLiteral("shbVis"), platform::TwipsRect(150, 1620, 4890, 2700));
    Gruppe(shbVis_, QStringLiteral("lblVis"), QStringLiteral(" Forhåndsvisning"),
           platform::TwipsRect(0, 0, 1800, 225));
    picVis_ = LagEtikett(shbVis_, QStringLiteral("picVis"), {}, platform::TwipsRect(135, 240, 2205, 2160));
    // A label paints no background of its own accord; without this the white set below would not
    // show.
    picVis_->setAutoFillBackground(true);
    QPalette hvit = picVis_->palette();
    hvit.setColor(QPalette::Window, Qt::white);
    picVis_->setPalette(hvit);
    // The preview label's events pass through this window's eventFilter before the label gets
    // them.
    picVis_->installEventFilter(this);
}

void frmEgenskaper::LagMP3()
{
    QWidget* boks = LagBoks(shbBoks_[2], QStringLiteral("shbTag"), platform::TwipsRect(150, 150, 4890, 3900));
    Gruppe(boks, QStringLiteral("lblTag"), QStringLiteral(" TAG Informasjon"),
           platform::TwipsRect(0, 0, 1800, 225));
    lblNoTag_ = LagEtikett(boks, QStringLiteral("lblNoTag"), {}, platform::TwipsRect(120, 300, 4650, 240));
    mailvindu::SettTekstfarge(lblNoTag_, 0x0000FF);
    // The captions stand right-aligned before their boxes, with the whole room left of them.
    const auto ledetekstSted = [](int topp) { return platform::TwipsRect(30, topp, 1170, 240); };
    // Makes one caption and its input box. The box is 300 high and the caption 240, so starting
    // the box 30 higher gives both the same middle, at topp + 120.
    const auto felt = [boks, ledetekstSted](const QString& navn, const QString& tekst, int topp, int lengde) {
        QLabel* ledetekst = LagEtikett(boks, navn + QStringLiteral("Tekst"), tekst, ledetekstSted(topp));
        ledetekst->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLineEdit* boksen = mailvindu::LagFelt(boks, navn, platform::TwipsRect(1260, topp - 30, 3510, 300));
        boksen->setMaxLength(lengde);
        return boksen;
    };
    // The limits of 30, 30, 30, 4 and 30 characters equal the fixed field widths of an ID3v1 tag,
    // which has no room for longer text.
    txtTitle_ = felt(QStringLiteral("txtTitle"), QStringLiteral("Tittel:"), 660, 30);
    txtArtist_ = felt(QStringLiteral("txtArtist"), QStringLiteral("Artist:"), 1050, 30);
    txtAlbum_ = felt(QStringLiteral("txtAlbum"), QStringLiteral("Album:"), 1440, 30);
    txtYear_ = felt(QStringLiteral("txtYear"), QStringLiteral("År:"), 1830, 4);
    txtComment_ = felt(QStringLiteral("txtComment"), QStringLiteral("Kommentar:"), 2220, 30);
    QLabel* sjanger =
        LagEtikett(boks, QStringLiteral("lblSjanger"), QStringLiteral("Sjanger:"), ledetekstSted(2610));
    sjanger->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboGenre_ = new QComboBox(boks);
    cboGenre_->setObjectName(QStringLiteral("cboGenre"));
    cboGenre_->setGeometry(platform::TwipsRect(1260, 2580, 3510, 315));
    // A second, hidden genre list that follows the visible one by name, so the two may be sorted
    // differently.
    cboGenre2_ = new QComboBox(boks);
    cboGenre2_->setObjectName(QStringLiteral("cboGenre2"));
    cboGenre2_->hide();
    zqtLagreTag_ = LagKnapp(boks, QStringLiteral("zqtLagreTag"), QStringLiteral("Lagre"),
                            platform::TwipsRect(3510, 3150, 1260, 390));
    zqtLagreTag_->setToolTip(QStringLiteral("Lagre TAG informasjonen"));
    zqtLagreTag_->setEnabled(false);
    for (QLineEdit* tekst : {txtTitle_, txtArtist_, txtAlbum_, txtYear_, txtComment_})
        tekst->installEventFilter(this);
    cboGenre_->installEventFilter(this);
    // textActivated comes only when the user chooses. Code that sets cboGenre_ itself must set
    // cboGenre2_ too. A name that is not in the hidden list gives index -1, which clears its
    // selection.
    connect(cboGenre_, &QComboBox::textActivated, this,
            [this](const QString& navn) { cboGenre2_->setCurrentIndex(cboGenre2_->findText(navn)); });
    connect(zqtLagreTag_, &zqCommand::Click, this, &frmEgenskaper::zqtLagreTag_Click);
}

void frmEgenskaper::LagVersjon()
{
    QWidget* boks =
        LagBoks(shbBoks_[3], QStringLiteral("shbInfo"), platform::TwipsRect(150, 150, 4890, 4900));
    Gruppe(boks, QStringLiteral("lblInfo"), QStringLiteral(" Fil-informasjon"),
           platform::TwipsRect(0, 0, 1800, 225));
    // Values here may run over several lines, so they wrap and start at the top. A height of 480
    // is twice that of a one-line row. The value's name ends in 1, not in 2 as on the general
    // panel.
    const auto rad = [boks](const QString& navn, const QString& tekst, int topp, int hoyde) {
        LagEtikett(boks, navn, tekst, platform::TwipsRect(120, topp, 1300, 240));
        QLabel* verdi = LagVerdi(boks, navn + u'1', platform::TwipsRect(1440, topp, 3330, hoyde));
        verdi->setWordWrap(true);
        verdi->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return verdi;
    };
    lblFilversjon1_ = rad(QStringLiteral("lblFilversjon"), QStringLiteral("Filversjon:"), 330, 240);
    lblBeskrivelse1_ = rad(QStringLiteral("lblBeskrivelse"), QStringLiteral("Beskrivelse:"), 660, 480);
    lblOpphavsrett1_ = rad(QStringLiteral("lblOpphavsrett"), QStringLiteral("Opphavsrett:"), 1230, 480);
    LagEtikett(boks, QStringLiteral("lblMerInfo"), QStringLiteral("Mer info."),
               platform::TwipsRect(120, 1800, 1300, 240));
    txtInfo_ = new QTextEdit(boks);
    txtInfo_->setObjectName(QStringLiteral("txtInfo"));
    txtInfo_->setReadOnly(true);
    // Long lines keep their length and are reached by scrolling sideways.
    txtInfo_->setLineWrapMode(QTextEdit::NoWrap);
    txtInfo_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtInfo_->setGeometry(platform::TwipsRect(120, 2070, 4650, 2640));
}

// Each step goes on past a failure: a theme that cannot be applied whole still shows.
void frmEgenskaper::Tema()
{
    // Needs the controls to be made already, including the date controls, which are used here
    // without a test.
    const FargeTemaPalett& p = FargeTemaPalettet();
    bakgrunn_->setColorA(p.TemaFormColorA);
    bakgrunn_->setColorB(p.TemaFormColorB);
    bakgrunn_->Refresh();
    // findChildren searches all levels, so the boxes inside the panels are coloured along with the
    // panels themselves. Only the four panels may have a shadow.
    for (zqShadeBox* boks : findChildren<zqShadeBox*>()) {
        const bool panel = std::find(shbBoks_.begin(), shbBoks_.end(), boks) != shbBoks_.end();
        boks->setShadow(panel && p.TemaBoxShadow);
        boks->setColorA(p.TemaInfoBoxColorA);
        boks->setColorB(p.TemaInfoBoxColorB);
        boks->setBorderColor(p.TemaBorderColor);
        boks->setBorder(true);
        // This also enables panels that are not in front. Form_Load calls Tema before
        // chkFane_Click, which then disables the hidden ones again.
        boks->setEnabled(true);
        boks->Refresh();
    }
    for (zqCheckBox* hode : chkFane_) {
        hode->setTabBorderColor(p.TemaTabBorderColor);
        hode->setTabSelectedColor(p.TemaTabSelectedColor);
    }
    for (QLabel* hode : std::as_const(grupper_)) {
        QPalette farger = hode->palette();
        // The theme holds OLE colours, with red in the lowest byte, so they must be converted
        // before Qt can use them.
        farger.setColor(QPalette::Window, zqKontrollerFelles::OleToQColor(p.TemaLabelBackColor));
        farger.setColor(QPalette::WindowText, zqKontrollerFelles::OleToQColor(p.TemaTextColor));
        hode->setPalette(farger);
    }
    pgr1_->setStyle(p.TemaProgressStyle);
    pgr1_->setBackColor(p.TemaProgressBackColor);
    pgr1_->setColorA(p.TemaProgressColorA);
    pgr1_->setColorB(p.TemaProgressColorB);
    dtp1_->setBorderColor(p.TemaBorderColor);
    dtp2_->setBorderColor(p.TemaBorderColor);
    cmdCal_->setStyle(p.TemaCalendarButtonStyle);
    updTime_->setStyle(p.TemaUpDownStyle);
    zqCal_->setStyle(qint16(p.TemaCalendarStyle));
    for (zqCommand* knapp : {cmdHjelp_, cmdLukk_, cmdSettFilAttr_, cmdSettFilDato_, zqtLagreTag_})
        knapp->setStyle(p.TemaCommandStyle);
    chkDate_->setStyle(p.TemaCheckBoxStyle);
    chkDate_->update();
}

// Chooses the view. A disk goes before files, exactly one file gets the full view, and any other
// number, none included, goes to LesFlereFiler. A VbError is registered and not passed on, so the
// window still opens with what was filled in so far.
void frmEgenskaper::Form_Load()
{
    try {
        // Only the general tab is sure to apply. FinnData shows at most one of the others, by the
        // kind of file.
        for (int i = 1; i < 4; ++i)
            chkFane_[size_t(i)]->hide();
        Tema();
        const QDateTime na = QDateTime::currentDateTime();
        SettDatofelt(na);
        zqCal_->setValue(na.date());
        if (!bestilling_.Disk.isEmpty()) {
            LesDisk();
        } else if (bestilling_.Filer.size() == 1) {
            chkFane_[0]->setValue(true);
            chkFane_Click(0);
            FinnData();
        } else {
            LesFlereFiler();
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Modul, QStringLiteral("Form_Load"), feil);
    }
}

// Uses the single-file panel again with other captions: the Ms-Dos name row carries the number of
// files and the type row their total size. What belongs to one file alone, such as its name and
// folder, is hidden.
void frmEgenskaper::LesFlereFiler()
{
    setWindowTitle(QStringLiteral("Egenskaper for mange filer"));
    chkFane_[0]->hide();
    for (QLabel* etikett : {lblFilnavn_, lblFilnavn2_, lblTilknyttet_, lblTilknyttet2_})
        etikett->hide();
    const QPixmap mange = platform::ShippedPixmap(Tilstand().ResMappe + QStringLiteral("MangeFiler.png"));
    // If the picture cannot be loaded the icon place stays empty and the rest goes on.
    if (!mange.isNull())
        imgIcon2_->setPixmap(mange.scaled(kIkon, kIkon, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lblMsDosNavn_->setText(QStringLiteral("Filnavn:"));
    lblMsDosNavn2_->setText(QString::number(bestilling_.Filer.size()) + QStringLiteral(" filer er merket."));
    lblType_->setText(QStringLiteral("Størrelse:"));
    lblType2_->setText(bestilling_.Totalstorrelse);
    shbSti_->hide();
    chkDate_->hide();
    // With other than one file this only brings the panel forward; it returns before reading any
    // file.
    chkFane_Click(0);
    // A box starts as the files have it; where they disagree it starts undecided, and a box
    // left so changes no file.
    std::array<int, 4> satt{};
    // Counts the files that could be read, and the sums are compared with this and not with the
    // number marked. With three marked, one of them gone and the other two read-only, satt[0] is 2
    // and lest is 2, so the box is checked. Were only one of the two read-only, it would be
    // undecided.
    int lest = 0;
    for (const QString& fil : std::as_const(bestilling_.Filer)) {
        try {
            const int ord = platform::GetAttr(fil);
            for (size_t i = 0; i < 4; ++i)
                satt[i] += (ord & Attributtbiter[i]) != 0;
            ++lest;
        } catch (const platform::VbError&) {
            // A file gone since it was marked says nothing of the others.
        }
    }
    for (size_t i = 0; i < 4; ++i) {
        // The test for zero must come first: when no file could be read, both numbers are 0 and
        // the box should be unchecked, not checked.
        const Qt::CheckState tilstand = satt[i] == 0      ? Qt::Unchecked
                                        : satt[i] == lest ? Qt::Checked
                                                          : Qt::PartiallyChecked;
        // Only a box that starts undecided can be clicked back to that state; the others switch
        // between on and off.
        chkAttr_[i]->setTristate(tilstand == Qt::PartiallyChecked);
        chkAttr_[i]->setCheckState(tilstand);
        attributtStart_[i] = tilstand;
    }
}

// Turns the general panel into a disk view: name rows and attributes go, and the contents box
// takes the place of the size and date box. The type, icon and path are filled in at once, while
// the contents are left to the timers.
void frmEgenskaper::LesDisk()
{
    const QString& disk = bestilling_.Disk;
    for (QLabel* etikett :
         {lblFilnavn_, lblFilnavn2_, lblMsDosNavn_, lblMsDosNavn2_, lblTilknyttet_, lblTilknyttet2_})
        etikett->hide();
    shbAttributter_->hide();
    lblType_->setText(QStringLiteral("Disktype:"));
    lblSti_->setText(QStringLiteral(" Disk"));
    const platform::Volume volum = platform::VolumeModel::current().volumeOf(disk);
    const qint64 brukt = volum.totalBytes - volum.freeBytes;
    // The full bar stands for the used space, not the disk's size. It is counted in whole
    // mebibytes because bytes would overflow 32 bits from 2 GiB on: 500 GiB used is
    // 536,870,912,000 bytes and becomes 512,000.
    pgr1_->setMaxValue(qint32(qRound64(double(brukt) / 1024.0 / 1024.0)));
    pgr1_->show();
    tmrByte_->start();
    tmrSeek_->start();
    chkFane_[0]->setValue(true);
    // Filer is empty for a disk, so this stops before FinnFilInfo, which takes the first file and
    // must not run on an empty list.
    chkFane_Click(0);
    shbFil_->hide();
    shbKatInnhold_->show();
    imgIcon2_->setPixmap(platform::ShellIcon(disk).pixmap(kIkon, kIkon));
    lblType2_->setText(platform::ShellTypeName(disk, true));
    // The path is shortened to fit the field with five pixels to spare; the tooltip keeps it
    // whole.
    txtSti_->setText(CompactPath(txtSti_->fontMetrics(), disk, txtSti_->width() - 5));
    txtSti_->setToolTip(disk);
}

// Needs exactly one file in the order. Fills the general panel, then lets the extension decide
// which second tab to offer. The tab's own data is not read until the tab is clicked.
void frmEgenskaper::FinnData()
{
    const QString& fil = bestilling_.Filer.first();
    try {
        setWindowTitle(QStringLiteral("Egenskaper for ") + platform::DisplayName(FinnFilnavn(fil)));
        FinnFilInfo();
        const QString endelse = FinnFilendelsen(fil);
        // Neither the icon nor the type text is set here for these files; the timer leaves the
        // icon to FinnANIIcon.
        if (endelse == QStringLiteral("ANI")) {
            imgIcon2_->hide();
            tmrANI_->start();
        } else {
            lblType2_->setText(GetFileTypeName(fil));
            SettIkon(fil);
        }
        // The hidden picture heading still has its place. The MP3 or version heading is moved
        // there, so no gap is left beside the first tab.
        const QRect bildeplass = chkFane_[1]->geometry();
        if (Bildeendelser.contains(endelse)) {
            chkFane_[1]->show();
        } else if (endelse == QStringLiteral("MP3")) {
            // The genre lists are filled before the tab is shown, so they are ready when a click
            // on it calls VisSjanger.
            FyllSjangre();
            chkFane_[2]->setGeometry(bildeplass);
            // Version information is looked for last, and only in files whose extension has not
            // already settled the tab.
            chkFane_[2]->show();
        } else if (!FinnVersjonsnummer(fil).isEmpty()) {
            chkFane_[3]->setGeometry(bildeplass);
            chkFane_[3]->show();
        } else {
            chkFane_[0]->setValue(true);
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Modul, QStringLiteral("General_FinnData"), feil);
    }
}

void frmEgenskaper::SettIkon(const QString& sSti)
{
    imgIcon2_->setPixmap(platform::ShellIcon(sSti).pixmap(kIkon, kIkon));
}

// Runs at opening and again at each click on the general tab, so the values follow the file as it
// is now. If a call throws, the fields after it keep their earlier text.
void frmEgenskaper::FinnFilInfo()
{
    const QString& fil = bestilling_.Filer.first();
    try {
        lblFilnavn2_->setText(platform::DisplayName(FinnFilnavn(fil)));
        lblFilnavn2_->setToolTip(platform::DisplayName(fil));
        lblMsDosNavn2_->setText(platform::DisplayName(FinnFilnavn(GetShortPath(fil))));
        const QString mappe = StiUtenFilnavn(fil);
        txtSti_->setText(
            CompactPath(txtSti_->fontMetrics(), platform::DisplayName(mappe), txtSti_->width() - 5));
        txtSti_->setToolTip(platform::DisplayName(mappe));
        // A program opens by itself, so the row naming what it opens in is hidden for an EXE or a
        // file with a version number.
        const bool program =
            FinnFilendelsen(fil) == QStringLiteral("EXE") || !FinnVersjonsnummer(fil).isEmpty();
        lblTilknyttet_->setVisible(!program);
        lblTilknyttet2_->setVisible(!program);
        if (!program) {
            lblTilknyttet2_->setText(lblTilknyttet2_->fontMetrics().elidedText(
                GetAssociatedProgramName(fil), Qt::ElideRight, lblTilknyttet2_->width() - 5));
            lblTilknyttet2_->setToolTip(GetAssociatedProgram(fil));
        }
        // The namespace must be written out: inside the class the bare name finds this method,
        // which takes no arguments and hides the free function.
        lblKb_->setText(brisna::FinnFilInfo(fil, 1, -1));
        lblByte_->setText(u'(' + brisna::FinnFilInfo(fil, 0, -1) + u')');
        for (int i = 0; i < 3; ++i)
            lblDato2_[size_t(i)]->setText(FinnFilDato(fil, i));
        FinnAttributter();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Modul, QStringLiteral("General_FinnFilInfo"), feil);
    }
}

// Clears the boxes and their remembered start values together before reading, so a file that
// cannot be read leaves them blank and in agreement, not showing an earlier result.
void frmEgenskaper::FinnAttributter()
{
    for (QCheckBox* valg : chkAttr_) {
        valg->setTristate(false);
        valg->setChecked(false);
    }
    attributtStart_.fill(Qt::Unchecked);
    int ord = 0;
    try {
        ord = platform::GetAttr(bestilling_.Filer.first());
    } catch (const platform::VbError& feil) {
        // In Visual Basic's numbering 53 is a missing file, 75 a path or access error and 5 an
        // invalid call. These pass quietly; other numbers are registered. Either way the boxes
        // stay cleared.
        if (feil.number() != 53 && feil.number() != 5 && feil.number() != 75)
            FeilRegistrer(Modul, QStringLiteral("General_FinnAttributter"), feil);
        return;
    }
    // A file that is read-only and hidden, with neither other mark, gives checked, checked,
    // unchecked, unchecked in box order.
    for (size_t i = 0; i < 4; ++i) {
        attributtStart_[i] = (ord & Attributtbiter[i]) != 0 ? Qt::Checked : Qt::Unchecked;
        chkAttr_[i]->setCheckState(attributtStart_[i]);
    }
}

// Hides and disables all four panels before showing the chosen one, so a panel behind cannot take
// the focus. Form_Load and LesDisk call it directly too, to bring up the first panel.
void frmEgenskaper::chkFane_Click(int Index)
{
    try {
        for (zqShadeBox* boks : shbBoks_) {
            boks->setEnabled(false);
            boks->hide();
        }
        zqShadeBox* boks = shbBoks_[size_t(Index)];
        boks->setEnabled(true);
        boks->show();
        boks->raise();
        chkFane_[size_t(Index)]->raise();
        aktivFane_ = Index;
        // The reading below is for a single file: FinnFilInfo takes the first name in the list,
        // and the views for a disk or several files have put their own text in the fields.
        if (bestilling_.Filer.size() != 1)
            return;
        switch (Index) {
        case 0:
            FinnFilInfo();
            break;
        case 1:
            Storrelse();
            break;
        case 2:
            LesMP3Tag();
            VisSjanger();
            break;
        case 3:
            FinnVersjon();
            break;
        default:
            break;
        }
    } catch (const platform::VbError& feil) {
        // Errors 5 and 383 are let go without a record; the panel is already in front by the time
        // its data is read.
        if (feil.number() != 5 && feil.number() != 383)
            FeilRegistrer(Modul, QStringLiteral("chkFane_Click"), feil);
    }
}

// During long work the first press only asks it to stop. The window does not close by itself
// afterwards from here; the button must be pressed again.
void frmEgenskaper::cmdLukk_Click()
{
    if (opptatt_) {
        stopp_ = true;
        return;
    }
    close();
}

void frmEgenskaper::closeEvent(QCloseEvent* event)
{
    // The same rule for a close that does not come from the button, such as the title bar or lukk.
    // Accepting it would let a window opened by EgenskaperApner be deleted while its own work is
    // still running.
    if (opptatt_) {
        stopp_ = true;
        event->ignore();
        return;
    }
    // Stopped before the close is accepted, so that neither timer starts work for a window on its
    // way out.
    tmrByte_->stop();
    tmrSeek_->stop();
    // The list the window was opened from shows what the window changed.
    if (endret_ && Tilstand().AktivFane == bestilling_.EgenFane)
        hoved_.SjekkListe(0);
    QDialog::closeEvent(event);
}

void frmEgenskaper::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1)
        VisHjelp(hoved_, this, QStringLiteral("Fil egenskaper.rtf"), false, {}, false);
    QDialog::keyReleaseEvent(event);
}

// Puts the calendar away when the user clicks beside it. Clicks that a child control handles
// itself do not come here.
void frmEgenskaper::mousePressEvent(QMouseEvent* event)
{
    zqCal_->hide();
    QDialog::mousePressEvent(event);
}

} // namespace brisna
