#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform {
class VbError;
}

namespace vendra {

class Mappeliste;

// "Reparer utvalgslister": lists the selection lists of a folder, shows the existing and
// missing entries of a clicked list, and replaces a piece of text in every entry of the
// ticked lists.
class frmVendra : public QWidget {
    Q_OBJECT
public:
    explicit frmVendra(QWidget* parent = nullptr);

    // The part of a path up to and including its last "/"; "" when it has none.
    static QString StiUtenFilnavn(const QString& FullSti);

    // Fills the list of lists from the list files of the current folder.
    void FyllListene();
    // Shows the entries of one list, the existing ones apart from the missing ones.
    void VisUtvalgsliste(const QString& sFil);
    // Replaces the search text by the replacement in every entry of the ticked lists.
    void ErstattStier();

public slots:
    void Dir1_Change();
    void lstLister_Click();
    void lstUkjente_Click();
    void chkMerk_Click();
    void cmdMappe_Click();
    void cmdStart_Click();
    void cmdAvslutt_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Utfall { Uendret, Hoppet, Rettet, Avbrutt };

    void LeggUtListene();

    void LagKontroller();
    void LagToppen();
    QLabel* LagEtikett(int indeks, const QString& tekst, const QRect& plass);
    QListWidget* LagListe(const char* navn, const QRect& plass);
    QList<int> MerkedeRader() const;
    QString ListeSti(int rad) const;
    Utfall RettListe(int rad, bool bekreftHver);
    void VisFeil(int rad, const platform::VbError& feil);

    Mappeliste* Dir1_ = nullptr;
    QListWidget* lstLister_ = nullptr;
    QCheckBox* chkMerk_ = nullptr;
    QPushButton* cmdStart_ = nullptr;
    QPushButton* cmdAvslutt_ = nullptr;
    QLineEdit* txtSok_ = nullptr;
    QLineEdit* txtErstatt_ = nullptr;
    QPushButton* cmdMappe_ = nullptr;
    QListWidget* lst1_ = nullptr;
    QLabel* lblUkjente_ = nullptr;
    QListWidget* lstUkjente_ = nullptr;
    QLineEdit* txtStatus_ = nullptr;

    // The list files of the current folder; row k of lstLister names file k.
    QStringList Fil1_;
};

} // namespace vendra
