// The tabs menu "F&aner", the buttons of the tab strip and the list toolbar, and the small
// routines of the panes: the "Hva er dette?" help, the status line and the Shift timer.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace brisna {

namespace {

// Shown for ten seconds after 800 ms, with the information icon.
constexpr int KnappTipsTid = 10000;
constexpr int KnappTipsForsinkelse = 800;
constexpr int InfoIkon = 1;

struct Knapptips {
    const char* overskrift;
    const char* tekst;
};

const Knapptips Faneknapptips[6] = {
    {"Rull faner (bruk også musens rullehjul)",
     "Ruller hele fanerekken til høyre om det er flere faner enn de som er synlig."},
    {"Rull faner (bruk også musens rullehjul)",
     "Ruller hele fanerekken til venstre om det er flere faner enn de som er synlig."},
    {"Hurtigmeny over alle åpne faner", "Her kan du også velge å lukke alle faner på en gang."},
    {"Ny filfane (CTRL+T)", "Oppretter en ny filfane med innhold til aktiv mappe."},
    {"Ny søkefane (CTRL+S)", "Oppretter en ny søkefane hvor du kan starte et filsøk fra og med aktiv mappe."},
    {"Ny utvalgsfane (CTRL+U)", "Oppretter en ny utvalgsfane som du kan legge filer i."},
};

void SettTips(zqTButton* knapp, const char* overskrift, const char* tekst)
{
    knapp->setzqToolTipHeader(QString::fromUtf8(overskrift));
    knapp->setzqToolTip(QString::fromUtf8(tekst));
    knapp->setzqToolTipIcon(InfoIkon);
    knapp->setzqToolTipTime(KnappTipsTid);
    knapp->setzqToolTipDelayTime(KnappTipsForsinkelse);
}

} // namespace

QAction* frmBrisna::Meny(const char* navn) const
{
    // The window has hundreds of children, and the menu states ask for dozens of items by
    // name at every change: the named items are indexed in one pass whenever one is missing.
    const QByteArray nokkel(navn);
    if (menypunkter_.value(nokkel).isNull()) {
        for (QAction* punkt : findChildren<QAction*>()) {
            QPointer<QAction>& kjent = menypunkter_[punkt->objectName().toUtf8()];
            if (kjent.isNull())
                kjent = punkt;
        }
    }
    return menypunkter_.value(nokkel);
}

void frmBrisna::LagFanemeny()
{
    mnuLister_ = menuBar()->addMenu(QStringLiteral("F&aner"));
    mnuLister_->setObjectName(QStringLiteral("mnuLister"));
    const struct {
        const char* navn;
        const char* tekst;
        QKeySequence tast;
        std::function<void()> kommando;
    } punkter[] = {
        {"mnuListerNy(0)", "Ny &filfane", QKeySequence(Qt::CTRL | Qt::Key_T),
         [this] { mnuListerNy_Click(0); }},
        {"mnuListerNy(1)", "Ny &søkefane", QKeySequence(Qt::CTRL | Qt::Key_S),
         [this] { mnuListerNy_Click(1); }},
        {"mnuListerNy(2)", "Ny &utvalgfane", QKeySequence(Qt::CTRL | Qt::Key_U),
         [this] { mnuListerNy_Click(2); }},
        {nullptr, nullptr, {}, {}},
        {"mnuListerLock", "Lås fane", QKeySequence(Qt::CTRL | Qt::Key_L), [this] { mnuListerLock_Click(); }},
        {"mnuListerEndreNavn", "Endre fanetekst", {}, [this] { mnuListerEndreNavn_Click(); }},
        {"mnuListerMappetre",
         "Sett mappetreet til merket fil sin sti",
         {},
         [this] { mnuListerMappetre_Click(); }},
        {nullptr, nullptr, {}, {}},
        {"mnuListerFjernAktiv", "&Lukk fane", QKeySequence(Qt::CTRL | Qt::Key_W),
         [this] { mnuListerFjernAktiv_Click(); }},
        {"mnuListerFjernAlle", "Luk&k alle faner", {}, [this] { mnuListerFjernAlle_Click(); }},
    };
    for (const auto& p : punkter) {
        if (p.navn == nullptr) {
            mnuLister_->addSeparator();
            continue;
        }
        QAction* punkt = mnuLister_->addAction(QString::fromUtf8(p.tekst));
        punkt->setObjectName(QString::fromUtf8(p.navn));
        punkt->setShortcut(p.tast);
        Koble(punkt, p.kommando);
    }
    Meny("mnuListerLock")->setCheckable(true);
    connect(mnuLister_, &QMenu::aboutToShow, this, &frmBrisna::mnuLister_Click);
}

