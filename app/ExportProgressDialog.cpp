#include "ExportProgressDialog.h"

#include "ExportCommands.h"

#include <QProgressDialog>

#include <algorithm>

namespace fdx {

ExportProgressDialog::ExportProgressDialog(QWidget* window)
    : m_dialog(std::make_unique<QProgressDialog>(window))
{
    m_dialog->setObjectName(QStringLiteral("exportProgress"));
    m_dialog->setWindowTitle(QObject::tr("Fendrix Expense"));
    m_dialog->setLabelText(QObject::tr("Exporting…"));
    m_dialog->setCancelButton(nullptr);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(0);
    m_dialog->setRange(0, 0);
}

ExportProgressDialog::~ExportProgressDialog() = default;

void ExportProgressDialog::advance(std::uint32_t done, std::uint32_t total)
{
    const int maximum = static_cast<int>(std::min<std::uint32_t>(total, INT_MAX));
    if (m_dialog->maximum() != maximum)
        m_dialog->setMaximum(maximum);
    m_dialog->setValue(static_cast<int>(std::min(done, total)));
}

std::unique_ptr<ExportProgressDialog> ExportProgressDialog::ForCount(QWidget* window, std::uint32_t expenses)
{
    if (expenses <= kLargeExportCount)
        return nullptr;
    return std::make_unique<ExportProgressDialog>(window);
}

} // namespace fdx
