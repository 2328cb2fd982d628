#include "platform/AtomicFile.h"

#include "tests/fixtures/TempEnvironment.h"

#include <QDir>
#include <QFileInfo>

namespace fdx {
namespace {

class AtomicFileTest : public test::TempEnvironment {};

TEST_F(AtomicFileTest, TheTargetChangesOnlyOnCommit)
{
    const QString target = root() + QStringLiteral("/file.bin");
    test::WriteFileBytes(target, "old");
    {
        AtomicFile file(target);
        ASSERT_EQ(file.open(), S_OK);
        ASSERT_EQ(file.write("new bytes", 9), S_OK);
        EXPECT_EQ(test::ReadFileBytes(target), QByteArray("old"));
    }
    EXPECT_EQ(test::ReadFileBytes(target), QByteArray("old")) << "an abandoned write changes nothing";
    EXPECT_EQ(QDir(root()).entryList(QDir::Files | QDir::Hidden), QStringList{"file.bin"});

    AtomicFile file(target);
    ASSERT_EQ(file.open(), S_OK);
    ASSERT_EQ(file.write("new bytes", 9), S_OK);
    ASSERT_EQ(file.commit(), S_OK);
    EXPECT_EQ(test::ReadFileBytes(target), QByteArray("new bytes"));
    const QString plain = root() + QStringLiteral("/plain.bin");
    test::WriteFileBytes(plain, "x");
    EXPECT_EQ(QFileInfo(target).permissions(), QFileInfo(plain).permissions()) << "the usual mode, not the temporary file's";
}

TEST_F(AtomicFileTest, AFolderThatIsNotThereFailsToOpen)
{
    AtomicFile file(root() + QStringLiteral("/missing/file.bin"));
    EXPECT_LT(file.open(), 0);
    EXPECT_LT(file.write("x", 1), 0);
    EXPECT_LT(file.commit(), 0);
}

} // namespace
} // namespace fdx
