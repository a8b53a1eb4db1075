// Files deflated on other threads ahead of the writer: the archive is the very archive one
// thread writes, byte for byte, and what the threads could not do the writer does itself.

#include "platform/zip/ZipDeflateAhead.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/AddressSpaceCap.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/HangGuard.h"
#include "platform/testing/TempHome.h"
#include "platform/zip/ZipArchiveWriter.h"
#include "platform/zip/tests/ZipChecksum.h"
#include "platform/zip/tests/ZipReadBack.h"
#include "platform/zip/tests/ZipTestData.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <zlib.h>

using filejob_tests::Tree;
using filejob_tests::WriteTree;
using zip_tests::Crc;
using zip_tests::Noise;
using zip_tests::Words;

namespace {

QByteArray Inflate(const QByteArray& deflated, qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    z_stream stream{};
    inflateInit2(&stream, -MAX_WBITS);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.constData()));
    stream.avail_in = uInt(deflated.size());
    stream.next_out = reinterpret_cast<Bytef*>(data.data());
    stream.avail_out = uInt(data.size());
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return result == Z_STREAM_END && stream.avail_out == 0 ? data : QByteArray("<not inflated>");
}

// Tells when a file is first opened, by whichever thread: the threads have begun it then.
class OpenedWatch {
public:
    explicit OpenedWatch(const QString& path) : inotify_(::inotify_init1(IN_CLOEXEC))
    {
        ::inotify_add_watch(inotify_, platform::EncodeFileName(path).constData(), IN_OPEN);
    }
    ~OpenedWatch() { ::close(inotify_); }
    OpenedWatch(const OpenedWatch&) = delete;
    OpenedWatch& operator=(const OpenedWatch&) = delete;

    // False when it was not opened within a minute (a guard: it is opened at once).
    bool opened() const
    {
        pollfd ready{inotify_, POLLIN, 0};
        return ::poll(&ready, 1, 60000) == 1;
    }

private:
    int inotify_;
};

// A listed size whose deflated data no process capped at two gigabytes can hold.
constexpr qint64 kPastTheCap = qint64(3) << 30;

class ZipDeflateAhead : public testing_support::TempHome {
protected:
    // Many small files of text and noise, an empty file, a Latin-1 name, a file deflated ahead
    // in many pieces and one too large to wait in memory, which the writer deflates itself.
    void SetUp() override
    {
        TempHome::SetUp();
        Tree tree;
        for (int i = 0; i < 400; ++i) {
            const qsizetype size = 1 + QRandomGenerator(i).bounded(20000);
            tree[QStringLiteral("mange/%1/fil%2.txt").arg(i % 7).arg(i)] =
                i % 10 == 0 ? Noise(size, i) : Words(size, i);
        }
        tree["tom.txt"] = {};
        tree[latin1()] = Words(3000, 1);
        tree["middels.txt"] = Words(3 << 20, 2);
        tree["stor.bin"] = Words(platform::ZipDeflateAhead::kLargestFile, 3) + Noise(1 << 20, 3);
        WriteTree(source(), tree);
    }

    QString source() const { return root() + "/kilde"; }
    static QString latin1()
    {
        return platform::DecodeFileName("bl\xe5"
                                        "b\xe6r.txt");
    }

    // The source folder's contents under their relative names.
    int write(const QString& archive, int threads, char level) const
    {
        platform::ZipOptions options;
        options.rootFolder = source();
        options.recurse = true;
        options.includeHidden = true;
        options.level = level;
        options.deflateThreads = threads;
        return platform::ZipArchiveWriter(options, {}).write(archive, {QStringLiteral(".")});
    }

