#include "backup/SaveBackup.h"

#include "backup/BackupTexts.h"
#include "core/AppPaths.h"
#include "core/ExpenseStore.h"
#include "export/zip/ZipWriter.h"
#include "platform/UserPrompt.h"

#include <QStringList>

namespace fdx {

namespace {

HRESULT AddRecordFiles(ZipWriter& writer, const QStringList& recordFiles, Progress* progress)
{
    const auto total = static_cast<std::uint32_t>(recordFiles.size());
    for (std::uint32_t i = 0; i < total; ++i) {
        QString name;
        if (FAILED(GetFileNamePart(recordFiles[i], name)))
            return E_FAIL;
        // No CRC: the restore never compares one, and computing it would read every receipt twice.
        const HRESULT hr = AddFileEntry(writer, recordFiles[i], name, false);
        if (FAILED(hr))
            return hr;
        if (progress)
            progress->advance(i + 1, total);
    }
    return S_OK;
}

HRESULT SaveArchive(QStringView archivePath, Progress* progress)
{
    if (archivePath.isEmpty())
        return E_FAIL;
    QStringList recordFiles;
    HRESULT hr = EnumerateRecordFiles(recordFiles);
    if (FAILED(hr))
        return hr;
    if (recordFiles.isEmpty())
        return S_OK;
    ZipWriter writer;
    hr = CreateZip(writer, archivePath);
    if (SUCCEEDED(hr))
        hr = AddRecordFiles(writer, recordFiles, progress);
    if (SUCCEEDED(hr))
        hr = FinishZip(writer);
    ReleaseZip(writer);
    return hr;
}

} // namespace

HRESULT SaveBackup(QStringView archivePath, Progress* progress)
{
    const HRESULT hr = SaveArchive(archivePath, progress);
    if (FAILED(hr))
        CurrentPrompt().showMessage(
            QString::fromUtf16(kSaveBackupFailedText), QString::fromUtf16(kBackupFailedTitle), PromptIcon::Error);
    return hr;
}

} // namespace fdx
