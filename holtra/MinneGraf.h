#pragma once

#include <QImage>
#include <QWidget>

namespace holtra {

// The usage graph `picGraf` with its scale, frame and legend. Each sample adds two
// bars, used physical memory in red and used page file in white beside it; when the
// graph is full it is cleared and starts again at the left.
class MinneGraf : public QWidget {
    Q_OBJECT
public:
    static constexpr int Bredde = 250;
    static constexpr int Hoyde = 100;

    explicit MinneGraf(QWidget* parent = nullptr);

    // Adds one sample given as the free percentages, as the "Ledig:" labels show them.
    void LeggTil(double ledigFysisk, double ledigSide);
    // Empties the graph, draws the grid and starts again at the left.
    void Tom();
    void TegnRutenett();

    // The column the next sample is drawn in.
    int X() const { return x_; }
    // What `picGraf` shows.
    const QImage& Bilde() const { return bilde_; }
    // Where `picGraf` lies in the widget.
    QRect GrafRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void TegnStolpe(int kolonne, double ledigProsent, QColor farge);
    void TegnSkala(QPainter& p) const;
    void TegnForklaring(QPainter& p) const;

    QImage bilde_;
    int x_ = 0;
};

} // namespace holtra
