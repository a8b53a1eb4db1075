#pragma once

#include "brisna/core/Vinduer.h"

#include <QDialog>

class QAction;
class QLabel;
class QListWidget;
class QMimeData;
class zqCommand;
class zqFileList;
class zqProgress;
class zqShadeBox;
class zqShadeForm;

namespace brisna {

class iHovedvindu;
class UtvalgPanel;

// The selection-list opener: it shows "Åpne utvalgsliste" modelessly over the main window,
// or brings it forward while it is open.
Vindusapner UtvalgslisteApner();

// "Åpne utvalgsliste": the lists of the list folders, the content of the chosen one with its
// missing entries set apart, and opening it into a new selection tab or the active one. Lists
// dragged onto the folder tree are copied there, or moved with Ctrl held.
class frmUtvalg : public QDialog {
    Q_OBJECT
public:
    explicit frmUtvalg(iHovedvindu& hoved, QWidget* eier = nullptr);

    // Reads the list into the content area: its existing entries as rows, the missing ones
    // apart, and their counts in the status bar.
    void VisInnhold(const QString& sFil);
    // Opens the chosen list's existing entries as rows of a selection tab.
    void mnuListeApne_Click();
    // Shows the missing entries over the rows.
    void cmdUkjente_Click();
    // The folder tree as a target of dragged lists.
    void zqTree1_OLEDragOver(qint32& Effect, int Shift);
    void zqTree1_OLEDragDrop(const QMimeData* Data, qint32& Effect, int Shift, float x, float y);
    void lvw1_OLECompleteDrag();

    UtvalgPanel* Panel() const { return panel_; }
    zqFileList* lvwInnhold() const { return lvwInnhold_; }
    QListWidget* lstUkjente() const { return lstUkjente_; }
    QLabel* lblInnhold() const { return lblInnhold_; }
    zqShadeBox* shbStatus() const { return shbStatus_; }
    zqCommand* cmdApne() const { return cmdApne_; }
    zqCommand* cmdUkjente() const { return cmdUkjente_; }
    QAction* mnuListeRediger() const { return mnuListeRediger_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* hendelse) override;

private:
    void LagKontroller();
    void LagKnapper();
    void LagListemeny();
    void KobleTre();
    void Form_Load();
    void Tema();
    void VisStatus(const QString& sTekst, bool bRod);
    void MappeEndret();
    void ListeFylt(bool bHarLister);
    void TomInnhold();
    void lvw1_DblClick();
    void VisHjelp();
    void HeaderTilbake();

    iHovedvindu& hoved_;
    QString innholdNavn_;

    zqShadeForm* bakgrunn_ = nullptr;
    UtvalgPanel* panel_ = nullptr;
    QLabel* lblInnhold_ = nullptr;
    zqFileList* lvwInnhold_ = nullptr;
    QListWidget* lstUkjente_ = nullptr;
    zqCommand* cmdApne_ = nullptr;
    zqCommand* cmdLukk_ = nullptr;
    zqCommand* cmdHjelp_ = nullptr;
    zqCommand* cmdUkjente_ = nullptr;
    zqShadeBox* shbStatus_ = nullptr;
    zqProgress* pgr1_ = nullptr;
    QAction* mnuListeApne_ = nullptr;
    QAction* mnuListeRediger_ = nullptr;
};

} // namespace brisna
