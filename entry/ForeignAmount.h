#pragma once

#include "platform/HResult.h"
#include "settings/Money.h"

#include <QStringView>

#include <functional>

namespace fdx {

// Opens the exchange-rate settings for the currency so the user can enter a rate; the
// result tells whether that worked. The editor opens its settings sheet here; a caller
// without one passes none, and a Yes to "Configure now?" then ends as a failure to configure.
using ConfigureRate = std::function<HRESULT(QStringView currency)>;

// Converts the typed amount of the foreign currency into the home currency with the stored
// rate, after the user has seen and accepted the conversion. Questions and messages go
// through the current prompt; the amount is set only on success.
[[nodiscard]] HRESULT ConvertForeignAmount(
    QStringView foreign, QStringView home, QStringView typed, const ConfigureRate& configure, MoneyAmount& amount);

} // namespace fdx
