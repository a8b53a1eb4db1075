#pragma once

#include "brisna/core/Vinduer.h"

#include "platform/ui/WindowSubclass.h"

#include <QDialog>
#include <QPointer>
#include <array>

class QLineEdit;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class zqCheckBox;
class zqShadeBox;
class zqTButton;

namespace brisna {

// The help window's opener for Vinduer(): each opening shows what the request asks for.
// Opening modal while the window is open modeless throws VbError 400.
Bestillingsapner<HjelpBestilling> HjelpApner();

// Brisna's help window: one help page at a time, with its title in a banner, and a left
// panel showing the list of pages ("Emner"), the word index ("Indeks") or the result of
// the last search through all pages ("Søk"). It finds text in the page, prints the page or
// the marked text, copies it as rich text and opens the web links written in the pages.
// One instance exists at a time; it remembers its place, size and panel width.
class frmHjelp : public QDialog, private platform::iKrokla {
    Q_OBJECT

public:
    // The program's help window, made and loaded at the first call.
    static frmHjelp& Standard();
    // The help window while it exists, else nullptr.
    static frmHjelp* Apen();

    ~frmHjelp() override;

    // Shows the page `Hjelpefil` (a full path, or a page name of the help folder), finds `sFindWord` from
    // character position `iSeekFrom` when it is not empty, and opens the topics panel when `bShowIndex` is
    // -1.
    Q_INVOKABLE void VisHjelpVindu(const QString& Hjelpefil, const QString& sFindWord, int bShowIndex,
                                   int iSeekFrom);
    // Shows the window owned by `eier`, modal when iModal is 1. Throws VbError 400 when it is
    // asked modal while it is shown modeless.
    Q_INVOKABLE void Vis(QWidget* eier, int iModal);

    // The page shown (its full path), and the search state of the search bar.
    QString Hjelpefil() const { return hjelpefil_; }
    // 0 search in the page, 1 in the index list, 2 in the whole help.
    int SokeModus() const { return sokeModus_; }
    // 2 whole words, 4 match case, added together.
    int FinnValg() const { return finnValg_; }
    int PanelBredde() const { return panelBredde_; }

    // The word under a point of the page (viewport coordinates); empty when there is none.
    QString OrdVedPeker(const QPoint& punkt) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void done(int result) override;

private:
    explicit frmHjelp();

    void LagKontroller();
    void LagVerktoylinje();
    void LagSokelinje();
    void LagArbeidsflate();
    void Form_Load();
    void Tema();
    void VisUtelatte(const QString& hva, const QStringList& utelatt);
    // The page's title in the banner, shortened at its end where the banner is too narrow.
    void VisTittel();
    void Unload();
    void After(qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam) override;

    // The topic list, the index list and the result tree.
    void FyllListe();
    void FavoritterLes();
    void SokIndeks(const QString& sok);
    void ReadSeekFile();
    int KolonneBredde(QTreeWidget* liste) const;
    void MerkAktivSide();

    void zqbTopp_Click(int index);
    void VisPanel(const QString& tag);
    void zqbSok_Click();
    void chkHeleOrd_Click(int index);
    void FinnNeste();
    void SkrivUtTekst();
    void Kopier();
    void OppdaterTips();
    void lvw1_ItemClick(QTreeWidgetItem* item);
    void lvw2_ItemClick(QTreeWidgetItem* item);
    void tvw1_NodeClick(QTreeWidgetItem* item);
    void ListeTips(QTreeWidget* liste, const QPoint& punkt);
    void rtfTekst_MouseMove(const QPoint& punkt);
    void rtfTekst_MouseUp(const QPoint& punkt);
    enum Treff { AlleTreff, VisteTreff };
    bool FinnOgMerk(const QString& sok, int fra, int valg, Treff treff);
    void VisOverst(int posisjon);

    // Form_Resize: the work area, the panel, the page area, the banner and the page.
    void Form_Resize();
    void Plasser();
    void SplitterFlytt(int x);
    bool PanelVises() const;

    zqShadeBox* shbTopp_ = nullptr;
    std::array<zqTButton*, 5> zqbTopp_{};
    zqShadeBox* shbSok_ = nullptr;
    QLineEdit* txtSok_ = nullptr;
    zqTButton* zqbSok_ = nullptr;
    std::array<zqCheckBox*, 2> chkHeleOrd_{};
    QWidget* picBoks_ = nullptr;
    QTreeWidget* lvw1_ = nullptr;
    QTreeWidget* lvw2_ = nullptr;
    QTreeWidget* tvw1_ = nullptr;
    QWidget* lblSplitterLeft_ = nullptr;
    QWidget* picBilde_ = nullptr;
    zqShadeBox* shbTitle_ = nullptr;
    QTextEdit* rtfTekst_ = nullptr;
    zqShadeBox* shbStatus_ = nullptr;

    QString hjelpefil_;
    QString sideTittel_;
    int sokeModus_ = 0;
    int finnValg_ = 0;
    int panelBredde_ = 190;
    int splitterAvstand_ = 0;
    bool splitterDras_ = false;
    bool lastet_ = false;
    bool utlastet_ = false;
    platform::WindowSubclass krokla_{this, this, {platform::kroklamsg::WM_GETMINMAXINFO}};

    static QPointer<frmHjelp> standard_;
};

} // namespace brisna
