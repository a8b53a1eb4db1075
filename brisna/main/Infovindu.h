#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QFrame;
class QLabel;
class zqCommand;
class zqShadeBox;
class zqShadeForm;
class zqTButton;

namespace brisna {

class iHovedvindu;

// What the disk overview and the system information have alike: a fixed dialog with a
// white header (a logo, a bold title, a line of text and a rule under them) over a
// gradient background, and the buttons "Hjelp", "&Utskrift...", "&Ok" (off until something
// is changed) and "&Avbryt". F1 does what "Hjelp" does.
class Infovindu : public QDialog {
    Q_OBJECT
public:
    // Sizes in twips.
    Infovindu(iHovedvindu& hoved, const QString& navn, int bredde, int hoyde, const QString& logo,
              const QString& tittel, const QString& tekst, const QString& hjelpeside);

    zqCommand* cmdHjelp() const { return cmdHjelp_; }
    zqCommand* cmdUtskrift() const { return cmdUtskrift_; }
    zqCommand* cmdOk() const { return cmdOk_; }
    zqCommand* cmdAvbryt() const { return cmdAvbryt_; }

protected:
    // A panel on the background, placed in twips, themed as the windows' boxes.
    zqShadeBox* LagBoks(const QString& navn, int venstre, int topp, int bredde, int hoyde);
    // The palette's colours on the background, the buttons, the rule and the labels.
    void TemaFelles(const QList<QLabel*>& etiketter);
    void keyPressEvent(QKeyEvent* event) override;
    virtual void cmdOk_Click() = 0;
    virtual void cmdUtskrift_Click() = 0;
    void cmdHjelp_Click();

    iHovedvindu& hoved_;

private:
    void LagTopp(const QString& logo, const QString& tittel, const QString& tekst, int bredde);
    void LagKnapper(int bredde, int hoyde);

    QString hjelpeside_;
    zqShadeForm* zqShadeForm1_ = nullptr;
    QLabel* lblStrek_ = nullptr;
    zqCommand* cmdHjelp_ = nullptr;
    zqCommand* cmdUtskrift_ = nullptr;
    zqCommand* cmdOk_ = nullptr;
    zqCommand* cmdAvbryt_ = nullptr;
};

} // namespace brisna
