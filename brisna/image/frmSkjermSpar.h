#pragma once

#include "brisna/core/Vinduer.h"
#include "brisna/core/iFullskjerm.h"
#include "brisna/image/Bildevending.h"

#include <QDialog>
#include <QImage>

namespace brisna {

// The full-screen view's opener: it shows the requested picture modally when asked to, else
// without an owner. One view exists at a time; opening it while it is up brings it to
// the front. It never takes the mouse, so an opener that pans the picture keeps its grab.
Handtaksapner<iFullskjerm, Bestillingsapner<FullskjermBestilling>> SkjermSparApner();

// One picture on a black, frameless window over the whole screen. Fitted to the screen
// (a click or Esc closes it), or at full size and centred for the opener to pan (the
// request's Panorer: the picture box "picFull" placed at FullskjermVenstre and
// FullskjermTopp; a click does nothing). S shows the picture in black and white and back.
class frmSkjermSpar : public QDialog, public iFullskjerm {
    Q_OBJECT
public:
    // Loads and shows the requested picture on the screen the window opens on.
    explicit frmSkjermSpar(const FullskjermBestilling& bestilling, QWidget* eier = nullptr);
    ~frmSkjermSpar() override;

    QWidget* picFull() const { return picFull_; }
    void Panorer(QPoint forskyvning) override;
    bool SortHvitt() const { return sortHvitt_; }
    const FullskjermBestilling& Bestilling() const { return bestilling_; }

protected:
    void keyPressEvent(QKeyEvent* hendelse) override;
    void mouseReleaseEvent(QMouseEvent* hendelse) override;
    bool eventFilter(QObject* objekt, QEvent* hendelse) override;
    void closeEvent(QCloseEvent* hendelse) override;

private:
    void Form_Load();
    void Fullskjerm();
    void VisPanorert(const QString& sFil, int iBildetype);
    void VisKrympet(const QString& sFil, int iBildetype);
    void SettPicFull(const QRect& plass);
    void VisSortHvitt();
    void Klikk();
    void Lukk();
    void Unload();

    const FullskjermBestilling bestilling_;
    QWidget* picFull_ = nullptr;
    QImage picFullOrig_;
    Bildevending vending_;
    QRect skjerm_;
    bool sortHvitt_ = false;
    bool lukket_ = false;
};

} // namespace brisna
