#include "ReportLogo.h"

#include "SettingsStore.h"

#include <QFileInfo>

namespace fdx {

HRESULT ReadReportLogo(QString& logo)
{
    QString path;
    const HRESULT read = ReadText(SettingId::LogoFilename, path);
    if (FAILED(read))
        return read;
    logo = QFileInfo(path).isFile() ? path : QString();
    return S_OK;
}

} // namespace fdx
