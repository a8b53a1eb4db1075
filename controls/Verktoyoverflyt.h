#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QMenu;
class zqTButton;

// The overflow of a tool strip whose controls stand in a row, left to right or top to bottom: a
// control that would reach past the strip's end is hidden while the strip is too small for it,
// and with it every control after it, so the strip never shows a cut-off button or a gap; they
// come back as the strip grows. While any is hidden, a button "»" after the last one shown
// offers the hidden ones in a menu, so that every command of the strip stays within reach.
// The strip's other controls are left alone.
class Verktoyoverflyt : public QObject {
public:
    // `kontroller` in their order along the row, all children of `strip`. A row left to right
    // may end before `ende`, a control of the strip with a place of its own after the row
    // (a busy picture at the strip's right end): while it shows, the row gives way to it.
    Verktoyoverflyt(QWidget* strip, const QList<QWidget*>& kontroller, QWidget* ende = nullptr);

    // Shows what fits the strip's present size and hides the rest.
    void Plasser();

    // The button that offers the hidden controls; shown only while one is hidden.
    zqTButton* cmdOverflyt() const { return cmdOverflyt_; }
    // The menu of the hidden controls, filled as the button opens it: one item per control
    // with a caption or a tool tip, each as enabled as its control; choosing it clicks the control.
    // A control that toggles (a two-state or option button, a check box) shows its state as the
    // item's tick. A control given commands of its own stands there as those commands instead.
    QMenu* mnuOverflyt() const { return mnuOverflyt_; }
    void FyllMeny();

    // What a control that a click cannot serve (a spin button) offers in the menu in its place:
    // one item per command, as enabled as the control.
    struct Kommando {
        QString tekst;
        std::function<void()> utfor;
    };
    void SettKommandoer(QWidget* kontroll, const QList<Kommando>& kommandoer);
    // The texts of the items the menu offers for a control while it is hidden.
    QStringList Menypunkter(const QWidget& kontroll) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Vannrett() const;
    // The room the controls may take: the whole strip, or with the button's room taken off.
    QRect Rom(bool medKnapp) const;
    // Shows the controls that fit `rom`; false when one of them was hidden.
    bool Vis(const QRect& rom);
    void PlasserKnapp();
    void LeggTilKontroll(QWidget* kontroll);
    void cmdOverflyt_Click();

    QWidget* strip_;
    QList<QPointer<QWidget>> kontroller_;
    QPointer<QWidget> ende_;
    zqTButton* cmdOverflyt_ = nullptr;
    QMenu* mnuOverflyt_ = nullptr;
    QHash<const QWidget*, QList<Kommando>> kommandoer_;
};