void frmBrisna::LagFaneknapper()
{
    for (int n = 0; n < 6; ++n)
        SettTips(zqbFaneknapp_[n], Faneknapptips[n].overskrift, Faneknapptips[n].tekst);
    zqbFaneknapp_[0]->setRepeat(true);
    zqbFaneknapp_[1]->setRepeat(true);
    zqbFaneknapp_[2]->setDownButton(true);
    zqbFaneknapp_[2]->setDownButtonWidth(20);
    connect(zqbFaneknapp_[2], &zqTButton::DownClick, this, [this](int Button) { FaneFyllMeny(Button); });
    for (int n = 3; n < 6; ++n)
        connect(zqbFaneknapp_[n], &zqTButton::Click, this, [this, n] { mnuListerNy_Click(n - 3); });
    KobleFanerad();
    SettTips(zqbGoto_, "Gå til mappe", "Sett mappetreet til samme mappe som merket fil befinner seg i.");
    SettTips(zqbParentFolder_, "Ett steg opp i mappestrukturen", "Går til mappen over den du står i.");
    SettTips(zqbAutoKolonne_, "Juster kolonnebreddene",
             "Justerer alle kolonnebredder optimalt i forhold #til tekstlengden på innholdet.##Tips: Kan "
             "settes til automatisk under tilpass Brisna.");
    SettTips(zqbVisMapper_[1], "Summering av mappeinnhold",
             "Summerer totalstørrelsen på alt innhold i mappene #og viser resultatet i kolonnene egen og "
             "størrelse. ##NB: Krever at du har slått på visning av mapper.");
    // A tip shows only with a text, so the toggle's name is its text.
    SettTips(zqbVisMapper_[0], "", "Visning av mapper");
    zqbVisMapper_[0]->setzqToolTipIcon(0);
    connect(zqbGoto_, &zqTButton::Click, this, &frmBrisna::mnuListerMappetre_Click);
    connect(zqbParentFolder_, &zqTButton::Click, this, &frmBrisna::zqbParentFolder_Click);
    connect(zqbAutoKolonne_, &zqTButton::Click, this, &frmBrisna::zqbAutoKolonne_Click);

    // The panels that explain themselves on a right-button release.
    for (zqShadeBox* panel : {shbFavoritt_, shbToolbox_[1], shbBoksB_})
        connect(panel, &zqShadeBox::MouseUp, this, [this, panel](int Button) { PanelHjelp(Button, panel); });

    tmrShift.setObjectName(QStringLiteral("tmrShift"));
    tmrShift.setSingleShot(true);
    tmrShift.setInterval(5000);
    connect(&tmrShift, &QTimer::timeout, this, [this] { RedigerVedDobbeltklikk = false; });
}

