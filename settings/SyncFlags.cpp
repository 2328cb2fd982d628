/*
 * Keeps one registry value per waiting expense, named by its Guid. The presence of the name is the
 * flag.
 */
#include "settings/SyncFlags.h"

#include "settings/SettingsStore.h"

namespace fdx {

namespace {

HRESULT OpenSyncKey(RegKey& key)
{
    RegKey settings;
    if (FAILED(OpenSettingsKey(settings)) || settings.createSubKey(u"Sync", u"REG_DWORD", key) != ERROR_SUCCESS)
        return E_FAIL;
    return S_OK;
}

} // namespace

HRESULT SetSyncFlag(const Guid& id)
{
    const QString name = GuidToRegistryForm(id);
    // Registry form is 36 characters of digits and hyphens plus two braces; any other length means
    // that the id was not converted.
    if (name.size() != 38)
        return E_FAIL;
    RegKey key;
    if (FAILED(OpenSyncKey(key)))
        return E_FAIL;
    const std::uint32_t pending = 0;
    // The flag counts as set only once the flush has succeeded too.
    if (key.setValue(name, REG_DWORD, &pending, sizeof pending) != ERROR_SUCCESS || key.flush() != ERROR_SUCCESS)
        return E_FAIL;
    return S_OK;
}

HRESULT ClearSyncFlag(const Guid& id)
{
    RegKey key;
    if (FAILED(OpenSyncKey(key)))
        return E_FAIL;
    if (key.deleteValue(GuidToRegistryForm(id)) != ERROR_SUCCESS)
        return E_FAIL;
    // The value is already gone, so the result of the flush does not change the answer.
    key.flush();
    return S_OK;
}

} // namespace fdx
