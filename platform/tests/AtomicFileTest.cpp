/*
 * Checks that AtomicFile replaces its target only on commit, with unnamed temporary files as well
 * as named ones. A forked child killed in the middle of a write stands for a crash, and the folder
 * listing afterwards shows what it left. The last test ages look-alike names to pin down what the
 * clean-up of leftovers may remove.
 */
#include "platform/AtomicFile.h"

#include "tests/fixtures/TempEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fdx {
namespace {

class AtomicFileTest : public test::TempEnvironment {
protected:
    void SetUp() override
    {
        TempEnvironment::SetUp();
        ASSERT_TRUE(QDir().mkpath(folder()));
    }
    void TearDown() override
    {
        // The switch is static and would otherwise carry over into the next test.
        AtomicFile::SetUnnamedFilesForTesting(true);
        TempEnvironment::TearDown();
    }

    QString folder() const { return root() + QStringLiteral("/out"); }
    QString target() const { return folder() + QStringLiteral("/file.bin"); }
    QStringList files() const
    {
        // Named temporaries start with a dot, so hidden entries must be listed; System brings in
        // links whose target does not exist.
        return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    bool unnamedFilesWork() const
    {
        // Asks the file system itself, since not every one supports O_TMPFILE.
        const int fd = ::open(QFile::encodeName(folder()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        ::close(fd);
        return true;
    }

    // A child process writes the target through an AtomicFile, `chunks` pieces of 64 KiB
    // without committing, and is killed there, as a program is by a crash or a power cut.
    void killMidWrite(int chunks)
    {
        // The child reports through this pipe when its writes are done, so the kill lands after
        // the last chunk and before any commit.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            AtomicFile file(target());
            bool written = SUCCEEDED(file.open());
            const QByteArray chunk(64 * 1024, 'n');
            for (int i = 0; written && i < chunks; ++i)
                written = SUCCEEDED(file.write(chunk.constData(), std::size_t(chunk.size())));
            const char status = written ? 'y' : 'n';
            // Having reported, the child sleeps with the file still open until the signal comes.
            // It must not return, or it would go on running the parent's tests.
            if (::write(ready[1], &status, 1) == 1)
                ::pause();
            ::_exit(1);
        }
        ::close(ready[1]);
        char status = 0;
        // The parent has closed its own write end, so a child that dies early ends this read with
        // 0 instead of blocking it.
        const ssize_t got = ::read(ready[0], &status, 1);
        ::close(ready[0]);
        ::kill(child, SIGKILL);
        int waited = 0;
        ASSERT_EQ(::waitpid(child, &waited, 0), child);
        // Checked only after the child is killed and reaped, so a failure here leaves no sleeping
        // process behind.
        ASSERT_EQ(got, 1);
        EXPECT_EQ(status, 'y') << "the child could not write";
        // Proves that the signal ended the child, not its own _exit.
        EXPECT_TRUE(WIFSIGNALED(waited));
    }

    static void age(const QString& path, std::time_t seconds)
    {
        const std::time_t then = std::time(nullptr) - seconds;
        const timespec times[2] = { { then, 0 }, { then, 0 } };
        // Changes the link itself; following a link to nowhere would fail.
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
};

TEST_F(AtomicFileTest, TheTargetChangesOnlyOnCommit)
{
    for (const bool unnamed : { true, false }) {
        SCOPED_TRACE(unnamed ? "unnamed temporary" : "named temporary");
        AtomicFile::SetUnnamedFilesForTesting(unnamed);
        test::WriteFileBytes(target(), "old");
        {
            // Leaves scope without a commit, which has to discard the written bytes.
            AtomicFile file(target());
            ASSERT_EQ(file.open(), S_OK);
            ASSERT_EQ(file.write("new bytes", 9), S_OK);
            EXPECT_EQ(test::ReadFileBytes(target()), QByteArray("old"));
        }
        EXPECT_EQ(test::ReadFileBytes(target()), QByteArray("old")) << "an abandoned write changes nothing";
        EXPECT_EQ(files(), QStringList { "file.bin" });

        AtomicFile file(target());
        ASSERT_EQ(file.open(), S_OK);
        ASSERT_EQ(file.write("new bytes", 9), S_OK);
        ASSERT_EQ(file.commit(), S_OK);
        EXPECT_EQ(test::ReadFileBytes(target()), QByteArray("new bytes"));
        EXPECT_EQ(files(), QStringList { "file.bin" });
        const QString plain = folder() + QStringLiteral("/plain.bin");
        test::WriteFileBytes(plain, "x");
        // Compared with a file made the ordinary way, so the check holds under whatever umask the
        // tests run.
        EXPECT_EQ(QFileInfo(target()).permissions(), QFileInfo(plain).permissions())
            << "the usual mode, not the temporary file's";
        // The next pass expects file.bin to be the only entry.
        ASSERT_TRUE(QFile::remove(plain));
    }
}

TEST_F(AtomicFileTest, AFolderThatIsNotThereFailsToOpen)
{
    for (const bool unnamed : { true, false }) {
        AtomicFile::SetUnnamedFilesForTesting(unnamed);
        AtomicFile file(root() + QStringLiteral("/missing/file.bin"));
        // A failed HRESULT is negative. The later calls must fail too, not work on a file that
        // never opened.
        EXPECT_LT(file.open(), 0);
        EXPECT_LT(file.write("x", 1), 0);
        EXPECT_LT(file.commit(), 0);
    }
}

TEST_F(AtomicFileTest, AKilledWriteLeavesNoFileBehind)
{
    if (!unnamedFilesWork())
        GTEST_SKIP() << "the file system of the temporary folder has no unnamed files";
    test::WriteFileBytes(target(), "old");
    // Killed after no data, after 64 KiB and after 1 MiB.
    for (const int chunks : { 0, 1, 16 }) {
        SCOPED_TRACE(chunks);
        killMidWrite(chunks);
        EXPECT_EQ(files(), QStringList { "file.bin" });
        EXPECT_EQ(test::ReadFileBytes(target()), QByteArray("old"));
    }
}

// Without unnamed files a killed write leaves its named temporary file; the clean-up takes
// it as soon as its writer's lock is gone, leaves a live write's file alone, and takes nothing
// that is not of its pattern.
TEST_F(AtomicFileTest, LeftoversOfKilledNamedWritesAreRemovedOnceTheirWriterIsGone)
{
    AtomicFile::SetUnnamedFilesForTesting(false);
    test::WriteFileBytes(target(), "old");
    killMidWrite(4);
    QStringList leftovers = files();
    leftovers.removeOne(QStringLiteral("file.bin"));
    ASSERT_EQ(leftovers.size(), 1);
    const QString leftover = leftovers.first();
    EXPECT_TRUE(leftover.startsWith(QStringLiteral(".file.bin."))) << leftover.toStdString();
    EXPECT_EQ(test::ReadFileBytes(target()), QByteArray("old"));

    // Stays open and uncommitted during the clean-up, so its temporary file has a living writer.
    AtomicFile live(folder() + QStringLiteral("/live.bin"));
    ASSERT_EQ(live.open(), S_OK);
    ASSERT_EQ(AtomicFile::RemoveStaleTemporaries(folder()), S_OK);
    EXPECT_FALSE(files().contains(leftover)) << "its writer was killed, so nobody holds it";
    ASSERT_EQ(files().filter(QStringLiteral(".live.bin.")).size(), 1) << "a live write keeps its file";
    ASSERT_EQ(live.write("new", 3), S_OK);
    ASSERT_EQ(live.commit(), S_OK);

    // Each name misses the form ".name.XXXXXX" in one point: five characters at the end, an
    // underscore among them, an empty name, no leading dot, or no name part.
    const char* const others[] = { "notes.txt", ".file.bin.Ab12C", ".file.bin.Ab_2Cd", "..Ab12Cd", "file.bin.Ab12Cd", ".Ab12Cd" };
    for (const char* other : others)
        test::WriteFileBytes(folder() + QLatin1Char('/') + QLatin1String(other), "keep");
    // The folder and the link below have a fitting name but are not regular files.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral(".folder.Ab12Cd")));
    ASSERT_TRUE(QFile::link(QStringLiteral("nowhere"), folder() + QStringLiteral("/.link.Ab12Cd")));
    // Two hours old, so being recent cannot be what spares them.
    for (const QString& name : files())
        age(folder() + QLatin1Char('/') + name, 2 * 60 * 60);

    ASSERT_EQ(AtomicFile::RemoveStaleTemporaries(folder()), S_OK);
    QStringList expected { QStringLiteral("file.bin"), QStringLiteral("live.bin"), QStringLiteral(".folder.Ab12Cd"),
        QStringLiteral(".link.Ab12Cd") };
    for (const char* other : others)
        expected.append(QLatin1String(other));
    expected.sort();
    QStringList kept = files();
    kept.sort();
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder() + QStringLiteral("/missing")), S_OK) << "no folder, no leftovers";
}

} // namespace
} // namespace fdx
