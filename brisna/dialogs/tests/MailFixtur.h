#pragma once

#include "brisna/core/Tilstand.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>

namespace mail_tests {

// A data folder of its own for each test, named by plain or by Latin-1 bytes, and every
// question of the program answered and recorded.
class MailFixtur : public testing_support::TempHome, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        brisna::Tilstand().DataMappe = root() + u'/' + platform::DecodeFileName(GetParam());
        platform::MakeFolder(brisna::Tilstand().DataMappe);
        svar_ = std::make_unique<platform::ScopedDialogAnswerer>();
    }
    void TearDown() override
    {
        svar_.reset();
        brisna::TilstandNullstill();
        TempHome::TearDown();
    }

    QString dataFil(const char* navn) const
    {
        return brisna::Tilstand().DataMappe + u'/' + QString::fromUtf8(navn);
    }
    void skriv(const char* navn, const QByteArray& innhold) const
    {
        platform::WriteFileAtomically(dataFil(navn), innhold);
    }
    QByteArray les(const char* navn) const { return platform::ReadWholeFile(dataFil(navn)); }
    // The texts of the message boxes shown so far.
    QStringList meldinger()
    {
        QStringList tekster;
        for (const platform::DialogQuestion& sporsmal : (*svar_)->questions())
            tekster.append(sporsmal.text);
        return tekster;
    }

    std::unique_ptr<platform::ScopedDialogAnswerer> svar_;
};

inline const char* const kDatamapper[] = {"Data", "D\xe5ta"};

} // namespace mail_tests
