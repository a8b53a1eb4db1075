#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

// Scan's one window, never shown: it reads the list Brisna left, makes every missing or
// outdated thumbnail of the cache for it, and ends.
namespace scan {

class frmMain {
public:
    // The start: an empty command line ends at once; otherwise the cache root is taken from it
    // (a leading double quote drops its first and last characters), the list is read and
    // worked through.
    void Form_Load(const QString& sKommandolinje);

    // Reads "ScanFile.tmp" from the data folder into the list, then deletes it. A missing file
    // leaves the list empty.
    void LesListe();
    // Makes the thumbnail of every path of the list whose cache file is missing or older than
    // the image. Ends at the list's end or when a failure stops the run.
    void Scan();

    const QString& MinibildeMappe() const { return MinibildeMappe_; }
    void setMinibildeMappe(const QString& sMappe) { MinibildeMappe_ = sMappe; }
    const QString& DataMappe() const { return DataMappe_; }
    void setDataMappe(const QString& sMappe) { DataMappe_ = sMappe; }
    const QStringList& Liste() const { return Liste_; }
    void setListe(const QStringList& liste) { Liste_ = liste; }

private:
    enum class Handling { Hopp, Spor, Stopp, Logg };
    static Handling HandlingFor(int feilNr);
    // Runs one step of the scan under its error table; false when the run is to stop.
    bool Steg(const std::function<void()>& steg);
    // Empty when the path needs no thumbnail (fresh, or no cache name).
    QString Minibilde(const QString& sBildefil);
    void Tegn(const QString& sBildefil);
    void TomFlatene();

    // Fits the loaded picture into the thumbnail surface.
    void Storrelse();
    // Takes a picture already drawn at its thumbnail size.
    void StorrelseHdc(const QImage& hDC, qint32 lBredde, qint32 lHoyde);

    QString MinibildeMappe_;
    QString DataMappe_;
    QStringList Liste_;
    QImage picOriginal;
    QImage picKrymp;
};

} // namespace scan
