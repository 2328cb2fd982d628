#pragma once

#include "core/ExpenseRecord.h"
#include "platform/HResult.h"
#include "platform/MallocBlock.h"

#include <QString>

#include <cstdint>

namespace fdx::cli {

// A receipt picture taken from a file as the editor imports one: read whole, checked against
// the size limit and turned by the rotation setting, then stored behind a record.
class ReceiptFile {
public:
    // Shows the reason of a failure itself.
    [[nodiscard]] HRESULT load(const QString& path);
    bool isLoaded() const { return m_bytes != nullptr; }
    [[nodiscard]] HRESULT storeInto(const ExpenseId& id) const;

private:
    MallocBlock m_bytes;
    std::uint32_t m_length = 0;
};

} // namespace fdx::cli
