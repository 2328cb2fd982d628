/*
 * Checks the helpers that turn folder kinds, settings and names into paths, inside a throwaway
 * environment whose root, data and documents folders the fixture supplies. Each helper returns an
 * HRESULT or the text itself, and the path arrives through an out parameter that the tests reuse
 * from call to call. Besides the text, the tests check which calls create a folder on disk.
 */
#include "core/AppPaths.h"

#include "settings/SettingsStore.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QDir>

namespace fdx {
namespace {

class AppPathsTest : public test::TempEnvironment { };

TEST_F(AppPathsTest, AppFilesLiveInTheDataAndTempFolders)
{
    QString pattern;
    ASSERT_EQ(GetAppFolderPattern(AppFolderKind::Data, true, pattern), S_OK);
    EXPECT_EQ(pattern, dataFolder() + QStringLiteral("/*"));
    EXPECT_FALSE(QDir(dataFolder()).exists()) << "a pattern creates nothing";

    QString path;
    ASSERT_EQ(MakeAppFilePath(AppFolderKind::Temp, u"TMP1.jpg", path), S_OK);
    EXPECT_EQ(path, programFolder() + QStringLiteral("/Temp/TMP1.jpg"));
    EXPECT_TRUE(QDir(programFolder() + QStringLiteral("/Temp")).exists());
}

TEST_F(AppPathsTest, FilePathInAFolderAddsOneSlashAndMakesOneLevel)
{
    QString path;
    ASSERT_EQ(MakeFilePathIn(root() + QStringLiteral("/out/"), u"a.xlsx", path), S_OK);
    EXPECT_EQ(path, root() + QStringLiteral("/out/a.xlsx"));
    ASSERT_EQ(MakeFilePathIn(root() + QStringLiteral("/out"), u"b.xlsx", path), S_OK);
    EXPECT_EQ(path, root() + QStringLiteral("/out/b.xlsx"));
    // Only the last folder level is made, so a path whose parents are missing fails.
    EXPECT_EQ(MakeFilePathIn(root() + QStringLiteral("/no/such/parents"), u"c", path), E_FAIL);
    // 250 + 1 slash + 8 = 259 characters, which is already too long.
    EXPECT_EQ(MakeFilePathIn(QString(250, QLatin1Char('a')), QString(8, QLatin1Char('b')), path), E_FAIL);
}

TEST_F(AppPathsTest, ExportFolderIsTheFolderOfThePathSetting)
{
    ASSERT_EQ(WriteText(SettingId::XLSXExportDataPathAndFilename, root() + QStringLiteral("/reports/Data.XLSX")), S_OK);
    QString folder;
    ASSERT_EQ(GetExportFolder(ExportKind::DataWorkbook, folder), S_OK);
    EXPECT_EQ(folder, root() + QStringLiteral("/reports/"));
    EXPECT_TRUE(QDir(root() + QStringLiteral("/reports")).exists());

    // No path was stored for this kind, so the documents folder is the answer.
    ASSERT_EQ(GetExportFolder(ExportKind::ChartWorkbook, folder), S_OK);
    EXPECT_EQ(folder, documentsFolder() + QStringLiteral("/"));
    EXPECT_EQ(GetExportFolder(static_cast<ExportKind>(4), folder), E_FAIL);
}

TEST_F(AppPathsTest, NameAndFolderParts)
{
    QString name;
    ASSERT_EQ(GetFileNamePart(u"/home/u/Expenses.PDF", name), S_OK);
    EXPECT_EQ(name, QStringLiteral("Expenses.PDF"));
    ASSERT_EQ(GetFileNamePart(u"plain", name), S_OK);
    EXPECT_EQ(name, QStringLiteral("plain"));
    EXPECT_EQ(GetFileNamePart(QString(259, QLatin1Char('p')), name), E_FAIL);
    EXPECT_EQ(GetFolderPart(u"/home/u/Expenses.PDF"), QStringLiteral("/home/u"));
    // Text without a slash comes back whole, not empty.
    EXPECT_EQ(GetFolderPart(u"plain"), QStringLiteral("plain"));
}

} // namespace
} // namespace fdx
