#pragma once

#include "controls/CTooltip.h"

#include <QObject>
#include <QString>

class QEvent;
class QLabel;
class QWidget;

namespace brisna {

class Oversiktbilder;

// What the thumbnail balloon asks of the overview it shows over.
class iBallongEier {
public:
    // The grid the cells stand on and the area around it.
    virtual QWidget* picBoksInn() const = 0;
    virtual QWidget* picBoksUt() const = 0;
    virtual int AntallCeller() const = 0;
    virtual QLabel* Tittel(int i) const = 0;
    // The note of an image, "" when it has none.
    virtual QString MerknadFinnes(const QString& sFil) const = 0;
    // Status field 0.
    virtual void Statustekst(const QString& sTekst) = 0;

protected:
    ~iBallongEier() = default;
};

// The balloon over a thumbnail's caption: the image file's facts, made when the pointer comes
// onto the caption and kept while it shows.
class OversiktBallong : public QObject {
    Q_OBJECT
public:
    OversiktBallong(iBallongEier& eier, const Oversiktbilder& bilder);

    void LagOversiktTooltip();
    // Opens the balloon when the pointer comes onto a caption, and lets it go when the
    // pointer moves on the grid beside the captions.
    void OversiktTooltipFolg(QObject* objekt, QEvent* hendelse);
    const CTooltip& OversiktTooltip() const { return oversiktTooltip_; }
    bool TooltipVises() const { return tooltipVises_; }

private:
    void VisOversiktTooltip(int i);

    iBallongEier& eier_;
    const Oversiktbilder& bilder_;
    CTooltip oversiktTooltip_;
    bool tooltipVises_ = false;
};

} // namespace brisna
