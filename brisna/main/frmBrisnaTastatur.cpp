// The window's keyboard: Tab and Shift+Tab walk the folder tree, the active tab's head, its
// list and the fields of the tool box shown below it, and round again; the stop that has the
// keyboard is framed. The buttons, which the mouse and the shortcut keys serve and which
// show no focus, are no stops.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/Tilstand.h"
#include "brisna/main/Omradekobling.h"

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

// The loaded window starts with the keyboard in the first tab's list.
void frmBrisna::SettTastaturkjede()
{
    for (zqTButton* knapp : findChildren<zqTButton*>())
        knapp->setFocusPolicy(Qt::NoFocus);
    auto* ramme = new QFocusFrame(flate_);
    ramme->setObjectName(QStringLiteral("fokusramme"));
    // Only a control of this window that gets the keyboard moves the frame; losing it
    // (also while the window's controls are taken down) leaves the frame where it is.
    const auto vis = [this, ramme](QWidget* fokus) {
        if (fokus == nullptr || fokus->window() != this)
            return;
        const QList<QWidget*> stopp = Tabstopp();
        const qsizetype her = Stoppet(stopp, fokus);
        ramme->setWidget(her < 0 ? nullptr : stopp[her]);
    };
    connect(qApp, &QApplication::focusChanged, ramme, [vis](QWidget*, QWidget* ny) { vis(ny); });
    Mottaker(Faner().lsvRapportA(0))->setFocus(Qt::OtherFocusReason);
    vis(Mottaker(Faner().lsvRapportA(0)));
}

QList<QWidget*> frmBrisna::Tabstopp()
{
    QList<QWidget*> stopp{Hovedvindu().Mappetre(),
                          Faner().chkFaneA(Tilstand().AktivFane),
                          Hovedvindu().AktivListe(),
                          cbo1_,
                          cboSok_,
                          cboSok1_};
    stopp.removeIf(
        [this](const QWidget* w) { return w == nullptr || !w->isVisibleTo(this) || !w->isEnabled(); });
    return stopp;
}

bool frmBrisna::focusNextPrevChild(bool next)
{
    const QList<QWidget*> stopp = Tabstopp();
    const QWidget* fokus = QApplication::focusWidget();
    // The search criteria panel keeps its own order among its fields.
    const zqShadeBox* kriterier = Soking().shbSeekBox();
    if (stopp.isEmpty() || (fokus != nullptr && kriterier != nullptr && kriterier->isAncestorOf(fokus)))
        return QMainWindow::focusNextPrevChild(next);
    const qsizetype her = Stoppet(stopp, fokus);
    const qsizetype antall = stopp.size();
    const qsizetype neste = her < 0 ? (next ? 0 : antall - 1) : (her + (next ? 1 : antall - 1)) % antall;
    Mottaker(stopp[neste])->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace brisna
