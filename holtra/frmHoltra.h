#pragma once

#include "holtra/MinneFrigjoring.h"
#include "holtra/modMinne.h"

#include <QMainWindow>
#include <QSystemTrayIcon>
#include <QTimer>
#include <array>

class QAction;
class QLabel;
class QMenu;

namespace holtra {

class MinneGraf;

// What the window reads its figures from and how far its memory freeing may go.
struct HoltraOppsett {
    QString meminfo = platform::MeminfoPath();
    FrigjoringGrenser frigjoring;
};

// Holtra's only window: memory use in three groups, the usage graph, the tray gauge
// and the memory freeing.
class frmHoltra : public QMainWindow {
    Q_OBJECT
public:
    explicit frmHoltra(const HoltraOppsett& oppsett = HoltraOppsett(), QWidget* parent = nullptr);
    ~frmHoltra() override;

    // Shows the window at start, or leaves only the tray icon when it is to start hidden.
    void VisVedStart();
    // Restores the window to its normal state, shows it and brings it to the front.
    void VisVindu();

    // What the tray shows: its gauge level and its tooltip.
    int IkonNivaaVist() const { return sisteNivaa_; }
    QString TrayTooltip() const;
    QSystemTrayIcon* TrayIkon() const { return tray_; }
    int Intervall() const { return tmrMinneEx_.interval(); }
    const MinneGraf& Graf() const { return *graf_; }
    const MinneFrigjoring& Frigjoring() const { return frigjoring_; }

signals:
    // The window closed: the program ends.
    void Avsluttet();

public slots:
    void tmrMinneEx_Timer();
    void tmrTray_Timer();
    void mnuVisOverst_Click(bool checked);
    void mnuVisAutostart_Click();
    void mnuVisGraf_Click(bool checked);
    void mnuVisTom_Click();
    void mnuAltDefrag_Click();
    void mnuSek_Click(int index);
    void mnuHjelpOmTekst_Click(int index);
    void Tray_Activated(QSystemTrayIcon::ActivationReason reason);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void LagGrupper(QWidget* flate);
    void LagGruppe(QWidget* flate, Gruppe gruppe, const QString& tittel, const QColor& prosentFarge);
    void LagMenyer();
    void LagVisMeny();
    void LagAlternativMeny();
    void LagOmMeny();
    void LagTaskMeny();
    void LagHjelp();
    void LesInnstillinger();

    void VisGruppe(Gruppe gruppe, const MinneGruppe& tall);
    void OppdaterTrayIkon();
    void LagTrayIkon();
    void ZorderSett(int verdi);
    void VisGraf(bool vis);
    void SettIntervall(int ms);

    QString meminfo_;
    std::array<std::array<QLabel*, 3>, 3> lblVerdi_{};
    std::array<std::array<QLabel*, 3>, 3> lblProsent_{};
    MinneGraf* graf_ = nullptr;

    QAction* mnuVisOverst_ = nullptr;
    QAction* mnuVisHide_ = nullptr;
    QAction* mnuVisAutostart_ = nullptr;
    QAction* mnuVisGraf_ = nullptr;
    QAction* mnuAltDefrag_ = nullptr;
    std::array<QAction*, 4> mnuSek_{};
    QMenu* mnuTask_ = nullptr;
    QAction* mnuTaskOptimer_ = nullptr;

    QTimer tmrMinneEx_;
    QTimer tmrTray_;
    QSystemTrayIcon* tray_ = nullptr;
    MinneFrigjoring frigjoring_;

    // The used physical percentage to the nearest tenth and the used page-file percentage.
    double bruktFysisk_ = 0;
    double bruktSide_ = 0;
    int sisteNivaa_ = 0;
};

} // namespace holtra
