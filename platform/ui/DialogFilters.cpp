/*
 * Turns a "|"-separated filter text into description and pattern entries, and answers questions
 * about them. The text is split once, then read either as description and pattern pairs or as
 * entries with their patterns in brackets, decided for the whole text at once. The Qt names and
 * the lookup of a chosen entry both parse the text anew, so their places agree without any stored
 * state.
 */
#include "platform/ui/DialogFilters.h"

#include <QRegularExpression>

namespace platform {

namespace {

// "*.*" matches every name on Windows, but only names with a dot here.
QString LinuxPattern(const QString& pattern)
{
    return pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
}

QStringList PatternList(const QString& text, const QRegularExpression& separators)
{
    QStringList patterns;
    for (const QString& part : text.split(separators, Qt::SkipEmptyParts))
        patterns.append(LinuxPattern(part.trimmed()));
    // No entry is left without a pattern: "Alle ()" or a lone ";" becomes "*".
    return patterns.isEmpty() ? QStringList{QStringLiteral("*")} : patterns;
}

// "*.jpg;*.png" or "*.jpg; *.png": no brackets, and blanks only around the semicolons.
bool IsBarePatternList(const QString& part)
{
    static const QRegularExpression bare(QStringLiteral(R"(^\s*[^\s();]+(\s*;\s*[^\s();]+)*\s*;?\s*$)"));
    return bare.match(part).hasMatch();
}

// Description and pattern pairs: every second part is a pattern list.
bool IsPairForm(const QStringList& parts)
{
    // An empty list passes as pairs, which is how an empty filter ends up with no entries.
    if (parts.size() % 2 != 0)
        return false;
    for (qsizetype i = 1; i < parts.size(); i += 2) {
        if (!IsBarePatternList(parts.at(i)))
            return false;
    }
    return true;
}

FileFilter PairEntry(const QString& description, const QString& patterns)
{
    static const QRegularExpression semicolons(QStringLiteral(";"));
    return {description.trimmed(), PatternList(patterns, semicolons)};
}

// "Bilder (*.jpg *.png)", shown as written: the patterns are in the last brackets;
// without brackets the whole text is the pattern list, as Qt reads it.
FileFilter BracketEntry(const QString& part)
{
    // Anchored at the end, so "Bilder (nye) (*.jpg)" yields "*.jpg" and not "nye".
    static const QRegularExpression bracketed(QStringLiteral(R"(\(([^()]*)\)\s*$)"));
    static const QRegularExpression separators(QStringLiteral(R"([;\s]+)"));
    const QRegularExpressionMatch match = bracketed.match(part);
    return {part.trimmed(), PatternList(match.hasMatch() ? match.captured(1) : part, separators)};
}

QString ShownDescription(const FileFilter& entry)
{
    // For "|*.txt" the description is empty, and "*.txt" is shown in its place.
    return entry.description.isEmpty() ? entry.patterns.join(QLatin1Char(' ')) : entry.description;
}

} // namespace

QList<FileFilter> ParseFileFilter(const QString& filter)
{
    QStringList parts = filter.split(QLatin1Char('|'));
    // A closing "|" would make the count odd: "Tekst|*.txt|" splits into three parts and would be
    // read as bracket entries.
    while (!parts.isEmpty() && parts.last().trimmed().isEmpty())
        parts.removeLast();
    QList<FileFilter> entries;
    if (IsPairForm(parts)) {
        for (qsizetype i = 0; i < parts.size(); i += 2)
            entries.append(PairEntry(parts.at(i), parts.at(i + 1)));
    } else {
        for (const QString& part : parts)
            entries.append(BracketEntry(part));
    }
    return entries;
}

QStringList QtNameFilters(const QString& filter)
{
    QStringList names;
    for (const FileFilter& entry : ParseFileFilter(filter))
        names.append(ShownDescription(entry) + QStringLiteral(" (") + entry.patterns.join(QLatin1Char(' ')) +
                     QLatin1Char(')'));
    return names;
}

int ChosenFilterIndex(const QString& filter, const QString& chosen)
{
    const QList<FileFilter> entries = ParseFileFilter(filter);
    const QStringList names = QtNameFilters(filter);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Either form may come back; with equal descriptions the first entry wins.
        if (names.at(i) == chosen || ShownDescription(entries.at(i)) == chosen)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

int StartFilterIndex(int requested, qsizetype filterCount)
{
    if (filterCount == 0)
        return 0;
    return requested >= 1 && requested <= filterCount ? requested : 1;
}

QString FileFilterSuffix(const FileFilter& filter)
{
    static const QRegularExpression plainExtension(QStringLiteral(R"(^\*\.([^*?\[\]]+)$)"));
    if (filter.patterns.isEmpty())
        return {};
    // Only the first pattern counts, so "*.jpg;*.png" gives "jpg", and "*.tar.gz" gives "tar.gz".
    // "*" does not match, and the capture of a failed match is an empty string.
    return plainExtension.match(filter.patterns.first()).captured(1);
}

} // namespace platform
