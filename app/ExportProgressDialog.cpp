/*
 * Creates the progress box on the first report whose total exceeds kLargeExportCount, then updates
 * that same box until this object is destroyed.
 */
#include "app/ExportProgressDialog.h"

#include "app/ExportCommands.h"

#include <QProgressBar>
#include <QProgressDialog>

#include <algorithm>
#include <climits>

namespace fdx {

ExportProgressDialog::ExportProgressDialog(QWidget* window, const QString& label)
    : m_window(window)
    , m_label(label)
{
}

ExportProgressDialog::~ExportProgressDialog() = default;

void ExportProgressDialog::advance(std::uint32_t done, std::uint32_t total)
{
    if (!m_dialog) {
        // A total of 60 shows nothing; 61 makes the box.
        if (total <= kLargeExportCount)
            return;
        m_dialog = std::make_unique<QProgressDialog>(m_window);
        m_dialog->setObjectName(QStringLiteral("exportProgress"));
        m_dialog->setWindowTitle(QObject::tr("Fendrix Expense"));
        m_dialog->setLabelText(m_label);
        // Read with its value, a screen reader says what is progressing.
        if (auto* bar = m_dialog->findChild<QProgressBar*>())
            bar->setAccessibleName(m_label);
        m_dialog->setCancelButton(nullptr);
        m_dialog->setWindowModality(Qt::WindowModal);
        // Otherwise Qt would reset and hide the box on reaching the maximum, before the work has
        // returned.
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumDuration(0);
    }
    const int maximum = static_cast<int>(std::min<std::uint32_t>(total, INT_MAX));
    if (m_dialog->maximum() != maximum)
        m_dialog->setMaximum(maximum);
    // For a modal dialog setValue() also processes events, which keeps the box painted while the
    // work occupies this thread.
    m_dialog->setValue(static_cast<int>(std::min(done, total)));
}

} // namespace fdx
