/*
 * Shows the computer's volumes in a list beside a panel for one of them, with free functions that
 * rename and eject a volume. The constructor makes the widgets and then loads them: VisStasjon and
 * Pie fill the panel, DiskOversikt sets up the columns and FyllOpp adds the rows. Column 0 holds
 * the volume's root, the key by which a click, the first selection and the renaming find their
 * volume. OK passes the selected root and the typed name to SettStasjonsnavn, which shows its own
 * messages and answers whether the name was set. Printing reads the finished list, not the
 * volumes.
 */
#include "brisna/main/frmStasjon.h"

#include "brisna/core/Bildeutskrift.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/ModalApner.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"

#include "controls/GdiPaint.h"
#include "controls/SystemIcons.h"
#include "controls/modSlider.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/VolumeLabeler.h"
#include "platform/files/Volumes.h"
#include "platform/print/VbPrinter.h"
#include "platform/system/DriveEjector.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>

namespace brisna {

namespace {

const QString kStasjonModul = QStringLiteral("frmStasjon");
constexpr int Bredde = 9600;
constexpr int Hoyde = 5730;
// The name box stops at this length for every volume; the shorter FAT limit is tested only when
// the name is set.
constexpr int LengsteNavn = 32;
constexpr int LengsteFatNavn = 11;
const QString Bibliotek = QStringLiteral("shell32.dll");

// The characters a volume's name may not hold, as the messages list them.
const QString UlovligeTegn = QStringLiteral("\\ / : * ? < > \" & |");

// The icon of each drive type: its key and its number in the system's icon library.
struct Stasjonsikon {
    const char* nokkel;
    int nummer;
};
// Unknown and NoRootDir fall to the default. FyllOpp shows that icon in the list, while VisStasjon
// passes 0 for these two types instead.
Stasjonsikon IkonAv(platform::DriveType type)
{
    switch (type) {
    case platform::DriveType::Removable:
        return {"diskett", -7};
    case platform::DriveType::Fixed:
        return {"harddisk", -9};
    case platform::DriveType::Remote:
        return {"nettverk", -10};
    case platform::DriveType::CdRom:
        return {"cdrom", -12};
    case platform::DriveType::RamDisk:
        return {"ramdisk", -13};
    default:
        return {"ukjent", -54};
    }
}

// The whole name is compared in lower case: "FAT32" matches, while "exfat" and an empty name do
// not and get the longer limit.
bool ErFat(const QString& filsystem)
{
    static const QStringList fat = {"vfat", "msdos", "fat", "fat12", "fat16", "fat32", "umsdos"};
    return fat.contains(filsystem.toLower());
}

struct Kolonne {
    const char* tekst;
    int bredde;
    bool hoyre;
};
// FyllOpp writes columns 0 to 7 by number and cmdUtskrift_Click reads them the same way, so a
// column moved here must be moved in both. Widths are in pixels.
constexpr Kolonne StasjonKolonner[8] = {{"Stasjon", 50, false},   {"Navn", 75, false},     {"Type", 75, false},
                                 {"Filsystem", 60, false}, {"Serienr.", 75, false}, {"Total", 70, true},
                                 {"Ledig", 70, true},      {"Brukt", 70, true}};

QLabel* StasjonLagEtikett(QWidget* forelder, const QString& navn, const QString& tekst, const QRect& sted)
{
    auto* etikett = new QLabel(tekst, forelder);
    etikett->setObjectName(navn);
    etikett->setGeometry(sted);
    return etikett;
}

} // namespace

Vindusapner DiskoversiktApner()
{
    // The window is returned as a temporary and built in place for the caller; a QObject cannot be
    // copied or moved, so returning a named local would not compile.
    return ModalApner<frmStasjon>([](iHovedvindu& hoved) { return frmStasjon(hoved); });
}

bool SettStasjonsnavn(QWidget* eier, const QString& sStasjon, const QString& sNavn)
{
    const QString navn = sNavn.trimmed();
    const platform::Volume volum = platform::VolumeModel::current().volumeOf(sStasjon);
    // The limit applies to the trimmed name: twelve letters are too many on vfat but not on ntfs,
    // and blanks around the name do not count.
    const int grense = ErFat(volum.fileSystem) ? LengsteFatNavn : LengsteNavn;
    if (navn.size() > grense) {
        platform::MsgBox(QStringLiteral("Maks antall karakterer i stasjonsnavnet er ") +
                             QString::number(grense) + QStringLiteral(" tegn."),
                         platform::vbExclamation, {}, eier);
        return false;
    }
    if (!GyldigFilnavn(navn)) {
        platform::MsgBox(
            QStringLiteral("Det nye navnet inneholder tegn som ikke er lovlig i stasjonsnavn, fjern "
                           "disse og prøv igjen.\nUlovlige tegn er    ") +
                UlovligeTegn,
            platform::vbExclamation, {}, eier);
        return false;
    }
    const platform::LabelResult resultat = platform::VolumeLabeler::current().setLabel(volum, navn);
    if (resultat == platform::LabelResult::Done)
        return true;
    if (resultat == platform::LabelResult::NoAccess) {
        platform::MsgBox(QStringLiteral("Kunne ikke endre navn på gjeldende stasjon."), platform::vbCritical,
                         QStringLiteral("Ingen tilgang"), eier);
        return false;
    }
    QString feil = QStringLiteral("Fikk ikke endret navnet på stasjon ") + volum.root + u'\n';
    if (volum.type == platform::DriveType::CdRom)
        feil +=
            QStringLiteral("Da dette er en CD-ROM stasjon må du sjekke at den har brenne-egenskaper og at\n"
                           "det da evt. er en CD-RW plate i spilleren.\nNavnet må heller ikke inneholder "
                           "karakterene  ") +
            UlovligeTegn;
    else
        feil +=
            QStringLiteral("Sjekk at stasjonen er tilgjengelig og at navnet ikke inneholder karakterene  ") +
            UlovligeTegn;
    platform::MsgBox(feil, platform::vbCritical, {}, eier);
    return false;
}

// The type is tested first, so the ejector is asked for Removable and CdRom only. The caller gets
// the same false for an unsuitable drive and for a failed ejection.
bool EjectDrive(const QString& sSti)
{
    const platform::Volume volum = platform::VolumeModel::current().volumeOf(sSti);
    if (volum.type != platform::DriveType::Removable && volum.type != platform::DriveType::CdRom)
        return false;
    return platform::DriveEjector::current().eject(volum) == platform::EjectResult::Done;
}

frmStasjon::frmStasjon(iHovedvindu& hoved)
    : Infovindu(hoved, kStasjonModul, Bredde, Hoyde, QStringLiteral("HD48.png"),
                QStringLiteral("Egenskaper for pc'ens stasjoner."),
                QStringLiteral("Her vises tekniske data for alle fysiske stasjoner som er koblet til denne "
                               "datamaskin."),
                QStringLiteral("Diskoversikt.rtf"))
{
    setWindowTitle(QStringLiteral("Stasjonsoversikt"));
    LagKontroller();
    Form_Load();
}

void frmStasjon::LagKontroller()
{
    zqShadeBox1_ = LagBoks(QStringLiteral("zqShadeBox1"), 120, 1005, 930, 3960);
    lblDisk_ = StasjonLagEtikett(zqShadeBox1_, QStringLiteral("lblDisk"), QStringLiteral("Disk"),
                          platform::TwipsRect(45, 60, 840, 255));
    lblDisk_->setAlignment(Qt::AlignCenter);
    lblDisk_->setFrameShape(QFrame::Box);
    lblDisk_->setAutoFillBackground(true);
    imgDiskIcon2_ = new zqTButton(zqShadeBox1_);
    imgDiskIcon2_->setObjectName(QStringLiteral("imgDiskIcon2"));
    imgDiskIcon2_->setStyle(1);
    imgDiskIcon2_->setGeometry(platform::TwipsRect(225, 420, 480, 480));
    picGraf_ = new QWidget(zqShadeBox1_);
    picGraf_->setObjectName(QStringLiteral("picGraf"));
    picGraf_->setGeometry(platform::TwipsRect(247, 1080, 435, 1290));
    lblProsent_ = StasjonLagEtikett(zqShadeBox1_, QStringLiteral("lblProsent"), QString(),
                             platform::TwipsRect(45, 2460, 840, 255));
    lblProsent_->setAlignment(Qt::AlignCenter);

    lblNavn_ = StasjonLagEtikett(this, QStringLiteral("lblNavn"), QStringLiteral("Stasjons&navn:"),
                          platform::TwipsRect(1200, 1065, 1200, 255));
    txtNavn_ = new QLineEdit(this);
    txtNavn_->setObjectName(QStringLiteral("txtNavn"));
    txtNavn_->setMaxLength(LengsteNavn);
    txtNavn_->setGeometry(platform::TwipsRect(2400, 1005, 3500, 315));
    // With the buddy set, the mnemonic in the label's text, Alt+N, moves the focus to the name
    // box.
    lblNavn_->setBuddy(txtNavn_);
    // textEdited comes from the user's editing and not from setText(), so VisStasjon can fill the
    // box without turning on OK or marking the name as changed. With textChanged, a mere click in
    // the list could count as a new name.
    connect(txtNavn_, &QLineEdit::textEdited, this, [this] {
        cmdOk()->setEnabled(true);
        NavnEndret = true;
    });

    zqShadeBox* zqShadeBox2 = LagBoks(QStringLiteral("zqShadeBox2"), 1200, 1455, Bredde - 1440, 3510);
    lsv1_ = new QTreeWidget(zqShadeBox2);
    lsv1_->setObjectName(QStringLiteral("lsv1"));
    lsv1_->setRootIsDecorated(false);
    lsv1_->setAllColumnsShowFocus(true);
    lsv1_->setGeometry(zqShadeBox2->rect().adjusted(0, 0, -4, -4));
    lsv1_->hide();
    connect(lsv1_, &QTreeWidget::itemClicked, this, [this] { lsv1_ItemClick(); });
}

void frmStasjon::Form_Load()
{
    try {
        Tema();
        ListViewFlatHeader(this, lsv1_, true);
        QString stasjon = hoved_.Mappetre() != nullptr ? hoved_.Mappetre()->Drive() : QString();
        if (stasjon.isEmpty())
            stasjon = Tilstand().AktivSti;
        // Reduced to the volume's root, the same form FyllOpp puts in column 0, so that the
        // comparison below can match.
        const QString rot = platform::VolumeModel::current().volumeOf(stasjon).root;
        VisStasjon(rot);
        Pie(Tilstand().AktivSti);
        DiskOversikt();
        // Selects the row of the volume whose name is in the box, so that ValgtRot gives its root
        // when the user types a name without clicking in the list first. setCurrentItem() does not
        // emit itemClicked, so the panel is not filled again. This must come after DiskOversikt,
        // which makes the rows.
        for (int n = 0; n < lsv1_->topLevelItemCount(); ++n)
            if (lsv1_->topLevelItem(n)->text(0) == rot)
                lsv1_->setCurrentItem(lsv1_->topLevelItem(n));
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kStasjonModul, QStringLiteral("Form_Load"), feil);
    }
}

