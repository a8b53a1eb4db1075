#include "platform/ui/QtTranslations.h"
#include "platform/testing/NorwegianForOneTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Installs the programs' catalogues and locale for one test and takes them away after it.
class QtTranslations : public ::testing::Test {
protected:
    const testing_support::NorwegianForOneTest norwegian_;
};

// Bokmål where the programs give it, Qt's Nynorsk where they do not, English for the rest.
TEST_F(QtTranslations, BokmalComesFirstThenNynorskThenEnglish)
{
    QTranslator nynorsk;
    ASSERT_TRUE(nynorsk.load(QStringLiteral("qtbase_nn"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        << "Qt's Nynorsk texts are not installed";
    const struct {
        const char* context;
        const char* source;
        QString expected;
    } cases[] = {
        {"QPlatformTheme", "Cancel", QStringLiteral("Avbryt")},
        {"QPlatformTheme", "Save All", QStringLiteral("Lagre alle")},
        {"QPrintDialog", "&Options >>", QStringLiteral("&Valg >>")},
        {"QPageSetupWidget", "Height:", QStringLiteral("Høyde:")},
        {"QPrintWidget", "Printer", QStringLiteral("Skriver")},
        {"QFileDialog", "Show &hidden files", QStringLiteral("Vis &skjulte filer")},
        // Only Qt's own catalogue has the colour dialog.
        {"QColorDialog", "Hu&e:", nynorsk.translate("QColorDialog", "Hu&e:")},
        {"QNoSuchContext", "Untranslated", QStringLiteral("Untranslated")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QCoreApplication::translate(c.context, c.source), c.expected)
            << c.context << " " << c.source;
    EXPECT_FALSE(nynorsk.translate("QColorDialog", "Hu&e:").isEmpty());
}

// The print dialog a user opens shows its buttons and labels in Norwegian.
TEST_F(QtTranslations, ThePrintDialogSpeaksNorwegian)
{
    QPrinter printer;
    QPrintDialog dialog(&printer);
    dialog.ensurePolished();
    QStringList texts;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts << button->text();
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("&Valg >>"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Avbryt"))) << texts.join(u'|').toStdString();
    for (const char* english : {"&Options >>", "Cancel", "&Print", "P&roperties", "Copies:"})
        EXPECT_FALSE(texts.contains(QString::fromLatin1(english))) << english;
}

// Whatever the system's locale, Qt writes numbers, sizes and dates in Bokmål and names the
// file types in Bokmål.
TEST_F(QtTranslations, TheDefaultLocaleIsBokmal)
{
    const QLocale locale;
    EXPECT_EQ(locale.language(), QLocale::NorwegianBokmal);
    EXPECT_EQ(locale.toString(1234.5, 'f', 1), QString::fromUtf8("1\u00a0234,5"));
    EXPECT_EQ(locale.formattedDataSize(50973), "49,78 KiB");
    EXPECT_EQ(locale.toString(QDate(2026, 12, 16), "d. MMMM yyyy"), "16. desember 2026");
    const QMimeDatabase types;
    EXPECT_EQ(types.mimeTypeForName("application/zip").comment(), "Zip-arkiv");
    EXPECT_EQ(types.mimeTypeForName("image/jpeg").comment(), "JPEG-bilde");
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
              "Mappe");
}

} // namespace