    // The archive one thread writes and the one four threads write, from the same start.
    void expectSameArchive(const QString& one, const QString& four, char level) const
    {
        ASSERT_EQ(write(one, 1, level), platform::ZipOk);
        ASSERT_EQ(write(four, 4, level), platform::ZipOk);
        const zip_tests::StoredArchive alone = zip_tests::ReadArchive(one);
        const zip_tests::StoredArchive shared = zip_tests::ReadArchive(four);
        ASSERT_TRUE(alone.opened && shared.opened);
        EXPECT_EQ(shared.names, alone.names) << level;
        for (const QString& name : alone.names) {
            const zip_tests::StoredEntry& a = alone.entries[name];
            const zip_tests::StoredEntry& b = shared.entries[name];
            EXPECT_EQ(b.method, a.method) << qPrintable(name);
            EXPECT_EQ(b.compressedSize, a.compressedSize) << qPrintable(name);
            EXPECT_TRUE(b.data == a.data) << qPrintable(name);
        }
        // Headers, CRCs, flags and the directory as well.
        EXPECT_TRUE(readFile(four) == readFile(one)) << "level " << level;
        EXPECT_EQ(zip_tests::UnzipTest(four), 0);
    }
};

TEST_F(ZipDeflateAhead, ArchiveIsTheOneThreadArchiveAtEveryEffort)
{
    for (const char level : {'1', '5', '9'}) {
        expectSameArchive(root() + "/en" + level + ".zip", root() + "/fire" + level + ".zip", level);
        const zip_tests::StoredArchive stored = zip_tests::ReadArchive(root() + "/fire" + level + ".zip");
        EXPECT_EQ(stored.names.size(), 400 + 7 + 1 + 4);
        EXPECT_EQ(stored.entries[latin1()].data, Words(3000, 1));
        EXPECT_EQ(stored.entries["tom.txt"].method, ZIP_CM_STORE);
        EXPECT_EQ(stored.entries["stor.bin"].method, ZIP_CM_DEFLATE);
        EXPECT_EQ(stored.entries["mange/3/fil10.txt"].method, ZIP_CM_DEFLATE);
    }
}

// Entries that replace those of the archive being added to are written in their places.
TEST_F(ZipDeflateAhead, ArchiveAddedToIsTheOneThreadArchive)
{
    const QString start = root() + "/start.zip";
    platform::ZipOptions options;
    options.rootFolder = source();
    options.recurse = true;
    ASSERT_EQ(platform::ZipArchiveWriter(options, {}).write(start, {"mange/2", "tom.txt"}), platform::ZipOk);
    WriteTree(source(), {{"mange/2/fil9.txt", Words(5000, 9)}, {"mange/2/ny.txt", Words(7000, 10)}});
    for (const QString& copy : {root() + "/en.zip", root() + "/fire.zip"})
        platform::WriteFileAtomically(copy, readFile(start));

    expectSameArchive(root() + "/en.zip", root() + "/fire.zip", '5');
    const zip_tests::StoredArchive stored = zip_tests::ReadArchive(root() + "/fire.zip");
    EXPECT_EQ(stored.names.constFirst(), "mange/2/");
    EXPECT_EQ(stored.entries["mange/2/fil9.txt"].data, Words(5000, 9));
}

// What the writer takes: each file's deflated data with its CRC and size; nothing for a file
// that cannot be read here or that the writer passed over, which it then reads itself.
TEST_F(ZipDeflateAhead, WriterTakesEachFileOrReadsItItself)
{
    const QString missing = source() + "/borte.txt";
    const QStringList paths{source() + "/mange/0/fil0.txt", missing, source() + "/middels.txt",
                            source() + "/mange/1/fil1.txt", source() + "/" + latin1()};
    QList<std::pair<QString, qint64>> files;
    for (const QString& path : paths)
        files.append({path, platform::PathExists(path) ? platform::PathStatus(path)->st_size : 100});
    platform::ZipDeflateAhead ahead('5', 2);
    ahead.start(files);

    const auto expectTaken = [&](int number) {
        const std::optional<platform::ZipDeflated> deflated = ahead.take(number);
        ASSERT_TRUE(deflated) << number;
        const QByteArray data = readFile(paths.at(number));
        EXPECT_EQ(deflated->size, data.size());
        EXPECT_EQ(deflated->crc, Crc(data));
        EXPECT_TRUE(Inflate(deflated->data, data.size()) == data) << number;
    };
    expectTaken(0);
    EXPECT_FALSE(ahead.take(1)) << "cannot be read";
    expectTaken(2);
    expectTaken(4);
    EXPECT_FALSE(ahead.take(3)) << "passed over";
    EXPECT_FALSE(platform::ZipDeflateAhead('5', 2).take(0)) << "nothing started";
}

