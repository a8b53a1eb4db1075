#include "platform/ui/QtTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Installs the programs' catalogues for one test and takes them away after it, so the other
// tests of the process see Qt's English texts as before.
class QtTranslations : public ::testing::Test {
protected:
    void SetUp() override { platform::InstallNorwegianTranslations(); }
    void TearDown() override
    {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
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

} // namespace
