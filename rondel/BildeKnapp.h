#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace rondel {

// A graphical button of the skinned window: it shows its picture over its whole size,
// while disabled its disabled picture or, without one, its own picture greyed, a checked
// box its checked picture, and moves the picture one pixel right and down while it is held.
class BildeKnapp : public QAbstractButton {
    Q_OBJECT
public:
    explicit BildeKnapp(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    void setDisabledPicture(const QPixmap& picture);
    void setCheckedPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QPixmap disabled_;
    QPixmap checked_;
};

} // namespace rondel
