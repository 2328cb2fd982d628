#include "export/xlsx/TempPart.h"

#include "core/AppPaths.h"

#include <QFile>

namespace fdx {

HRESULT TempPartPath(QStringView partName, QString& path)
{
    const qsizetype slash = partName.lastIndexOf(u'/');
    return MakeAppFilePath(AppFolderKind::Temp, partName.mid(slash + 1), path);
}

namespace {

// The CRC of the part written last, taken as its bytes went out, so that adding the part
// reads its file once, to copy it.
struct WrittenPart {
    QString path;
    std::uint32_t crc = 0;
};
thread_local WrittenPart t_lastWritten;

} // namespace

HRESULT WriteTempPart(OutputFile& output, QStringView partName, const std::function<void(XmlEmitter&)>& writeBody)
{
    QString path;
    if (FAILED(TempPartPath(partName, path)))
        return E_FAIL;
    // A scratch file lives for a moment and is never the only copy of anything, so it is
    // written plainly rather than through a flushed and renamed temporary of its own.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return E_FAIL;
    if (FAILED(output.OpenOutputDevice(&file)))
        return E_FAIL;
    XmlEmitter xml(output);
    writeBody(xml);
    HRESULT hr = xml.Finish();
    if (FAILED(output.CloseOutputFile()))
        hr = E_FAIL;
    file.close();
    if (file.error() != QFileDevice::NoError)
        hr = E_FAIL;
    t_lastWritten = {};
    if (SUCCEEDED(hr))
        t_lastWritten = { path, xml.crc32() };
    return hr;
}

HRESULT AddTempPart(ZipWriter& zip, QStringView partName)
{
    QString path;
    HRESULT hr = TempPartPath(partName, path);
    if (FAILED(hr))
        return hr;
    if (t_lastWritten.path == path)
        hr = AddFileEntryWithCrc(zip, path, partName, t_lastWritten.crc);
    else
        hr = AddFileEntry(zip, path, partName, true);
    t_lastWritten = {};
    if (FAILED(hr))
        return hr;
    return QFile::remove(path) ? S_OK : E_FAIL;
}

} // namespace fdx
