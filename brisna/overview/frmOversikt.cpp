#include "brisna/overview/frmOversikt.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Utvalgsfane.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "common/Bildetype.h"
#include "common/Minibildebuffer.h"
#include "controls/Verktoyoverflyt.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "controls/zqUpDown.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowPlace.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QThread>

namespace brisna {

namespace {

const QString kModul = QStringLiteral("frmOversikt");
// The size of a window opened where no size was stored, in twips.
constexpr int kBredde = 12855;
constexpr int kHoyde = 6765;

struct Verktoybeskrivelse {
    const char* tag;
    const char* tekst;
    bool veksle;
    bool pa;
    const char* ikon;
    bool lite;
    const char* tips;
};

const std::array<Verktoybeskrivelse, frmOversikt::AntallVerktoy> Verktoyknapper = {{
    {"skan", "Skan", false, false, "Bildeoversikt.png", false,
     "Les siste scanning på nytt, eller trykk pil ned for å velge thumbnailstørrelse"},
    {"forste", "Første", false, false, "LeftArrow.png", false, "Første"},
    {"neste", "Neste", false, false, "RightArrow2.png", false, "Neste"},
    {"lagre", "JPEG", false, false, "FileSave.png", true, "Åpne bildekonverteringsmodulen."},
    {"skriv ut", "Skriv ut", false, false, "FilePrint.png", true, "Skriv ut minibildene."},
    {"forhandsvis", "Forh.", false, false, "Vis1.png", true, "Fohåndsvisning av alle / merkede bilder."},
    {"egenskaper", "Egensk.", false, false, "Egenskaper.png", false, "Egenskaper for merkede filer."},
    {"fjern merking", "Avmerk", false, false, "FjernMerking.png", false, "Fjern all merking."},
    {"krymp", "Krymp", true, true, "Krymp.png", false,
     "Krymper bilder større enn skjermen ved klikk på thumbnail."},
    {"vis", "Visning", false, false, "Bildevisning.png", true, "Åpne bildevisningsvindu."},
    {"mapper", "Mapper", true, true, "Tree.png", false, "Vis mappetreet."},
    {"utvalg", "Utvalg", true, true, "Utvalg_c.png", false, "Vis utvalg / bildelister og exif informasjon."},
    {"hjelp", "Hjelp", false, true, "Help.png", true, "Hjelp"},
    {"compare", "2 - 6", false, false, "ToFire.png", true, "Åpne sammenligningsvindu, merk 2-6 bilder."},
    {"roter", "Rotér", true, true, "Window.png", true,
     "Roterer JPG-bilder etter EXIF info ved klikk på thumbnail."},
}};

int Twips(int piksler)
{
    return piksler * Tilstand().TwipsPerPixelX;
}

int Piksler(qint64 twips)
{
    return int(twips / Tilstand().TwipsPerPixelX);
}

} // namespace

Vindusapner OversiktApner()
{
    auto siste = std::make_shared<QPointer<frmOversikt>>();
    Vindusapner apner;
    apner.apne = [siste](iHovedvindu& hoved) {
        auto* vindu = new frmOversikt(hoved, hoved.Eier());
        vindu->setAttribute(Qt::WA_DeleteOnClose);
        *siste = vindu;
        vindu->show();
    };
    apner.lukk = [] { StillOpp(StillOppLukkAlle, Tilstand().Oversikter.Plasser()); };
    apner.vindu = [siste]() -> QWidget* { return siste->data(); };
    return apner;
}

frmOversikt::frmOversikt(iHovedvindu& hoved, QWidget* eier) : QWidget(eier, Qt::Window), hoved_(hoved)
{
    setObjectName(kModul);
    setWindowTitle(QStringLiteral("Bildeoversikt"));
    resize(Piksler(kBredde), Piksler(kHoyde));
    arbeidere_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    LagKontroller();
    Form_Load();
}

frmOversikt::~frmOversikt()
{
    if (avbrutt_)
        *avbrutt_ = true;
    arbeidere_.waitForDone();
}

void frmOversikt::LagKontroller()
{
    merknad_ = new OversiktMerknad(hoved_, *this, this);
    ballong_ = new OversiktBallong(*this, bilder_, this);
    LagVerktoylinje();
    picBoksUt_ = new QWidget(this);
    picBoksUt_->setObjectName(QStringLiteral("picBoksUt"));
    picBoksUt_->setAutoFillBackground(true);
    picBoksUt_->setPalette(QPalette(Qt::white));
    picBoksUt_->installEventFilter(this);
    picBoksInn_ = new QWidget(picBoksUt_);
    picBoksInn_->setObjectName(QStringLiteral("picBoksInn"));
    picBoksInn_->setAutoFillBackground(true);
    picBoksInn_->setPalette(QPalette(Qt::white));
    picBoksInn_->setFocusPolicy(Qt::StrongFocus);
    picBoksInn_->setMouseTracking(true);
    picBoksUt_->setMouseTracking(true);
    picBoksInn_->installEventFilter(this);
    vsc1_ = new QScrollBar(Qt::Vertical, picBoksUt_);
    vsc1_->setObjectName(QStringLiteral("vsc1"));
    vsc1_->setSingleStep(10);
    vsc1_->hide();
    connect(vsc1_, &QScrollBar::valueChanged, this, &frmOversikt::vsc1_Change);
    shp1_ = new QFrame(picBoksInn_);
    shp1_->setObjectName(QStringLiteral("shp1"));
    shp1_->setStyleSheet(QStringLiteral("border: 2px solid red; background: transparent;"));
    shp1_->setAttribute(Qt::WA_TransparentForMouseEvents);
    shp1_->hide();

    picTree_ = new OversiktMappetre(hoved_, *this, this);
    picUtvalg_ = new OversiktUtvalg(hoved_, *this, this);
    for (QLabel** splitter : {&lblSplitterLeft_, &lblSplitterRight_}) {
        *splitter = new QLabel(this);
        (*splitter)->setAutoFillBackground(true);
        (*splitter)->setCursor(Qt::SizeHorCursor);
        (*splitter)->installEventFilter(this);
        (*splitter)->hide();
    }
    lblSplitterLeft_->setObjectName(QStringLiteral("lblSplitterLeft"));
    lblSplitterRight_->setObjectName(QStringLiteral("lblSplitterRight"));

    LagStatuslinje();
    LagMenyer();
    KobleKopierTilUtvalg();
    picPrintBoks_ = new OversiktKontaktark(hoved_, *this, this);
    tmrScan_.setSingleShot(true);
    tmrScan_.setInterval(10);
    connect(&tmrScan_, &QTimer::timeout, this, [this] {
        Tilstand().IkkeAvmerk = false;
        LesListe();
        Scan(bilder_.Liste());
    });
    tmrJuster_.setSingleShot(true);
    tmrJuster_.setInterval(250);
    connect(&tmrJuster_, &QTimer::timeout, this, &frmOversikt::JusterRutenett);
}

void frmOversikt::LagVerktoylinje()
{
    shbTopp_ = new zqShadeBox(this);
    shbTopp_->setObjectName(QStringLiteral("shbTopp"));
    const QString res = Tilstand().ResMappe;
    int x = 2;
    for (int i = 0; i < AntallVerktoy; ++i) {
        const Verktoybeskrivelse& v = Verktoyknapper[size_t(i)];
        auto* knapp = new zqTButton(shbTopp_);
        knapp->setObjectName(QStringLiteral("zqbTopp(%1)").arg(i));
        knapp->setTag(QString::fromUtf8(v.tag));
        knapp->setCaption(QString::fromUtf8(v.tekst));
        knapp->setMode(v.veksle ? zqTButton::ModeToggle : zqTButton::ModePush);
        knapp->setIconAlign(1);
        knapp->setzqToolTip(QString::fromUtf8(v.tips));
        knapp->IconFromPNG(res + QString::fromUtf8(v.ikon), v.lite ? 18 : 24);
        if (i == Skan)
            knapp->setDownButton(true);
        const int bredde =
            std::max(44, knapp->fontMetrics().horizontalAdvance(knapp->Caption()) + (i == Skan ? 28 : 14));
        knapp->setGeometry(x, 2, bredde, 44);
        x += bredde + (i == Neste || i == Jpeg || i == Forhandsvis || i == FjernMerkingKnapp ||
                               i == KrympKnapp || i == Sammenlign || i == Utvalg
                           ? 8
                           : 1);
        knapp->setEnabled(v.pa);
        zqbTopp_[size_t(i)] = knapp;
        connect(knapp, &zqTButton::Click, this, [this, knapp] {
            shbTopp_->setEnabled(false);
            Knapp(knapp->Tag());
            shbTopp_->setEnabled(!leser_);
        });
    }
    connect(zqbTopp_[Skan], &zqTButton::DownClick, this, [this](int Button, int, float, float) {
        if (Button == 1)
            VisSkanMeny();
    });
    updSize_ = new zqUpDown(shbTopp_);
    updSize_->setObjectName(QStringLiteral("updSize"));
    updSize_->setRepeat(true);
    updSize_->setzqToolTip(
        QStringLiteral("Øker eller reduserer størrelsen på thumbnail med ett bilde i bredden pr klikk."));
    updSize_->setGeometry(x + 4, 6, 18, 36);
    updSize_->setEnabled(false);
    connect(updSize_, &zqUpDown::UpClick, this, &frmOversikt::updSize_UpClick);
    connect(updSize_, &zqUpDown::DownClick, this, &frmOversikt::updSize_DownClick);
    shbTopp_->setMinimumHeight(48);
    QList<QWidget*> rekke(zqbTopp_.begin(), zqbTopp_.end());
    rekke.append(updSize_);
    new Verktoyoverflyt(shbTopp_, rekke);
    // The buttons show the tool bar's gradient through them: at every new size of the bar they
    // take it again from the bar's picture of that size.
    connect(shbTopp_, &zqShadeBox::Resize, this, [this] {
        shbTopp_->Refresh();
        for (zqTButton* knapp : zqbTopp_)
            knapp->Refresh();
        updSize_->Refresh();
    });
}

void frmOversikt::LagStatuslinje()
{
    shbStatus_ = new zqShadeBox(this);
    shbStatus_->setObjectName(QStringLiteral("shbStatus"));
    for (size_t i = 0; i < lblStatus_.size(); ++i) {
        lblStatus_[i] = new QLabel(shbStatus_);
        lblStatus_[i]->setObjectName(QStringLiteral("lblStatus(%1)").arg(i));
    }
    for (size_t i = 0; i < linStatus_.size(); ++i) {
        linStatus_[i] = new QFrame(shbStatus_);
        linStatus_[i]->setObjectName(QStringLiteral("linStatus(%1)").arg(i));
        linStatus_[i]->setAutoFillBackground(true);
    }
    pgr1_ = new zqProgress(shbStatus_);
    pgr1_->hide();
}

namespace {

// The thumbnail menu's items, in their order ("-" a separator). Each stays off until the
// command behind it is connected; the two sorting items are sub-menus.
const struct {
    const char* navn;
    const char* tekst;
} Menypunkter[] = {
    {"mnuMenyMerk", "&Merk bildet"},
    {"mnuMenyMerkAlle", "Merk alt"},
    {"mnuVisMerkede", "Vis bare merkede bilder"},
    {"mnuMenyKopierTilUtvalg", "Overfør merkede bilder til ny &utvalgsfane"},
    {"", "-"},
    {"mnuMenyApne", "Åpne"},
    {"mnuMenyApneI", "Åpne i..."},
    {"mnuMenyGaaTil", "Les dette bildets mappe i nytt vindu"},
    {"", "-"},
    {"mnuMenyKopierTilUtklipst", "K&opier bildet til utklippstavlen"},
    {"mnuMenyUtskrift", "Skriv ut &bildet..."},
    {"mnuMenyKonverter", "Konverter til annet format..."},
    {"", "-"},
    {"mnuMenyKopi", "&Kopier til mappe..."},
    {"mnuMenyFlytt", "Flytt til mappe..."},
    {"mnuMenySlett", "&Slett..."},
    {"mnuMenyEndreNavn", "End&re navn..."},
    {"", "-"},
    {"mnuMenySettMerknad", "Sett inn merknad..."},
    {"mnuMenyRedigerMerknad", "Rediger merknad..."},
    {"mnuMenySlettMerknad", "Fjern merknad..."},
    {"mnuMenySok", "Søk i merknader..."},
    {"", "-"},
    {"mnuMenySortStig", "Sorter stigende etter"},
    {"mnuMenySortSynk", "Sorter synkende etter"},
    {"", "-"},
    {"mnuMenyKrymp", "Krymp bilder st&ørre enn skjermen"},
    {"", "-"},
    {"mnuMenyEgenskaper", "&Egenskaper..."},
};

} // namespace

void frmOversikt::LagMenyer()
{
    mnuMeny_ = new QMenu(this);
    mnuMeny_->setObjectName(QStringLiteral("mnuMeny"));
    for (const auto& p : Menypunkter) {
        const QString navn = QString::fromUtf8(p.navn);
        QAction* punkt = nullptr;
        if (navn.isEmpty()) {
            punkt = mnuMeny_->addSeparator();
        } else if (navn.startsWith(QStringLiteral("mnuMenySort"))) {
            QMenu* under = mnuMeny_->addMenu(QString::fromUtf8(p.tekst));
            under->setObjectName(navn);
            punkt = under->menuAction();
        } else {
            punkt = mnuMeny_->addAction(QString::fromUtf8(p.tekst));
        }
        punkt->setObjectName(navn);
        punkt->setEnabled(false);
    }
    mnuVisMerkede_ = Menypunkt(QStringLiteral("mnuVisMerkede"));
    mnuVisMerkede_->setCheckable(true);
    connect(mnuVisMerkede_, &QAction::triggered, this, &frmOversikt::mnuVisMerkede_Click);
    // Linux windows have no system menu: the window commands close the grid's own menu.
    mnuMeny_->addSeparator();
    const struct {
        const char* navn;
        const char* tekst;
        qint16 valg;
    } kommandoer[] = {{"mnuStillOppH", "Still opp horisontalt", StillOppHorisontalt},
                      {"mnuStillOppV", "Still opp vertikalt", StillOppVertikalt},
                      {"mnuLukkAlle", "Lukk alle", StillOppLukkAlle}};
    for (const auto& k : kommandoer) {
        if (k.valg == StillOppLukkAlle)
            mnuMeny_->addSeparator();
        QAction* punkt = mnuMeny_->addAction(QString::fromUtf8(k.tekst));
        punkt->setObjectName(QString::fromUtf8(k.navn));
        const qint16 valg = k.valg;
        connect(punkt, &QAction::triggered, this, [this, valg] { StillOpp(valg); });
    }
    KobleMerking();

    mnuSkan_ = new QMenu(this);
    mnuSkan_->setObjectName(QStringLiteral("mnuSkan"));
    QAction* topp = mnuSkan_->addAction(QString());
    topp->setObjectName(QStringLiteral("mnuSkanA(0)"));
    topp->setEnabled(false);
    mnuSkan_->addSeparator()->setObjectName(QStringLiteral("mnuSkanA(1)"));
    for (int n = 2; n <= 10; ++n) {
        QAction* punkt = mnuSkan_->addAction(QStringLiteral("%1 x %1").arg(n * 30));
        punkt->setObjectName(QStringLiteral("mnuSkanA(%1)").arg(n));
        punkt->setCheckable(true);
        connect(punkt, &QAction::triggered, this, [this, n] { mnuSkanA_Click(n); });
    }
    MerknadMenyer();
    fil_ = new OversiktFil(hoved_, *this, bilder_, this);
    fil_->LagFilkommandoer();
    sortering_ = new OversiktSorter(*this, bilder_, this);
    sortering_->LagSorteringsmenyer();
}

QAction* frmOversikt::Menypunkt(const QString& sNavn) const
{
    for (QAction* punkt : mnuMeny_->actions())
        if (punkt->objectName() == sNavn)
            return punkt;
    return nullptr;
}

// Every step of loading goes on past a failing one.
void frmOversikt::Form_Load()
{
    BrisnaTilstand& t = Tilstand();
    // A slot of its own at the end of the register: no open window is ever displaced.
    oversiktNr_ = t.Oversikter.Registrer(this);
    t.AktivOversikt = oversiktNr_;
    SettPlassering();
    Tema();
    ballong_->LagOversiktTooltip();
    hoved_.KnappeStyring();
    rot_ = t.MinibildeMappe;
    try {
        if (!platform::IsFolderPath(rot_))
            platform::MakeFolder(rot_);
        common::Minibildebuffer::SkrivInfo(rot_);
    } catch (const platform::VbError&) {
        // A cache root that cannot be made or written leaves the thumbnails unsaved, not unshown.
    }
    VisMerkedeAntall();
    krympBildet_ = LesBool(innstilling::OversiktKrympBildet);
    zqbTopp_[KrympKnapp]->setValue(krympBildet_);
    autoRoter_ = LesBool(innstilling::OversiktAutoRoter);
    zqbTopp_[Roter]->setValue(autoRoter_);
    t.MaxThumbnails = qint32(LesTall(innstilling::MaxThumbnails));
    t.Ruter = LesBool(innstilling::Ruter);
    // A factor never stored leaves the sheets' own.
    if (const double faktor = Les(innstilling::OversiktFaktor).toDouble(); faktor > 0)
        picPrintBoks_->setFaktor(faktor);
    splitterLeft_ = std::max(50, int(LesTall(innstilling::OversiktSplitterLeft)));
    const QString hoyre = Les(innstilling::OversiktSplitterRight);
    splitterRight_ = hoyre.isEmpty() ? width() - 200 : hoyre.toInt();
    picUtvalg_->setSplitterMid(std::max(17, int(LesTall(innstilling::OversiktSplitterMid))));
    picTree_->resize(splitterLeft_, picTree_->height());
    picUtvalg_->resize(std::max(50, width() - splitterRight_ - 5), picUtvalg_->height());
    zqbTopp_[Mapper]->setValue(LesBool(innstilling::OversiktVisMappetre));
    zqbTopp_[Utvalg]->setValue(LesBool(innstilling::OversiktVisUtvalg));
    picUtvalg_->UtvalgLast();
    miniBredde_ = oversiktrutenett::KlemStorrelse(t.StanderMinibilde);
    miniHoyde_ = oversiktrutenett::KlemStorrelse(t.MinibildeHoyde);
    SetSubclass(true);
    lastet_ = true;
    Form_Resize();
    merknad_->MerknadLes();
    tmrScan_.start();
}

// The first window opens where the last one closed; the others at the stored size only.
void frmOversikt::SettPlassering()
{
    const QSize storrelse(Piksler(LesTall(innstilling::OversiktBredde)),
                          Piksler(LesTall(innstilling::OversiktHoyde)));
    if (Tilstand().Oversikter.Antall() == 1) // this one alone
        platform::PlaceWindow(*this,
                              QPoint(Piksler(LesTall(innstilling::OversiktVenstre)),
                                     Piksler(LesTall(innstilling::OversiktTopp))),
                              storrelse);
    else
        resize(storrelse);
}

void frmOversikt::Knapp(const QString& sKommando)
{
    try {
        if (picPrintBoks_->Kontaktarkkommando(sKommando))
            return;
        if (sKommando == QStringLiteral("skan")) {
            NullstillSide();
            VisMerkedeAntall();
            TomSiden();
            Scan(bilder_.Liste());
        } else if (sKommando == QStringLiteral("forste")) {
            NullstillSide();
            zqbTopp_[Forste]->setEnabled(false);
            TomSiden();
            Scan(bilder_.Liste());
        } else if (sKommando == QStringLiteral("neste")) {
            ++sideNr_;
            vsc1_->setValue(0);
            picBoksInn_->move(0, 0);
            startNr_ = lestNr_ + 1;
            sideAntall_ = 0;
            zqbTopp_[Forste]->setEnabled(false);
            zqbTopp_[Neste]->setEnabled(false);
            TomSiden();
            Scan(visMerkede_ ? bilder_.Merkede() : bilder_.Liste());
            zqbTopp_[Forste]->setEnabled(true);
        } else if (sKommando == QStringLiteral("lagre")) {
            Lagre();
        } else if (sKommando == QStringLiteral("fjern merking")) {
            FjernMerking();
        } else if (sKommando == QStringLiteral("compare")) {
            SammenlignBilder();
        } else if (sKommando == QStringLiteral("roter")) {
            autoRoter_ = zqbTopp_[Roter]->Value();
        } else if (sKommando == QStringLiteral("krymp")) {
            krympBildet_ = zqbTopp_[KrympKnapp]->Value();
        } else if (sKommando == QStringLiteral("mapper")) {
            VisTrepanel(zqbTopp_[Mapper]->Value());
        } else if (sKommando == QStringLiteral("utvalg")) {
            VisUtvalgpanel(zqbTopp_[Utvalg]->Value());
        } else if (sKommando == QStringLiteral("egenskaper")) {
            fil_->mnuMenyEgenskaper_Click();
        } else if (sKommando == QStringLiteral("vis")) {
            fil_->Bildevisning();
        } else if (sKommando == QStringLiteral("hjelp")) {
            hoved_.VisHjelp(QStringLiteral("Bildeoversikt.rtf"));
        }
    } catch (const platform::VbError& feil) {
        if (feil.number() == 340)
            stopp_ = true;
        else
            FeilRegistrer(objectName(), QStringLiteral("General_Knapp"), feil);
    }
}

void frmOversikt::NullstillSide()
{
    sideNr_ = 0;
    startNr_ = 1;
    sideAntall_ = 0;
    lestNr_ = 0;
    picBoksInn_->move(0, 0);
    vsc1_->setValue(0);
}

void frmOversikt::VisMerkedeAntall()
{
    lblStatus_[4]->setText(QString::number(bilder_.Merkede().size()) + QStringLiteral(" merket"));
}

void frmOversikt::NyListeFraFilbuffer()
{
    zqbTopp_[Forste]->setEnabled(false);
    NullstillSide();
    visMerkede_ = false;
    TomSiden();
    LesListe();
}

// Every step goes on past a failing one.
void frmOversikt::LesMappe(const QString& sMappe)
{
    aktivBildefil_ = sMappe;
    const QString mappe = StiUtenFilnavn(aktivBildefil_);
    zqbTopp_[Forste]->setEnabled(false);
    picBoksInn_->move(0, 0);
    vsc1_->setValue(0);
    sideNr_ = 0;
    sideAntall_ = 0;
    aktivCelle_ = 0;
    TomSiden();
    BackSlash();
    bilder_.SettListe(picTree_->TreeFyllListe(mappe));
    startNr_ = 0;
    lestNr_ = 0;
    Scan(bilder_.Liste());
    setWindowTitle(QStringLiteral("Oversikt for mappen ") + platform::DisplayName(FinnMappenavn(mappe)));
}

void frmOversikt::LesListe()
{
    QStringList liste;
    pgr1_->hide();
    for (const QString& sti : std::as_const(Tilstand().Filbuffer)) {
        if (!platform::PathExists(sti))
            continue;
        if (common::ErBildetype(common::FinnBildetype(common::BildeEndelse(sti))))
            liste.append(sti);
    }
    bilder_.SettListe(std::move(liste));
}

void frmOversikt::TomSiden()
{
    shp1_->hide();
    for (auto celle = celler_.rbegin(); celle != celler_.rend(); ++celle) {
        delete celle->imgMini;
        delete celle->lblTittel;
        delete celle->imgMerknad;
    }
    celler_.clear();
    bilder_.TomSide();
}

void frmOversikt::mnuVisMerkede_Click()
{
    const bool varMerket = visMerkede_;
    NullstillSide();
    VisMerkedeAntall();
    TomSiden();
    if (varMerket) {
        Scan(bilder_.Liste());
        visMerkede_ = false;
    } else {
        Scan(bilder_.Merkede());
        visMerkede_ = true;
    }
    mnuVisMerkede_->setChecked(visMerkede_);
}

bool frmOversikt::FyllKonverterFiler()
{
    if (aktivBildefil_.isEmpty())
        return false;
    BrisnaTilstand& t = Tilstand();
    t.KonverterFiler.clear();
    BackSlash();
    const auto ustottet = [](const QString& sti) {
        static const QStringList endelser = {QStringLiteral("ICO"), QStringLiteral("DIB"),
                                             QStringLiteral("CUR"), QStringLiteral("RLE")};
        return endelser.contains(common::BildeEndelse(sti));
    };
    if (bilder_.Merkede().isEmpty()) {
        if (ustottet(aktivBildefil_)) {
            platform::MsgBox(QStringLiteral("Ustøttet filtype for JPEG-konvertering."), platform::vbOKOnly,
                             {}, this);
            return false;
        }
        t.KonverterFiler.append(aktivBildefil_);
    } else {
        for (const QString& sti : bilder_.Merkede())
            if (!ustottet(sti))
                t.KonverterFiler.append(sti);
    }
    return !t.KonverterFiler.isEmpty();
}

void frmOversikt::Lagre()
{
    if (FyllKonverterFiler())
        Vinduer().Konverter.apne(hoved_);
}

void frmOversikt::StillOpp(qint16 iValg)
{
    brisna::StillOpp(iValg, Tilstand().Oversikter.Plasser());
}

void frmOversikt::keyPressEvent(QKeyEvent* hendelse)
{
    if (hendelse->key() == Qt::Key_Escape && !leser_ && picPrintBoks_->LukkForhandsvisning())
        return;
    if (hendelse->key() == Qt::Key_Escape) {
        if (leser_) {
            stopp_ = true;
            zqbTopp_[Neste]->setEnabled(true);
        } else {
            close();
        }
    } else if (hendelse->key() == Qt::Key_Delete) {
        fil_->mnuMenySlett_Click();
    } else if (hendelse->key() == Qt::Key_A && hendelse->modifiers() == Qt::ControlModifier) {
        MerkAlle();
    } else if (hendelse->key() == Qt::Key_F1) {
        Knapp(QStringLiteral("hjelp"));
    } else {
        QWidget::keyPressEvent(hendelse);
    }
}

bool frmOversikt::event(QEvent* hendelse)
{
    if (hendelse->type() == QEvent::WindowActivate) {
        Tilstand().AktivOversikt = oversiktNr_;
        picBoksInn_->setFocus();
    }
    return QWidget::event(hendelse);
}

// A close asked for during a read stops the read instead.
void frmOversikt::closeEvent(QCloseEvent* hendelse)
{
    if (leser_) {
        stopp_ = true;
        hendelse->ignore();
        return;
    }
    Form_Unload();
    hendelse->accept();
}

// Every step of closing goes on past a failing one.
void frmOversikt::Form_Unload()
{
    stopp_ = true;
    BrisnaTilstand& t = Tilstand();
    if (t.Oversikter.Antall() == 1 && !isMinimized() && !isMaximized()) {
        const QRect flate = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint ramme = platform::FramePosition(*this);
        brisna::Lagre(innstilling::OversiktVenstre, ramme.x() > flate.right() ? 0 : Twips(ramme.x()));
        brisna::Lagre(innstilling::OversiktTopp, ramme.y() > flate.bottom() ? 0 : Twips(ramme.y()));
        brisna::Lagre(innstilling::OversiktBredde, Twips(width()));
        brisna::Lagre(innstilling::OversiktHoyde, Twips(height()));
    }
    LagreInnstillinger();
    picUtvalg_->UtvalgLukk();
    if (!bilder_.Merkede().isEmpty())
        MerkedeTilFane();
    hoved_.Husholdning(true);
    t.AktivFil.clear();
    bilder_.SettListe({});
    t.StanderMinibilde = miniBredde_;
    t.MinibildeHoyde = miniHoyde_;
    t.Oversikter.Avregistrer(this);
    SetSubclass(false);
}

void frmOversikt::LagreInnstillinger()
{
    brisna::LagreBool(innstilling::OversiktAutoRoter, autoRoter_);
    brisna::LagreBool(innstilling::OversiktKrympBildet, krympBildet_);
    brisna::LagreBool(innstilling::OversiktVisMappetre, zqbTopp_[Mapper]->Value());
    brisna::LagreBool(innstilling::OversiktVisUtvalg, zqbTopp_[Utvalg]->Value());
    brisna::Lagre(innstilling::OversiktSplitterRight, splitterRight_);
    brisna::Lagre(innstilling::OversiktSplitterMid, picUtvalg_->SplitterMid());
    brisna::Lagre(innstilling::OversiktSplitterLeft, splitterLeft_);
    brisna::Lagre(innstilling::OversiktFaktor, QString::number(picPrintBoks_->Faktor()));
}

// The marks go to a new selection tab of the main window.
void frmOversikt::MerkedeTilFane()
{
    TilNyUtvalgsfane(hoved_, bilder_.Merkede());
}

// "Overfør merkede bilder til ny utvalgsfane" of the thumbnail menu, offered with marks only.
void frmOversikt::KobleKopierTilUtvalg()
{
    QAction* tilFane = Menypunkt(QStringLiteral("mnuMenyKopierTilUtvalg"));
    connect(tilFane, &QAction::triggered, this, &frmOversikt::mnuMenyKopierTilUtvalg_Click);
    connect(mnuMeny_, &QMenu::aboutToShow, this,
            [this, tilFane] { tilFane->setEnabled(!bilder_.Merkede().isEmpty()); });
}

void frmOversikt::mnuMenyKopierTilUtvalg_Click()
{
    if (bilder_.Merkede().isEmpty())
        return;
    MerkedeTilFane();
    FjernMerking();
}

void frmOversikt::SettMerkede(const QStringList& stier)
{
    bilder_.FjernMerkene();
    for (const QString& sti : stier)
        bilder_.Merk(sti);
    MerkedeEndret();
    for (int i : {Jpeg, Vis})
        zqbTopp_[size_t(i)]->setEnabled(!bilder_.Merkede().isEmpty());
}

void frmOversikt::VisListe(const QStringList& liste, const QString& sTittel)
{
    zqbTopp_[Forste]->setEnabled(false);
    NullstillSide();
    TomSiden();
    bilder_.SettListe(liste);
    if (!sTittel.isEmpty())
        setWindowTitle(sTittel);
    Scan(bilder_.Liste());
}

QString frmOversikt::Statusfelt(int i) const
{
    return lblStatus_[size_t(i)]->text();
}

void frmOversikt::Statustekst(const QString& sTekst)
{
    lblStatus_[0]->setText(sTekst);
}

QRect frmOversikt::Arbeidsflate() const
{
    return {0, 0, width(), std::max(0, height() - StatusHoyde)};
}

// The thumbnails of the page in grid order, without the vanished ones (and, for the marked
// sheet, without the unmarked ones).
QList<kontaktark::Celle> frmOversikt::Kontaktarkceller(bool bMerkede) const
{
    QList<kontaktark::Celle> celler;
    for (int k = 0; k < int(celler_.size()); ++k) {
        if (!bilder_.Virker(k) || (bMerkede && !bilder_.VisesMerket(k)))
            continue;
        celler.append(
            {k, celler_[size_t(k)].imgMini->pixmap().toImage(), bilder_.Tittel(k), bilder_.SideSti(k)});
    }
    return celler;
}

} // namespace brisna
