/*
 * Runs copy, move, delete and rename jobs on real file trees in a temporary home and compares what
 * lies on disk afterwards with what should be there. A typical test writes a source tree, builds a
 * job, sets an asker or a progress reporter if it needs one, calls run() and then reads the trees,
 * the result, the abort flag and the recorded questions. Askers and reporters must be set before
 * run(), since they are called while it works. The result is 0 or the number of an error that was
 * not resolved, and stopping a job is not an error. A helper job registered for a child process
 * covers the file-size limit, which would otherwise hold for the whole test program.
 */
#include "platform/files/FileJobCopy.h"
#include "platform/files/FileJobCopyFile.h"
#include "platform/files/FileJobDelete.h"
#include "platform/files/FileJobPosix.h"
#include "platform/files/FileJobRename.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"

#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace file_job_test {

using platform::FileCopyJob;
using platform::FileDeleteJob;
using platform::FileJobAnswer;
using platform::FileJobDecision;
using platform::FileJobQuestion;
using platform::FileRenameJob;
using namespace filejob_tests;

namespace {

// Uses lstat, so a link is described by its own status and not its target's; the S_ISLNK checks in
// the tests depend on that.
struct stat StatusOf(const QString& path)
{
    struct stat status {};
    ::lstat(platform::EncodeFileName(path).constData(), &status);
    return status;
}

// Sets the access time to the whole second and the modification time 500 nanoseconds later. A copy
// that kept only seconds or microseconds would lose those 500 and be noticed. A link is not
// followed.
void SetTimes(const QString& path, time_t seconds)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 500}};
    ::utimensat(AT_FDCWD, platform::EncodeFileName(path).constData(), times, AT_SYMLINK_NOFOLLOW);
}

void SetMode(const QString& path, mode_t mode)
{
    ::chmod(platform::EncodeFileName(path).constData(), mode);
}

// Copies the first file under a file-size limit of 1 MiB, answering every question with
// Skip, and reports the questions and the result.
const bool kCopyUnderSizeLimit = platform_tests::RegisterChildJob(
    "copy-under-file-size-limit", [](const QStringList& arguments, QFile& report) {
        // The current limits are read first so that only the soft one is lowered and the hard one
        // is passed back as it was.
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1 << 20;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with an error instead, which the job can then report.
        std::signal(SIGXFSZ, SIG_IGN);
        // The last argument is the target folder and those before it are the sources: with three
        // arguments, mid(0, 2) gives the first two.
        FileCopyJob job(FileCopyJob::Mode::Copy, arguments.mid(0, arguments.size() - 1), arguments.last());
        RecordingAsker asker{{{FileJobAnswer::Skip}}, {}};
        job.setAsker(asker.asker());
        job.run();
        // Only the file name is reported, so the lines do not depend on where the temporary home
        // lies.
        for (const FileJobQuestion& question : asker.questions)
            report.write(QStringLiteral("question %1 %2\n")
                             .arg(question.errorNumber)
                             .arg(QFileInfo(question.source).fileName())
                             .toUtf8());
        report.write(QStringLiteral("result %1\n").arg(job.result()).toUtf8());
        return 0;
    });

} // namespace

// Gives every test a source and a target path below the temporary root. The accessors only build
// the paths; a test creates what it needs, and several leave the target folder for the job to
// make. The target's name has a letter outside ASCII, so its paths also exercise the file name
// encoding.
class FileJob : public testing_support::TempHome {
protected:
    QString src() const { return root() + "/kilde"; }
    QString dst() const { return root() + "/mål"; }
};

// Copies a folder holding a large file, a nested file, an empty folder, a hidden file and a link,
// and compares more than content: modes, times, the kind of the link and the final progress
// counts.
TEST_F(FileJob, CopyKeepsContentPermissionsTimesAndLinks)
{
    const QString album = src() + "/album";
    WriteTree(src(), {{"album/a.jpg", Bytes(70000, 'a')},
                      {"album/sub/b.txt", "hei"},
                      {"album/tom/", {}},
                      {"album/.skjult", "x"}});
    QFile::link("sub/b.txt", album + "/lenke");
    SetMode(album + "/sub/b.txt", 0640);
    SetTimes(album + "/a.jpg", 981158400);
    SetMode(album + "/sub", 0750);
    // A folder's modification time changes whenever an entry is made in it, so it is set after the
    // files are written. The job faces the same order: it must give the copied folder its time
    // after filling it, or the check on this value fails.
    SetTimes(album + "/sub", 1104537600);

    FileCopyJob job(FileCopyJob::Mode::Copy, {album}, dst());
    int reports = 0;
    job.setProgressReporter([&reports](const platform::FileJobProgress&) { ++reports; });
    job.run();

    EXPECT_EQ(job.result(), 0);
    EXPECT_FALSE(job.aborted());
    EXPECT_GT(reports, 0);
    EXPECT_EQ(ReadTree(dst() + "/album"), ReadTree(album));
    EXPECT_EQ(StatusOf(dst() + "/album/a.jpg").st_mtim.tv_sec, 981158400);
    EXPECT_EQ(StatusOf(dst() + "/album/a.jpg").st_mtim.tv_nsec, 500);
    EXPECT_EQ(StatusOf(dst() + "/album/sub/b.txt").st_mode & 07777, 0640u);
    EXPECT_EQ(StatusOf(dst() + "/album/sub").st_mode & 07777, 0750u);
    EXPECT_EQ(StatusOf(dst() + "/album/sub").st_mtim.tv_sec, 1104537600);
    EXPECT_TRUE(S_ISLNK(StatusOf(dst() + "/album/lenke").st_mode));
    EXPECT_EQ(job.progress().itemsDone, job.progress().itemsTotal);
    EXPECT_EQ(job.progress().bytesDone, job.progress().bytesTotal);
    // Only file content counts as bytes: 70000 for a.jpg, 3 for \"hei\" and 1 for \"x\", 70004 in
    // all. The link and the empty folder add nothing.
    EXPECT_EQ(job.progress().bytesTotal, 70000 + 3 + 1);
}

