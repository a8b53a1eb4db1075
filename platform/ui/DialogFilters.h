#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The filter lists of the open and save-as dialogs, read from the callers' "|" form.
namespace platform {

// One entry of a file dialog's type list: what the list shows and what it matches.
struct FileFilter {
    QString description;
    QStringList patterns; // Linux wildcards: "*.*" has become "*"
};

// The entries of a FileDialogRequest::filter, in order; none for an empty filter.
QList<FileFilter> ParseFileFilter(const QString& filter);
// Qt's form of the same entries: "Bilder (*.jpg *.png)".
QStringList QtNameFilters(const QString& filter);
// The 1-based place of the entry a Qt dialog reports as chosen, by its Qt form or by
// the description alone (what the dialog reports when it hides the patterns); 0 if none.
int ChosenFilterIndex(const QString& filter, const QString& chosen);
// The 1-based place of the filter a dialog starts on: the requested one when it
// exists, else the first; 0 without filters.
int StartFilterIndex(int requested, qsizetype filterCount);
// The extension an entry stands for ("png" for "*.png"); empty for "*" or "*.jp*".
QString FileFilterSuffix(const FileFilter& filter);

} // namespace platform
