#pragma once

#include "brisna/core/Vinduer.h"
#include "brisna/overview/Oversiktbilder.h"
#include "brisna/overview/Oversiktflater.h"
#include "brisna/overview/Oversiktramme.h"
#include "platform/ui/WindowSubclass.h"

#include <QWidget>

#include <array>
#include <memory>

class QFrame;
class zqTree;

namespace brisna {

class iHovedvindu;
class OversiktBallong;
class OversiktFil;
class OversiktKontaktark;
class OversiktLeser;
class OversiktMappetre;
class OversiktMerking;
class OversiktMerknad;
class OversiktSorter;
class OversiktUtvalg;
class Oversiktceller;
class Oversiktkobling;
class Oversiktkommandoer;
class Oversiktomlegging;
class Oversiktpaneler;

// "Bildeoversikt": a list of images shown as pages of thumbnails. Any number may be open at
// once, each with its own list taken from Filbuffer when it opens; each keeps its own slot in
// the register Tilstand().Oversikter while it is open. The window keeps the frame: the tool
// bar, the grid, the side panes, the status bar and the menus, their layout and the routing of
// their events; the areas behind Oversiktkobling do the work.
class frmOversikt : public QWidget, private iOversiktramme, private platform::iKrokla {
    Q_OBJECT
public:
    using enum oversiktverktoy::Verktoy;
    // The caption, page entry and list entry of an image that was deleted or moved away.
    static inline const QString& Slettet = Oversiktbilder::Slettet;

    frmOversikt(iHovedvindu& hoved, QWidget* eier);
    ~frmOversikt() override;

    // The tool command named by a tool button's Tag.
    void Knapp(const QString& sKommando);
    // Other windows take the marks away by this name.
    Q_INVOKABLE void FjernMerking();

    // The areas.
    Oversiktbilder& Bildene() const;
    Oversiktceller& Cellene() const;
    OversiktLeser& Leseren() const;
    OversiktMerking& Merkingen() const;
    Oversiktomlegging& Omleggingen() const;
    Oversiktkommandoer& Kommandoene() const;
    Oversiktpaneler& Panelene() const;
    OversiktMerknad& Merknad() const;
    OversiktFil& Fil() const;
    OversiktSorter& Sortering() const;
    OversiktBallong& Ballong() const;
    OversiktUtvalg* picUtvalg() const { return picUtvalg_; }
    OversiktKontaktark* picPrintBoks() const { return picPrintBoks_; }
    zqTree* zqTree1() const;

    // The frame.
    int OversiktNr() const { return oversiktNr_; }
    zqTButton* Verktoyknapp(int i) const { return flater_.zqbTopp[size_t(i)]; }
    QString Statusfelt(int i) const;
    QWidget* picBoksInn() const { return flater_.picBoksInn; }
    QWidget* picBoksUt() const { return flater_.picBoksUt; }
    QScrollBar* vsc1() const { return flater_.vsc1; }
    QMenu* mnuMeny() const { return flater_.mnuMeny; }
    QMenu* mnuSkan() const { return flater_.mnuSkan; }
    QAction* Menypunkt(const QString& sNavn) const { return flater_.Menypunkt(sNavn); }

signals:
    // A page read has ended (every way).
    void LestFerdig();

protected:
    void keyPressEvent(QKeyEvent* hendelse) override;
    void closeEvent(QCloseEvent* hendelse) override;
    void resizeEvent(QResizeEvent* hendelse) override;
    bool event(QEvent* hendelse) override;
    bool eventFilter(QObject* objekt, QEvent* hendelse) override;

private:
    static constexpr int StatusHoyde = 22;

    // Building (frmOversikt.cpp).
    void LagKontroller();
    void LagRutenett();
    void LagVerktoylinje();
    void LagStatuslinje();
    void LagMenyer();
    void LagOmrader();

    // Opening and closing (frmOversiktOkt.cpp).
    void Form_Load();
    void Form_Unload();
    void SettPlassering();
    void LagreInnstillinger();

    // Layout and the routing of events (frmOversiktLayout.cpp).
    void Tema();
    void Form_Resize() override;
    QRect Arbeidsflate() const override;
    void PlasserStatusfelt();
    bool Rutenetthendelse(QObject* objekt, QEvent* hendelse);
    void After(qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam) override;

    iHovedvindu& hoved_;
    int oversiktNr_ = 0;
    bool lastet_ = false;
    Oversiktflater flater_;
    zqShadeBox* shbStatus_ = nullptr;
    std::array<QFrame*, 4> linStatus_{};
    OversiktMappetre* picTree_ = nullptr;
    OversiktUtvalg* picUtvalg_ = nullptr;
    OversiktKontaktark* picPrintBoks_ = nullptr;
    platform::WindowSubclass krokla_{this,
                                     this,
                                     {platform::kroklamsg::WM_GETMINMAXINFO,
                                      platform::kroklamsg::WM_MOUSEWHEEL, platform::kroklamsg::WM_SYSCOMMAND,
                                      platform::kroklamsg::WM_EXITSIZEMOVE}};
    // Last, so that the areas go before the frame they work in.
    std::unique_ptr<Oversiktkobling> kobling_;
};

// The opener of the overview: a new window at every opening, owned by the main window.
Vindusapner OversiktApner();

} // namespace brisna