// The copy of a file between two open folders: a regular file with any name arrives whole
// with its mode and times, and the source's descriptor and status are handed on; a link or a
// FIFO is refused, and a taken name is refused or replaced as asked. What is refused leaves the
// target as it was, and no hidden partial file stays behind.
TEST_F(FileJob, CopyBetweenOpenFoldersTakesARegularFileAndTreatsATakenNameAsAsked)
{
    using platform::filejob::TakenName;
    // The same name serves as source, as target and as the text of the link below, so it has to
    // survive the encoding in each place.
    const QString latin1 = HostileNames().first();
    WriteTree(src(), {{latin1, Bytes(70000, 'a')}, {"tatt.txt", "ny"}, {"låst.txt", "ny låst"}});
    WriteTree(dst(), {{"tatt.txt", "gammel"}, {"låst.txt", "gammel låst"}});
    for (const QString& name : {latin1, QStringLiteral("tatt.txt"), QStringLiteral("låst.txt")}) {
        SetMode(src() + u'/' + name, 0640);
        SetTimes(src() + u'/' + name, 981158400);
    }
    // The missing write permission is what separates ReplaceWritable from Replace for this name.
    SetMode(dst() + "/låst.txt", 0444);
    QFile::link(latin1, src() + "/lenke");
    ASSERT_EQ(::mkfifo(platform::EncodeFileName(src() + "/fifo").constData(), 0600), 0);
    // An O_PATH descriptor cannot be read or listed; it only serves as a starting point for calls
    // that take a folder descriptor and a name. The copy therefore has to work relative to the two
    // folders.
    const int from = ::open(platform::EncodeFileName(src()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int to = ::open(platform::EncodeFileName(dst()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);

    struct Case {
        QString name;
        TakenName taken;
        int error; // 0: copied; -1: any error
    };
    // The cases share one target folder, so their order counts. låst.txt must be refused under
    // ReplaceWritable before Replace takes it: the replacement arrives with mode 0640, is
    // writable, and would no longer be refused. tatt.txt is likewise refused while it still holds
    // the old text and replaced later.
    const Case cases[] = {
        {latin1, TakenName::Refuse, 0},
        {"lenke", TakenName::ReplaceWritable, -1},
        {"fifo", TakenName::ReplaceWritable, 75},
        {"tatt.txt", TakenName::Refuse, 58},
        {"låst.txt", TakenName::ReplaceWritable, 75},
        {"tatt.txt", TakenName::ReplaceWritable, 0},
        {"låst.txt", TakenName::Replace, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " " + std::to_string(int(c.taken)));
        const QByteArray name = platform::EncodeFileName(c.name);
        const Tree before = ReadTree(dst());
        // Stays empty unless the callback runs, which tells a copy that handed on its source from
        // one that was refused.
        std::optional<struct stat> handed;
        const int error = testing_support::ErrorNumberOf([&] {
            platform::filejob::CopyFileAt(from, name, to, name, c.taken,
                                          [&](int source, const struct stat& status) {
                                              // F_GETFD fails on a closed descriptor, so this
                                              // shows that the source is still open during the
                                              // callback.
                                              EXPECT_GE(::fcntl(source, F_GETFD), 0);
                                              handed = status;
                                          });
        });
        EXPECT_EQ(filejob_tests::PartialFiles(dst()), QStringList());
        if (c.error == 0) {
            EXPECT_EQ(error, 0);
            ASSERT_TRUE(handed.has_value());
            // The inode number shows that the status handed on belongs to the source and not to
            // the new file.
            EXPECT_EQ(handed->st_ino, StatusOf(src() + u'/' + c.name).st_ino);
            EXPECT_EQ(ReadTree(dst()).value(c.name), ReadTree(src()).value(c.name));
            EXPECT_EQ(StatusOf(dst() + u'/' + c.name).st_mode & 07777, 0640u);
            EXPECT_EQ(StatusOf(dst() + u'/' + c.name).st_mtim.tv_sec, 981158400);
            continue;
        }
        EXPECT_NE(error, 0);
        // For -1 the check above, that some error was raised, is enough; a positive number must
        // match exactly.
        if (c.error > 0) {
            EXPECT_EQ(error, c.error);
        }
        EXPECT_FALSE(handed.has_value());
        EXPECT_EQ(ReadTree(dst()), before);
    }
    ::close(from);
    ::close(to);
}

// Within one volume a move has to be a rename. The unchanged inode number proves it, since a copy
// followed by a delete would give the folder a new one.
TEST_F(FileJob, MoveWithinVolumeRenamesTheSameFile)
{
    WriteTree(src(), {{"album/a.jpg", Bytes(5000, 'a')}, {"b.txt", "b"}});
    const ino_t inode = StatusOf(src() + "/album").st_ino;
    const Tree before = ReadTree(src());

    FileCopyJob job(FileCopyJob::Mode::Move, {src() + "/album", src() + "/b.txt"}, dst());
    job.run();

    EXPECT_EQ(job.result(), 0);
    EXPECT_EQ(ReadTree(dst()), before);
    EXPECT_EQ(StatusOf(dst() + "/album").st_ino, inode);
    EXPECT_TRUE(ReadTree(src()).isEmpty());
}

// A rename cannot cross file systems, so here the move has to copy the data and remove the source
// afterwards. The source tree is read before the run because nothing is left to compare with
// later. Without a second volume the test is skipped.
TEST_F(FileJob, MoveAcrossVolumesCopiesChecksAndThenDeletes)
{
    const QString base = OtherVolumeBase(root());
    if (base.isEmpty())
        GTEST_SKIP() << "no second volume";
    QTemporaryDir other(base + "/filjobb-XXXXXX");
    const QString album = other.path() + "/album";
    WriteTree(other.path(), {{"album/stor.bin", Bytes(3 << 20, 's')}, {"album/sub/liten.txt", "liten"}});
    SetTimes(album + "/stor.bin", 981158400);
    const Tree before = ReadTree(album);

    FileCopyJob job(FileCopyJob::Mode::Move, {album}, dst());
    job.run();

    EXPECT_EQ(job.result(), 0);
    EXPECT_EQ(ReadTree(dst() + "/album"), before);
    EXPECT_EQ(StatusOf(dst() + "/album/stor.bin").st_mtim.tv_sec, 981158400);
    EXPECT_FALSE(QFileInfo::exists(album));
}

// Stops a move halfway and checks that no file is lost, doubled or cut short.
TEST_F(FileJob, StoppedMoveAcrossVolumesLeavesEveryFileWholeInOnePlace)
{
    const QString base = OtherVolumeBase(root());
    if (base.isEmpty())
        GTEST_SKIP() << "no second volume";
    QTemporaryDir other(base + "/filjobb-XXXXXX");
    Tree files;
    // Each file gets its own size and letter, from 40000 bytes of 'a' for fil00.bin to 40011 bytes
    // of 'l' for fil11.bin, so that mixed-up or shortened content cannot pass as equal.
    for (int i = 0; i < 12; ++i)
        files[QStringLiteral("album/fil%1.bin").arg(i, 2, 10, QChar(u'0'))] = Bytes(40000 + i, char('a' + i));
    WriteTree(other.path(), files);

    FileCopyJob job(FileCopyJob::Mode::Move, {other.path() + "/album"}, dst());
    job.setProgressReporter([&job](const platform::FileJobProgress& progress) {
        // The stop is requested from inside run(), on a progress report. A later report may ask
        // again, which the job has to tolerate.
        if (progress.itemsDone >= 6)
            job.requestStop();
    });
    job.run();

    EXPECT_TRUE(job.aborted());
    // A requested stop sets the abort flag but leaves the result at 0.
    EXPECT_EQ(job.result(), 0);
    const Tree left = ReadTree(other.path());
    const Tree moved = ReadTree(dst());
    EXPECT_FALSE(left.isEmpty());
    EXPECT_FALSE(moved.isEmpty());
    Tree together = left;
    // Joins what stayed with what was moved. No name may occur in both trees, and the union must
    // equal the original set, so each file is whole in exactly one of the two places.
    for (auto it = moved.begin(); it != moved.end(); ++it) {
        EXPECT_FALSE(together.contains(it.key())) << it.key().toStdString();
        together.insert(it.key(), it.value());
    }
    EXPECT_EQ(together, files);
    EXPECT_TRUE(PartialFiles(dst()).isEmpty());
}

// One way of answering collisions, with the tree, the number of questions and the abort flag it
// should lead to.
struct CollisionCase {
    const char* name;
    QList<FileJobDecision> answers;
    Tree expected;
    int questions;
    bool aborted;
};

TEST_F(FileJob, CollisionAnswersDecideWhatLandsInTheTarget)
{
    // Three files are copied and two of them collide, so an answer that holds for one file gives
    // two questions; the single listed answer then serves both. With the second field of the
    // decision set to true, the first answer also settles b.txt and one question is enough. Abort
    // ends the job at a.txt, so not even the free name c.txt is copied. Skipping a collision sets
    // the abort flag, although the remaining files are still handled.
    const CollisionCase cases[] = {
        {"replace",
         {{FileJobAnswer::Replace}},
         {{"a.txt", "ny a"}, {"b.txt", "ny b"}, {"c.txt", "ny c"}},
         2,
         false},
        {"skip",
         {{FileJobAnswer::Skip}},
         {{"a.txt", "gammel a"}, {"b.txt", "gammel b"}, {"c.txt", "ny c"}},
         2,
         true},
        {"keep both",
         {{FileJobAnswer::KeepBoth}},
         {{"a.txt", "gammel a"},
          {"a (2).txt", "ny a"},
          {"b.txt", "gammel b"},
          {"b (2).txt", "ny b"},
          {"c.txt", "ny c"}},
         2,
         false},
        {"abort", {{FileJobAnswer::Abort}}, {{"a.txt", "gammel a"}, {"b.txt", "gammel b"}}, 1, true},
        {"replace all",
         {{FileJobAnswer::Replace, true}},
         {{"a.txt", "ny a"}, {"b.txt", "ny b"}, {"c.txt", "ny c"}},
         1,
         false},
    };
    for (const CollisionCase& c : cases) {
        // Both trees are rebuilt for each case, since files left by the previous one would change
        // which names collide.
        QDir(src()).removeRecursively();
        QDir(dst()).removeRecursively();
        WriteTree(src(), {{"a.txt", "ny a"}, {"b.txt", "ny b"}, {"c.txt", "ny c"}});
        WriteTree(dst(), {{"a.txt", "gammel a"}, {"b.txt", "gammel b"}});
        RecordingAsker asker{c.answers, {}};
        FileCopyJob job(FileCopyJob::Mode::Copy, {src() + "/a.txt", src() + "/b.txt", src() + "/c.txt"},
                        dst());
        job.setAsker(asker.asker());
        job.run();

        EXPECT_EQ(ReadTree(dst()), c.expected) << c.name;
        // This must hold before the first question is looked at below, because first() on an empty
        // list is not allowed.
        ASSERT_EQ(asker.questions.size(), c.questions) << c.name;
        EXPECT_EQ(asker.questions.first().kind, FileJobQuestion::Collision) << c.name;
        EXPECT_EQ(asker.questions.first().source, src() + "/a.txt") << c.name;
        EXPECT_EQ(asker.questions.first().target, dst() + "/a.txt") << c.name;
        EXPECT_EQ(job.aborted(), c.aborted) << c.name;
        EXPECT_EQ(job.result(), 0) << c.name;
        EXPECT_TRUE(PartialFiles(dst()).isEmpty()) << c.name;
    }
}

// A file may take the place of a file, but a folder keeps its content even when the answer is
// Replace. The source file that could not be moved stays where it was.
TEST_F(FileJob, MoveReplacesAFileButNeverAFolderWithAFile)
{
    WriteTree(src(), {{"a.txt", "ny"}, {"mappe", "en fil"}});
    WriteTree(dst(), {{"a.txt", "gammel"}, {"mappe/inni.txt", "beholdes"}});
    // The answers are used in order: Replace for a.txt, Replace for mappe, and Skip for the error
    // that follows because mappe is a folder in the target.
    RecordingAsker asker{{{FileJobAnswer::Replace}, {FileJobAnswer::Replace}, {FileJobAnswer::Skip}}, {}};

    FileCopyJob job(FileCopyJob::Mode::Move, {src() + "/a.txt", src() + "/mappe"}, dst());
    job.setAsker(asker.asker());
    job.run();

    EXPECT_EQ(ReadTree(dst()), (Tree{{"a.txt", "ny"}, {"mappe/inni.txt", "beholdes"}}));
    EXPECT_EQ(ReadTree(src()), (Tree{{"mappe", "en fil"}}));
    ASSERT_EQ(asker.questions.size(), 3);
    EXPECT_EQ(asker.questions.at(2).kind, FileJobQuestion::Error);
    EXPECT_EQ(asker.questions.at(2).errorNumber, 58);
    EXPECT_EQ(job.result(), 58);
}

// Two folders of the same name are no collision: their contents are joined without a question, and
// the emptied source folder disappears after the move.
TEST_F(FileJob, FoldersWithTheSameNameAreMerged)
{
    WriteTree(src(), {{"album/ny.jpg", "ny"}, {"album/sub/x.txt", "x"}});
    WriteTree(dst(), {{"album/gammel.jpg", "gammel"}});
    RecordingAsker asker;

    FileCopyJob job(FileCopyJob::Mode::Move, {src() + "/album"}, dst());
    job.setAsker(asker.asker());
    job.run();

    EXPECT_TRUE(asker.questions.isEmpty());
    EXPECT_EQ(ReadTree(dst()),
              (Tree{{"album/gammel.jpg", "gammel"}, {"album/ny.jpg", "ny"}, {"album/sub/x.txt", "x"}}));
    EXPECT_FALSE(QFileInfo::exists(src() + "/album"));
}

// Stops a copy in two ways: between files, once three items are done, and inside a single file of
// 40 MiB, as soon as some of its bytes are written. Whatever has landed in the target must be
// whole.
TEST_F(FileJob, StopInTheMiddleLeavesNoPartialFile)
{
    Tree files;
    for (int i = 0; i < 10; ++i)
        files[QStringLiteral("f%1.bin").arg(i)] = Bytes(1000, char('a' + i));
    files["stor.bin"] = Bytes(40 << 20, 's');
    WriteTree(src(), files);
    QStringList sources;
    for (const QString& name : files.keys())
        sources.append(src() + "/" + name);

    for (const bool duringLargeFile : {false, true}) {
        QDir(dst()).removeRecursively();
        FileCopyJob job(FileCopyJob::Mode::Copy, duringLargeFile ? QStringList{src() + "/stor.bin"} : sources,
                        dst());
        job.setProgressReporter([&](const platform::FileJobProgress& progress) {
            if (duringLargeFile ? progress.bytesDone > 0 : progress.itemsDone >= 3)
                job.requestStop();
        });
        job.run();

        EXPECT_TRUE(job.aborted());
        EXPECT_EQ(job.result(), 0);
        const Tree copied = ReadTree(dst());
        // For the large file the bound is 1, so nothing may be there at all. For the list it is
        // 11, the ten small files and the large one, so at least one must be missing.
        EXPECT_LT(copied.size(), duringLargeFile ? 1 : files.size());
        for (auto it = copied.begin(); it != copied.end(); ++it)
            EXPECT_EQ(it.value(), files.value(it.key())) << it.key().toStdString();
        EXPECT_TRUE(PartialFiles(dst()).isEmpty());
    }
}

// Tries the folder itself and a folder inside it as the target, in both modes. The copy would
// otherwise keep finding its own output below the source, and a move would put the folder beneath
// itself. One question is asked and the source stays as it was.
TEST_F(FileJob, FolderIsNeverCopiedOrMovedIntoItself)
{
    WriteTree(src(), {{"album/a.txt", "a"}, {"album/sub/b.txt", "b"}});
    const Tree before = ReadTree(src());
    for (const auto mode : {FileCopyJob::Mode::Copy, FileCopyJob::Mode::Move}) {
        for (const QString& target : {src() + "/album", src() + "/album/sub"}) {
            RecordingAsker asker{{{FileJobAnswer::Skip}}, {}};
            FileCopyJob job(mode, {src() + "/album"}, target);
            job.setAsker(asker.asker());
            job.run();

            EXPECT_EQ(ReadTree(src()), before) << target.toStdString();
            ASSERT_EQ(asker.questions.size(), 1);
            EXPECT_EQ(asker.questions.first().errorNumber, 75);
            EXPECT_FALSE(asker.questions.first().detail.isEmpty());
            EXPECT_EQ(job.result(), 75);
        }
    }
}

// A relative target would land below the folder the program runs in, an existing folder of
// that name there too: copies, moves and folder making refuse it and write nothing.
TEST_F(FileJob, ARelativeTargetIsRefusedAndNothingIsWritten)
{
    // The byte f8 does not occur in valid UTF-8, so this name tests the decoding and encoding as
    // well as the target check.
    const QString latin = platform::DecodeFileName("r\xf8t.txt");
    WriteTree(src(), {{"a.txt", "a"}, {latin, "l"}});
    const Tree before = ReadTree(src());
    const QString work = root() + "/arbeid";
    // r1 exists in the working folder and ny does not, so the refusal is tested both where a
    // relative target would find a folder and where it would have to be made.
    WriteTree(work, {{"r1/", {}}});
    // The working folder belongs to the whole process, so it is remembered here and set back
    // before the trees are compared.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work));
    for (const auto mode : {FileCopyJob::Mode::Copy, FileCopyJob::Mode::Move}) {
        for (const QString& target :
             {QStringLiteral("r1"), QStringLiteral("r1/"), QStringLiteral("ny/mappe")}) {
            SCOPED_TRACE(target.toStdString());
            // Retry changes nothing about the target, so the same refusal must come a second time;
            // Abort then ends the job. That makes two questions, and the result is still the error
            // number.
            RecordingAsker asker{{{FileJobAnswer::Retry}, {FileJobAnswer::Abort}}, {}};
            FileCopyJob job(mode, {src() + "/a.txt", src() + u'/' + latin}, target);
            job.setAsker(asker.asker());
            job.run();
            EXPECT_EQ(job.result(), 76);
            ASSERT_EQ(asker.questions.size(), 2);
            EXPECT_EQ(asker.questions.first().detail,
                      QStringLiteral("«%1» er ingen fullstendig sti.").arg(target));
        }
    }
    for (const QString& folder :
         {QStringLiteral("ny"), QStringLiteral("ny/mappe"), QStringLiteral("r1/under")}) {
        SCOPED_TRACE(folder.toStdString());
        // Folder making is tested directly as well, both for a single folder and for a whole path,
        // because it must refuse on its own and not rely on a job's check.
        EXPECT_EQ(testing_support::ErrorNumberOf([&] { platform::MakeFolder(folder); }), 76);
        EXPECT_EQ(testing_support::ErrorNumberOf([&] { platform::MakeFolderPath(folder); }), 76);
    }
    QDir::setCurrent(previous);
    EXPECT_EQ(ReadTree(src()), before);
    EXPECT_EQ(ReadTree(work), (Tree{{"r1/", {}}}));
}

// A target folder named through a link to a folder is that folder: copied and moved items land
// in it, and the link stays a link.
TEST_F(FileJob, ItemsCopiedOrMovedThroughALinkToAFolderLandInThatFolder)
{
    const QString link = root() + u'/' + platform::DecodeFileName("lenke-bl\xe5");
    platform::MakeFolder(dst());
    ASSERT_EQ(
        ::symlink(platform::EncodeFileName(dst()).constData(), platform::EncodeFileName(link).constData()),
        0);
    // The literal is split because a hex escape takes in every hex digit that follows. Unsplit,
    // the b after e5 would become part of the number.
    const QString latin = platform::DecodeFileName("bl\xe5"
                                                   "b\xe6r.jpg");
    for (const FileCopyJob::Mode mode : {FileCopyJob::Mode::Copy, FileCopyJob::Mode::Move}) {
        SCOPED_TRACE(int(mode));
        // Written anew in each round, because the move takes the source file away.
        WriteTree(src(), {{latin, "b"}});
        FileCopyJob job(mode, {src() + u'/' + latin}, link);
        job.run();
        EXPECT_EQ(job.result(), 0);
        EXPECT_EQ(ReadTree(dst()), (Tree{{latin, "b"}}));
        EXPECT_TRUE(S_ISLNK(StatusOf(link).st_mode));
        // Clears the target so that the next mode meets no collision.
        platform::RemoveFile(dst() + u'/' + latin);
    }
}

// Copying into the folder an item already lies in makes a second copy under a numbered name, with
// no question asked. The number goes before the extension, as in \"a (2).txt\", and at the end for
// a folder. A leading dot does not start an extension, so .skjult becomes \".skjult (2)\".
TEST_F(FileJob, ItemCopiedOntoItselfGetsANumberedName)
{
    WriteTree(src(), {{"a.txt", "a"}, {"album/b.txt", "b"}, {".skjult", "s"}});

    FileCopyJob copy(FileCopyJob::Mode::Copy, {src() + "/a.txt", src() + "/album", src() + "/.skjult"},
                     src());
    copy.run();
    // Moving an item to where it already lies changes nothing and counts as success, so no further
    // numbered file may appear.
    FileCopyJob move(FileCopyJob::Mode::Move, {src() + "/a.txt"}, src());
    move.run();

    EXPECT_EQ(copy.result(), 0);
    EXPECT_EQ(move.result(), 0);
    EXPECT_FALSE(move.aborted());
    EXPECT_EQ(ReadTree(src()), (Tree{{"a.txt", "a"},
                                     {"a (2).txt", "a"},
                                     {"album/b.txt", "b"},
                                     {"album (2)/b.txt", "b"},
                                     {".skjult", "s"},
                                     {".skjult (2)", "s"}}));
}

// A source that does not exist gives one question, and after Skip the next source is still copied.
// The error stays in the result although the rest succeeded. Unlike a skipped collision, a skipped
// error does not set the abort flag.
TEST_F(FileJob, MissingSourceIsReportedAndTheRestGoesOn)
{
    WriteTree(src(), {{"a.txt", "a"}});
    RecordingAsker asker{{{FileJobAnswer::Skip}}, {}};

    FileCopyJob job(FileCopyJob::Mode::Copy, {src() + "/borte.txt", src() + "/a.txt"}, dst());
    job.setAsker(asker.asker());
    job.run();

    ASSERT_EQ(asker.questions.size(), 1);
    EXPECT_EQ(asker.questions.first().errorNumber, 53);
    EXPECT_EQ(asker.questions.first().source, src() + "/borte.txt");
    EXPECT_EQ(ReadTree(dst()), (Tree{{"a.txt", "a"}}));
    EXPECT_EQ(job.result(), 53);
    EXPECT_FALSE(job.aborted());
}

TEST_F(FileJob, ReadOnlyTargetIsReported70AndRetryGoesOnOnceWritable)
{
    WriteTree(src(), {{"a.txt", "a"}});
    WriteTree(dst(), {{"gammel.txt", "g"}});
    // Without write permission on the folder no new entry can be made in it, while the file
    // already there is left alone.
    SetMode(dst(), 0555);
    const ScopedPermissionChecks checks;
    QList<int> numbers;
    FileCopyJob job(FileCopyJob::Mode::Copy, {src() + "/a.txt"}, dst());
    // The asker mends the cause before it answers Retry, so the second attempt succeeds within the
    // same run. One recorded number shows that the question is not repeated, and a result of 0
    // that a resolved error is forgotten.
    job.setAsker([&](const FileJobQuestion& question) {
        numbers.append(question.errorNumber);
        SetMode(dst(), 0755);
        return FileJobDecision{FileJobAnswer::Retry};
    });
    job.run();

    EXPECT_EQ(numbers, QList<int>{70});
    EXPECT_EQ(job.result(), 0);
    EXPECT_EQ(ReadTree(dst()), (Tree{{"a.txt", "a"}, {"gammel.txt", "g"}}));
}

// A file with no permissions at all cannot be opened for reading. It is asked about once, the
// other file is copied, and neither an empty nor a partial file may be left in the target.
TEST_F(FileJob, UnreadableSourceIsReported70AndLeavesNothingBehind)
{
    WriteTree(src(), {{"hemmelig.txt", "h"}, {"a.txt", "a"}});
    SetMode(src() + "/hemmelig.txt", 0);
    RecordingAsker asker{{{FileJobAnswer::Skip}}, {}};
    {
        // Lives only as long as this block, so the trees are read after it is gone.
        const ScopedPermissionChecks checks;
        FileCopyJob job(FileCopyJob::Mode::Copy, {src() + "/hemmelig.txt", src() + "/a.txt"}, dst());
        job.setAsker(asker.asker());
        job.run();
        EXPECT_EQ(job.result(), 70);
    }

    ASSERT_EQ(asker.questions.size(), 1);
    EXPECT_EQ(asker.questions.first().errorNumber, 70);
    EXPECT_EQ(asker.questions.first().source, src() + "/hemmelig.txt");
    EXPECT_EQ(ReadTree(dst()), (Tree{{"a.txt", "a"}}));
    EXPECT_TRUE(PartialFiles(dst()).isEmpty());
}

// A file-size limit makes a write fail partway without filling a disk. With a limit of 1 MiB the 4
// MiB file breaks off after its first part, while the five bytes of liten.txt fit. The limit and
// the ignored signal hold for a whole process, hence the child.
TEST_F(FileJob, FullDiskIsReported61AndThePartialFileRemoved)
{
    WriteTree(src(), {{"stor.bin", Bytes(4 << 20, 's')}, {"liten.txt", "liten"}});
    const Tree before = ReadTree(src());

    platform_tests::ChildProcess child("copy-under-file-size-limit",
                                       {src() + "/stor.bin", src() + "/liten.txt", dst()});
    ASSERT_TRUE(child.waitForFinished(60000));

    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(child.reportLines(), QStringList({"question 61 stor.bin", "result 61"}));
    // The part of stor.bin that could be written must be gone from the target again.
    EXPECT_EQ(ReadTree(dst()), (Tree{{"liten.txt", "liten"}}));
    EXPECT_EQ(ReadTree(src()), before);
}

// Deletes a link, two folders and a file, where one nested file cannot be removed. Everything else
// must go, including the source listed after the failure, and the folders above the remaining file
// must stay.
TEST_F(FileJob, PermanentDeleteRemovesTreesAndKeepsWhatCouldNotGo)
{
    WriteTree(src(),
              {{"album/a.jpg", "a"}, {"album/sub/b.txt", "b"}, {"fast/låst/c.txt", "c"}, {"d.txt", "d"}});
    QFile::link("album", src() + "/lenke");
    // Removing a file needs write permission on the folder that holds it, not on the file, so this
    // is what keeps c.txt in place.
    SetMode(src() + "/fast/låst", 0555);
    RecordingAsker asker{{{FileJobAnswer::Skip}}, {}};
    {
        const ScopedPermissionChecks checks;
        FileDeleteJob job(FileDeleteJob::Mode::Permanent,
                          {src() + "/lenke", src() + "/album", src() + "/fast", src() + "/d.txt"});
        job.setAsker(asker.asker());
        job.run();
        EXPECT_EQ(job.result(), 70);
        EXPECT_FALSE(job.aborted());
    }
    // Gives the write permission back, as the folder could not be emptied without it.
    SetMode(src() + "/fast/låst", 0755);

    EXPECT_EQ(ReadTree(src()), (Tree{{"fast/låst/c.txt", "c"}}));
    // Only the file itself is asked about. The folders låst and fast remain because they are not
    // empty, and that gives no questions of its own.
    ASSERT_EQ(asker.questions.size(), 1);
    EXPECT_EQ(asker.questions.first().source, src() + "/fast/låst/c.txt");
}

// A bare new name counts from the folder of the source, not from the working folder, while a full
// path may lead to another folder. A taken name gives 58 and a missing source 53, and both leave
// the tree unchanged.
TEST_F(FileJob, RenameNeverReplacesAnExistingName)
{
    const struct {
        const char* name;
        QString from;
        QString to;
        int result;
        Tree expected;
    } cases[] = {
        {"bare name", "a.txt", "ny.txt", 0, {{"ny.txt", "a"}, {"b.txt", "b"}}},
        {"full path", "a.txt", "/sub/ny.txt", 0, {{"sub/ny.txt", "a"}, {"b.txt", "b"}}},
        {"existing name", "a.txt", "b.txt", 58, {{"a.txt", "a"}, {"b.txt", "b"}}},
        {"missing source", "borte.txt", "ny.txt", 53, {{"a.txt", "a"}, {"b.txt", "b"}}},
    };
    for (const auto& c : cases) {
        QDir(src()).removeRecursively();
        WriteTree(src(), {{"a.txt", "a"}, {"b.txt", "b"}});
        QDir(src()).mkdir("sub");
        RecordingAsker asker{{{FileJobAnswer::Abort}}, {}};
        // A name starting with a slash is placed below the source folder to make a full path; a
        // bare name goes to the job as it is.
        const QString to = c.to.startsWith(u'/') ? src() + c.to : c.to;
        FileRenameJob job(src() + "/" + c.from, to);
        job.setAsker(asker.asker());
        job.run();

        EXPECT_EQ(job.result(), c.result) << c.name;
        // The tree lists a folder by itself only when it is empty. sub/ is therefore expected in
        // each case but the one that moves a file into it, where sub/ny.txt already stands for it.
        Tree expected = c.expected;
        if (!expected.keys().join(",").contains("sub/"))
            expected["sub/"] = {};
        EXPECT_EQ(ReadTree(src()), expected) << c.name;
    }
}

// A name listed as a file that became a FIFO before its copy began would block the copy for
// ever: it is reported (75), nothing is left of it at the target, and the rest goes on.
TEST_F(FileJob, FileSwappedForAFifoAfterItWasListedIsReportedAndNeverWaitedOn)
{
    const QString otherVolume = OtherVolumeBase(root());
    const QString victimName = platform::DecodeFileName("bl\xe5"
                                                        "b\xe6r.jpg");
    const struct {
        const char* what;
        FileCopyJob::Mode mode;
        bool acrossVolumes;
    } cases[] = {{"copy", FileCopyJob::Mode::Copy, false},
                 {"move across volumes", FileCopyJob::Mode::Move, true}};
    for (const auto& c : cases) {
        // Passes over this one case instead of skipping the test, so the plain copy is checked
        // even without a second volume.
        if (c.acrossVolumes && otherVolume.isEmpty())
            continue;
        SCOPED_TRACE(c.what);
        RemoveTree(src());
        WriteTree(src(), {{"album/a.txt", "a"}, {"album/" + victimName, "jpg"}, {"album/c.txt", "c"}});
        QTemporaryDir volume(otherVolume + "/mål-XXXXXX");
        const QString target = c.acrossVolumes ? volume.path() + "/mål" : dst();
        RemoveTree(target);
        const QString victim = src() + "/album/" + victimName;
        RecordingAsker asker{{{FileJobAnswer::Skip}}, {}};
        FileCopyJob job(c.mode, {src() + "/album"}, target);
        job.setAsker(asker.asker());
        bool swapped = false;
        job.setProgressReporter([&](const platform::FileJobProgress& progress) {
            // The report that names the victim comes after the folder was listed and before the
            // file is opened, which is the moment the swap needs. The flag keeps a later report
            // for the same path from swapping again.
            if (progress.current != victim || swapped)
                return;
            platform::RemoveFile(victim);
            ASSERT_EQ(::mkfifo(platform::EncodeFileName(victim).constData(), 0600), 0);
            swapped = true;
        });

        job.run();

        // Shows that the swap really took place; without it the remaining checks would say nothing
        // about a FIFO.
        EXPECT_TRUE(swapped);
        ASSERT_EQ(asker.questions.size(), 1);
        EXPECT_EQ(asker.questions.first().errorNumber, 75);
        EXPECT_EQ(asker.questions.first().source, victim);
        EXPECT_EQ(job.result(), 75);
        EXPECT_EQ(ReadTree(target), (Tree{{"album/a.txt", "a"}, {"album/c.txt", "c"}}));
        EXPECT_TRUE(PartialFiles(target).isEmpty());
        // A move leaves the FIFO where it was, with the folder that still holds it.
        EXPECT_TRUE(S_ISFIFO(platform::PathStatus(victim)->st_mode));
        RemoveTree(target);
    }
}

// A relative path counts from the working folder by its bytes, also where that folder's name
// is not UTF-8; a copy's target is always a full path.
TEST_F(FileJob, RelativePathsInAFolderWhoseNameIsNotUtf8)
{
    const QString folder = src() + u'/' + HostileFolderName();
    WriteTree(folder, {{"a.txt", "a"}});
    const QString previous = platform::CurrentFolder();
    // Changes folder with the encoded bytes of the name, so the working folder is the one just
    // written even though its name is not valid UTF-8.
    ASSERT_EQ(::chdir(platform::EncodeFileName(folder).constData()), 0);

    FileRenameJob rename("a.txt", "b.txt");
    rename.run();
    // b.txt exists only once the rename has run, so the order of the two jobs matters. The source
    // is relative, and the target is given in full.
    FileCopyJob copy(FileCopyJob::Mode::Copy, {"b.txt"}, folder + "/kopi");
    copy.run();
    // Both jobs have finished by now, so nothing depends on the working folder any more, and the
    // checks below use full paths.
    ASSERT_EQ(::chdir(platform::EncodeFileName(previous).constData()), 0);

    EXPECT_EQ(rename.result(), 0);
    EXPECT_EQ(copy.result(), 0);
    EXPECT_EQ(ReadTree(folder), (Tree{{"b.txt", "a"}, {"kopi/b.txt", "a"}}));
}

} // namespace file_job_test
