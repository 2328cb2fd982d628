/*
 * Keeps lists of texts as registry subkeys: the value name is the text and its number is the order
 * in which it was added. Reading sorts by that number, newest first. A list whose subkey is
 * missing differs from an empty one, because categories and types are filled with defaults when
 * their list cannot be read.
 */
#include "settings/ValueLists.h"

#include "settings/SettingsStore.h"

#include <algorithm>
#include <vector>

namespace fdx {

namespace {

// Entry texts are at most 199 characters.
constexpr std::uint32_t kNameChars = 200;

struct Entry {
    QString text;
    std::uint32_t sequence;
};

HRESULT ReadEntries(const RegKey& key, std::vector<Entry>& entries)
{
    std::uint32_t count = 0;
    if (key.queryValueCount(count) != ERROR_SUCCESS)
        return E_FAIL;
    for (std::uint32_t index = 0; index < count; ++index) {
        char16_t name[kNameChars];
        // The lengths are both input and output of enumValue, so they are set again for each
        // entry.
        std::uint32_t nameChars = kNameChars;
        std::uint32_t sequence = 0;
        std::uint32_t size = sizeof sequence;
        RegType type = REG_NONE;
        const RegStatus status = key.enumValue(index, name, &nameChars, &type, &sequence, &size);
        // The count was taken earlier; if values have been removed since, the enumeration ends
        // sooner.
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        // Skips what is not a list entry, such as the unnamed value or one that is not a number,
        // and keeps reading the rest.
        if (status != ERROR_SUCCESS || type != REG_DWORD || nameChars == 0 || size == 0)
            continue;
        entries.push_back({ QString(reinterpret_cast<const QChar*>(name), nameChars), sequence });
    }
    return S_OK;
}

// An existing but empty list reads successfully, so a cleared list stays empty and does not get
// the defaults back.
HRESULT ReadListWithDefaults(QStringView listName, std::initializer_list<const char16_t*> defaults, QStringList& entries)
{
    if (SUCCEEDED(ReadValueList(listName, entries)))
        return S_OK;
    for (const char16_t* text : defaults) {
        if (FAILED(AddListValue(listName, QStringView(text))))
            return E_FAIL;
    }
    return ReadValueList(listName, entries);
}

} // namespace

HRESULT ReadValueList(QStringView listName, QStringList& result)
{
    RegKey key;
    if (FAILED(OpenSettingsSubkey(listName, false, key)))
        return E_FAIL;
    std::vector<Entry> entries;
    if (FAILED(ReadEntries(key, entries)))
        return E_FAIL;
    // Higher numbers come first; entries with equal numbers keep the order of enumeration.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.sequence > b.sequence; });
    result.clear();
    for (const Entry& entry : entries)
        result.append(entry.text);
    return S_OK;
}

HRESULT ReadCategories(QStringList& entries)
{
    // Added in this order they get 1 to 4, so a new list reads Meals, Transportation, Hotels,
    // Incidentals.
    return ReadListWithDefaults(kCategoriesList, { u"Incidentals", u"Hotels", u"Transportation", u"Meals" }, entries);
}

HRESULT ReadTypes(QStringList& entries)
{
    return ReadListWithDefaults(kTypesList, { u"Business", u"Personal" }, entries);
}

HRESULT AddListValue(QStringView listName, QStringView text)
{
    if (text.isEmpty())
        return S_OK;
    RegKey key;
    if (FAILED(OpenSettingsSubkey(listName, true, key)))
        return E_FAIL;
    // A text already in the list keeps its number and so its place; adding it again does not move
    // it to the front.
    if (key.queryValue(text, nullptr, nullptr, nullptr) == ERROR_SUCCESS)
        return S_OK;
    std::vector<Entry> entries;
    if (FAILED(ReadEntries(key, entries)))
        return E_FAIL;
    std::uint32_t largest = 0;
    for (const Entry& entry : entries)
        largest = std::max(largest, entry.sequence);
    // One above the largest puts the new text first when read. An empty list starts at 1.
    const std::uint32_t next = largest + 1;
    return key.setValue(text, REG_DWORD, &next, sizeof next) == ERROR_SUCCESS ? S_OK : E_FAIL;
}

HRESULT ClearValueList(QStringView listName)
{
    if (listName.isEmpty())
        return S_OK;
    RegKey settings;
    if (FAILED(OpenSettingsKey(settings)))
        return E_FAIL;
    // A list that is not there yet is as empty as a cleared one.
    const RegStatus deleted = settings.deleteTree(listName);
    if (deleted != ERROR_SUCCESS && deleted != ERROR_FILE_NOT_FOUND)
        return E_FAIL;
    // The empty subkey is made again at once; without it, the next read of categories or types
    // would bring the defaults back.
    RegKey key;
    return OpenSettingsSubkey(listName, true, key);
}

} // namespace fdx
