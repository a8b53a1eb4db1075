/*
 * Reads, sorts and writes the favourites file through the platform's data-text functions.
 * FavorittfilSkriv sorts its own copy of the records before writing, so the caller's list keeps
 * its order. The sorting compares whole record lines, built by Linje, with the collator from
 * LinjeOrden.
 */
#include "common/Favorittfil.h"

#include "platform/files/Folders.h"
#include "platform/text/DataText.h"
#include "platform/text/VbError.h"

#include <QCollator>
#include <algorithm>

namespace common {

namespace {

const QCollator& LinjeOrden()
{
    static const QCollator orden = [] {
        QCollator collator{QLocale(QLocale::NorwegianBokmal, QLocale::Norway)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        return collator;
    }();
    return orden;
}

// The record line without its first and last quote: the text the file is sorted by.
QString Linje(const FavorittPost& post)
{
    // A group "Ferie" gives 1","Ferie","",", so the type weighs first, then group, name and path.
    return QStringList{post.type, post.gruppe, post.navn, post.sti}.join(QStringLiteral("\",\""));
}

} // namespace

QString Favorittfil()
{
    return platform::DataFolder() + QStringLiteral("/Favorittmapper.zot");
}

QList<FavorittPost> FavorittfilLes(const QString& fil)
{
    platform::DataTextReader leser = platform::DataTextReader::fromFile(fil);
    QList<FavorittPost> poster;
    try {
        // Blank lines are skipped before each test for the end, so those at the end of the file do
        // not start a record.
        for (leser.skipBlankLines(); !leser.atEnd(); leser.skipBlankLines()) {
            FavorittPost post;
            post.type = leser.input();
            post.gruppe = leser.input();
            post.navn = leser.input();
            post.sti = leser.input();
            // Reached only once all four fields are read, so a record cut short is dropped whole.
            poster.append(post);
        }
    } catch (const platform::VbError& feil) {
        if (feil.number() != 62)
            throw;
    }
    return poster;
}

void FavorittfilSorter(QList<FavorittPost>& poster)
{
    std::stable_sort(poster.begin(), poster.end(), [](const FavorittPost& a, const FavorittPost& b) {
        const QString la = Linje(a);
        const QString lb = Linje(b);
        const int orden = LinjeOrden().compare(la, lb);
        // Lines the collator finds equal, such as two differing only in letter case, fall back to
        // a plain comparison, so the result does not hang on the order they came in.
        return orden != 0 ? orden < 0 : la < lb;
    });
}

QList<FavorittPost> FavorittfilSkriv(const QString& fil, QList<FavorittPost> poster)
{
    FavorittfilSorter(poster);
    QList<platform::DataRecord> linjer;
    linjer.reserve(poster.size());
    for (const FavorittPost& post : poster)
        linjer.append({post.type, post.gruppe, post.navn, post.sti});
    QList<FavorittPost> utelatt;
    // The indices fit `poster` because `linjer` was built from it after the sorting, one line for
    // each record.
    for (const int indeks : platform::WriteDataRecords(fil, linjer))
        utelatt.append(poster[indeks]);
    return utelatt;
}

} // namespace common
