#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QAction;
class QLabel;
class QListWidget;
class zqCommand;
class zqShadeBox;
class zqTButton;

namespace brisna {

class frmFilm;
class iHovedvindu;
class UtvalgPanel;

// "Spillelister": the player's play lists (media selection lists) in the list folders. A list
// is opened in the player, or the paths handed over in SpillelisteFiler are added to it; lists
// are made, renamed and deleted here.
class frmSpillelister : public QDialog {
    Q_OBJECT
public:
    enum Modus { Apne, LeggTil };

    frmSpillelister(iHovedvindu& hoved, frmFilm& spiller, Modus modus, QWidget* eier);
    ~frmSpillelister() override;

    // Shows the entries of the list: those whose files exist by name, the rest apart.
    void VisInnhold(const QString& sFil);
    void cmdApne_Click();
    void cmdLagre_Click();
    void mnuListeNy_Click();
    void mnuListeUkjente_Click();
    void UtvSlettListe();
    // The entry is in the list (whole entries, exact case); a list that cannot be read holds
    // nothing.
    static bool UtvFinnesAllerede(const QString& sSti, const QString& sListe);

    UtvalgPanel* panel = nullptr;
    QLabel* lblInnhold = nullptr;
    QListWidget* lst1 = nullptr;
    QListWidget* lstUkjente = nullptr;
    zqCommand* cmdApne = nullptr;
    zqCommand* cmdLagre = nullptr;
    zqCommand* cmdLukk = nullptr;
    zqShadeBox* shbStatus = nullptr;
    std::array<zqTButton*, 2> zqbLister{};
    QAction* mnuListeApne = nullptr;
    QAction* mnuListeNy = nullptr;
    QAction* mnuListeRediger = nullptr;
    QAction* mnuListeUkjente = nullptr;

protected:
    void done(int resultat) override;

private:
    void LagKontroller();
    void LagListemeny();
    void Tema();
    void Form_Unload();
    void ListeFylt(bool bHarLister);
    QString ValgtNavn() const;

    iHovedvindu& hoved_;
    frmFilm& spiller_;
    bool lukket_ = false;
};

} // namespace brisna
