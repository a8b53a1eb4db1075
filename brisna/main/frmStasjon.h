#pragma once

#include "brisna/core/Vinduer.h"
#include "brisna/main/Infovindu.h"

class QLineEdit;
class QTreeWidget;

namespace brisna {

// The disk overview's opener: it shows the window modally.
Vindusapner DiskoversiktApner();

// Gives the volume at the root a new name. Names longer than the file system takes (11
// characters on FAT, 32 elsewhere) and names holding \ / : * ? < > " & | are refused with a
// warning; a name the system does not set gives a box that says why it may be. True when set.
bool SettStasjonsnavn(QWidget* eier, const QString& sStasjon, const QString& sNavn);

// The ejection of the removable drive holding the path; false on a fixed disk and when the
// drive would not go (the caller tells the user).
bool EjectDrive(const QString& sSti);

// "Stasjonsoversikt": every volume with its name, type, file system, serial number and
// space, the used share of one volume as a bar, its name to change, and a print of the list.
class frmStasjon : public Infovindu {
    Q_OBJECT
public:
    explicit frmStasjon(iHovedvindu& hoved);

    QLineEdit* txtNavn() const { return txtNavn_; }
    QTreeWidget* lsv1() const { return lsv1_; }
    QLabel* lblDisk() const { return lblDisk_; }
    QLabel* lblProsent() const { return lblProsent_; }
    zqTButton* imgDiskIcon2() const { return imgDiskIcon2_; }

    // The bar and the percentage for the volume holding the path.
    void Pie(const QString& sti);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LagKontroller();
    void Form_Load();
    void Tema();
    void DiskOversikt();
    void FyllOpp();
    // The volume's icon on the panel; a network volume's name cannot be changed.
    void VisStasjon(const QString& rot);
    void lsv1_ItemClick();
    void cmdOk_Click() override;
    void cmdUtskrift_Click() override;
    QString ValgtRot() const;

    zqShadeBox* zqShadeBox1_ = nullptr;
    QLabel* lblDisk_ = nullptr;
    zqTButton* imgDiskIcon2_ = nullptr;
    QWidget* picGraf_ = nullptr;
    QLabel* lblProsent_ = nullptr;
    QLabel* lblNavn_ = nullptr;
    QLineEdit* txtNavn_ = nullptr;
    QTreeWidget* lsv1_ = nullptr;
    // Set by any key typed into the name box.
    bool NavnEndret = false;
};

} // namespace brisna
