#pragma once

#include "brisna/overview/Oversiktflater.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "controls/zqUpDown.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QWidget>

#include <initializer_list>

namespace oversikt_test {

// The overview window's widgets on a bare window of a test, for an area built alone: every
// face the areas work in, the grid's inner area inside the outer one, the scroll bar, the frame
// and the splitter strips hidden, and the thumbnail menu with "mnuVisMerkede" and the items
// named.
inline void Nakneflater(brisna::Oversiktflater& flater, QWidget& vindu,
                        std::initializer_list<const char*> menypunkter = {})
{
    flater.vindu = &vindu;
    flater.shbTopp = new zqShadeBox(&vindu);
    for (zqTButton*& knapp : flater.zqbTopp)
        knapp = new zqTButton(flater.shbTopp);
    flater.updSize = new zqUpDown(flater.shbTopp);
    flater.picBoksUt = new QWidget(&vindu);
    flater.picBoksInn = new QWidget(flater.picBoksUt);
    flater.vsc1 = new QScrollBar(Qt::Vertical, flater.picBoksUt);
    flater.vsc1->hide();
    flater.shp1 = new QFrame(flater.picBoksInn);
    flater.shp1->hide();
    for (QLabel*& felt : flater.lblStatus)
        felt = new QLabel(&vindu);
    flater.pgr1 = new zqProgress(&vindu);
    for (QLabel** strip : {&flater.lblSplitterLeft, &flater.lblSplitterRight}) {
        *strip = new QLabel(&vindu);
        (*strip)->hide();
    }
    flater.mnuMeny = new QMenu(&vindu);
    flater.mnuVisMerkede = flater.mnuMeny->addAction(QStringLiteral("Vis bare merkede bilder"));
    flater.mnuVisMerkede->setObjectName(QStringLiteral("mnuVisMerkede"));
    flater.mnuVisMerkede->setCheckable(true);
    for (const char* navn : menypunkter)
        flater.mnuMeny->addAction(QString::fromLatin1(navn))->setObjectName(QString::fromLatin1(navn));
    flater.mnuSkan = new QMenu(&vindu);
}

} // namespace oversikt_test