// Memory short for one file, on a thread ahead or on the writer's own: the writer reads that file
// itself, as if there were no threads, and the files after it come as before. The files lie about
// their sizes, and the room their data needs is past what the process may hold.
TEST_F(ZipDeflateAhead, AFileShortOfMemoryIsLeftToTheWriter)
{
    const QString liar = source() + "/" + latin1();
    const QStringList paths{source() + "/mange/0/fil0.txt", source() + "/mange/1/fil1.txt"};
    const auto taken = [&](platform::ZipDeflateAhead& ahead, qsizetype number, const QString& path) {
        const std::optional<platform::ZipDeflated> deflated = ahead.take(number);
        const QByteArray data = readFile(path);
        return deflated && deflated->crc == Crc(data) && Inflate(deflated->data, data.size()) == data;
    };
    const auto sized = [](const QString& path) {
        return std::pair(path, qint64(platform::PathStatus(path)->st_size));
    };
    bool onAThread = false;
    bool onTheWriter = false;
    testing_support::EndsWithin(testing_support::kHangLimit, "memory short ahead", [&] {
        const int onThread = testing_support::InCappedChild(testing_support::TwoGigabytes, [&] {
            // The threads begin the first file at once: the writer asks for it once it is open.
            const OpenedWatch watch(liar);
            platform::ZipDeflateAhead ahead('5', 2);
            ahead.start({{liar, kPastTheCap}, sized(paths[0]), sized(paths[1])});
            return watch.opened() && !ahead.take(0) && taken(ahead, 1, paths[0]) && taken(ahead, 2, paths[1]);
        });
        onAThread = onThread == 0;
        const int onWriter = testing_support::InCappedChild(testing_support::TwoGigabytes, [&] {
            // Nothing may begin the second liar while the first is ahead: the writer, passing over
            // the first, reads the second itself.
            platform::ZipDeflateAhead ahead('5', 2);
            ahead.start({sized(paths[0]), {liar, kPastTheCap}, {liar, kPastTheCap}, sized(paths[1])});
            return taken(ahead, 0, paths[0]) && !ahead.take(2) && taken(ahead, 3, paths[1]);
        });
        onTheWriter = onWriter == 0;
    });
    EXPECT_TRUE(onAThread);
    EXPECT_TRUE(onTheWriter);
}

// A run stopped while the threads deflate the files ahead ends with the stop, leaves no archive,
// and waits for no file the threads would have deflated.
TEST_F(ZipDeflateAhead, AStopEndsTheRunWhileTheThreadsWork)
{
    const QString archive = root() + "/stoppet.zip";
    int result = -1;
    testing_support::EndsWithin(testing_support::kHangLimit, "a stopped run", [&] {
        platform::ZipOptions options;
        options.rootFolder = source();
        options.recurse = true;
        options.deflateThreads = 8;
        platform::ZipCallbacks callbacks;
        int files = 0;
        callbacks.service = [&files](const QString&, qint64) { return ++files == 50; };
        result = platform::ZipArchiveWriter(options, callbacks).write(archive, {QStringLiteral(".")});
    });
    EXPECT_EQ(result, platform::ZipStopped);
    EXPECT_FALSE(platform::PathExists(archive));
}

} // namespace
