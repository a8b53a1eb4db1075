// The copying threads on their own: a scanned tree in a temporary folder, copied below another,
// taken by the test as the window takes them.
#include "sikra/Kopierere.h"

#include "sikra/modScan.h"

#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/ScopedProcessors.h"
#include "platform/testing/TempHome.h"

#include <QDir>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace {

using sikra::Kopierere;
using sikra::Kopiutfall;

class KopiererTest : public testing_support::TempHome {
protected:
    static constexpr int Antall = 400;

    void SetUp() override
    {
        TempHome::SetUp();
        filejob_tests::Tree filer;
        for (int i = 0; i < Antall; ++i)
            filer.insert(QStringLiteral("m%1/f%2.txt").arg(i % 9).arg(i, 3, 10, QLatin1Char('0')),
                         QByteArray(256, char('a' + i % 26)));
        filejob_tests::WriteTree(kilde(), filer);
        sikra::SokMappe(kilde() + u'/', sikra::Skannevalg{true, false, nullptr}, skanning_);
        kildeFd_ = ::open(platform::EncodeFileName(kilde()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(kildeFd_, 0);
        ASSERT_EQ(skanning_.filer.size(), Antall);
    }

    void TearDown() override
    {
        ::close(kildeFd_);
        TempHome::TearDown();
    }

    QString kilde() const { return root() + QStringLiteral("/kilde"); }
    QString mal(qsizetype i) const
    {
        return root() + QStringLiteral("/kopi/") + skanning_.filer.sti(i).mid(kilde().size() + 1);
    }
    Kopierere::Mal malFor() const
    {
        return [this](qsizetype i) { return mal(i); };
    }

    // Takes the outcomes in order from `fra` up to `til`, as the window does: each a copy.
    static void taTil(Kopierere& kopierere, qsizetype fra, qsizetype til)
    {
        for (qsizetype i = fra; i < til; ++i)
            EXPECT_EQ(kopierere.ta(i, [] {}).type, Kopiutfall::Kopiert) << i;
    }

    qsizetype kopierteFiler() const
    {
        return filejob_tests::ReadTree(root() + QStringLiteral("/kopi")).size();
    }

    sikra::Skanning skanning_;
    int kildeFd_ = -1;
    sikra::Stoppflagg stopp_;
};

// A copy that throws on a copying thread, not a failure the copy knows, reaches the window at
// that file's turn: the files before it came whole, and the threads end without hanging.
TEST_F(KopiererTest, AThrowOnACopyingThreadReachesTheWindowAtItsTurn)
{
    constexpr qsizetype feilVed = 150;
    const std::thread::id vindu = std::this_thread::get_id();
    std::atomic<bool> paTrad{false};
    Kopierere kopierere(
        kildeFd_, kilde(), skanning_.filer,
        [&](qsizetype i) {
            if (i == feilVed) {
                paTrad = std::this_thread::get_id() != vindu;
                throw std::runtime_error("mal");
            }
            return mal(i);
        },
        stopp_);
    taTil(kopierere, 0, feilVed);
    try {
        kopierere.ta(feilVed, [] {});
        FAIL() << "the failure was lost";
    } catch (const std::runtime_error& feil) {
        EXPECT_STREQ(feil.what(), "mal");
    }
    EXPECT_TRUE(paTrad) << "the window copied the file itself";
    const auto underVeis = kopierere.avslutt(feilVed + 1);
    for (const auto& [i, utfall] : underVeis)
        EXPECT_EQ(utfall.type, Kopiutfall::Kopiert) << i;
    EXPECT_EQ(kopierteFiler(), feilVed + qsizetype(underVeis.size()));
}

// The window throws while it settles the copies: the threads end without hanging, and every
// file they began is whole.
TEST_F(KopiererTest, AThrowOnTheWindowsSideLeavesEveryStartedFileWhole)
{
    try {
        Kopierere kopierere(kildeFd_, kilde(), skanning_.filer, malFor(), stopp_);
        taTil(kopierere, 0, 100);
        throw std::runtime_error("vindu");
    } catch (const std::runtime_error&) {
    }
    const filejob_tests::Tree kopi = filejob_tests::ReadTree(root() + QStringLiteral("/kopi"));
    for (auto fil = kopi.begin(); fil != kopi.end(); ++fil)
        EXPECT_EQ(fil.value().size(), 256) << qPrintable(fil.key());
    EXPECT_GE(kopi.size(), 100);
}

// While the stop wish is set no thread starts a file: only those that had looked at the wish
// before it was set may. Taken back, the copy goes on to the end; kept, the copy ends with the
// files under way, each of them settled.
TEST_F(KopiererTest, AStopWishHoldsTheThreadsAndEndsOrResumesTheCopy)
{
    for (const bool avbryt : {true, false}) {
        SCOPED_TRACE(avbryt);
        filejob_tests::RemoveTree(root() + QStringLiteral("/kopi"));
        stopp_ = false;
        std::atomic<int> startet{0};
        Kopierere kopierere(
            kildeFd_, kilde(), skanning_.filer,
            [&](qsizetype i) {
                ++startet;
                return mal(i);
            },
            stopp_);
        taTil(kopierere, 0, 50);
        stopp_ = true;
        const int vedStopp = startet;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_LE(startet, vedStopp + Kopierere::MestePaaGang) << "files started while the wish was set";
        if (avbryt) {
            const auto underVeis = kopierere.avslutt(50);
            for (const auto& [i, utfall] : underVeis)
                EXPECT_EQ(utfall.type, Kopiutfall::Kopiert) << i;
            EXPECT_EQ(50 + qsizetype(underVeis.size()), startet.load());
            EXPECT_EQ(kopierteFiler(), startet.load());
        } else {
            stopp_ = false;
            kopierere.fortsett();
            taTil(kopierere, 50, Antall);
            EXPECT_EQ(kopierteFiler(), Antall);
            EXPECT_EQ(startet, Antall);
        }
    }
}

// One processor or eight: the same files copied, with the same outcomes, a file gone since the
// scan among them.
TEST_F(KopiererTest, OneProcessorOrEightCopyTheSame)
{
    ::unlink(platform::EncodeFileName(skanning_.filer.sti(77)).constData());
    const auto kopierPa = [this](int prosessorer) {
        filejob_tests::RemoveTree(root() + QStringLiteral("/kopi"));
        const testing_support::ScopedProcessors begrenset(prosessorer);
        Kopierere kopierere(kildeFd_, kilde(), skanning_.filer, malFor(), stopp_);
        QStringList utfall;
        for (qsizetype i = 0; i < Antall; ++i) {
            const Kopiutfall u = kopierere.ta(i, [] {});
            utfall << QStringLiteral("%1 %2 %3").arg(u.type).arg(u.feilNr).arg(u.beskrivelse);
        }
        return std::pair(utfall, filejob_tests::ReadTree(root() + QStringLiteral("/kopi")));
    };
    const auto paEn = kopierPa(1);
    EXPECT_EQ(paEn.second.size(), Antall - 1);
    EXPECT_EQ(paEn.first.count(QStringLiteral("0 0 ")), Antall - 1);
    EXPECT_EQ(kopierPa(8), paEn);
}

} // namespace
