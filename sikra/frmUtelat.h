#pragma once

#include <QDialog>
#include <array>

class QLineEdit;
class QListWidget;
class zqCommand;

namespace sikra {

class UtelatListe;

// "Utelat filtyper": the user's list of file types every backup leaves out. The dialog
// reloads the list from its file when it opens; "&Ok" stores the edited list, and when
// that fails the dialog stays open with the edits.
class frmUtelat : public QDialog {
    Q_OBJECT
public:
    // The backup window's list, reloaded here and rebuilt by "&Ok".
    frmUtelat(UtelatListe& utelat, QWidget* eier);

    // The entries as the dialog's list shows them.
    QStringList Oppforinger() const;

public slots:
    void txtFiltype_Change();
    // 0 "&Tilføy", 1 "&Fjern", 2 "&Ok", 3 "&Avbryt".
    void cmdKnapp_Click(int index);

private:
    void LagTopp();
    void LagKontroller();
    void Tilfoy();
    void Fjern();
    void Lagre();

    UtelatListe& utelat_;
    QLineEdit* txtFiltype_;
    QListWidget* lstFiltyper_;
    std::array<zqCommand*, 4> cmdKnapp_{};
};

} // namespace sikra
