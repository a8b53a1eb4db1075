#pragma once

#include <QString>

class QWidget;

namespace brisna {

// The heading both selection-list windows open with (`fraTopp`): the logo at 32 pixels, the
// bold title, an optional line of explanation below it and the thin line (`lblStrek`) under
// the panel. Laid out in twips across the window's width; gives the panel's height in pixels.
int LagUtvalgToppanel(QWidget* vindu, const QString& sIkon, const QString& sTittel,
                      const QString& sForklaring);

} // namespace brisna