// Which of the tab commands apply to the active tab.
void frmBrisna::mnuLister_Click()
{
    const BrisnaTilstand& t = Tilstand();
    const zqCheckBox* hode = chkFaneA_.value(t.AktivFane, chkFaneA_[0]);
    Styr(Meny("mnuListerEndreNavn"), true);
    Styr(Meny("mnuListerFjernAktiv"), true);
    Styr(Meny("mnuListerMappetre"), false);
    Meny("mnuListerLock")->setChecked(!hode->Tag2().isEmpty());
    const QString type = ListeTag(t.AktivFane);
    if (t.AktivFane == 0) {
        Styr(Meny("mnuListerEndreNavn"), false);
        Styr(Meny("mnuListerFjernAktiv"), false);
        Styr(Meny("mnuListerMappetre"), true);
        Styr(Meny("mnuListerLock"), true);
    } else if (type != QStringLiteral("filer")) {
        Styr(Meny("mnuListerLock"), false);
        if (type == QStringLiteral("søk") && t.SeekPagar)
            Styr(Meny("mnuListerFjernAktiv"), false);
    } else {
        Styr(Meny("mnuListerEndreNavn"), false);
        Styr(Meny("mnuListerMappetre"), true);
        Styr(Meny("mnuListerLock"), true);
    }
    Styr(Meny("mnuListerFjernAlle"), !t.SeekPagar);
}

void frmBrisna::mnuListerNy_Click(int Index)
{
    if (FaneOppdateres != 0)
        return;
    FaneNy(Index, QString(), true, false);
}

// Only a folder tab locks, and never while its search runs.
void frmBrisna::mnuListerLock_Click()
{
    const int n = Tilstand().AktivFane;
    zqCheckBox* hode = chkFaneA_.value(n);
    if (hode == nullptr || ListeTag(n) != QStringLiteral("filer") || ErRod(hode))
        return;
    const bool laast = hode->Tag2().isEmpty();
    hode->setTag2(laast ? QStringLiteral("#") : QString());
    Meny("mnuListerLock")->setChecked(laast);
    hode->IconFromPNG(Tilstand().ResMappe +
                          (laast ? QStringLiteral("MangeFilerLock.png") : QStringLiteral("MangeFiler.png")),
                      18);
}

void frmBrisna::mnuListerMappetre_Click()
{
    const QString mappe = AktivListe()->GetFilePath();
    if (!mappe.isEmpty() && ErMappe(mappe))
        zqTree1_->setGoToPath(mappe);
}

void frmBrisna::mnuListerFjernAktiv_Click()
{
    FaneFjern(Tilstand().AktivFane, 0);
}

void frmBrisna::mnuListerFjernAlle_Click()
{
    if (AntallSynligeFaner_ >= 3 &&
        platform::MsgBox(QStringLiteral("Vil du lukke alle åpne faner?"),
                         platform::vbQuestion | platform::vbOKCancel, {}, this) != platform::vbOK)
        return;
    if (FaneOppdateres != 0)
        return;
    FaneFjern(0, -1);
}

void frmBrisna::zqbParentFolder_Click()
{
    NavigererOpp = true;
    zqTree1_->setGoToPath(AktivListe()->GetParentFolder());
    NavigererOpp = false;
}

void frmBrisna::zqbAutoKolonne_Click()
{
    AktivListe()->AutoColWidth();
}

void frmBrisna::PanelHjelp(int Button, QWidget* panel)
{
    if (Button == 2)
        HjelpPanel = panel;
    HvaErDette(qint16(Button), panel, PopupMeny(QStringLiteral("Hjelp")), HjelpObjekt);
}

// The help page of the main window, at the part that explains the panel asked about.
void frmBrisna::mnuMusehjelpHva_Click(const QWidget* panel)
{
    const QString navn = panel != nullptr ? panel->objectName() : QString();
    QString merke;
    if (navn == QStringLiteral("shbFavoritt"))
        merke = QStringLiteral("{1060}");
    else if (navn == QStringLiteral("shbSeekBox") || navn.startsWith(QStringLiteral("shbToolbox")))
        merke = QStringLiteral("{1070}");
    else if (navn == QStringLiteral("shbBoksB"))
        merke = QStringLiteral("{1080}");
    else
        return;
    brisna::VisHjelp(*this, this, Tilstand().HlpMappe + QStringLiteral("Hovedvindu.rtf"), false, merke,
                     false);
}

} // namespace brisna
