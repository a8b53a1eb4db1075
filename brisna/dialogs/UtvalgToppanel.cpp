/*
 * Builds the heading of a selection window from top to bottom: panel, logo, title, optional
 * explanation and dividing line. Everything is measured in twips and converted by TwipsRect, and
 * the returned height tells the caller where its own content can begin. The widgets are children
 * of the window or the panel, so Qt deletes them with it.
 */
#include "brisna/dialogs/UtvalgToppanel.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/dialogs/frmMailFelles.h"
#include "platform/image/ShippedPicture.h"

#include <QFrame>
#include <QLabel>

namespace brisna {

int LagUtvalgToppanel(QWidget* vindu, const QString& sIkon, const QString& sTittel,
                      const QString& sForklaring)
{
    // The width is read once, so the window must have its final width before the call.
    const int bredde = vindu->width() * Tilstand().TwipsPerPixelX;
    const int hoyde = sForklaring.isEmpty() ? 690 : 960;
    auto* fraTopp = new QWidget(vindu);
    fraTopp->setObjectName(QStringLiteral("fraTopp"));
    fraTopp->setGeometry(platform::TwipsRect(0, 0, bredde, hoyde));

    auto* zqtLogo = new QLabel(fraTopp);
    zqtLogo->setObjectName(QStringLiteral("zqtLogo"));
    zqtLogo->setGeometry(platform::TwipsRect(150, 120, 480, 480));
    const QPixmap logo = platform::ShippedPixmap(Tilstand().ResMappe + sIkon);
    // Without a picture the label stays empty but keeps its place, so the texts do not move.
    if (!logo.isNull())
        zqtLogo->setPixmap(logo.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    // The width leaves out 780 twips on the left and 120 on the right.
    QLabel* lblTopp1 = mailvindu::LagEtikett(fraTopp, QStringLiteral("lblTopp1"), sTittel,
                                             platform::TwipsRect(780, 150, bredde - 900, 255));
    QFont fet = lblTopp1->font();
    fet.setBold(true);
    lblTopp1->setFont(fet);
    QList<QLabel*> etiketter{lblTopp1};
    if (!sForklaring.isEmpty()) {
        QLabel* lblTopp2 = mailvindu::LagEtikett(fraTopp, QStringLiteral("lblTopp2"), sForklaring,
                                                 platform::TwipsRect(780, 420, bredde - 900, 495));
        lblTopp2->setWordWrap(true);
        etiketter << lblTopp2;
    }
    const FargeTemaPalett& p = FargeTemaPalettet();
    for (QLabel* etikett : etiketter)
        mailvindu::SettTekstfarge(etikett, p.TemaTextColor);

    // The line belongs to the window, not to fraTopp, since it lies just below the panel's lower
    // edge.
    auto* lblStrek = new QFrame(vindu);
    lblStrek->setObjectName(QStringLiteral("lblStrek"));
    lblStrek->setFrameShape(QFrame::HLine);
    lblStrek->setGeometry(platform::TwipsRect(0, hoyde, bredde, 30));
    QPalette palett = lblStrek->palette();
    palett.setColor(QPalette::WindowText, zqKontrollerFelles::OleToQColor(p.TemaLinesColor));
    lblStrek->setPalette(palett);
    // Converted the same way as the widgets, line included: at 15 twips per pixel, 690 + 30 gives
    // 48 pixels and 960 + 30 gives 66.
    return platform::TwipsRect(0, 0, 0, hoyde + 30).height();
}

} // namespace brisna
