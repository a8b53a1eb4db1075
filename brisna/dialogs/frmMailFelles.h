#pragma once

#include "controls/zqKontrollerFelles.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;
class zqCommand;
class zqShadeForm;

// What the mail window and its two small dialogs build alike.
namespace brisna::mailvindu {

// An OLE colour (a system colour index or RGB) as the painter takes it.

// A label of the window with its text, placed in twips and named.
QLabel* LagEtikett(QWidget* forelder, const QString& navn, const QString& tekst, const QRect& sted);
// A one-line text field placed in twips and named.
QLineEdit* LagFelt(QWidget* forelder, const QString& navn, const QRect& sted);

// "&OK" or "&Avbryt" with its icon ("Ok.png", "Cancel.png"), named cmdKnapp(index).
zqCommand* LagDialogknapp(QWidget* forelder, int index, const QRect& sted);

// The dialogs' part of the theme: the gradient background, the buttons' look and the text
// colour of the given labels.
void DialogTema(zqShadeForm* bakgrunn, const QList<zqCommand*>& knapper, const QList<QLabel*>& etiketter);

// The text colour of a label or a check box caption.
void SettTekstfarge(QWidget* kontroll, zqKontrollerFelles::OleColor farge);

} // namespace brisna::mailvindu
