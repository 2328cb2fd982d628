// Any bytes restored as a backup archive: the restore succeeds or fails, the list stays on the
// records the collection holds, and nothing is ever written outside the data folder.
#include "backup/RestoreBackup.h"
#include "core/AppPaths.h"
#include "core/ExpenseList.h"
#include "platform/UserPrompt.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

// Overwrites duplicates, so that an archive naming one file twice is extracted to its end,
// and keeps the failure messages of the restore to itself.
class YesPrompt final : public fdx::UserPrompt {
public:
    void showMessage(const QString&, const QString&, fdx::PromptIcon, const fdx::PromptDetails& = {}) override { }
    bool askYesNo(const QString&, const QString&, fdx::PromptIcon) override { return true; }
};

std::unique_ptr<QTemporaryDir> g_home;
QString g_archivePath;
QString g_dataHome;
QString g_dataFolder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every extracted entry is synced to the disk; on a memory file system that costs nothing.
    g_home = QDir(QStringLiteral("/dev/shm")).exists()
        ? std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/fuzz_restore_backup-XXXXXX"))
        : std::make_unique<QTemporaryDir>();
    if (!g_home->isValid())
        std::abort();
    g_dataHome = g_home->path() + QStringLiteral("/data");
    qputenv("HOME", g_home->path().toUtf8());
    qputenv("XDG_DATA_HOME", g_dataHome.toUtf8());
    qputenv("XDG_CONFIG_HOME", (g_home->path() + QStringLiteral("/config")).toUtf8());
    qputenv("LANG", "en_US.UTF-8");
    static YesPrompt prompt;
    fdx::SetCurrentPrompt(&prompt);
    g_archivePath = g_home->path() + QStringLiteral("/archive.fdx");
    if (fdx::FAILED(fdx::GetAppFolderPattern(fdx::AppFolderKind::Data, false, g_dataFolder)))
        std::abort();
    g_dataFolder.chop(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QDir(g_dataFolder).removeRecursively();
    {
        QFile archive(g_archivePath);
        if (!archive.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        archive.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    fdx::ExpenseCollection collection;
    fdx::ExpenseList list(collection);
    (void)fdx::RestoreBackup(g_archivePath, list, nullptr);
    if (list.count() > collection.count())
        std::abort();
    for (std::uint32_t i = 0; i < list.count(); ++i)
        (void)fdx::RecordText(list.entry(i)->vendor);

    QDirIterator written(
        g_dataHome, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (written.hasNext()) {
        const QFileInfo info(written.next());
        const bool isDataFolderItself
            = info.absoluteFilePath() == g_dataFolder || info.absoluteFilePath() == QFileInfo(g_dataFolder).path();
        if (!isDataFolderItself && (info.path() != g_dataFolder || !info.isFile() || info.isSymLink()))
            std::abort();
    }
    return 0;
}
