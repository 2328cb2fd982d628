#pragma once

#include "platform/HResult.h"

#include <QStringView>

namespace fdx {

// Units of B that one unit of A is worth: the stored rate A\B, else the reciprocal of B\A.
// Looking up a pair leaves the (possibly empty) keys of both directions behind.
[[nodiscard]] HRESULT GetExchangeRate(QStringView a, QStringView b, double& rate);

// Reads the text as "%f" does and stores it as the rate A\B.
[[nodiscard]] HRESULT SetExchangeRate(QStringView a, QStringView b, QStringView text);

// Stores the rate A\B as it is.
[[nodiscard]] HRESULT StoreExchangeRate(QStringView a, QStringView b, double rate);

} // namespace fdx
