#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace brisna {

// Flipping and quarter-turning the picture a window shows, done on the pixels on the screen so
// the file is never decoded again: the shown rectangle is copied 1:1 into picVend, a flip is
// painted back into the same place, a turn goes into picReserve and is fitted back into the
// display. The price is quality: a turned picture is the shown one, reduced again where its
// new shape needs it, never enlarged.
//
// A window holds one of these over its display surface (a widget whose picture is kept with
// PersistentSurface) and sets the shown rectangle whenever it draws a picture there.
class Bildevending {
public:
    // Direction codes of Vend.
    enum : qint16 { VendHorisontalt = 0, VendVertikalt = 1, RoterVenstre = 2, RoterHoyre = 3 };

    // The slide-show viewer's own steps around a flip or turn. With them a turn is fitted by
    // Fullskjerm2 (which also sets the shown rectangle), and after every code picReserve takes
    // the shown picture as the new working picture and the zoom tool is locked.
    struct Visningstrinn {
        std::function<void()> Fullskjerm2;
        // Redraws the frame around a picture of that width and height (after a flip).
        std::function<void(qint32, qint32)> Ramme;
        // Sets the zoom button up and disables it.
        std::function<void()> ZoomknappAv;
    };

    // `sVindu` names the window in the error log.
    Bildevending(QWidget* visflate, const QString& sVindu);

    void setVisningstrinn(Visningstrinn trinn) { visning_ = std::move(trinn); }

    // 0 flips left-right and 1 top-bottom in place; 2 turns left and 3 right into picReserve,
    // then fits it back. Any other code changes nothing. A display without a picture is left
    // empty; no message.
    void Vend(qint16 iKode);
    // Draws picReserve fitted (never enlarged) and centred in VisBredde × VisHoyde on the
    // cleared display. The shown rectangle stays as it was.
    void Krymp();
    // Turns by the file's EXIF orientation: "Bottom-Right" a half turn (1, then 0),
    // "Left-Bottom" left, "Right-Top" right, anything else nothing.
    void VendEtterExif(const QString& sFil);

    // The shown rectangle on the display, in pixels; set by whoever last drew the picture.
    qint32 BildeX = 0;
    qint32 BildeY = 0;
    qint32 BildeBredde = 0;
    qint32 BildeHoyde = 0;
    // The display area used for centring.
    qint16 VisBredde = 0;
    qint16 VisHoyde = 0;
    // The 1:1 copy before each flip or turn, and the turned (working) picture.
    QImage picVend;
    QImage picReserve;
    // Set by a flip or turn in the viewer: the zoom tool stays off until a picture is loaded anew.
    bool ZoomSperret = false;

private:
    void MalSpeilet(bool bHorisontalt);
    void Tilpass();
    void EtterVisning(qint16 iKode);
    void Feil(const QString& sProsedyre, int lNummer, const QString& sTekst);

    QWidget* visflate_;
    QString vindu_;
    std::optional<Visningstrinn> visning_;
};

// The codes of Vend that an EXIF orientation text calls for in a window.
QList<qint16> ExifVendinger(const QString& sRetning);
// The orientation text of the file's EXIF block ("-1" when it has none).
QString ExifRetning(const QString& sFil);

// The thumbnail maker's turn: the whole of picKrymp turned left (2) or right (3), so its width
// and height swap; no fit follows. Other codes change nothing.
void VendMinibilde(QImage& picKrymp, qint16 iKode);
// Turns a new thumbnail by its file's EXIF orientation, for image kind 0 only and whatever the
// viewers' automatic turning says: "Bottom-Right" by two right turns, "Left-Bottom" left,
// "Right-Top" right.
void VendMinibildeEtterExif(QImage& picKrymp, const QString& sFil);

} // namespace brisna
