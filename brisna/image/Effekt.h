#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QEventLoop;
class QTimer;
class QWidget;

namespace brisna {

// The slide show's transitions between two pictures, in two phases around the loading of the
// new one: phase 0 before the old picture is cleared, phase 1 once the new one is drawn. Each
// step waits for a timer tick, so the speed is the same on every machine, and the event loop
// runs meanwhile: keys, clicks and the slide timer are handled while a transition plays.
class Effekt : public QObject {
    Q_OBJECT
public:
    enum : int { Rullegardin = 0, SkyvNed = 1, ToneNedOpp = 2, MykOvergang = 3 };
    // The milliseconds between two steps.
    static constexpr int TikkMs = 10;

    // The viewer's display, the snapshot surface laid over it, the curtain inside it and the
    // side panel that stays in front; `sVindu` names the window in the error log.
    Effekt(QWidget* picVis, QWidget* picSkyv, QWidget* txtEffekt, QWidget* picListe, const QString& sVindu);
    ~Effekt() override;

    // Runs phase nFase (0 or 1) of kind nEffekt at speed S (10, 20 or 30) and returns when its
    // last step has shown, or at once when Fullfor was called meanwhile. `lTopp` is the top of
    // the display in the window (the toolbar's height + 2, or 0 in full screen).
    void Kjor(int nEffekt, int nFase, int S, int lTopp);
    // Ends the running phase at its last step, and lets the rest of the same picture change
    // run without steps; the next change (NyttSkift) plays again.
    void Fullfor();
    void NyttSkift() { rask_ = false; }
    bool Kjorer() const { return loop_ != nullptr; }

    // The values a phase steps through: the curtain's height (kind 0), the snapshot's offset
    // (kind 1) or the blend's alpha (kinds 2 and 3); H is the display's height.
    static QList<int> Trinn(int nEffekt, int nFase, int S, int H);

signals:
    // One step has been shown with this value.
    void Steg(int iVerdi);

private:
    void Forbered(int nEffekt, int nFase);
    void VisTrinn(int nEffekt, int iVerdi);
    void Avslutt(int nEffekt, int nFase);
    void Snapshot();
    void Blend(int nAlfa);

    QPointer<QWidget> picVis_;
    QPointer<QWidget> picSkyv_;
    QPointer<QWidget> txtEffekt_;
    QPointer<QWidget> picListe_;
    QString vindu_;
    QTimer* tikk_ = nullptr;
    QEventLoop* loop_ = nullptr;
    bool rask_ = false;
    int topp_ = 0;
    // What the snapshot surface shows under the blend, and the picture blended over it.
    QImage grunn_;
    QImage picReserve_;
};

} // namespace brisna
