/*
 * Words a result code for the user in three steps: a fixed text for the codes listed in the
 * switch, else the C library's text for a wrapped errno value, else the bare number.
 */
#include "platform/ResultText.h"

#include <cstring>

namespace fdx {

QString ResultText(HRESULT hr)
{
    switch (static_cast<std::uint32_t>(hr)) {
    case static_cast<std::uint32_t>(E_FAIL):
        return QStringLiteral("Unspecified error");
    case static_cast<std::uint32_t>(E_OUTOFMEMORY):
        return QStringLiteral("Not enough memory resources are available to complete this operation.");
    case static_cast<std::uint32_t>(E_INVALIDARG):
        return QStringLiteral("The parameter is incorrect.");
    case static_cast<std::uint32_t>(E_NOTIMPL):
        return QStringLiteral("Not implemented");
    case static_cast<std::uint32_t>(E_RECORD_TRUNCATED):
        return QStringLiteral("Reached the end of the file.");
    default:
        break;
    }
    const auto code = static_cast<std::uint32_t>(hr);
    // The upper half 0x8007 marks a wrapped errno value in the low 16 bits: 0x80070002 yields
    // strerror(2) plus a full stop.
    if ((code & 0xFFFF0000u) == 0x80070000u)
        return QString::fromLocal8Bit(std::strerror(static_cast<int>(code & 0xFFFFu))) + u'.';
    return QStringLiteral("Error 0x%1").arg(code, 8, 16, QLatin1Char('0'));
}

} // namespace fdx
