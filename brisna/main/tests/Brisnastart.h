#pragma once

#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/main/FyllVinduer.h"
#include "brisna/main/Omradekobling.h"
#include "brisna/main/frmBrisna.h"
#include "brisna/main/frmOppstart.h"

#include "platform/files/Folders.h"
#include "platform/files/Volumes.h"
#include "platform/testing/NestedDoEvents.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <cstdio>
#include <memory>
#include <optional>

namespace brisna_test {

// A fresh home and shared state for each test, and one fixed volume, the root: what an area
// of the main window tested on its own stands on.
class Brisnagrunn : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        forrigeVolumer_ = platform::VolumeModel::install(std::make_unique<platform::FakeVolumeModel>(
            QList<platform::Volume>{Volum(QStringLiteral("/"), platform::DriveType::Fixed)}));
    }

    void TearDown() override
    {
        platform::VolumeModel::install(std::move(forrigeVolumer_));
        brisna::TilstandNullstill();
        TempHome::TearDown();
    }

    static platform::Volume Volum(const QString& rot, platform::DriveType type)
    {
        platform::Volume volum;
        volum.root = rot;
        volum.type = type;
        return volum;
    }

private:
    std::unique_ptr<platform::VolumeModel> forrigeVolumer_;
};

// Besides, a program folder for each test, every window opener filled, and Brisna started as
// the program starts it: the splash, whose tick loads the main window.
class Brisnastart : public Brisnagrunn {
protected:
    void SetUp() override
    {
        Brisnagrunn::SetUp();
        forrigeMeldinger_ = qInstallMessageHandler(&Brisnastart::Melding);
        brisna::FargeTemaPalettTom();
        brisna::FyllVinduer();
        programmappe_ = root() + QStringLiteral("/program");
        KopierBilder(testing_support::BuiltProgramFolder() + QStringLiteral("/Res"),
                     programmappe_ + QStringLiteral("/Res"));
        programmappeVakt_.emplace(programmappe_);
    }

    void TearDown() override
    {
        vindu_.reset();
        brisna::Vinduer() = brisna::BrisnaVinduer();
        programmappeVakt_.reset();
        qInstallMessageHandler(forrigeMeldinger_);
        Brisnagrunn::TearDown();
    }

    // The windows draw the pictures the build ships; a test may write its own over this copy.
    static void KopierBilder(const QString& fra, const QString& til)
    {
        QDir().mkpath(til);
        QDirIterator filer(fra, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
        while (filer.hasNext()) {
            const QString kilde = filer.next();
            const QString mal = til + kilde.mid(fra.size());
            if (filer.fileInfo().isDir())
                QDir().mkpath(mal);
            else
                QFile::copy(kilde, mal);
        }
    }

    void SettVolumer(const QList<platform::Volume>& volumer)
    {
        static_cast<platform::FakeVolumeModel&>(platform::VolumeModel::current()).setVolumes(volumer);
    }

    // Starts Brisna; `fremdriftVedVisning` gets the splash's progress when the main window shows.
    brisna::frmBrisna& Start(const QString& kommandolinje = {}, int* fremdriftVedVisning = nullptr)
    {
        vindu_.reset();
        brisna::TilstandNullstill();
        auto* splash = new brisna::frmOppstart([&](brisna::frmOppstart& s) {
            Visningsvakt vakt(s, fremdriftVedVisning);
            qApp->installEventFilter(&vakt);
            vindu_ = std::make_unique<brisna::frmBrisna>(kommandolinje, &s);
            qApp->removeEventFilter(&vakt);
        });
        splash->Timer1_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return *vindu_;
    }

    // Starts a long loop the way a key or a click during another loop does, from a handler
    // that loop's DoEvents runs; the user presses Esc on the window once `naar` holds.
    static void InnenforEnAnnenLokke(brisna::frmBrisna& v, const std::function<void()>& start,
                                     std::function<bool()> naar)
    {
        v.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
        testing_support::PressEscWhen(&v, std::move(naar));
        testing_support::RunInsideDoEvents(start);
    }

    // Ends Brisna through its exit command.
    void Avslutt()
    {
        vindu_->Vindusokten().mnuFilAvslutt_Click();
        vindu_.reset();
    }

    QString programmappe_;
    std::optional<testing_support::ScopedProgramFolder> programmappeVakt_;
    std::unique_ptr<brisna::frmBrisna> vindu_;

private:
    // Notes the splash's progress at the moment the main window is shown.
    class Visningsvakt : public QObject {
    public:
        Visningsvakt(brisna::frmOppstart& splash, int* fremdrift) : splash_(splash), fremdrift_(fremdrift) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        brisna::frmOppstart& splash_;
        int* fremdrift_;
    };

    // The off-screen platform cannot pass a window's size bounds on and says so each time
    // the window's minimum size is set; every other message goes through.
    static void Melding(QtMsgType type, const QMessageLogContext& sted, const QString& tekst)
    {
        if (tekst == QStringLiteral("This plugin does not support propagateSizeHints()"))
            return;
        if (forrigeMeldinger_ != nullptr)
            forrigeMeldinger_(type, sted, tekst);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, sted, tekst)));
    }

    static inline QtMessageHandler forrigeMeldinger_ = nullptr;
};

} // namespace brisna_test
