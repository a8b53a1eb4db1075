/*
 * Carries out the playback engine's requests on the window's real widgets. A FilmKontroll value is
 * first resolved to a menu action or a widget, and the widget's run-time type then decides which
 * setter or getter applies. A value with no suitable target is ignored when set and reads back as
 * empty or 0. The remaining methods serve the video area, whose text is both kept as lines and
 * shown in a field, and the rows of the play list, which count from 1.
 */
#include "brisna/media/frmFilm.h"

#include "brisna/core/Tilstand.h"
#include "controls/zqShadeBox.h"
#include "controls/zqSlider.h"
#include "controls/zqTButton.h"

#include <QAction>
#include <QLabel>
#include <QTreeWidget>

// The player window as the playback engine sees it.
namespace brisna {

namespace {

using K = FilmKontroll;

QWidget* Kontroll(const frmFilm& f, K k)
{
    switch (k) {
    case K::picFilm:
        return f.picFilm;
    case K::cmdPlay:
        return f.cmdPlay;
    case K::cmdStopp:
        return f.cmdStopp;
    case K::cmdforrige:
        return f.cmdforrige;
    case K::cmdNeste:
        return f.cmdNeste;
    case K::cmdTilbake:
        return f.cmdTilbake;
    case K::cmdFrem:
        return f.cmdFrem;
    case K::cmdSpeed0:
        return f.cmdSpeed[0];
    case K::cmdSpeed1:
        return f.cmdSpeed[1];
    case K::cmdSpeed2:
        return f.cmdSpeed[2];
    case K::cmdSpor:
        return f.cmdSpor;
    case K::cmdFullskjerm:
        return f.cmdFullskjerm;
    case K::chkStrekkFilm:
        return f.chkStrekkFilm;
    case K::chkRepeatAB:
        return f.chkRepeatAB;
    case K::chkRepeat:
        return f.chkRepeat;
    case K::zqbRepeatAlt:
        return f.zqbRepeatAlt;
    case K::jsl1:
        return f.jsl1;
    case K::sldVolume:
        return f.sldVolume;
    case K::lblPos:
        return f.lblPos;
    case K::lblPos2:
        return f.lblPos2;
    case K::lblTotal:
        return f.lblTotal;
    case K::shbTimeBox:
        return f.shbTimeBox;
    case K::imgButton3:
        return f.imgButton[3];
    // Menu items end here. Callers either test for null or pass the result to qobject_cast, which
    // accepts null and returns it.
    default:
        return nullptr;
    }
}

// The menu counterpart of Kontroll. The two switches share no value, so at most one of them finds
// a target.
QAction* Menypunkt(const frmFilm& f, K k)
{
    switch (k) {
    case K::mnuMenyStart:
        return f.mnuMenyStart;
    case K::mnuMenyStopp:
        return f.mnuMenyStopp;
    case K::mnuMenyNeste:
        return f.mnuMenyNeste;
    case K::mnuMenyForrige:
        return f.mnuMenyForrige;
    case K::mnuMenyAutoLukk:
        return f.mnuMenyAutoLukk;
    default:
        return nullptr;
    }
}

} // namespace

// Menu items are tried first, then widgets. picFilm is excluded because disabling a widget in Qt
// also disables its children.
void frmFilm::Aktiver(K k, bool aktiv)
{
    if (QAction* punkt = Menypunkt(*this, k))
        punkt->setEnabled(aktiv);
    else if (QWidget* kontroll = Kontroll(*this, k); kontroll != nullptr && k != K::picFilm)
        kontroll->setEnabled(aktiv);
}

// Only widgets are looked up, so a menu value changes nothing here.
void frmFilm::Vis(K k, bool synlig)
{
    if (QWidget* kontroll = Kontroll(*this, k))
        kontroll->setVisible(synlig);
}

// Handles menu items, labels and the shade box; other kinds of control are left as they are. A
// label does not resize itself on setText, hence adjustSize, without which a longer text could be
// cut off.
void frmFilm::SettTekst(K k, const QString& tekst)
{
    if (QAction* punkt = Menypunkt(*this, k)) {
        punkt->setText(tekst);
    } else if (auto* etikett = qobject_cast<QLabel*>(Kontroll(*this, k))) {
        etikett->setText(tekst);
        etikett->adjustSize();
    } else if (auto* boks = qobject_cast<zqShadeBox*>(Kontroll(*this, k))) {
        boks->setText(tekst);
        boks->Refresh();
        jsl1->update();
    }
}

QString frmFilm::Tekst(K k) const
{
    if (QAction* punkt = Menypunkt(*this, k))
        return punkt->text();
    if (auto* etikett = qobject_cast<QLabel*>(Kontroll(*this, k)))
        return etikett->text();
    if (auto* boks = qobject_cast<zqShadeBox*>(Kontroll(*this, k)))
        return boks->Text();
    return {};
}

// Applies to zqTButton controls only. A name without the extension gets it added, so "sizea" loads
// "sizea.png" from ResMappe, and a size of 0 or less falls back to DefaultSize.
void frmFilm::SettBilde(K k, const QString& bilde, int storrelse)
{
    auto* knapp = qobject_cast<zqTButton*>(Kontroll(*this, k));
    if (knapp == nullptr)
        return;
    // The size indicator's pictures are the window's own; the rest are icons of the resources.
    const QString fil = bilde.endsWith(QLatin1String(".png")) ? bilde : bilde + QStringLiteral(".png");
    knapp->IconFromPNG(Tilstand().ResMappe + fil, storrelse > 0 ? storrelse : KontrollIkon::DefaultSize);
    // Keeps the name as it was passed in, before any extension was added.
    knapp->setProperty("bilde", bilde);
}

void frmFilm::SettTooltip(K k, const QString& tekst)
{
    if (QWidget* kontroll = Kontroll(*this, k))
        kontroll->setToolTip(tekst);
}

// Any number but 0 means checked or down for the menu item and the buttons, while a slider takes
// the number itself. setChecked raises the action's toggled signal but not triggered.
void frmFilm::SettVerdi(K k, qint32 verdi)
{
    if (k == K::mnuMenyAutoLukk)
        mnuMenyAutoLukk->setChecked(verdi != 0);
    else if (auto* knapp = qobject_cast<zqTButton*>(Kontroll(*this, k)))
        knapp->setValue(verdi != 0);
    else if (auto* glider = qobject_cast<zqSlider*>(Kontroll(*this, k)))
        glider->setValue(verdi);
}

// The reverse of SettVerdi: on and off come back as 1 and 0, whatever nonzero number was set.
qint32 frmFilm::Verdi(K k) const
{
    if (k == K::mnuMenyAutoLukk)
        return mnuMenyAutoLukk->isChecked() ? 1 : 0;
    if (auto* knapp = qobject_cast<zqTButton*>(Kontroll(*this, k)))
        return knapp->Value() ? 1 : 0;
    if (auto* glider = qobject_cast<zqSlider*>(Kontroll(*this, k)))
        return glider->Value();
    return 0;
}

void frmFilm::SettMaks(K k, qint32 maks)
{
    if (auto* glider = qobject_cast<zqSlider*>(Kontroll(*this, k)))
        glider->setMax(maks);
}

void frmFilm::SettModus(K k, qint32 modus)
{
    if (auto* knapp = qobject_cast<zqTButton*>(Kontroll(*this, k)))
        knapp->setMode(modus);
}

QWidget* frmFilm::FilmOmrade()
{
    return picFilm;
}

QSize frmFilm::FilmOmradeStorrelse() const
{
    return picFilm->size();
}

void frmFilm::TomFilmOmrade()
{
    filmTekst_.clear();
    filmTekstFelt_->clear();
    filmTekstFelt_->hide();
}

// The field takes the size picFilm has at this moment and is raised above its siblings. The lines
// are also kept in filmTekst_ until TomFilmOmrade clears both.
void frmFilm::SkrivIFilmOmrade(const QStringList& linjer)
{
    filmTekst_ = linjer;
    filmTekstFelt_->setText(linjer.join(u'\n'));
    filmTekstFelt_->setGeometry(picFilm->rect());
    filmTekstFelt_->show();
    filmTekstFelt_->raise();
}

// The path is stored as user data on the first column; a row without an item gives an empty
// string.
QString frmFilm::RadSti(int rad) const
{
    const QTreeWidgetItem* item = Rad(rad);
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

// The first column speaks for the whole row, since SettRadFarge paints every column alike. A
// missing row gives an invalid colour.
QColor frmFilm::RadFarge(int rad) const
{
    const QTreeWidgetItem* item = Rad(rad);
    return item ? item->background(0).color() : QColor();
}

void frmFilm::SettRadFarge(int rad, const QColor& farge)
{
    QTreeWidgetItem* item = Rad(rad);
    if (item == nullptr)
        return;
    for (int kolonne = 0; kolonne < lvw1->columnCount(); ++kolonne)
        item->setBackground(kolonne, farge);
}

// Index 2 in the tree gives row 3. Without a current item the answer is 0, which is no valid row.
int frmFilm::ValgtRad() const
{
    QTreeWidgetItem* item = lvw1->currentItem();
    return item ? lvw1->indexOfTopLevelItem(item) + 1 : 0;
}

void frmFilm::VelgRad(int rad)
{
    if (QTreeWidgetItem* item = Rad(rad)) {
        lvw1->setCurrentItem(item);
        // Current and selected are separate states in Qt. ValgtRad reads the current one; the
        // selection is set explicitly as well.
        item->setSelected(true);
    }
}

} // namespace brisna
