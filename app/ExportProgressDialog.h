#pragma once

#include "platform/Progress.h"

#include <QString>

#include <cstdint>
#include <memory>

class QProgressDialog;
class QWidget;

namespace fdx {

// How far a long export or backup has got, in a modal box without a cancel key: the work
// runs to its end, and the window takes no input meanwhile. The box appears only for work
// of more than kLargeExportCount steps; shorter work is over before it could be read.
class ExportProgressDialog final : public Progress {
public:
    ExportProgressDialog(QWidget* window, const QString& label);
    ~ExportProgressDialog() override;

    void advance(std::uint32_t done, std::uint32_t total) override;

    // The box, once it has appeared (tests).
    QProgressDialog* dialog() const { return m_dialog.get(); }

private:
    QWidget* m_window;
    QString m_label;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace fdx