void frmStasjon::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    TemaFelles({lblNavn_, lblProsent_, lblDisk_});
    QPalette disk = lblDisk_->palette();
    disk.setColor(QPalette::Window,
                  zqKontrollerFelles::OleToQColor(p.TemaSmallButtonBackColor));
    lblDisk_->setPalette(disk);
    zqShadeBox1_->setColorA(p.TemaBoxColorA);
    zqShadeBox1_->setColorB(p.TemaBoxColorB);
    zqShadeBox1_->setFadeDouble(p.TemaBoxFadeDouble);
    zqShadeBox1_->setFadeDoublePoint(50);
    zqShadeBox1_->setFadeType(0);
    zqShadeBox1_->Refresh();
}

void frmStasjon::VisStasjon(const QString& rot)
{
    const platform::DriveType type = platform::VolumeModel::current().volumeOf(rot).type;
    qint32 nummer = type == platform::DriveType::Unknown || type == platform::DriveType::NoRootDir
                        ? 0
                        : IkonAv(type).nummer;
    imgDiskIcon2_->IconFromDLL(Bibliotek, nummer, 32);
    txtNavn_->setEnabled(type != platform::DriveType::Remote);
    lblDisk_->setText(QStringLiteral("Disk ") + rot);
    QString sti = rot;
    txtNavn_->setText(FinnVolumInfo(sti, 1));
}

