#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <iterator>
#include <sys/stat.h>

namespace sikra {

// What a file looked like when the scan saw it. A backup clears a file's archive mark only
// while the file is still the one it saw: a file written meanwhile keeps its mark and goes
// into the next backup too.
struct FilIdentitet {
    quint64 enhet = 0;
    quint64 inode = 0;
    qint64 storrelse = 0;
    qint64 endretNs = 0;

    bool operator==(const FilIdentitet&) const = default;
};

FilIdentitet IdentitetAv(const struct stat& status);

// One file the scan found: a row of the result list and the backup's input.
struct FunnetFil {
    QString sti;            // full path
    qint64 storrelse = 0;   // bytes
    qint64 endretMs = 0;    // last write, ms since the epoch
    int attributter = 0;    // the system's bits: archive, hidden, read-only
    FilIdentitet identitet; // as the scan saw it
    bool lenke = false;     // a symbolic link: backed up as the link itself, never followed
};

// The files a scan found, in listing order. A run may find a hundred thousand files and keeps
// them all until it ends, so each is held by what the run needs of it: each folder's path
// once, the names' bytes one after the other in one block, and a file's facts as numbers. A
// file's name and full path are made when they are asked for. Reading is safe from several
// threads at once.
class Funnliste {
public:
    // Appends a file found in `mappe` (ending in "/") by its name's bytes, with the status the
    // scan read.
    void leggTil(const QString& mappe, QByteArrayView navn, const struct stat& status, int attributter);

    qsizetype size() const { return filer_.size(); }
    bool isEmpty() const { return filer_.isEmpty(); }
    FunnetFil at(qsizetype i) const;
    QString sti(qsizetype i) const;
    // The folder of file i (ending in "/") and its name in it.
    const QString& mappe(qsizetype i) const { return mapper_.at(filer_.at(i).mappe); }
    QString navn(qsizetype i) const;
    // The bytes of file i's name, as the file system holds them.
    QByteArray navnBytes(qsizetype i) const;
    // Files of one folder come together: file i's folder is folder number mappeNr(i).
    qsizetype mappeNr(qsizetype i) const { return filer_.at(i).mappe; }
    qsizetype antallMapper() const { return mapper_.size(); }
    qint64 storrelse(qsizetype i) const { return filer_.at(i).storrelse; }
    qint64 endretMs(qsizetype i) const;
    int attributter(qsizetype i) const { return filer_.at(i).attributter; }

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = FunnetFil;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = FunnetFil;

        Iterator(const Funnliste& liste, qsizetype i) : liste_(&liste), i_(i) {}
        FunnetFil operator*() const { return liste_->at(i_); }
        Iterator& operator++()
        {
            ++i_;
            return *this;
        }
        bool operator==(const Iterator& annen) const { return i_ == annen.i_; }

    private:
        const Funnliste* liste_;
        qsizetype i_;
    };
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, size()}; }

private:
    struct Fil {
        quint32 mappe = 0;
        quint32 navnStart = 0;
        quint16 navnLengde = 0;
        quint8 attributter = 0;
        bool lenke = false;
        quint32 enhet = 0; // its number in enheter_
        qint64 storrelse = 0;
        qint64 endretNs = 0;
        quint64 inode = 0;
    };

    QStringList mapper_;
    // The volumes the files are on: few, and the files of a folder share theirs.
    QList<quint64> enheter_;
    QByteArray navn_;
    QList<Fil> filer_;
};

} // namespace sikra
