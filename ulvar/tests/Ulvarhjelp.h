#pragma once

#include "ulvar/modUlvar.h"

#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/ZipFixtures.h"
#include "platform/ui/Dialogs.h"

namespace ulvar_test {

// Each test starts as a fresh Ulvar: the module's values as at the program's start, a fresh
// home and temporary folder, and its questions answered from a script.
class UlvarTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        ulvar::Unzip() = ulvar::UnzipVerdier{};
        ulvar::Ulvar() = ulvar::UlvarVerdier{};
    }

    void TearDown() override
    {
        ulvar::Unzip() = ulvar::UnzipVerdier{};
        ulvar::Ulvar() = ulvar::UlvarVerdier{};
        TempHome::TearDown();
    }

    QString arkiv(const QList<zip_fixtures::Member>& medlemmer,
                  const QString& navn = QStringLiteral("arkiv.zip"))
    {
        const QString fil = path(navn);
        EXPECT_TRUE(zip_fixtures::WriteZip(fil, medlemmer));
        return fil;
    }

    // The archive's member text from a list run.
    QString list(const QString& fil)
    {
        ulvar::ForberedListing(fil);
        ulvar::KjorUnzip();
        return ulvar::Unzip().UnzipInnhold;
    }

    platform::ScopedDialogAnswerer svar_;
    testing_support::QuietOffscreenNotices stille_;
};

} // namespace ulvar_test
