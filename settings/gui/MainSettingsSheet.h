#pragma once

#include "platform/HResult.h"
#include "settings/gui/SettingsSheet.h"

#include <QStringView>

#include <memory>

class QWidget;

namespace fdx {

// Start positions as callers name them, one for each page of the sheet in tab order; the
// exchange-rate page takes the currency to show first.
inline constexpr int kCompanyPosition = 0;
inline constexpr int kPersonalPosition = 1;
inline constexpr int kHomeCurrencyPosition = 2;
inline constexpr int kExchangeRatePosition = 3;
inline constexpr int kMailPosition = 4;
inline constexpr int kImageSourcePosition = 5;
inline constexpr int kField1ListPosition = 6;
inline constexpr int kField2ListPosition = 7;

// The main "Fendrix Settings" sheet, opened at a start position; `currency` goes to the
// exchange-rate page. Tests use it without running it.
std::unique_ptr<SettingsSheet> MakeMainSettingsSheet(QWidget* parent, int startPosition, QStringView currency = {});

// Shows that sheet modally and returns once it is closed and its pages have saved.
[[nodiscard]] HRESULT ShowMainSettingsSheet(QWidget* parent, int startPosition, QStringView currency = {});

} // namespace fdx
