#pragma once

#include <cstdint>

namespace fdx {

// COM-style result: zero or positive is success, negative is failure; callers test the sign.
using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);

constexpr bool SUCCEEDED(HRESULT hr)
{
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr)
{
    return hr < 0;
}

// The system error of a failed call, as the platform reports it: 0x80070000 | (code & 0xFFFF).
constexpr HRESULT HResultFromErrno(int code)
{
    return static_cast<HRESULT>(0x80070000u | (static_cast<std::uint32_t>(code) & 0xFFFFu));
}

// A record file that ends inside its header: reported apart from other read failures so that
// the collection loader can skip the file instead of stopping.
inline constexpr HRESULT E_RECORD_TRUNCATED = static_cast<HRESULT>(0x80070026u); // ERROR_HANDLE_EOF

} // namespace fdx
