#pragma once

#include "platform/text/Feillogg.h"

#include <QPainter>
#include <QRect>
#include <QString>
#include <optional>

class QWidget;

namespace rondel {

// Rondel's title: the settings store's, the error log's and every box's.
inline const QString Tittel = QStringLiteral("Rondel");

inline constexpr int VersjonMajor = RONDEL_VERSJON_MAJOR;
inline constexpr int VersjonMinor = RONDEL_VERSJON_MINOR;
inline constexpr int VersjonRevisjon = RONDEL_VERSJON_REVISJON;

// The window's settings: its place in twips, and the drive or cue file it plays (empty:
// the system's default CD drive; an audio disc is no mounted volume, so it is named here).
struct CDVindu {
    static inline const QString Seksjon = QStringLiteral("CDVindu");
    static inline const QString Venstre = QStringLiteral("Venstre");
    static inline const QString Topp = QStringLiteral("Topp");
    static inline const QString Enhet = QStringLiteral("Enhet");
};

// The error log "Error_Rondel.txt" in the suite's writable folder.
platform::Feillogg FeilLogg();
// Appends the error's block to the log and shows the error box; never fails in turn.
void FeilRegistrer(const QString& sModul, const QString& sProsedyre, qint64 lFeilNr,
                   const QString& sBeskrivelse);

// What the CD drive cannot read (a broken cue sheet, a file that is no regular file) goes to
// the error log without a box: it is met at a look at the device, and on libmpv's threads too.
// The drive then shows as empty.
void LoggCdFeil();

// The scale a frame's place is given in.
enum Maleenhet { vbTwips = 1, vbPixels = 3, vbInches = 5 };
// Edges of Tegn3DRamme.
enum RammeType { Hevet = 1, Senket = 2, Etset = 3 };

// The rectangle a 3-D frame is drawn on, in pixels: the place grown by two pixels on every
// side; nothing for a scale other than twips and pixels.
std::optional<QRect> Ramme3DRektangel(Maleenhet skala, int nLeft, int nTop, int nWidth, int nHeight);
// Draws a raised, sunken or etched two-pixel edge around the place. Another scale than
// twips or pixels tells the user and draws nothing.
void Tegn3DRamme(QPainter& mal, Maleenhet skala, int nType, int nLeft, int nTop, int nWidth, int nHeight);
// Takes the title bar away (or gives it back); the window is then moved by its surface.
void SkjulTittellinje(QWidget* vindu, bool bSkjul);

} // namespace rondel
