/*
 * Checks the calls that show the open and save dialogs and hand the choice back in the
 * NUL-separated form of the Windows common dialogs. A scripted answerer replies in the order the
 * answers were queued and keeps each request, so both sides of a call can be checked.
 */
#include "brisna/core/modCdl.h"

#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>

namespace {

// Pairs of a label and its patterns, each part closed by a NUL. The dialog gets them with |
// between the parts and none at the end.
const QString Filter = QStringLiteral("Bilder (*.jpg)") + QChar(0) + "*.jpg;*.jpeg" + QChar(0) +
                       "Alle filer" + QChar(0) + "*.*" + QChar(0);

TEST(ShowOpenTest, OneChosenFileIsItsPathSeveralAreTheFolderAndTheirNames)
{
    platform::ScopedDialogAnswerer answerer;
    const QString latin = platform::DecodeFileName("/bilder/bl\xe5.jpg");
    answerer->answerFiles({"/bilder/a.jpg"}, 2)
        .answerFiles({"/bilder/a.jpg", latin, "/bilder/c d.jpg"})
        .answerCancel();
    int indeks = 1;
    EXPECT_EQ(
        brisna::ShowOpen(nullptr, "Åpne bilde", Filter, indeks, "/bilder", brisna::OFN_ALLOWMULTISELECT),
        "/bilder/a.jpg");
    // The filter the user picked comes back through the same variable that chose the first one.
    EXPECT_EQ(indeks, 2);
    const QString tre =
        brisna::ShowOpen(nullptr, {}, Filter, indeks, "/bilder", brisna::OFN_ALLOWMULTISELECT);
    // The folder comes once and then the bare names, with no NUL after the last. mid(8) skips the
    // eight characters of "/bilder/".
    EXPECT_EQ(tre, "/bilder" + QString(QChar(0)) + "a.jpg" + QChar(0) + latin.mid(8) + QChar(0) + "c d.jpg");
    EXPECT_EQ(brisna::ShowOpen(nullptr, {}, Filter, indeks, "/bilder", 0), "");

    ASSERT_EQ(answerer->questions().size(), 3);
    const platform::FileDialogRequest& forste = answerer->questions().first().file;
    EXPECT_EQ(forste.filter, "Bilder (*.jpg)|*.jpg;*.jpeg|Alle filer|*.*");
    EXPECT_EQ(forste.filterIndex, 1);
    EXPECT_TRUE(forste.multiSelect);
    EXPECT_FALSE(answerer->questions().last().file.multiSelect);
}

TEST(ShowSaveTest, ThePathOrACancelTheCallerCatches)
{
    platform::ScopedDialogAnswerer answerer;
    answerer->answerFiles({"/ut/liste.txt"}).answerCancel();
    int indeks = 1;
    EXPECT_EQ(brisna::ShowSave(nullptr, "liste", "Lagre", Filter, indeks, "txt", "/ut", 0x280002),
              "/ut/liste.txt");
    const platform::FileDialogRequest& sporsmal = answerer->questions().first().file;
    EXPECT_EQ(sporsmal.fileName, "liste");
    EXPECT_EQ(sporsmal.defaultExtension, "txt");
    EXPECT_TRUE(sporsmal.confirmOverwrite);
    // A cancelled ShowOpen returns an empty text, but ShowSave throws 32755, the cancel error of
    // Visual Basic's common dialog.
    try {
        brisna::ShowSave(nullptr, "liste", "Lagre", Filter, indeks, "txt", "/ut", 0x280002);
        ADD_FAILURE() << "a cancel must reach the caller";
    } catch (const platform::VbError& feil) {
        EXPECT_EQ(feil.number(), 32755);
    }
}

} // namespace