void frmStasjon::Pie(const QString& sti)
{
    try {
        // The second argument picks the figure, as in FyllOpp: 0 total, 1 free, 2 used. The
        // results are parsed as numbers here, and text that is no number becomes 0.
        qint64 total = GetDiskSpace(sti, 0, true, false).toLongLong();
        qint64 brukt = GetDiskSpace(sti, 2, true, false).toLongLong();
        // The share is taken in whole numbers that fit 32 bits: large disks count in megabytes.
        if (total > 2147483647) {
            // Both are divided alike, so the share holds: 549755813888 bytes with 137438953472
            // used become 524288 and 131072, still a quarter. Totals fit up to just under 2 PiB.
            total /= 1024 * 1024;
            brukt /= 1024 * 1024;
        }
        const auto prosent = qint32(modSlider::GetPercent(qint32(brukt), qint32(total), false));
        const qint32 hoyde = picGraf_->height();
        const qint32 fylt = modSlider::PercentToValue(prosent, hoyde, false);
        // The bar grows from the bottom: in a height of 100, a fill of 25 runs from 75 to 100.
        modSlider::DrawLevel(picGraf_, hoyde - fylt, hoyde, 1, true);
        picGraf_->update();
        lblProsent_->setText(QString::number(prosent) + QStringLiteral("% brukt"));
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kStasjonModul, QStringLiteral("General_Pie"), feil);
    }
}

