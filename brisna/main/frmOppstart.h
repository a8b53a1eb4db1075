#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;
class zqProgress;
class zqShadeForm;

namespace brisna {

// Brisna's splash: shown in the middle of the screen while the program starts, in the
// theme's colours, with the product's name, version, file date, maker and legal notice,
// and the progress bar that the main window's loading advances in 14 steps. One timer
// tick after its loading it loads the main window (through `lastHovedvindu`) and closes.
class frmOppstart : public QWidget {
    Q_OBJECT
public:
    explicit frmOppstart(std::function<void(frmOppstart&)> lastHovedvindu, QWidget* parent = nullptr);

    zqProgress* pgr1() const { return pgr1_; }
    // Moves the progress bar to step `steg` of the main window's loading. The loading keeps
    // the event loop from running, so the bar is moved and painted here, though no more often
    // than the screen can show it: at the first step, once a screen refresh has passed since
    // its last paint, and at the last step, so that the bar is seen full before the main window
    // shows. A step that comes sooner is passed over; the bar goes on from the next one.
    void VisFremdrift(int steg);
    // The texts as the loading filled them.
    QString Tittel() const;
    QString VersjonTekst() const;
    QString DatoTekst() const;
    bool HarLogo() const;

public slots:
    void Timer1_Timer();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Initialize();
    void Form_Load();
    void OppstartTema();
    QLabel* LagEtikett(const QString& navn, const QRect& plassTwips, const QFont& skrift,
                       Qt::Alignment justering);

    std::function<void(frmOppstart&)> lastHovedvindu_;
    QTimer Timer1;
    QElapsedTimer synligVentet_;
    QElapsedTimer fremdriftMalt_;
    zqShadeForm* zqShadeForm1_ = nullptr;
    zqProgress* pgr1_ = nullptr;
    QLabel* imgLogo_ = nullptr;
    QLabel* lblTittel_ = nullptr;
    QLabel* lblVersjon_ = nullptr;
    QLabel* lblDato_ = nullptr;
    QLabel* lblFirma_[2] = {nullptr, nullptr};
    QColor shape1Farge_;
};

} // namespace brisna
