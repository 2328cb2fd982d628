#include "backup/SaveBackup.h"

#include "backup/BackupTexts.h"
#include "core/AppPaths.h"
#include "core/ExpenseStore.h"
#include "core/RecordFile.h"
#include "export/zip/ZipWriter.h"
#include "platform/UserPrompt.h"

#include <QFile>
#include <QStringList>

#include <new>

namespace fdx {

namespace {

// The largest record file the program writes: the longer header and the largest receipt kept.
constexpr qint64 kLargestRecordFile = kVersion1HeaderSize + kMaxStoredReceiptBytes;

HRESULT ReadWholeFile(QFile& file, qint64 size, QByteArray& bytes)
{
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    for (qint64 done = 0; done < size;) {
        // A file that ends before its size was read has changed under us.
        const qint64 got = file.read(bytes.data() + done, size - done);
        if (got <= 0)
            return E_FAIL;
        done += got;
    }
    return S_OK;
}

// The local header, CRC included, goes out ahead of the data, so a record file is read once,
// whole, and added from memory: its CRC costs no second read. A file larger than any record
// (a damaged one) is not held whole; it is read once for its CRC and once more as it is copied.
HRESULT AddRecordFile(ZipWriter& writer, const QString& path, const QString& name, QByteArray& buffer)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return E_FAIL;
    const qint64 size = file.size();
    if (size < 0)
        return E_FAIL;
    if (size > kLargestRecordFile) {
        file.close();
        return AddFileEntry(writer, path, name, true);
    }
    const HRESULT hr = ReadWholeFile(file, size, buffer);
    if (FAILED(hr))
        return hr;
    return AddMemoryEntry(writer, buffer.constData(), static_cast<std::uint32_t>(size), name);
}

HRESULT AddRecordFiles(ZipWriter& writer, const QStringList& recordFiles, Progress* progress)
{
    const auto total = static_cast<std::uint32_t>(recordFiles.size());
    // One buffer for every record, grown to the largest.
    QByteArray buffer;
    for (std::uint32_t i = 0; i < total; ++i) {
        QString name;
        if (FAILED(GetFileNamePart(recordFiles[i], name)))
            return E_FAIL;
        const HRESULT hr = AddRecordFile(writer, recordFiles[i], name, buffer);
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
