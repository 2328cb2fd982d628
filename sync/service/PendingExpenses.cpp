/*
 * Turns the value names under a settings subkey into expense ids. The caller's vector is emptied
 * first; then the names are read by index, checked and converted, and the good ones appended in
 * index order. Failing to open the settings or to count the values fails the call, while a single
 * bad value does not.
 */
#include "sync/service/PendingExpenses.h"

#include "settings/SettingsStore.h"

#include <QUuid>

#include <algorithm>

namespace fdx {

namespace {

constexpr std::uint32_t kRegistryFormLength = 38;

bool GuidFromRegistryForm(QStringView name, Guid& id)
{
    // QUuid also accepts ids without braces; the length holds names to 36 characters plus the two
    // braces.
    if (name.size() != kRegistryFormLength)
        return false;
    const QUuid uuid = QUuid::fromString(name);
    if (uuid.isNull())
        return false;
    id.data1 = uuid.data1;
    id.data2 = uuid.data2;
    id.data3 = uuid.data3;
    std::copy(std::begin(uuid.data4), std::end(uuid.data4), id.data4);
    return true;
}

} // namespace

HRESULT ReadPendingExpenses(std::vector<Guid>& ids)
{
    ids.clear();
    RegKey settings;
    if (FAILED(OpenSettingsKey(settings)))
        return E_FAIL;
    RegKey sync;
    const RegStatus opened = settings.openSubKey(u"Sync", sync);
    if (opened == ERROR_FILE_NOT_FOUND)
        return S_OK;
    if (opened != ERROR_SUCCESS)
        return E_FAIL;
    std::uint32_t count = 0;
    if (sync.queryValueCount(count) != ERROR_SUCCESS)
        return E_FAIL;
    for (std::uint32_t index = 0; index < count; ++index) {
        char16_t name[kRegistryFormLength + 2];
        // Set anew for each value, because the call gets its address and the name's length is read
        // from it afterwards.
        std::uint32_t nameChars = std::size(name);
        RegType type = REG_NONE;
        std::uint32_t data = 0;
        std::uint32_t size = sizeof data;
        const RegStatus status = sync.enumValue(index, name, &nameChars, &type, &data, &size);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        Guid id;
        if (status == ERROR_SUCCESS && GuidFromRegistryForm(QStringView(name, nameChars), id))
            ids.push_back(id);
    }
    return S_OK;
}

} // namespace fdx
