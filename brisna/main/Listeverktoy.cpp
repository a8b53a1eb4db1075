/*
 * Turns clicks on the strip above the lists into calls on the active list, the shared state and
 * the host interface. The constructor makes the widgets and wires only the two zqbVisMapper
 * buttons. LagListeknapper adds the tips and connects the other clicks, so it belongs to start-up
 * and runs once: a second call would connect the same clicks again. VisUndermapper in Tilstand
 * ties the two zqbVisMapper buttons together, since button 0 writes it and button 1 reads it. Tema
 * only sets colours and styles, so it can be repeated at each change of theme.
 */
#include "brisna/main/Listeverktoy.h"
#include "brisna/main/Fargetema.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/main/Knapptips.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"

#include <QLabel>

namespace brisna {

// The widgets are children of shbBoksB_, which is itself a child of shbFileBox, so Qt deletes them
// with the box and the raw pointers here own nothing.
Listeverktoy::Listeverktoy(QWidget* shbFileBox, iHovedvindu& hoved, iVert& vert)
    : hoved_(hoved), vert_(vert), shbBoksB_(new zqShadeBox(shbFileBox))
{
    shbBoksB_->setObjectName(QStringLiteral("shbBoksB"));
    // The path stands at the bar's right end, clear of the buttons and of the hit count that
    // follows them during a search; 5 pixels from the top and the end.
    shbBoksB_->setTextAlign(2);
    shbBoksB_->setTextFromTop(5);
    shbBoksB_->setTextFromEdge(5);
    int x = 3;
    // x is captured by reference and moves 23 pixels for each button, so the order of the calls
    // below is the order on the bar: left edges at 3, 26, 49, 72 and 95.
    const auto knapp = [&](const QString& navn) {
        auto* k = new zqTButton(shbBoksB_);
        k->setObjectName(navn);
        k->setGeometry(x, 2, 22, 21);
        k->setTransparentBG(true);
        x += 23;
        return k;
    };
    zqbAutoKolonne_ = knapp(QStringLiteral("zqbAutoKolonne"));
    zqbVisMapper_[1] = knapp(QStringLiteral("zqbVisMapper(1)"));
    zqbLastDoc_ = knapp(QStringLiteral("zqbLastDoc"));
    zqbParentFolder_ = knapp(QStringLiteral("zqbParentFolder"));
    zqbVisMapper_[0] = knapp(QStringLiteral("zqbVisMapper(0)"));
    zqbVisMapper_[0]->setMode(zqTButton::ModeToggle);
    connect(zqbVisMapper_[0], &zqTButton::Click, this, [this] { zqbVisMapper_Click(0); });
    connect(zqbVisMapper_[1], &zqTButton::Click, this, [this] { zqbVisMapper_Click(1); });
    pgrFane_ = new zqProgress(shbBoksB_);
    pgrFane_->setObjectName(QStringLiteral("pgrFane"));
    // After five buttons x is 118, which puts the progress bar at 124 to 224 and the hit count at
    // 230. Another button above moves both along.
    pgrFane_->setGeometry(x + 6, 7, 100, 11);
    pgrFane_->hide();
    lblSeekTreff_ = new QLabel(shbBoksB_);
    lblSeekTreff_->setObjectName(QStringLiteral("lblSeekTreff"));
    lblSeekTreff_->setGeometry(x + 112, 5, 120, 15);
    connect(shbBoksB_, &zqShadeBox::Resize, zqbAutoKolonne_, &zqTButton::Refresh);
}

void Listeverktoy::LagListeknapper()
{
    SettKnapptips(zqbParentFolder_, {"Ett steg opp i mappestrukturen", "Går til mappen over den du står i."});
    SettKnapptips(
        zqbAutoKolonne_,
        {"Juster kolonnebreddene",
         "Justerer alle kolonnebredder optimalt i forhold #til tekstlengden på innholdet.##Tips: Kan "
         "settes til automatisk under tilpass Brisna."});
    SettKnapptips(
        zqbVisMapper_[1],
        {"Summering av mappeinnhold",
         "Summerer totalstørrelsen på alt innhold i mappene #og viser resultatet i kolonnene egen og "
         "størrelse. ##NB: Krever at du har slått på visning av mapper."});
    // A tip shows only with a text, so the toggle's name is its text.
    SettKnapptips(zqbVisMapper_[0], {"", "Visning av mapper"});
    zqbVisMapper_[0]->setzqToolTipIcon(0);
    connect(zqbParentFolder_, &zqTButton::Click, this, &Listeverktoy::zqbParentFolder_Click);
    connect(zqbAutoKolonne_, &zqTButton::Click, this, &Listeverktoy::zqbAutoKolonne_Click);
    connect(shbBoksB_, &zqShadeBox::MouseUp, this,
            [this](int Button) { vert_.Panelhjelp(Button, shbBoksB_); });
}

void Listeverktoy::zqbParentFolder_Click()
{
    vert_.MappeOpp();
}

void Listeverktoy::zqbAutoKolonne_Click()
{
    hoved_.AktivListe()->AutoColWidth();
}

void Listeverktoy::zqbVisMapper_Click(int Index)
{
    BrisnaTilstand& t = Tilstand();
    if (Index == 0) {
        // The toggle has already changed when its click arrives, so its value is the new setting
        // and is not inverted here.
        t.VisUndermapper = zqbVisMapper_[0]->Value();
        for (zqFileList* liste : vert_.Fanelister()) {
            // A tab without a list gives null. Search and selection lists are passed over, since
            // the setting governs folder lists alone.
            if (liste == nullptr || liste->property("Tag").toString() != QStringLiteral("filer"))
                continue;
            liste->setShowFolders(t.VisUndermapper);
            liste->Refresh();
        }
        // SummerMapper clears this flag when it starts, so a flag left set here does not hold back
        // the next sum.
        if (!t.VisUndermapper)
            t.StoppSummering = true;
        // While the window is still hidden the setting reaches the lists, but the status bar and
        // the buttons are left alone.
        if (hoved_.Eier()->isVisible()) {
            vert_.KatalogInnhold();
            hoved_.KnappeStyring();
        }
    } else if (Index == 1 && (t.VisUndermapper || t.ListeType != QStringLiteral("filer")) &&
               hoved_.AktivListe()->GetCount(2) > 0) {
        // Needs at least one folder row. A folder list must also have its folder rows switched on,
        // while a search or selection list is summed whatever the setting is.
        vert_.SummerMapper();
    }
    vert_.Merket();
}

void Listeverktoy::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    pgrFane_->setStyle(p.TemaProgressStyle);
    pgrFane_->setBackColor(p.TemaProgressBackColor);
    pgrFane_->setColorA(p.TemaProgressColorA);
    pgrFane_->setColorB(p.TemaProgressColorB);
    // zqbLastDoc_ is not coloured here, because another class takes that button over.
    TemaPanel(shbBoksB_, true, true);
    shbBoksB_->Refresh();
    TemaLitenKnapp(zqbAutoKolonne_, p.TemaToolButtonBackColor);
    TemaLitenKnapp(zqbParentFolder_);
    TemaTekstfarge(lblSeekTreff_);
    for (zqTButton* knapp : zqbVisMapper_)
        TemaLitenKnapp(knapp);
}

} // namespace brisna