void frmStasjon::DiskOversikt()
{
    // Printing stays off until the list is filled. FyllOpp catches its own VbError, so the button
    // comes on again even when reading a volume fails that way.
    cmdUtskrift()->setEnabled(false);
    QStringList titler;
    for (const Kolonne& k : StasjonKolonner)
        titler << QString::fromUtf8(k.tekst);
    lsv1_->setHeaderLabels(titler);
    for (int n = 0; n < 8; ++n) {
        lsv1_->setColumnWidth(n, StasjonKolonner[n].bredde);
        lsv1_->headerItem()->setTextAlignment(n, StasjonKolonner[n].hoyre ? Qt::AlignRight : Qt::AlignLeft);
    }
    lsv1_->show();
    FyllOpp();
    cmdUtskrift()->setEnabled(true);
}

// Rows are added without clearing the list, so a second call would show the volumes twice.
void frmStasjon::FyllOpp()
{
    try {
        for (const platform::Volume& volum : platform::VolumeModel::current().volumes()) {
            QString rot = volum.root;
            // The constructor adds the row to the list, which then owns it. A VbError further down
            // therefore leaves this row with the cells filled so far, and ends the filling.
            auto* rad = new QTreeWidgetItem(lsv1_);
            rad->setIcon(0, SystemIcons::Icon(IkonAv(volum.type).nummer));
            rad->setData(0, Qt::UserRole, QString::fromLatin1(IkonAv(volum.type).nokkel));
            rad->setText(0, rot);
            rad->setText(1, volum.label);
            rad->setText(2, GetDriveTypeText(rot, true));
            rad->setText(3, volum.fileSystem);
            rad->setText(4, FinnVolumInfo(rot, 2));
            // n is both the figure asked for and the offset from column 5: 0 gives Total, 1 gives
            // Ledig in column 6 and 2 gives Brukt in column 7.
            for (int n = 0; n < 3; ++n) {
                rad->setText(5 + n, GetDiskSpace(volum.root, n, false, false));
                rad->setTextAlignment(5 + n, Qt::AlignRight | Qt::AlignVCenter);
            }
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kStasjonModul, QStringLiteral("General_FyllOpp"), feil);
    }
}

