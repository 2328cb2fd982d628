#pragma once

#include "core/ExpenseRecord.h"
#include "platform/HResult.h"

#include <QString>

#include <cstdint>

namespace fdx::cli {

// A receipt picture taken from a file as the editor imports one: read whole, checked against
// the size limit and turned by the rotation setting, then stored behind a record.
class ReceiptFile {
public:
    ReceiptFile() = default;
    ~ReceiptFile();
    ReceiptFile(const ReceiptFile&) = delete;
    ReceiptFile& operator=(const ReceiptFile&) = delete;

    // Shows the reason of a failure itself.
    HRESULT load(const QString& path);
    bool isLoaded() const { return m_bytes != nullptr; }
    HRESULT storeInto(const ExpenseId& id) const;

private:
    std::uint8_t* m_bytes = nullptr;
    std::uint32_t m_length = 0;
};

} // namespace fdx::cli
