#pragma once

#include <QString>

namespace brisna::listetype {

// The kinds of a tab's list, as its list's Tag holds them.
inline const QString Filer = QStringLiteral("filer");
inline const QString Sok = QStringLiteral("søk");
inline const QString Utvalg = QStringLiteral("utvalg");
// The computer root, which lists every volume.
inline const QString Datamaskin = QStringLiteral("r1");

} // namespace brisna::listetype
