#include "export/pdf/PdfTextStyles.h"

#include "export/pdf/PdfDrawing.h"
#include "export/pdf/PdfFormat.h"
#include "export/pdf/PdfStringEscape.h"
#include "platform/TextCodec.h"

#include <cstdlib>

namespace fdx {

namespace {

constexpr std::size_t kBlockCapacity = 400;

constexpr char kTitleFormat[] = "BT\r\n/F1 16 Tf\r\n1 0 0 1 %u %u Tm\r\n0 Tr\r\n%s rg\r\n(%s)Tj\r\nET\r\n";
constexpr char kBodyFormat[] = "BT\r\n/F1 12 Tf\r\n1 0 0 1 %u %u Tm\r\n0 Tr\r\n%s rg\r\n(%s)Tj\r\nET\r\n";
constexpr char kBodyNarrowFormat[] = "0.0 g\r\nBT\r\n/F1 12 Tf\r\n1 0 0 1 %u %u Tm\r\n0 Tr\r\n%s rg\r\n(%s)Tj\r\nET\r\n";
// The header style is the same for UTF-16 and 8-bit texts.
constexpr char kHeaderFormat[] = "0.0 g\r\nBT\r\n/F2 12 Tf\r\n1 0 0 1 %u %u Tm\r\n0 Tr\r\n%s rg\r\n(%s)Tj\r\nET\r\n";
constexpr char kTotalFormat[] = "0.0 g\r\nBT\r\n/F1 12 Tf\r\n1 0 0 1 %u %u Tm\r\n0 Tr\r\n%s rg\r\n(%s%u.%02u)Tj\r\nET\r\n";

HRESULT StyledText(
    const char* format, std::uint32_t x, std::uint32_t y, std::uint32_t color, const QByteArray& text, QByteArray& block)
{
    QByteArray colorText;
    if (FAILED(FormatPdfColor(color, colorText)))
        return E_FAIL;
    const QByteArray escaped = EscapePdfString(text);
    return FormatPdfText(kBlockCapacity, block, format, x, y, colorText.constData(), escaped.constData());
}

} // namespace

HRESULT TitleText(std::uint32_t x, std::uint32_t y, std::uint32_t color, const QByteArray& text, QByteArray& block)
{
    return StyledText(kTitleFormat, x, y, color, text, block);
}

HRESULT BodyText(std::uint32_t x, std::uint32_t y, std::uint32_t color, QStringView text, QByteArray& block)
{
    return StyledText(kBodyFormat, x, y, color, ToWindows1252(text), block);
}

HRESULT BodyTextNarrow(std::uint32_t x, std::uint32_t y, std::uint32_t color, const QByteArray& text, QByteArray& block)
{
    return StyledText(kBodyNarrowFormat, x, y, color, text, block);
}

HRESULT HeaderText(std::uint32_t x, std::uint32_t y, std::uint32_t color, QStringView text, QByteArray& block)
{
    return StyledText(kHeaderFormat, x, y, color, ToWindows1252(text), block);
}

HRESULT HeaderTextNarrow(std::uint32_t x, std::uint32_t y, std::uint32_t color, const QByteArray& text, QByteArray& block)
{
    return StyledText(kHeaderFormat, x, y, color, text, block);
}

HRESULT TotalAmountText(std::uint32_t x, std::uint32_t y, std::uint32_t color, const MoneyAmount& amount, QByteArray& block)
{
    QByteArray colorText;
    if (FAILED(FormatPdfColor(color, colorText)))
        return E_FAIL;
    // A negative amount is held as a negative whole part and a positive fraction (−1.50 is
    // −2 and 50); printed as two unsigned numbers it would read 4294967294.50.
    const std::int64_t hundredths = static_cast<std::int64_t>(amount.whole) * 100 + amount.hundredths;
    const std::uint64_t magnitude = static_cast<std::uint64_t>(std::llabs(hundredths));
    return FormatPdfText(kBlockCapacity, block, kTotalFormat, x, y, colorText.constData(), hundredths < 0 ? "-" : "",
        static_cast<unsigned>(magnitude / 100), static_cast<unsigned>(magnitude % 100));
}

} // namespace fdx
