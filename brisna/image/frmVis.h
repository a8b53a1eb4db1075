#pragma once

#include "brisna/core/Vinduer.h"
#include "brisna/core/iForhandsvisning.h"

#include "platform/ui/WindowSubclass.h"

#include <QTimer>
#include <QWidget>

#include <array>

class QTextBrowser;
class QTextEdit;
class zqShadeBox;
class zqTButton;

namespace brisna {

class iHovedvindu;

// The preview window's opener: one preview, a tool window owned by the main window.
Handtaksapner<iForhandsvisning> VisningApner();

// The preview " Forhåndsvisning": the main window's current file (Tilstand().AktivFil) as a
// picture fitted to the window, as text (RTF keeps its looks), or as a web page that fetches
// nothing from the network. It can be pinned at the main window's upper-right corner, and
// prints, copies, shows the picture on the whole screen, opens text for editing and plays
// media. The main window tells it what to show through iForhandsvisning.
class frmVis : public QWidget, public iForhandsvisning, private platform::iKrokla {
    Q_OBJECT
public:
    frmVis(iHovedvindu& hoved, QWidget* eier);
    ~frmVis() override;

    // The picture cleared; while the window is open a picture of image kind 0 to 2 is shown
    // (Størrelse) and copying and the print options are offered, else they are not.
    void UtklippstavleKnapp(const QString& Endelse) override;
    // A file that is no picture, by its upper-case extension: text and RTF in the text box,
    // web and XML-like files in the browser, anything else shown as nothing.
    void VisTekstvindu(const QString& Endelse) override;
    // Loads the current file's picture fitted to the window.
    void Størrelse();
    // Prints the text shown (the selection when there is one) after the print dialog.
    void SkrivUtTekst();
    // A toolbar command by its Tag ("feste", "skriv ut", "innstill", "kopier", "fullskjerm",
    // "rediger", "film").
    void VisKommando(const QString& sKommando);
    // The previewed file's path, shortened to the window's width, in the status bar.
    void VisStatus(const QString& sFil) override;
    // Forgets what it shows: no picture, no text, no status text.
    void Tom() override;
    // The file previewed.
    QString Gjeldende() const override;
    void KnappPa(Knapp knapp, bool bPa) override;
    bool ViserNettside() const override;

    zqTButton* zqbTopp(int i) const { return zqbTopp_.at(size_t(i)); }
    zqTButton* zqbGjenopprett() const { return zqbGjenopprett_; }
    zqShadeBox* shbStatus() const { return shbStatus_; }
    QWidget* picBoks() const { return picBoks_; }
    QWidget* picBilde() const { return picBilde_; }
    QTextEdit* rtfTekst() const { return rtfTekst_; }
    QTextBrowser* brw1() const { return brw1_; }

    // Krokla: the size bounds (36), and the offsets from the main window while it is moved (534).
    void After(qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam) override;

protected:
    void resizeEvent(QResizeEvent* hendelse) override;
    void changeEvent(QEvent* hendelse) override;
    void keyPressEvent(QKeyEvent* hendelse) override;
    void closeEvent(QCloseEvent* hendelse) override;
    bool eventFilter(QObject* objekt, QEvent* hendelse) override;

private:
    void LagKontroller();
    void LagVerktoylinje();
    void Form_Load();
    void Tema();
    void Form_Resize();
    // The restore button stands for the maximized window only, at the toolbar's right end.
    void GjenopprettKnapp();
    void TegnRamme();
    void PlasserBilde();
    void tmrResizeBildet_Timer();
    void picBilde_Click();
    void Tast(int KeyCode);
    void Feste(bool bNed);
    void Fullskjerm();
    void Kopier();
    void KopierBilde(const QString& sFil);
    void KopierTekst();
    void Film(const QString& sEndelse);
    void VisBilde(const QString& sFil, int iBildetype);
    void VisTekst(const QString& sFil, bool bRtf);
    void VisNett(const QString& sFil, const QString& sEndelse);
    void HuskAvstand();
    void Unload(bool bMeld);

    iHovedvindu& hoved_;
    zqShadeBox* shbTopp_ = nullptr;
    std::array<zqTButton*, 7> zqbTopp_{};
    // Where the lines between the toolbar's groups stand, in twips.
    QList<int> skillelinjer_;
    zqTButton* zqbGjenopprett_ = nullptr;
    zqShadeBox* shbStatus_ = nullptr;
    QWidget* picBoks_ = nullptr;
    QWidget* picBilde_ = nullptr;
    QWidget* picOriginal_ = nullptr;
    QTextEdit* rtfTekst_ = nullptr;
    QTextBrowser* brw1_ = nullptr;
    QTimer tmrResizeBildet_;
    platform::WindowSubclass krokla_{
        this, this, {platform::kroklamsg::WM_GETMINMAXINFO, platform::kroklamsg::WM_MOVING}};
    int resizeteller_ = 0;
    bool lastet_ = false;
    bool utlastet_ = false;
};

} // namespace brisna
