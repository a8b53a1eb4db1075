#pragma once

#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/tests/FalskHovedvindu.h"

#include "common/Utvalgsliste.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QListWidget>
#include <gtest/gtest.h>
#include <memory>

namespace utvalg_test {

// A main window whose folder tree shows hidden folders or not, with one list as its active
// tab, and which records what the selection-list windows ask of it.
struct Hovedvindu : brisna_test::FalskHovedvindu {
    zqTree* Mappetre() override { return &tre; }
    zqFileList* AktivListe() override { return &liste; }
    void FaneNy(int iType, const QString& sSti, bool bAktiver, bool) override
    {
        faner << QStringLiteral("%1|%2|%3").arg(iType).arg(sSti).arg(bAktiver);
        // The new tab's empty list is the active one now.
        liste.Clear();
    }
    void UtvalgLagret(const QString& sFil) override { lagret << sFil; }
    void RaderLagtTil() override { ++lagtTil; }

    zqTree tre;
    zqFileList liste;
    QStringList faner;
    QStringList lagret;
    int lagtTil = 0;
};

// The folder of all lists in a home of its own, a list folder below it named by plain or
// by Latin-1 bytes (the test's parameter), every question answered through the dialog
// service and the theme filled.
class UtvalgFixtur : public testing_support::TempHome, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        brisna::FargeTemaSett(0);
        mappe = common::UtvalgMappe() + u'/' + platform::DecodeFileName(GetParam());
        platform::MakeFolder(mappe);
        svar = std::make_unique<platform::ScopedDialogAnswerer>();
    }
    void TearDown() override
    {
        svar.reset();
        brisna::FargeTemaPalettTom();
        brisna::TilstandNullstill();
        TempHome::TearDown();
    }

    // A list in the list folder with the entries given.
    QString liste(const QString& navn, const QStringList& oppforinger = {}) const
    {
        const QString sti = mappe + u'/' + navn;
        common::UtvalgSkriv(sti, oppforinger);
        return sti;
    }
    // The texts of the questions asked so far.
    QStringList sporsmal() const
    {
        QStringList tekster;
        for (const platform::DialogQuestion& s : (*svar)->questions())
            tekster << s.text;
        return tekster;
    }
    static QStringList rader(const QListWidget* liste)
    {
        QStringList tekster;
        for (int i = 0; i < liste->count(); ++i)
            tekster << liste->item(i)->text();
        return tekster;
    }
    static void velg(QListWidget* liste, const QStringList& tekster)
    {
        liste->clearSelection();
        for (int i = 0; i < liste->count(); ++i)
            if (tekster.contains(liste->item(i)->text())) {
                liste->setCurrentItem(liste->item(i), QItemSelectionModel::Select);
            }
    }

    testing_support::QuietOffscreenNotices skjermmeldinger;
    Hovedvindu hoved;
    QString mappe;
    std::unique_ptr<platform::ScopedDialogAnswerer> svar;
};

inline const char* const kListemapper[] = {"Reiser", "R\xe6iser"};

} // namespace utvalg_test
