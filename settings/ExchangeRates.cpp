/*
 * Stores exchange rates as 8-byte binary doubles, one registry subkey pair for each direction. A
 * lookup tries the direct rate first and falls back on the reciprocal of the opposite one; the
 * reciprocal is computed anew and not stored.
 */
#include "settings/ExchangeRates.h"

#include "platform/NumberText.h"
#include "settings/SettingsStore.h"

#include <cmath>

namespace fdx {

namespace {

HRESULT QueryStoredRate(QStringView outer, QStringView inner, double& rate)
{
    RegKey key;
    if (FAILED(OpenSettingsSubkeyPair(outer, inner, key)))
        return E_FAIL;
    double stored = 0.0;
    RegType type = REG_NONE;
    std::uint32_t size = sizeof stored;
    // The rate is the unnamed value of the inner key. Size and type must both match, or other data
    // would be taken for a double.
    if (key.queryValue(u"", &type, &stored, &size) != ERROR_SUCCESS || size != sizeof stored || type != REG_BINARY)
        return E_FAIL;
    rate = stored;
    return S_OK;
}

} // namespace

HRESULT GetExchangeRate(QStringView a, QStringView b, double& rate)
{
    if (SUCCEEDED(QueryStoredRate(a, b, rate)))
        return S_OK;
    double reverse = 0.0;
    // A reverse rate of zero has no reciprocal; it counts as no rate rather than infinity.
    if (FAILED(QueryStoredRate(b, a, reverse)) || reverse == 0.0 || !std::isfinite(reverse))
        return E_FAIL;
    // With B\A stored as 0.8, one A is worth 1 / 0.8 = 1.25 B.
    rate = 1.0 / reverse;
    return S_OK;
}

HRESULT SetExchangeRate(QStringView a, QStringView b, QStringView text)
{
    double rate = 0.0;
    // Text that does not scan fails here, before a key is opened, so the old rate stays.
    if (!ScanNumber(text, rate))
        return E_FAIL;
    return StoreExchangeRate(a, b, rate);
}

HRESULT StoreExchangeRate(QStringView a, QStringView b, double rate)
{
    RegKey key;
    if (FAILED(OpenSettingsSubkeyPair(a, b, key)))
        return E_FAIL;
    return key.setValue(u"", REG_BINARY, &rate, sizeof rate) == ERROR_SUCCESS ? S_OK : E_FAIL;
}

} // namespace fdx
