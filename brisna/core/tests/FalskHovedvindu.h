#pragma once

#include "brisna/core/iHovedvindu.h"

namespace brisna_test {

// A main window that asks nothing of the routines that are handed it.
struct FalskHovedvindu : brisna::iHovedvindu {
    QWidget* Eier() override { return nullptr; }
    void KnappeStyring() override {}
    void GaTilMappe(const QString&) override {}
    void FaneNy(int, const QString&, bool, bool) override {}
    zqFileList* AktivListe() override { return nullptr; }
    void VisHjelp(const QString&) override {}
    void DriveListClear() override {}
    void DriveListFill() override {}
    void Tema() override {}
    void FavoritterMeny(QWidget*, int) override {}
    zqTree* Mappetre() override { return nullptr; }
    void SjekkListe(qint16) override {}
    void Husholdning(bool) override {}
    void AutoOppdatering(bool) override {}
    void OppdaterInnhold() override {}
    void ListevalgBruk() override {}
    void UtvalgLagret(const QString&) override {}
    void RaderLagtTil() override {}
    void VisningLukket() override {}
    void ForhandsvisningTom() override {}
    QString AktivFaneTekst() override { return {}; }
    void FaneFjernAktiv() override {}
};

} // namespace brisna_test
