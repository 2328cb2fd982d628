/*
 * Builds the paths of the program's own files and of exported workbooks, and splits paths at their
 * last slash. Each function that returns an HRESULT assigns its output only on success, so a
 * caller's string survives a failure. The Make functions and GetExportFolder also create the
 * folder, while the others only compute text.
 */
#include "core/AppPaths.h"

#include "platform/ProgramFolders.h"
#include "settings/SettingsStore.h"

namespace fdx {

namespace {

QLatin1String SubfolderOf(AppFolderKind kind)
{
    return kind == AppFolderKind::Temp ? QLatin1String("/Temp/") : QLatin1String("/Data/");
}

} // namespace

HRESULT GetProgramFolder(QString& folder)
{
    const QString base = ProgramBaseFolder();
    if (base.isEmpty() || base.size() >= kMaxPath)
        return E_FAIL;
    folder = base;
    return S_OK;
}

HRESULT GetAppFolderPattern(AppFolderKind kind, bool wildcard, QString& pattern)
{
    QString folder;
    if (FAILED(GetProgramFolder(folder)))
        return E_FAIL;
    pattern = folder + SubfolderOf(kind);
    if (wildcard)
        pattern += QLatin1Char('*');
    return S_OK;
}

HRESULT MakeAppFilePath(AppFolderKind kind, QStringView name, QString& path)
{
    QString folder;
    if (FAILED(GetProgramFolder(folder)))
        return E_FAIL;
    const QLatin1String subfolder = SubfolderOf(kind);
    // Checked before any folder is created. With a base of 240 characters and the 6 of "/Temp/", a
    // name of 12 gives 258 and passes; 13 gives 259 and is refused.
    if (folder.size() + subfolder.size() + name.size() >= kMaxPath - 1)
        return E_FAIL;
    // The base folder comes first because the subfolder call makes just one level.
    if (FAILED(EnsureProgramBaseFolder()) || FAILED(CreateFolderOneLevel(folder + subfolder)))
        return E_FAIL;
    path = folder + subfolder + name.toString();
    return S_OK;
}

HRESULT MakeFilePathIn(QStringView folder, QStringView name, QString& path)
{
    // The first 1 is the slash, counted even when the folder already ends in one. Folder and name
    // may total 257 characters at most.
    if (folder.size() + 1 + name.size() + 1 >= kMaxPath)
        return E_FAIL;
    QString result = folder.toString();
    if (!result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    if (FAILED(CreateFolderOneLevel(result)))
        return E_FAIL;
    path = result + name.toString();
    return S_OK;
}

HRESULT GetExportFolder(ExportKind kind, QString& folder)
{
    SettingId setting;
    switch (kind) {
    case ExportKind::ChartWorkbook:
        setting = SettingId::XLSXExportChartPathAndFilename;
        break;
    case ExportKind::DataWorkbook:
        setting = SettingId::XLSXExportDataPathAndFilename;
        break;
    default:
        return E_FAIL;
    }
    QString path;
    if (FAILED(ReadText(setting, path)) || path.size() >= kMaxPath - 1)
        return E_FAIL;
    // A setting of "/home/x/report.xlsx" creates "/home/x" and returns "/home/x/".
    const QString part = GetFolderPart(path);
    if (FAILED(CreateFolderOneLevel(part)) || part.size() + 1 >= kMaxPath - 1)
        return E_FAIL;
    folder = part + QLatin1Char('/');
    return S_OK;
}

HRESULT GetFileNamePart(QStringView path, QString& name)
{
    if (path.size() >= kMaxPath - 1)
        return E_FAIL;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // Without a slash the index is -1, so the cut starts at 0 and keeps the whole path. A path
    // ending in a slash gives an empty name.
    name = path.mid(slash + 1).toString();
    return S_OK;
}

QString GetFolderPart(QStringView path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return (slash < 0 ? path : path.left(slash)).toString();
}

} // namespace fdx
