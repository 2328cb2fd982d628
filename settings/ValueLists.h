#pragma once

#include "platform/HResult.h"

#include <QStringList>
#include <QStringView>

namespace fdx {

// The known values of the two user-defined fields, each a subkey of the settings key whose
// values are the entries: the name is the entry text, the REG_DWORD data its sequence number.
inline constexpr char16_t kCategoriesList[] = u"Categories";
inline constexpr char16_t kTypesList[] = u"Types";

// The entries of an existing list, most recently added first.
[[nodiscard]] HRESULT ReadValueList(QStringView listName, QStringList& entries);
// The field 1 and field 2 lists, created with their defaults when missing.
[[nodiscard]] HRESULT ReadCategories(QStringList& entries);
[[nodiscard]] HRESULT ReadTypes(QStringList& entries);

// Adds the text with the next sequence number unless the list holds it already.
[[nodiscard]] HRESULT AddListValue(QStringView listName, QStringView text);
// Empties the list, leaving its subkey in place.
[[nodiscard]] HRESULT ClearValueList(QStringView listName);

} // namespace fdx
