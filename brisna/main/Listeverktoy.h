#pragma once

#include <QList>
#include <QObject>

class QLabel;
class QWidget;
class zqFileList;
class zqProgress;
class zqShadeBox;
class zqTButton;

namespace brisna {

class iHovedvindu;

// The bar above the lists (shbBoksB): the buttons that fit the columns to their contents,
// sum the folder rows, offer the recent documents, climb one folder up and show the folder
// rows; the tab's progress over the folder rows, and the search's hit count. The path stands
// at the bar's right end.
class Listeverktoy : public QObject {
public:
    // What the bar needs of the main window besides iHovedvindu.
    struct iVert {
        // Every tab's list, the closed tabs' included (null where none was made).
        virtual const QList<zqFileList*>& Fanelister() = 0;
        // The tree goes one folder up, the active tab with it.
        virtual void MappeOpp() = 0;
        // Sums the sizes of the active list's folder rows.
        virtual void SummerMapper() = 0;
        // The status bar's counts of the active list.
        virtual void Merket() = 0;
        virtual void KatalogInnhold() = 0;
        // A right-button release on a panel that explains itself.
        virtual void Panelhjelp(int Button, QWidget* panel) = 0;

    protected:
        ~iVert() = default;
    };

    // Builds the bar in the file box (shbFileBox).
    Listeverktoy(QWidget* shbFileBox, iHovedvindu& hoved, iVert& vert);

    zqShadeBox* shbBoksB() const { return shbBoksB_; }
    zqTButton* zqbAutoKolonne() const { return zqbAutoKolonne_; }
    zqTButton* zqbVisMapper(int Index) const { return zqbVisMapper_[Index]; }
    zqTButton* zqbParentFolder() const { return zqbParentFolder_; }
    // The recent documents' button, the third on the bar; SisteDokumentomrade takes it over.
    zqTButton* zqbLastDoc() const { return zqbLastDoc_; }
    zqProgress* pgrFane() const { return pgrFane_; }
    QLabel* lblSeekTreff() const { return lblSeekTreff_; }

    // The buttons' tips and commands.
    void LagListeknapper();
    void zqbParentFolder_Click();
    void zqbAutoKolonne_Click();
    // 0 shows or hides the folder rows of every folder list; 1 sums the sizes of the folder
    // rows of the active list.
    void zqbVisMapper_Click(int Index);

    // Its widgets in the colours of the current theme.
    void Tema();

private:
    iHovedvindu& hoved_;
    iVert& vert_;
    zqShadeBox* shbBoksB_;
    zqTButton* zqbAutoKolonne_ = nullptr;
    zqTButton* zqbVisMapper_[2] = {};
    zqTButton* zqbLastDoc_ = nullptr;
    zqTButton* zqbParentFolder_ = nullptr;
    zqProgress* pgrFane_ = nullptr;
    QLabel* lblSeekTreff_ = nullptr;
};

} // namespace brisna
