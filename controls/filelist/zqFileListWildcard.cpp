/*
 * Matches a name against one pattern piece without regard to case: the constructor folds the piece
 * and notes its special forms, and matches() folds the name before the walk.
 */
#include "controls/filelist/zqFileListWildcard.h"

zqFileListWildcard::zqFileListWildcard(const QString& piece) : folded_(piece.toCaseFolded())
{
    everything_ = folded_ == QLatin1String("*") || folded_ == QLatin1String("*.*");
    dotOptional_ = folded_.endsWith(QLatin1String(".*"));
}

bool zqFileListWildcard::matches(const QString& name) const
{
    if (everything_)
        return true;
    // The walk would accept an empty name here.
    if (folded_.isEmpty())
        return false;
    const QString folded = name.toCaseFolded();
    if (Matches(folded_, folded))
        return true;
    // A second try without the ".*": "read*.*" becomes "read*" and takes "readme".
    return dotOptional_ && !folded.contains(u'.') && Matches(QStringView(folded_).chopped(2), folded);
}

// Walks both texts once; on a mismatch after a "*" the star takes one more character.
bool zqFileListWildcard::Matches(QStringView pattern, QStringView name)
{
    qsizetype p = 0;
    qsizetype n = 0;
    qsizetype star = -1;
    qsizetype resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (star >= 0) {
            p = star + 1;
            // Only the latest star is retried: "a*b" on "abb" first ends at the middle b, then
            // lets the star take it.
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}
