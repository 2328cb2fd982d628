#include "settings/gui/SpreadsheetPathsPage.h"

#include "settings/SettingsStore.h"
#include "settings/gui/PageColumn.h"

#include <QLineEdit>

namespace fdx {
namespace {

// Paths are kept within the longest path the program's files may have.
constexpr int kMaxPath = 259;

// The same folder as the data workbook, the charts' own file name. An empty path stays
// empty, so that both settings fall back to their defaults.
QString ChartPathBeside(const QString& dataPath)
{
    if (dataPath.isEmpty())
        return QString();
    const qsizetype slash = dataPath.lastIndexOf(QLatin1Char('/'));
    return dataPath.left(slash + 1) + QString::fromUtf16(InfoFor(SettingId::XLSXExportChartPathAndFilename).defaultText);
}

} // namespace

SpreadsheetPathsPage::SpreadsheetPathsPage(QWidget* parent)
    : SettingsPage(parent)
    , m_data(new QLineEdit)
    , m_charts(new QLineEdit)
{
    m_data->setObjectName(QStringLiteral("xlsxOutputPathEdit"));
    m_data->setMaxLength(kMaxPath);
    m_charts->setObjectName(QStringLiteral("xlsxChartPathEdit"));
    m_charts->setReadOnly(true);
    PageColumn column(this);
    column.addLabelled(tr(".XLSX Output Path:"), m_data);
    column.addLabelled(tr(".XLSX Chart Path:"), m_charts);
    column.finish();
    connect(m_data, &QLineEdit::textChanged, this, [this](const QString& path) { m_charts->setText(ChartPathBeside(path)); });
}

void SpreadsheetPathsPage::load()
{
    QString path;
    if (SUCCEEDED(ReadText(SettingId::XLSXExportDataPathAndFilename, path)))
        m_data->setText(path);
}

void SpreadsheetPathsPage::save()
{
    if (FAILED(WriteText(SettingId::XLSXExportChartPathAndFilename, m_charts->text())))
        return;
    // The page's last setting: as with those before it, one that cannot be stored keeps its
    // old value, which the page shows when it opens next.
    (void)WriteText(SettingId::XLSXExportDataPathAndFilename, m_data->text());
}

} // namespace fdx
