/*
 * Hides the controls of a row that do not fit the strip and offers them in a menu behind a button.
 * The constructor makes the button and menu, watches the strip and `ende_`, and lays the row out
 * once. From then on eventFilter calls Plasser, which sets the visibility of the row's controls
 * and places the button. That visibility is the only record of what overflowed: FyllMeny reads it
 * back at each click on the button, so items carry the captions, ticks and enabled states of that
 * moment.
 */
#include "controls/Verktoyoverflyt.h"

#include "controls/zqCheckBox.h"
#include "controls/zqTButton.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <optional>

namespace {

// The button's side across the row.
constexpr int KnappSide = 16;
// Pixels kept free between the row and what follows it, be it the button or `ende_`.
constexpr int Luft = 2;

// What the menu calls a control: its caption, else its tool tip's heading, else the tool tip's
// first line; a control with none of them (a dividing line) gets no item.
QString Menytekst(const QWidget& kontroll)
{
    QString tekst;
    if (const auto* knapp = qobject_cast<const zqTButton*>(&kontroll))
        tekst = knapp->Caption();
    else if (const auto* boks = qobject_cast<const zqCheckBox*>(&kontroll))
        tekst = boks->Caption();
    if (tekst.trimmed().isEmpty()) {
        // "#" parts the lines of a tool tip: "Print#Prints the page" gives "Print".
        if (const auto* klikkbar = qobject_cast<const KlikkbarKontroll*>(&kontroll))
            tekst = klikkbar->zqToolTipHeader().trimmed().isEmpty()
                        ? klikkbar->zqToolTip().section(QLatin1Char('#'), 0, 0)
                        : klikkbar->zqToolTipHeader();
    }
    return tekst.trimmed();
}

// A control that keeps a state between clicks: the state it shows, nothing for the others.
std::optional<bool> Valgtilstand(const QWidget& kontroll)
{
    if (const auto* knapp = qobject_cast<const zqTButton*>(&kontroll)) {
        if (knapp->Mode() == zqTButton::ModeToggle || knapp->Mode() == zqTButton::ModeOption)
            return knapp->Value();
    } else if (const auto* boks = qobject_cast<const zqCheckBox*>(&kontroll)) {
        if (boks->Mode() == zqCheckBox::ModeCheck || boks->Mode() == zqCheckBox::ModeOption)
            return boks->Value();
    }
    return std::nullopt;
}

// The strip's controls click on Enter as on a press of the left button.
void Klikk(QWidget* kontroll)
{
    // The control may have been deleted or disabled since the menu was filled.
    if (kontroll == nullptr || !kontroll->isEnabled())
        return;
    QKeyEvent trykk(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(kontroll, &trykk);
    QKeyEvent slipp(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(kontroll, &slipp);
}

} // namespace

Verktoyoverflyt::Verktoyoverflyt(QWidget* strip, const QList<QWidget*>& kontroller, QWidget* ende)
    : QObject(strip), strip_(strip), ende_(ende)
{
    // Held as QPointer, so a control deleted elsewhere turns null and the loops below skip it.
    for (QWidget* kontroll : kontroller)
        kontroller_.append(kontroll);
    cmdOverflyt_ = new zqTButton(strip_);
    cmdOverflyt_->setObjectName(QStringLiteral("cmdOverflyt"));
    cmdOverflyt_->setCaption(QStringLiteral("»"));
    cmdOverflyt_->setAlign(1);
    cmdOverflyt_->setTransparentBG(true);
    cmdOverflyt_->setzqToolTip(QStringLiteral("Flere knapper"));
    cmdOverflyt_->hide();
    mnuOverflyt_ = new QMenu(cmdOverflyt_);
    mnuOverflyt_->setObjectName(QStringLiteral("mnuOverflyt"));
    connect(cmdOverflyt_, &zqTButton::Click, this, &Verktoyoverflyt::cmdOverflyt_Click);
    strip_->installEventFilter(this);
    if (ende_)
        ende_->installEventFilter(this);
    // Must come last, as it shows or hides the button.
    Plasser();
}

bool Verktoyoverflyt::Vannrett() const
{
    // Without two living ends there is no direction to measure, so the row counts as left to
    // right.
    if (kontroller_.size() < 2 || !kontroller_.first() || !kontroller_.last())
        return true;
    // Hidden controls keep their geometry, so the answer does not change with what is shown.
    const QPoint steg = kontroller_.last()->pos() - kontroller_.first()->pos();
    return steg.x() >= steg.y();
}

QRect Verktoyoverflyt::Rom(bool medKnapp) const
{
    QRect rom = strip_->rect();
    // right() is the last pixel inside: with `ende_` at x 200 the row may reach 197, leaving 198
    // and 199 free. std::min keeps an `ende_` beyond the strip from widening the room.
    if (ende_ && ende_->isVisibleTo(strip_) && Vannrett())
        rom.setRight(std::min(rom.right(), ende_->x() - 1 - Luft));
    if (medKnapp && Vannrett())
        rom.setRight(rom.right() - KnappSide - Luft);
    else if (medKnapp)
        rom.setBottom(rom.bottom() - KnappSide - Luft);
    return rom;
}

bool Verktoyoverflyt::Vis(const QRect& rom)
{
    bool plass = true;
    for (const QPointer<QWidget>& kontroll : kontroller_) {
        if (!kontroll)
            continue;
        // Once one control fails, `plass` stays false, so a narrower one later in the row cannot
        // slip in. Controls that fit are shown explicitly, which overrides a setVisible(false)
        // made elsewhere.
        plass = plass && rom.contains(kontroll->geometry());
        kontroll->setVisible(plass);
    }
    return plass;
}

void Verktoyoverflyt::Plasser()
{
    // The button's room is given up only when the full strip is too small. In a strip 100 wide,
    // controls ending at 60, 90 and 120 leave two after the first pass; the second allows only up
    // to 81 and keeps just the first.
    const bool alle = Vis(Rom(false)) || Vis(Rom(true));
    cmdOverflyt_->setVisible(!alle);
    if (!alle)
        PlasserKnapp();
}

// Right after the last control shown, across the row's whole height (or width).
void Verktoyoverflyt::PlasserKnapp()
{
    const QWidget* forste = nullptr;
    QRect slutt;
    for (const QPointer<QWidget>& kontroll : kontroller_) {
        if (!kontroll)
            continue;
        // The first living control, shown or not, gives the button its place and size across the
        // row.
        if (forste == nullptr)
            forste = kontroll;
        if (kontroll->isVisibleTo(strip_))
            slutt = slutt.united(kontroll->geometry());
    }
    if (forste == nullptr)
        return;
    const QRect rad = forste->geometry();
    if (Vannrett()) {
        // A null `slutt` means no control is shown, so the button takes the row's start. Otherwise
        // a control ending at 60 puts it at 63.
        const int x = slutt.isNull() ? rad.left() : slutt.right() + 1 + Luft;
        cmdOverflyt_->setGeometry(x, rad.top(), KnappSide, rad.height());
    } else {
        const int y = slutt.isNull() ? rad.top() : slutt.bottom() + 1 + Luft;
        cmdOverflyt_->setGeometry(rad.left(), y, rad.width(), KnappSide);
    }
    cmdOverflyt_->raise();
}

void Verktoyoverflyt::SettKommandoer(QWidget* kontroll, const QList<Kommando>& kommandoer)
{
    // Replaces commands set earlier for the control. An empty list still counts as its own
    // commands and leaves it without items.
    kommandoer_.insert(kontroll, kommandoer);
}

QStringList Verktoyoverflyt::Menypunkter(const QWidget& kontroll) const
{
    if (const auto egne = kommandoer_.constFind(&kontroll); egne != kommandoer_.cend()) {
        QStringList tekster;
        for (const Kommando& kommando : *egne)
            tekster << kommando.tekst;
        return tekster;
    }
    const QString tekst = Menytekst(kontroll);
    return tekst.isEmpty() ? QStringList{} : QStringList{tekst};
}

void Verktoyoverflyt::FyllMeny()
{
    mnuOverflyt_->clear();
    for (const QPointer<QWidget>& kontroll : kontroller_) {
        // isVisibleTo ignores whether the strip itself is on screen; isVisible would call every
        // control of a hidden strip hidden.
        if (kontroll && !kontroll->isVisibleTo(strip_))
            LeggTilKontroll(kontroll);
    }
}

void Verktoyoverflyt::LeggTilKontroll(QWidget* kontroll)
{
    if (const auto egne = kommandoer_.constFind(kontroll); egne != kommandoer_.cend()) {
        for (const Kommando& kommando : *egne) {
            // The text goes in as given, so here "&" does mark an access key.
            QAction* punkt = mnuOverflyt_->addAction(kommando.tekst);
            punkt->setEnabled(kontroll->isEnabled());
            connect(punkt, &QAction::triggered, this, kommando.utfor);
        }
        return;
    }
    const QStringList tekster = Menypunkter(*kontroll);
    if (tekster.isEmpty())
        return;
    // A caption's "&" is shown, not taken as the item's access key.
    QAction* punkt =
        mnuOverflyt_->addAction(QString(tekster.first()).replace(QLatin1Char('&'), QStringLiteral("&&")));
    punkt->setEnabled(kontroll->isEnabled());
    // Choosing the item flips its own tick, but the control changes only through the click; the
    // next FyllMeny reads its real state.
    if (const std::optional<bool> valgt = Valgtilstand(*kontroll)) {
        punkt->setCheckable(true);
        punkt->setChecked(*valgt);
    }
    QPointer<QWidget> mal = kontroll;
    connect(punkt, &QAction::triggered, this, [mal] { Klikk(mal); });
}

void Verktoyoverflyt::cmdOverflyt_Click()
{
    FyllMeny();
    // popup() returns at once, so the items must outlive this call; the next FyllMeny clears them.
    mnuOverflyt_->popup(cmdOverflyt_->mapToGlobal(QPoint(0, cmdOverflyt_->height())));
}

bool Verktoyoverflyt::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((watched == strip_ && type == QEvent::Resize) ||
        (watched == ende_ &&
         (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide)))
        Plasser();
    // The event is only observed and still reaches its widget.
    return QObject::eventFilter(watched, event);
}
