#pragma once

#include <QString>

class QWidget;

// The open and save-as questions of Brisna's windows, in the string form their callers
// read: a filter of description and pattern pairs each followed by a NUL, and several
// chosen files as the folder, a NUL and the names separated by NULs.
namespace brisna {

// Several files may be chosen with this flag.
constexpr int OFN_ALLOWMULTISELECT = 0x200;
// Save-as asks before an existing file is replaced.
constexpr int OFN_OVERWRITEPROMPT = 0x2;

// The chosen file; with multiple selection and more than one chosen, the folder and the
// names separated by NULs. "" on Cancel. The chosen filter comes back in iFilterIndeks.
QString ShowOpen(QWidget* hWnd, const QString& sTittel, const QString& sFilter, int& iFilterIndeks,
                 const QString& sStartmappe, int lFlagg);
// The chosen path. Cancel throws VbError 32755, which the callers catch.
QString ShowSave(QWidget* hWnd, const QString& sFilnavn, const QString& sTittel, const QString& sFilter,
                 int& iFilterIndeks, const QString& sStandardEndelse, const QString& sStartmappe, int lFlagg);

} // namespace brisna
