/*
 * Checks reading input files at two levels: ReadWholeFile(), which takes a bare name from the Temp
 * folder and returns a buffer the caller must free, and InputFile, which opens a path and hands
 * out exact lengths in turn. Each test works in a temporary environment and writes the files it
 * needs there. The failures matter as much as the reads: the tests fix the error code, the cleared
 * outputs and the state an InputFile is left in.
 */
#include "images/InputFile.h"
#include "images/ImageCodec.h"
#include "platform/MallocBlock.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace fdx {
namespace {

class InputFileTest : public test::TempEnvironment {
protected:
    QString tempFolder() const { return programFolder() + QStringLiteral("/Temp"); }

    QString writeTempFile(const QString& name, const QByteArray& bytes) const
    {
        // The folder does not exist at the start, as MissingTempFolderIsMade relies on, so it is
        // made before the first write.
        QDir().mkpath(tempFolder());
        const QString path = tempFolder() + QLatin1Char('/') + name;
        test::WriteFileBytes(path, bytes);
        return path;
    }
};

TEST_F(InputFileTest, ReadsAWholeFileFromTheTempFolder)
{
    // The content includes a zero byte, so a read that treated it as a C string would come out
    // short.
    const QByteArray content = QByteArray::fromHex("ffd8ffe000104a464946") + QByteArray(5000, 'x');
    writeTempFile(QStringLiteral("TMP1.jpg"), content);
    std::uint8_t* bytes = nullptr;
    std::uint32_t length = 0;
    ASSERT_EQ(ReadWholeFile(u"TMP1.jpg", bytes, length), S_OK);
    const MallocBlock owned(bytes);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes), length), content);
}

TEST_F(InputFileTest, WholeFileThatCannotBeReadGivesNothing)
{
    writeTempFile(QStringLiteral("empty.jpg"), QByteArray());
    QDir().mkpath(tempFolder() + QStringLiteral("/folder.jpg"));
    const struct {
        const char* name;
        const char16_t* file;
        HRESULT expected;
    } cases[] = {
        { "missing", u"TMP404.jpg", HResultFromErrno(ENOENT) },
        { "empty", u"empty.jpg", E_FAIL },
        { "a folder", u"folder.jpg", HResultFromErrno(EISDIR) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The outputs start with a non-null pointer and a length of 9, so the checks below prove
        // that a failed read clears both. The pointer is only a marker and must never be freed.
        std::uint8_t* bytes = reinterpret_cast<std::uint8_t*>(this);
        std::uint32_t length = 9;
        EXPECT_EQ(ReadWholeFile(c.file, bytes, length), c.expected);
        EXPECT_EQ(bytes, nullptr);
        EXPECT_EQ(length, 0u);
    }
}

TEST_F(InputFileTest, MissingTempFolderIsMade)
{
    ASSERT_FALSE(QDir(tempFolder()).exists());
    std::uint8_t* bytes = nullptr;
    std::uint32_t length = 0;
    // The read still fails, as the file is missing, but the folder is there afterwards.
    EXPECT_EQ(ReadWholeFile(u"TMP1.jpg", bytes, length), HResultFromErrno(ENOENT));
    EXPECT_TRUE(QDir(tempFolder()).exists());
}

TEST_F(InputFileTest, ReadsExactLengthsInTurn)
{
    const QString path = writeTempFile(QStringLiteral("ten"), QByteArrayLiteral("0123456789"));
    InputFile file;
    ASSERT_EQ(file.OpenInputFile(path), S_OK);
    std::uint32_t size = 0;
    ASSERT_EQ(file.GetInputFileSize(size), S_OK);
    EXPECT_EQ(size, 10u);
    char first[4] = {};
    char rest[6] = {};
    ASSERT_EQ(file.ReadInputFile(first, 4), S_OK);
    ASSERT_EQ(file.ReadInputFile(rest, 6), S_OK);
    EXPECT_EQ(QByteArray(first, 4) + QByteArray(rest, 6), QByteArrayLiteral("0123456789"));
    // All ten bytes are used up by now; asking for none at the end of the file is still a success.
    EXPECT_EQ(file.ReadInputFile(rest, 0), S_OK);
    EXPECT_EQ(file.CloseInputFile(), S_OK);
    // Closing again is harmless and reports success.
    EXPECT_EQ(file.CloseInputFile(), S_OK);
}

TEST_F(InputFileTest, ShortFileFailsWithoutReading)
{
    const QString path = writeTempFile(QStringLiteral("ten"), QByteArrayLiteral("0123456789"));
    InputFile file;
    ASSERT_EQ(file.OpenInputFile(path), S_OK);
    char buffer[11] = {};
    // Eleven bytes are asked of ten. The refused read must not move the position: the next one
    // takes 8, which leaves 2, so asking for 3 fails and asking for 2 gives "89".
    EXPECT_EQ(file.ReadInputFile(buffer, 11), E_FAIL);
    // What remains can still be read after a refused read.
    ASSERT_EQ(file.ReadInputFile(buffer, 8), S_OK);
    EXPECT_EQ(file.ReadInputFile(buffer, 3), E_FAIL);
    EXPECT_EQ(file.ReadInputFile(buffer, 2), S_OK);
    EXPECT_EQ(QByteArray(buffer, 2), QByteArrayLiteral("89"));
}

TEST_F(InputFileTest, OnlyOneRegularFileOpens)
{
    const QString path = writeTempFile(QStringLiteral("ten"), QByteArrayLiteral("0123456789"));
    const QString pipe = tempFolder() + QStringLiteral("/pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // One object goes through all the refusals, which shows that a failed open leaves it closed
    // and ready for the next try.
    InputFile file;
    EXPECT_EQ(file.OpenInputFile(tempFolder() + QStringLiteral("/missing")), HResultFromErrno(ENOENT));
    EXPECT_EQ(file.OpenInputFile(tempFolder()), HResultFromErrno(EISDIR));
    // A pipe without a writer would block a plain open for ever.
    EXPECT_EQ(file.OpenInputFile(pipe), HResultFromErrno(EINVAL));
    EXPECT_EQ(file.OpenInputFile(u""), E_FAIL);
    EXPECT_FALSE(file.isOpen());
    ASSERT_EQ(file.OpenInputFile(path), S_OK);
    // A second open is refused while a file is open, even for the same path.
    EXPECT_EQ(file.OpenInputFile(path), E_FAIL);
}

TEST_F(InputFileTest, NothingWorksOnAFileThatIsNotOpen)
{
    InputFile file;
    std::uint32_t size = 0;
    char buffer[4];
    EXPECT_EQ(file.GetInputFileSize(size), E_FAIL);
    EXPECT_EQ(file.ReadInputFile(buffer, 4), E_FAIL);
    // Closing succeeds even if nothing was ever opened, unlike asking for the size or reading.
    EXPECT_EQ(file.CloseInputFile(), S_OK);
}

TEST_F(InputFileTest, OpensPathsOfAnyCharacters)
{
    // The name mixes accented letters, a dash, spaces and Japanese characters, so it would not
    // survive a conversion to Latin-1 on the way to the file system.
    const QString path = writeTempFile(QStringLiteral("Beleg für Café – 東京.jpg"), QByteArrayLiteral("abc"));
    InputFile file;
    ASSERT_EQ(file.OpenInputFile(path), S_OK);
    char buffer[3];
    ASSERT_EQ(file.ReadInputFile(buffer, 3), S_OK);
    EXPECT_EQ(QByteArray(buffer, 3), QByteArrayLiteral("abc"));
}

} // namespace
} // namespace fdx
