// The main window in the colours of the current theme, control by control.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"

#include "controls/GdiPaint.h"
#include "controls/zqCheckBox.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"

#include <QLabel>

namespace brisna {

namespace {

void SettForgrunn(QWidget* w, OleColor farge)
{
    QPalette palett = w->palette();
    palett.setColor(QPalette::WindowText, zqKontrollerFelles::OleToQColor(farge));
    w->setPalette(palett);
}

// Where a separator stands right of a button, in twips of its panel.
int HoyreKant(const QWidget* knapp, int tillegg)
{
    return (knapp->x() + knapp->width() + tillegg) * Tilstand().TwipsPerPixelX;
}

} // namespace

// A panel of the box family: the tab strip, the bar above the lists, the pane headers.
void frmBrisna::TemaPanel(zqShadeBox* panel, bool kant, bool tekst)
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    panel->setStyle(p.TemaBoxStyle);
    panel->setColorA(p.TemaBoxColorA);
    panel->setColorB(p.TemaBoxColorB);
    panel->setBorder(kant && p.TemaBoxBorder);
    panel->setBorderColor(p.TemaBoxBorderColor);
    if (tekst)
        panel->setTextColor(p.TemaTextColor);
    panel->setFadeDouble(p.TemaBoxFadeDouble);
    panel->setFadeDoublePoint(p.TemaBoxFadeDoublePoint);
    panel->setFadeType(p.TemaBoxFadeType);
}

void frmBrisna::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    QPalette bakgrunn = flate_->palette();
    bakgrunn.setColor(QPalette::Window, zqKontrollerFelles::OleToQColor(p.TemaFormColorA));
    flate_->setPalette(bakgrunn);
    shfForm_->setColorA(p.TemaFormColorA);
    shfForm_->setColorB(p.TemaFormColorB);

    shbTopp_->setStyle(p.TemaBoxStyle);
    shbTopp_->setShadow(p.TemaBoxShadow);
    shbTopp_->setFadeType(p.TemaHeaderFadeType);
    shbTopp_->setBorder(p.TemaHeaderBorderColor != 0);
    shbTopp_->setBorderColor(p.TemaHeaderBorderColor);
    shbTopp_->setFadeDouble(p.TemaHeaderFadeDouble);
    shbTopp_->setFadeDoublePoint(p.TemaHeaderFadeDoublePoint);
    shbTopp_->setColorA(p.TemaHeaderColorA);
    shbTopp_->setColorB(p.TemaHeaderColorB);
    QList<int> toppLinjer;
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

    TemaPanel(faner_->shbFane1(), true, true);
    faner_->TemaLinjer();
    faner_->shbFane1()->Refresh();
    for (zqShadeBox* strimmel : {faner_->shbFane2(), faner_->shbFane3()}) {
        TemaPanel(strimmel, false, true);
        strimmel->Refresh();
    }
    for (int n = 0; n < faner_->AntallFaner(); ++n) {
        zqCheckBox* fane = faner_->chkFaneA(n);
        fane->setTabBorderColor(p.TemaTabBorderColor);
        fane->setTabSelectedColor(p.TemaTabSelectedColor);
    }
    listeverktoy_->pgrFane()->setStyle(p.TemaProgressStyle);
    listeverktoy_->pgrFane()->setBackColor(p.TemaProgressBackColor);
    listeverktoy_->pgrFane()->setColorA(p.TemaProgressColorA);
    listeverktoy_->pgrFane()->setColorB(p.TemaProgressColorB);
    TemaPanel(listeverktoy_->shbBoksB(), true, true);
    listeverktoy_->shbBoksB()->Refresh();
    listeverktoy_->zqbAutoKolonne()->setBackColor(p.TemaToolButtonBackColor);
    listeverktoy_->zqbAutoKolonne()->setStyle(p.TemaSmallButtonStyle);
    listeverktoy_->zqbParentFolder()->setStyle(p.TemaSmallButtonStyle);
    SettForgrunn(listeverktoy_->lblSeekTreff(), p.TemaTextColor);

    for (zqShadeBox* kolonne : {knapper_->shbSpes(), knapper_->shbDrive()}) {
        kolonne->setColorA(p.TemaBoxColorA);
        kolonne->setColorB(p.TemaBoxColorB);
        kolonne->setFadeDouble(p.TemaBoxFadeDouble);
        kolonne->setFadeDoublePoint(50);
        kolonne->setFadeType(0);
        kolonne->Refresh();
    }
    for (zqShadeForm* maler : {knapper_->shfSpes(), knapper_->shfDrive()}) {
        maler->setColorA(p.TemaBoxColorA);
        maler->setColorB(p.TemaBoxColorB);
        maler->setBorderColor(p.TemaBoxBorderColor);
        maler->setFadeDouble(p.TemaBoxFadeDouble);
        maler->setFadeType(0);
    }
    TemaPanel(shbFavoritt_, true, true);
    shbFavoritt_->Refresh();
    TemaPanel(mappetrerute_->shbKatTre(), true, false);
    mappetrerute_->shbKatTre()->Refresh();

    zqShadeBox* shbStatus = statuslinje_->shbStatus();
    shbStatus->setStyle(p.TemaBoxStyle);
    shbStatus->setFadeType(p.TemaHeaderFadeType);
    shbStatus->setBorderColor(p.TemaBoxBorderColor);
    shbStatus->setFadeDouble(p.TemaHeaderFadeDouble);
    shbStatus->setFadeDoublePoint(p.TemaHeaderFadeDoublePoint);
    shbStatus->Lines({1800, 3600, 5400}, p.TemaLinesColor, 200);
    shbStatus->setColorA(p.TemaHeaderColorA);
    shbStatus->setColorB(p.TemaHeaderColorB);
    shbStatus->Refresh();
    for (int n = 0; n < 5; ++n) {
        QLabel* etikett = statuslinje_->lblStatus(n);
        SettForgrunn(etikett, p.TemaTextColor);
        QFont skrift = etikett->font();
        skrift.setBold(n >= 3);
        etikett->setFont(skrift);
    }

    for (zqTButton* knapp : zqbTopp_)
        knapp->setStyle(p.TemaToolbarButtonStyle);
    zqbRoter_->Refresh();
    const auto liten = [&p](zqTButton* knapp) {
        knapp->setStyle(p.TemaSmallButtonStyle);
        knapp->setBackColor(p.TemaSmallButtonBackColor);
    };
    for (int n = 0; n < 6; ++n)
        liten(faner_->zqbFaneknapp(n));
    for (zqTButton* knapp : filkommandoer_->zqbUtvalg())
        liten(knapp);
    liten(hurtigfiltre_->zqbFilFiltre());
    for (zqTButton* knapp : {mappetrerute_->zqbGoto(), mappetrerute_->zqbKatalog()}) {
        knapp->setStyle(p.TemaSmallButtonStyle);
        knapp->setBackColor(p.TemaToolButtonBackColor);
    }
    for (zqTButton* knapp : {listeverktoy_->zqbVisMapper(0), listeverktoy_->zqbVisMapper(1),
                             sisteDokumenter_->zqbLastDoc(), sokeboks_->zqbSok(0), sokeboks_->zqbSok(1)})
        knapp->setStyle(p.TemaSmallButtonStyle);
    shfForm_->Refresh();
    shbTreeBox_Resize();
}

} // namespace brisna
