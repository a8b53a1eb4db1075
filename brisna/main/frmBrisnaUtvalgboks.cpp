// The selection toolbox: emptying and thinning out a hand-filled list, opening and saving
// selection lists, and the list's full paths on or off. Files on disk are never touched.
#include "brisna/main/Knappebredde.h"
#include "brisna/main/Utvalgknapper.h"
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"

#include "controls/filelist/zqFileList.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timeglass.h"

#include <QAbstractItemView>
#include <QLabel>

namespace brisna {

namespace {

// Above this many rows left, a list thinned out is listed again in one go.
constexpr int ListesPaNytt = 400;

struct Utvalgknapp {
    int indeks;
    const char* tag;
    const char* tekst;
    const char* tips;
};

// The buttons in the order they stand, left to right.
const Utvalgknapp Utvalgknapper[5] = {
    {2, "utvalg open", "Åpne", "Åpne en utvalgsliste"},
    {3, "utvalg save", "Lagre", "Lagre som utvalgliste"},
    {1, "fjernutvalg", "Fjern", "Fjern merkede linjer fra listen (filer slettes ikke)"},
    {0, "tomutvalg", "Tøm", "Tøm listen (filer slettes ikke)"},
    {4, "sti", "Skjul sti", "Skjul eller vis stien i filnavnet"},
};

// The buttons' pictures, by index.
const char* const Utvalgbilder[5] = {"Remove.png", "UtvalgFjernRad.png", "Utvalg_b.png", "FileSave.png",
                                     "Path.png"};

constexpr int Knappehoyde = 22;
constexpr int Mellomrom = 2;

} // namespace

// The five buttons stand side by side, all as wide as the widest caption with its picture
// (loaded with the other buttons' pictures) needs ("Skjul sti" and "Vis sti" take turns on the last one).
void frmBrisna::LagUtvalgboks()
{
    int bredde = 0;
    for (const Utvalgknapp& k : Utvalgknapper) {
        auto* knapp = new zqTButton(shbToolbox_[2]);
        knapp->setObjectName(QStringLiteral("zqbUtvalg(%1)").arg(k.indeks));
        knapp->setTag(QString::fromUtf8(k.tag));
        knapp->setCaption(QString::fromUtf8(k.tekst));
        knapp->setzqToolTip(QString::fromUtf8(k.tips));
        knapp->setTransparentBG(true);
        zqbUtvalg_[k.indeks] = knapp;
        connect(knapp, &zqTButton::Click, this, [this, i = k.indeks] { zqbUtvalg_ButtonClick(i); });
        bredde = std::max({bredde, Knappebredde(knapp, knapp->Caption(), true),
                           Knappebredde(knapp, QStringLiteral("Vis sti"), true)});
    }
    int x = 4;
    for (const Utvalgknapp& k : Utvalgknapper) {
        zqbUtvalg_[k.indeks]->setGeometry(x, 9, bredde, Knappehoyde);
        x += bredde + Mellomrom;
    }
}

void UtvalgknappBilder(zqTButton* const (&knapper)[5], bool iSokeboksen)
{
    // A button keeps the room of its last icon; a one-pixel clear one takes the picture's place.
    QImage tomt(1, 1, QImage::Format_ARGB32);
    tomt.fill(Qt::transparent);
    for (int n = 0; n < 5; ++n) {
        const bool uten = iSokeboksen && (n == 0 || n == 3 || n == 4);
        knapper[n]->setIconDefault(uten ? tomt : QImage());
        knapper[n]->IconFromPNG(uten ? QString() : Tilstand().ResMappe + QString::fromUtf8(Utvalgbilder[n]));
        knapper[n]->Refresh();
    }
}

void frmBrisna::zqbUtvalg_ButtonClick(int Index)
{
    zqFileList* liste = AktivListe();
    const QString tag = zqbUtvalg_[Index]->Tag();
    try {
        if (tag == QStringLiteral("tomutvalg")) {
            liste->hWnd()->setFocus();
            if (liste->GetCount() <= 0 ||
                platform::MsgBox(QStringLiteral("Vil du tømme denne listen? (slettes ikke fra disk)."),
                                 platform::vbQuestion | platform::vbYesNo, {}, this) != platform::vbYes)
                return;
            liste->Clear();
            Merket();
            KatalogInnhold();
            KnappeStyring();
        } else if (tag == QStringLiteral("fjernutvalg")) {
            liste->hWnd()->setFocus();
            const qint32 merket = liste->GetSelectedCount();
            if (merket <= 0) {
                platform::MsgBox(QStringLiteral("Ingen linjer er merket !"), platform::vbInformation, {},
                                 this);
                return;
            }
            platform::Timeglass timeglass;
            qint32 fjernet = 0;
            for (qint32 i = liste->GetCount(); i >= 1; --i) {
                if (!liste->IsSelected(i))
                    continue;
                liste->RemoveFile(i, false);
                ++fjernet;
                QLabel* innhold = statuslinje_->lblStatus(3);
                innhold->setText(QStringLiteral("Fjerner ") + QString::number(fjernet) +
                                 QStringLiteral(" av ") + QString::number(merket));
                innhold->repaint();
            }
            if (liste->GetCount() > 0)
                liste->ListSelect(liste->GetSelectedIndex(), true);
            if (liste->GetCount() > ListesPaNytt)
                liste->Refresh();
            Merket();
            KatalogInnhold();
            KnappeStyring();
        } else if (tag == QStringLiteral("utvalg open")) {
            Vinduer().Utvalgsliste.apne(*this);
        } else if (tag == QStringLiteral("utvalg save")) {
            UtvalgLagreSom();
        } else if (tag == QStringLiteral("sti")) {
            if (liste->GetCount() <= 0)
                return;
            platform::Timeglass timeglass;
            liste->setShowFullPath(!liste->ShowFullPath());
            zqbAutoKolonne_Click();
            zqbUtvalg_[4]->setCaption(liste->ShowFullPath() ? QStringLiteral("Skjul sti")
                                                            : QStringLiteral("Vis sti"));
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("zqbUtvalg_ButtonClick"), feil);
    }
}

// The save dialog of selection lists.
void frmBrisna::UtvalgLagreSom()
{
    Vinduer().UtvalgLagre.apne(*this);
}

} // namespace brisna
