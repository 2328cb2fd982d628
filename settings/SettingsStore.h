#pragma once

#include "platform/HResult.h"
#include "platform/Registry.h"
#include "settings/SettingsTable.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace fdx {

// Every setting is a value under HKEY_CURRENT_USER\Software\Fendrix\Expense. Each call opens
// the key, reads or writes one value and closes it again; nothing is cached. A setting read
// before it was ever stored yields its default, which is stored at that moment; where the
// store takes no writes (a full disk) the read still yields it, and a later read stores it.

[[nodiscard]] HRESULT OpenSettingsKey(RegKey& key);
// The named subkey of the settings key; created (class "REG_DWORD") only with `create`.
[[nodiscard]] HRESULT OpenSettingsSubkey(QStringView name, bool create, RegKey& key);
// outer\inner below the settings key, both opened or created (class "REG_SZ").
[[nodiscard]] HRESULT OpenSettingsSubkeyPair(QStringView outer, QStringView inner, RegKey& key);

// A text setting as UTF-16, or converted to the 8-bit code page.
[[nodiscard]] HRESULT ReadText(SettingId id, QString& text);
[[nodiscard]] HRESULT ReadText(SettingId id, QByteArray& text);
[[nodiscard]] HRESULT WriteText(SettingId id, QStringView text);

[[nodiscard]] HRESULT ReadNumber(SettingId id, std::uint32_t& value);
[[nodiscard]] HRESULT WriteNumber(SettingId id, std::uint32_t value);

[[nodiscard]] HRESULT ReadBlock(SettingId id, std::uint32_t size, void* destination);
[[nodiscard]] HRESULT WriteBlock(SettingId id, std::uint32_t size, const void* data);

// The position of PDFBodyFont or PDFHeaderFont in kStandardPdfFonts (exact comparison).
[[nodiscard]] HRESULT ReadFontIndex(SettingId id, int& index);

} // namespace fdx