// Empty when no row is current; lsv1_ItemClick tests for that.
QString frmStasjon::ValgtRot() const
{
    const QTreeWidgetItem* rad = lsv1_->currentItem();
    return rad != nullptr ? rad->text(0) : QString();
}

void frmStasjon::showEvent(QShowEvent* event)
{
    Infovindu::showEvent(event);
    txtNavn_->setFocus();
}

void frmStasjon::lsv1_ItemClick()
{
    const QString rot = ValgtRot();
    if (rot.isEmpty())
        return;
    VisStasjon(rot);
    Pie(rot);
}

void frmStasjon::cmdOk_Click()
{
    try {
        if (NavnEndret) {
            // A refusal has already been explained in a box, so the window stays open with the
            // focus on the name for another try.
            if (!SettStasjonsnavn(this, ValgtRot(), txtNavn_->text())) {
                txtNavn_->setFocus();
                return;
            }
            // The main window's drive list is emptied and filled again after a renaming, as it may
            // still show the old name.
            hoved_.DriveListClear();
            hoved_.DriveListFill();
        }
        accept();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kStasjonModul, QStringLiteral("cmdOk_Click"), feil);
    }
}

void frmStasjon::cmdUtskrift_Click()
{
    platform::VbPrinter& p = platform::Printer();
    try {
        if (!ShowPrinter(this, PD_NOSELECTION | PD_HIDEPRINTTOFILE))
            return;
        p.setOrientation(platform::vbPRORPortrait);
        // The positions below are in millimetres; the last column starts at 170, on a portrait A4
        // page 210 wide.
        p.setScaleMode(platform::vbMillimeters);
        p.setFontName(QStringLiteral("Arial"));
        p.setFontSize(16);
        p.setFontBold(false);
        p.setCurrentX(7);
        p.setCurrentY(15);
        p.Print(QStringLiteral("Disk oversikt for pc med navn: ") + GetPcName());
        p.Print(QString());
        p.setFontSize(8);
        p.setFontBold(true);
        // Seven positions for eight columns: the root and the name share the first, with a tab
        // between them.
        const double kolonneX[7] = {7, 50, 75, 95, 120, 145, 170};
        const QStringList overskrift = {QStringLiteral("Stasjon\tNavn"), QStringLiteral("Type"),
                                        QStringLiteral("Filsystem"),     QStringLiteral("Serienr."),
                                        QStringLiteral("Totalt"),        QStringLiteral("Ledig"),
                                        QStringLiteral("Brukt")};
        // Print() moves down a line, so Y is saved and set again for each cell. After the last
        // cell the position is on the next line, ready for the next call. The first cell's X is a
        // parameter because the heading starts at 7 and the rows at 10.
        const auto linje = [&](const QStringList& tekster, double forsteX) {
            const double y = p.CurrentY();
            for (int n = 0; n < 7; ++n) {
                p.setCurrentY(y);
                p.setCurrentX(n == 0 ? forsteX : kolonneX[n]);
                p.Print(tekster.value(n));
            }
        };
        linje(overskrift, kolonneX[0]);
        p.Print(QString());
        p.setFontBold(false);
        for (int r = 0; r < lsv1_->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* rad = lsv1_->topLevelItem(r);
            QStringList tekster = {rad->text(0) + u'\t' + rad->text(1)};
            for (int n = 2; n < 8; ++n)
                tekster << rad->text(n);
            linje(tekster, 10);
        }
        p.EndDoc();
    } catch (const platform::VbError& feil) {
        // The unfinished job is dropped before anything is shown. Error 482 then gets the printer
        // message, and other errors go to FeilRegistrer.
        p.KillDoc();
        if (feil.number() == 482)
            VisSkriverfeil(this);
        else
            FeilRegistrer(kStasjonModul, QStringLiteral("cmdUtskrift_Click"), feil);
    }
}

} // namespace brisna
