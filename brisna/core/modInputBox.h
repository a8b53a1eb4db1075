#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace brisna {

// The system colours every caller passes: the window in button face, the band in window
// background, the prompt in button text.
constexpr quint32 InputVindusfarge = 0x8000000F;
constexpr quint32 InputBandfarge = 0x80000005;
constexpr quint32 InputTekstfarge = 0x80000012;

// What the input box asks: its prompts, title, default text, place and colours (OLE colours).
struct InputForesporsel {
    QString Ledetekst;
    QString Tittel; // empty shows "Brisna"
    QString Standard;
    QString Ledetekst2;
    // In twips; -1 centres the box across the screen and puts it its own height above the middle.
    int Venstre = -1;
    int Topp = -1;
    quint32 Vindusfarge = InputVindusfarge;
    quint32 Bandfarge = InputBandfarge;
    quint32 Tekstfarge = InputTekstfarge;
    QWidget* Eier = nullptr;
};

// Asks for a text in Brisna's input box: the field's text on OK (which may be empty), nothing
// when the user cancels or closes the box. The place used is written back to the request.
std::optional<QString> SporInputBox(InputForesporsel& foresporsel);

// The input box as its callers use it: "" when the user cancels, and the place used written
// back in twips.
QString VisInputBox(const QString& sLedetekst, const QString& sTittel, const QString& sStandard,
                    int& iVenstre, int& iTopp, const QString& sLedetekst2 = {},
                    quint32 lVindusfarge = InputVindusfarge, quint32 lBandfarge = InputBandfarge,
                    quint32 lTekstfarge = InputTekstfarge, QWidget* eier = nullptr);

} // namespace brisna
