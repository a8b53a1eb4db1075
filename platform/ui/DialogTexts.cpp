/*
 * Decodes the numeric message box style into buttons, default and Esc results, and supplies the
 * Norwegian captions. The default and Esc rules both start from the button list, so a change to a
 * set carries over to them. Nothing is stored between calls.
 */
#include "platform/ui/DialogTexts.h"

#include <QCoreApplication>

namespace platform {

namespace {

constexpr int kButtonSetMask = 7;
constexpr int kDefaultButtonShift = 8;
constexpr int kDefaultButtonMask = 3;

} // namespace

QList<MsgBoxResult> MsgBoxButtons(int style)
{
    switch (style & kButtonSetMask) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    default:
        return {vbOK};
    }
}

MsgBoxResult MsgBoxDefaultResult(int style)
{
    const QList<MsgBoxResult> buttons = MsgBoxButtons(style);
    // vbYesNoCancel + vbQuestion + vbDefaultButton2 is 3 + 32 + 256 = 291: 291 & 7 is 3, the
    // three-button set, and 291 >> 8 is 1, so the result is vbNo.
    const int place = (style >> kDefaultButtonShift) & kDefaultButtonMask;
    return place < buttons.size() ? buttons.at(place) : buttons.first();
}

int MsgBoxEscapeResult(int style)
{
    const QList<MsgBoxResult> buttons = MsgBoxButtons(style);
    if (buttons.contains(vbCancel))
        return vbCancel;
    // A lone OK doubles as the Esc answer; 0 is no button's value, so it can mean that Esc does
    // nothing.
    return buttons.size() == 1 ? buttons.first() : 0;
}

QString MsgBoxButtonText(MsgBoxResult result)
{
    switch (result) {
    case vbOK:
        return QStringLiteral("OK");
    case vbCancel:
        return QStringLiteral("Avbryt");
    case vbAbort:
        // Same word as for vbCancel, but with an access key; no set holds both.
        return QStringLiteral("&Avbryt");
    case vbRetry:
        return QStringLiteral("&Prøv igjen");
    case vbIgnore:
        return QStringLiteral("&Ignorer");
    case vbYes:
        return QStringLiteral("&Ja");
    case vbNo:
        return QStringLiteral("&Nei");
    }
    return {};
}

QString DialogTitle(DialogQuestion::Kind kind, const QString& title)
{
    if (!title.isEmpty())
        return title;
    switch (kind) {
    case DialogQuestion::OpenFile:
        return QStringLiteral("Åpne");
    case DialogQuestion::SaveFile:
        return QStringLiteral("Lagre som");
    case DialogQuestion::Folder:
        return QStringLiteral("Velg mappe");
    case DialogQuestion::Colour:
        return QStringLiteral("Farge");
    case DialogQuestion::Font:
        return QStringLiteral("Skrift");
    case DialogQuestion::Print:
        return QStringLiteral("Skriv ut");
    case DialogQuestion::PageSetup:
        return QStringLiteral("Sideoppsett");
    default:
        return QCoreApplication::applicationName();
    }
}

} // namespace platform
