#include "export/xlsx/TempPart.h"

#include "core/AppPaths.h"

#include <QFile>

namespace fdx {

HRESULT TempPartPath(QStringView partName, QString& path)
{
    const qsizetype slash = partName.lastIndexOf(u'/');
    return MakeAppFilePath(AppFolderKind::Temp, partName.mid(slash + 1), path);
}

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
    return hr;
}

HRESULT AddTempPart(ZipWriter& zip, QStringView partName)
{
    QString path;
    HRESULT hr = TempPartPath(partName, path);
    if (FAILED(hr))
        return hr;
    hr = AddFileEntry(zip, path, partName, true);
    if (FAILED(hr))
        return hr;
    return QFile::remove(path) ? S_OK : E_FAIL;
}

} // namespace fdx
