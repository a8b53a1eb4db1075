// The main window in the colours of the current theme: the frame's own panes and toolbar,
// and each area painting its own widgets in turn.
#include "brisna/main/Fargetema.h"
#include "brisna/main/frmBrisna.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/main/Omradekobling.h"

#include "controls/GdiPaint.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"

namespace brisna {

namespace {

// Where a separator stands right of a button, in twips of its panel.
int HoyreKant(const QWidget* knapp, int tillegg)
{
    // The addition is in pixels like the button's own measures, so it goes in before the scaling.
    // A button at 100, 24 wide, with 4 added ends at 128 pixels; at 15 twips a pixel the line
    // stands at 1920.
    return (knapp->x() + knapp->width() + tillegg) * Tilstand().TwipsPerPixelX;
}

} // namespace

// The palette is fetched once for the window's own panes, and each area is then asked to paint
// itself. The form is refreshed after them all, and the tree pane's resize step closes the run.
void frmBrisna::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    QPalette bakgrunn = flate_->palette();
    bakgrunn.setColor(QPalette::Window, zqKontrollerFelles::OleToQColor(p.TemaFormColorA));
    flate_->setPalette(bakgrunn);
    shfForm_->setColorA(p.TemaFormColorA);
    shfForm_->setColorB(p.TemaFormColorB);

    TemaHodepanel(shbTopp_, HodeDelepunkt);
    shbTopp_->setShadow(p.TemaBoxShadow);
    // A header border colour of 0 means no border at all, so a theme cannot ask for a black one
    // with that value.
    shbTopp_->setBorder(p.TemaHeaderBorderColor != 0);
    shbTopp_->setBorderColor(p.TemaHeaderBorderColor);
    QList<int> toppLinjer;
    // The separators follow the buttons with these indexes, 4 pixels to the right. The positions
    // are read from the buttons as they stand now, so they must be laid out before this runs.
    for (const int n : {1, 4, 7, 10, 12})
        toppLinjer << HoyreKant(zqbTopp_[n], 4);
    shbTopp_->Lines(toppLinjer, p.TemaLinesColor);
    shbTopp_->Refresh();

    for (zqShadeBox* rute : {shbFileBox_, shbTreeBox_}) {
        rute->setColorA(p.TemaInfoBoxColorA);
        rute->setColorB(p.TemaInfoBoxColorB);
        rute->setBorderColor(p.TemaBorderColor);
        rute->setBorder(true);
        rute->setEnabled(true);
        rute->Refresh();
    }
    for (zqShadeBox* boks : shbToolbox_) {
        boks->setColorA(p.TemaToolboxColorA);
        boks->setColorB(p.TemaToolboxColorB);
        boks->Refresh();
    }

    Faner().Tema();
    Listeverktoyet().Tema();
    Knappekolonnene().Tema();
    TemaPanel(shbFavoritt_, true, true);
    shbFavoritt_->Refresh();
    Mappetreruten().Tema();
    Status().Tema();

    for (zqTButton* knapp : zqbTopp_)
        knapp->setStyle(p.TemaToolbarButtonStyle);
    zqbRoter_->Refresh();
    Filkommandoene().Tema();
    Hurtigfiltre().Tema();
    SisteDokumentene().Tema();
    Soking().Tema();
    shfForm_->Refresh();
    shbTreeBox_Resize();
}

} // namespace brisna
