#pragma once

#include "export/pdf/FitText.h"
#include "platform/HResult.h"
#include "settings/Money.h"

#include <QByteArray>
#include <QStringView>

#include <cstdint>

namespace fdx {

// The text blocks of the report's content streams: one line of text at (x, y) in a colour
// 0x00BBGGRR, made in a 400-byte buffer (a longer one fails with E_FAIL). /F1 is the body
// font, /F2 the header font. UTF-16 texts are written in Windows-1252, "Narrow" ones are
// already 8-bit; every text is escaped for its PDF string. The forms that take a FittedLine
// draw the line as FitLine made it fit its cell, narrowed where it had to be.

// 16-point body font.
[[nodiscard]] HRESULT TitleText(std::uint32_t x, std::uint32_t y, std::uint32_t color, const QByteArray& text, QByteArray& block);
// 12-point body font.
[[nodiscard]] HRESULT BodyText(std::uint32_t x, std::uint32_t y, std::uint32_t color, QStringView text, QByteArray& block);
[[nodiscard]] HRESULT BodyText(std::uint32_t x, std::uint32_t y, std::uint32_t color, const FittedLine& line, QByteArray& block);
[[nodiscard]] HRESULT BodyTextNarrow(
    std::uint32_t x, std::uint32_t y, std::uint32_t color, const QByteArray& text, QByteArray& block);
[[nodiscard]] HRESULT BodyTextNarrow(
    std::uint32_t x, std::uint32_t y, std::uint32_t color, const FittedLine& line, QByteArray& block);
// 12-point header font.
[[nodiscard]] HRESULT HeaderText(std::uint32_t x, std::uint32_t y, std::uint32_t color, QStringView text, QByteArray& block);
[[nodiscard]] HRESULT HeaderText(
    std::uint32_t x, std::uint32_t y, std::uint32_t color, const FittedLine& line, QByteArray& block);
[[nodiscard]] HRESULT HeaderTextNarrow(
    std::uint32_t x, std::uint32_t y, std::uint32_t color, const QByteArray& text, QByteArray& block);
// The amount as units, a point and two digits of hundredths, in the body font; a negative
// amount keeps its sign ("-1.50").
[[nodiscard]] HRESULT TotalAmountText(
    std::uint32_t x, std::uint32_t y, std::uint32_t color, const MoneyAmount& amount, QByteArray& block);

} // namespace fdx
