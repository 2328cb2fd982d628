#pragma once

#include "Progress.h"

#include <cstdint>
#include <memory>

class QProgressDialog;
class QWidget;

namespace fdx {

// How far a long export or backup has got, in a modal box without a cancel key: the work
// runs to its end, and the window takes no input meanwhile.
class ExportProgressDialog final : public Progress {
public:
    explicit ExportProgressDialog(QWidget* window);
    ~ExportProgressDialog() override;

    void advance(std::uint32_t done, std::uint32_t total) override;

    // A box for work over more than the count the large-export question starts at; null
    // below it, where the work is over before a box could be read.
    static std::unique_ptr<ExportProgressDialog> ForCount(QWidget* window, std::uint32_t expenses);

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace fdx
