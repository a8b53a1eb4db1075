#pragma once

#include <QString>

class QWidget;

namespace brisna {

// The system colours every caller passes: the window in button face, the band in window
// background, the prompt in button text.
constexpr quint32 InputVindusfarge = 0x8000000F;
constexpr quint32 InputBandfarge = 0x80000005;
constexpr quint32 InputTekstfarge = 0x80000012;

// Asks for a text in Brisna's input box and returns it; "" when the user cancels. A left
// or top of -1 centres the box across the screen and puts it its own height above the
// middle; the place used is written back in twips. An empty title shows "Brisna".
QString VisInputBox(const QString& sLedetekst, const QString& sTittel, const QString& sStandard,
                    int& iVenstre, int& iTopp, const QString& sLedetekst2 = {},
                    quint32 lVindusfarge = InputVindusfarge, quint32 lBandfarge = InputBandfarge,
                    quint32 lTekstfarge = InputTekstfarge, QWidget* eier = nullptr);

} // namespace brisna
