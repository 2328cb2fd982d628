#include "export/pdf/PdfTextStyles.h"

#include "export/pdf/PdfDrawing.h"
#include "export/pdf/PdfFormat.h"
#include "export/pdf/PdfTextBuffer.h"
#include "platform/TextCodec.h"

#include <cstdlib>
#include <cstring>

namespace fdx {

namespace {

constexpr std::size_t kBlockCapacity = 400;

// What sets the styles apart: an opening fill colour or none, the font and its size. All
// are written through one format, so that the compiler checks its arguments.
struct TextStyle {
    const char* opening;
    const char* font;
    unsigned size;
};

constexpr TextStyle kTitleStyle { "", "F1", 16 };
constexpr TextStyle kBodyStyle { "", "F1", 12 };
constexpr TextStyle kBodyNarrowStyle { "0.0 g\r\n", "F1", 12 };
// The header style is the same for UTF-16 and 8-bit texts.
constexpr TextStyle kHeaderStyle { "0.0 g\r\n", "F2", 12 };

constexpr char kTotalFormat[] = "0.0 g\r\nBT\r\n/F1 12 Tf\r\n1 0 0 1 %u %u Tm\r\n0 Tr\r\n%s rg\r\n(%s%u.%02u)Tj\r\nET\r\n";

// The text of a block holds at most this many bytes, the room its formatting buffer had.
using BlockText = PdfTextBuffer<kBlockCapacity - 1>;

// A literal string's bytes with a backslash before "(", ")" and "\\" (EscapePdfString), put
// straight into the block.
void AppendEscaped(BlockText& block, const QByteArray& text)
{
    for (const char c : text) {
        if (c == '(' || c == ')' || c == '\\')
            block.append('\\');
        block.append(c);
    }
}

// The first number of the text matrix is the horizontal scale: "1", or "0.87" for a line
// drawn at 87 percent of its width.
HRESULT StyledText(
    const TextStyle& style, std::uint32_t x, std::uint32_t y, std::uint32_t color, const FittedLine& line, QByteArray& block)
{
    std::string_view colorText;
    if (!PdfColorText(color, colorText))
        return E_FAIL;
    BlockText text;
    text.append(style.opening);
    text.append("BT\r\n/");
    text.append(style.font);
    text.append(' ');
    text.appendNumber(style.size);
    text.append(" Tf\r\n");
    if (line.widthPercent < 100) {
        text.append(line.widthPercent < 10 ? "0.0" : "0.");
        text.appendNumber(line.widthPercent);
    } else {
        text.append('1');
    }
    text.append(" 0 0 1 ");
    text.appendPoint(x, y, " Tm\r\n0 Tr\r\n");
    text.append(colorText);
    text.append(" rg\r\n(");
    AppendEscaped(text, line.text);
    text.append(")Tj\r\nET\r\n");
    if (text.failed())
        return E_FAIL;
    block.resize(static_cast<qsizetype>(text.size()));
    std::memcpy(block.data(), text.data(), text.size());
    return S_OK;
}

} // namespace

HRESULT TitleText(std::uint32_t x, std::uint32_t y, std::uint32_t color, const QByteArray& text, QByteArray& block)
{
    return StyledText(kTitleStyle, x, y, color, { text }, block);
}

HRESULT BodyText(std::uint32_t x, std::uint32_t y, std::uint32_t color, QStringView text, QByteArray& block)
{
    return StyledText(kBodyStyle, x, y, color, { ToWindows1252(text) }, block);
}

HRESULT BodyText(std::uint32_t x, std::uint32_t y, std::uint32_t color, const FittedLine& line, QByteArray& block)
{
    return StyledText(kBodyStyle, x, y, color, line, block);
}

HRESULT BodyTextNarrow(std::uint32_t x, std::uint32_t y, std::uint32_t color, const QByteArray& text, QByteArray& block)
{
    return StyledText(kBodyNarrowStyle, x, y, color, { text }, block);
}

HRESULT BodyTextNarrow(std::uint32_t x, std::uint32_t y, std::uint32_t color, const FittedLine& line, QByteArray& block)
{
    return StyledText(kBodyNarrowStyle, x, y, color, line, block);
}

HRESULT HeaderText(std::uint32_t x, std::uint32_t y, std::uint32_t color, QStringView text, QByteArray& block)
{
    return StyledText(kHeaderStyle, x, y, color, { ToWindows1252(text) }, block);
}

HRESULT HeaderText(std::uint32_t x, std::uint32_t y, std::uint32_t color, const FittedLine& line, QByteArray& block)
{
    return StyledText(kHeaderStyle, x, y, color, line, block);
}

HRESULT HeaderTextNarrow(std::uint32_t x, std::uint32_t y, std::uint32_t color, const QByteArray& text, QByteArray& block)
{
    return StyledText(kHeaderStyle, x, y, color, { text }, block);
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
