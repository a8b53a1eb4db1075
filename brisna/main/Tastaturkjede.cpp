// The window's keyboard: its stops in their order and the frame round the one that has it.
#include "brisna/main/Tastaturkjede.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusFrame>
#include <QTreeWidget>

namespace brisna {

namespace {

// The control inside a stop that takes the keys.
QWidget* Mottaker(QWidget* stopp)
{
    if (auto* tre = qobject_cast<zqTree*>(stopp))
        return tre->hWnd();
    if (auto* liste = qobject_cast<zqFileList*>(stopp))
        return liste->hWnd();
    return stopp;
}

// The stop holding the control with the keyboard; -1 when none does.
qsizetype Stoppet(const QList<QWidget*>& stopp, const QWidget* fokus)
{
    for (qsizetype i = 0; i < stopp.size() && fokus != nullptr; ++i) {
        if (stopp[i] == fokus || stopp[i]->isAncestorOf(fokus))
            return i;
    }
    return -1;
}

} // namespace

Tastaturkjede::Tastaturkjede(const Ruter& ruter, iHovedvindu& hoved, iVert& vert)
    : ruter_(ruter), hoved_(hoved), vert_(vert)
{
}

void Tastaturkjede::SettTastaturkjede()
{
    QWidget* vindu = hoved_.Eier();
    for (zqTButton* knapp : vindu->findChildren<zqTButton*>())
        knapp->setFocusPolicy(Qt::NoFocus);
    auto* ramme = new QFocusFrame(ruter_.flate);
    ramme->setObjectName(QStringLiteral("fokusramme"));
    // Only a control of this window that gets the keyboard moves the frame; losing it
    // (also while the window's controls are taken down) leaves the frame where it is.
    const auto vis = [this, vindu, ramme](QWidget* fokus) {
        if (fokus == nullptr || fokus->window() != vindu)
            return;
        const QList<QWidget*> stopp = Tabstopp();
        const qsizetype her = Stoppet(stopp, fokus);
        ramme->setWidget(her < 0 ? nullptr : stopp[her]);
    };
    QObject::connect(qApp, &QApplication::focusChanged, ramme, [vis](QWidget*, QWidget* ny) { vis(ny); });
    Mottaker(vert_.Faneliste(0))->setFocus(Qt::OtherFocusReason);
    vis(Mottaker(vert_.Faneliste(0)));
}

QList<QWidget*> Tastaturkjede::Tabstopp()
{
    QList<QWidget*> stopp{hoved_.Mappetre(),   vert_.chkFaneA(Tilstand().AktivFane),
                          hoved_.AktivListe(), ruter_.cbo1,
                          ruter_.cboSok,       ruter_.cboSok1};
    const QWidget* vindu = hoved_.Eier();
    stopp.removeIf(
        [vindu](const QWidget* w) { return w == nullptr || !w->isVisibleTo(vindu) || !w->isEnabled(); });
    return stopp;
}

bool Tastaturkjede::Tabulator(bool next)
{
    const QList<QWidget*> stopp = Tabstopp();
    const QWidget* fokus = QApplication::focusWidget();
    const zqShadeBox* kriterier = vert_.shbSeekBox();
    if (stopp.isEmpty() || (fokus != nullptr && kriterier != nullptr && kriterier->isAncestorOf(fokus)))
        return false;
    const qsizetype her = Stoppet(stopp, fokus);
    const qsizetype antall = stopp.size();
    const qsizetype neste = her < 0 ? (next ? 0 : antall - 1) : (her + (next ? 1 : antall - 1)) % antall;
    Mottaker(stopp[neste])->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace brisna
