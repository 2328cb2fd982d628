/*
 * Reads the logo path from the settings and passes it on only if a file exists there.
 */
#include "export/pdf/ReportLogo.h"

#include "settings/SettingsStore.h"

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
