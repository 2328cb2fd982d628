/*
 * Pins the exact bytes that the text styles and the string escaping put into a page's content.
 * Every style yields one complete BT … ET block into an output parameter, with the text escaped
 * inside it. The cases cover plain and fitted lines, signed totals and the size limit of a block.
 * A change of spacing, number format or operator order therefore fails here, even where the page
 * would look the same.
 */
#include "export/pdf/PdfTextStyles.h"
#include "export/pdf/PdfStringEscape.h"

#include <gtest/gtest.h>

namespace fdx {
namespace {

TEST(PdfStringEscapeTest, OnlyParenthesesAndBackslashAreEscaped)
{
    // The two characters \( become the four \\\(, as each is escaped by itself. Bytes above 127,
    // here e9, pass through unchanged.
    const struct {
        QByteArray text, escaped;
    } cases[] = {
        { "Lunch (client)", "Lunch \\(client\\)" },
        { "a)b", "a\\)b" },
        { "C:\\receipts", "C:\\\\receipts" },
        { "\\(", "\\\\\\(" },
        { "Caf\xe9 & Co. <50%>", "Caf\xe9 & Co. <50%>" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapePdfString(c.text), c.escaped) << c.text.toStdString();
}

constexpr std::uint32_t kBlue = 0x007A3609; // "0.0 0.2 0.5"

TEST(PdfTextStylesTest, EachStyleWritesItsBlock)
{
    QByteArray title, body, bodyNarrow, header, headerNarrow;
    ASSERT_EQ(TitleText(250, 730, kBlue, "Expense Statement", title), S_OK);
    ASSERT_EQ(BodyText(50, 502, kBlue, u"Caf\u00e9 (Nice)", body), S_OK);
    ASSERT_EQ(BodyTextNarrow(150, 662, kBlue, "My Company", bodyNarrow), S_OK);
    ASSERT_EQ(HeaderText(50, 520, kBlue, u"Date", header), S_OK);
    ASSERT_EQ(HeaderTextNarrow(50, 680, kBlue, "Report Information", headerNarrow), S_OK);
    EXPECT_EQ(
        title, QByteArray("BT\r\n/F1 16 Tf\r\n1 0 0 1 250 730 Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(Expense Statement)Tj\r\nET\r\n"));
    EXPECT_EQ(
        body, QByteArray("BT\r\n/F1 12 Tf\r\n1 0 0 1 50 502 Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(Caf\xe9 \\(Nice\\))Tj\r\nET\r\n"));
    EXPECT_EQ(bodyNarrow,
        QByteArray("0.0 g\r\nBT\r\n/F1 12 Tf\r\n1 0 0 1 150 662 Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(My Company)Tj\r\nET\r\n"));
    EXPECT_EQ(
        header, QByteArray("0.0 g\r\nBT\r\n/F2 12 Tf\r\n1 0 0 1 50 520 Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(Date)Tj\r\nET\r\n"));
    EXPECT_EQ(headerNarrow,
        QByteArray(
            "0.0 g\r\nBT\r\n/F2 12 Tf\r\n1 0 0 1 50 680 Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(Report Information)Tj\r\nET\r\n"));
}

// A line fitted to its cell is drawn narrowed by the first number of its text matrix.
TEST(PdfTextStylesTest, FittedLinesAreDrawnAtTheirWidth)
{
    // The second member is a width in percent: 89 becomes 0.89 and 70 keeps both decimals as 0.70,
    // while 100 gives the same plain 1 as an unfitted line.
    QByteArray body, bodyNarrow, header;
    ASSERT_EQ(BodyText(374, 502, kBlue, FittedLine { "Transportation", 89 }, body), S_OK);
    ASSERT_EQ(BodyTextNarrow(150, 662, kBlue, FittedLine { "Caf\xe9 (Nice)", 70 }, bodyNarrow), S_OK);
    ASSERT_EQ(HeaderText(50, 520, kBlue, FittedLine { "Date", 100 }, header), S_OK);
    EXPECT_EQ(
        body, QByteArray("BT\r\n/F1 12 Tf\r\n0.89 0 0 1 374 502 Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(Transportation)Tj\r\nET\r\n"));
    EXPECT_EQ(bodyNarrow,
        QByteArray(
            "0.0 g\r\nBT\r\n/F1 12 Tf\r\n0.70 0 0 1 150 662 Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(Caf\xe9 \\(Nice\\))Tj\r\nET\r\n"));
    EXPECT_EQ(
        header, QByteArray("0.0 g\r\nBT\r\n/F2 12 Tf\r\n1 0 0 1 50 520 Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(Date)Tj\r\nET\r\n"));
}

TEST(PdfTextStylesTest, TotalKeepsTwoDigitsAndItsSign)
{
    // The hundredths always count upwards from the whole part, so { -2, 50 } is -2 + 0.50 = -1.50.
    // { 12, 5 } needs its zero to show as 12.05.
    const struct {
        MoneyAmount amount;
        const char* shown;
    } cases[] = {
        { { 0, 0 }, "(0.00)" },
        { { 12, 5 }, "(12.05)" },
        { { 1234567, 99 }, "(1234567.99)" },
        { { -2, 50 }, "(-1.50)" },
        { { -1, 0 }, "(-1.00)" },
    };
    for (const auto& c : cases) {
        QByteArray block;
        ASSERT_EQ(TotalAmountText(100, 38, 0, c.amount, block), S_OK);
        EXPECT_EQ(block,
            "0.0 g\r\nBT\r\n/F1 12 Tf\r\n1 0 0 1 100 38 Tm\r\n0 Tr\r\n0.0 0.0 0.0 rg\r\n" + QByteArray(c.shown) + "Tj\r\nET\r\n");
    }
}

// A block is made in 400 bytes, terminator included; escaping counts.
TEST(PdfTextStylesTest, BlockLongerThanItsBufferFails)
{
    QByteArray block;
    // An empty text measures the fixed part of the block: 66 bytes here, which leaves room for 333
    // characters.
    ASSERT_EQ(BodyText(50, 502, kBlue, u"", block), S_OK);
    const qsizetype room = 399 - block.size();
    EXPECT_EQ(BodyText(50, 502, kBlue, QString(room, QLatin1Char('x')), block), S_OK);
    EXPECT_EQ(block.size(), 399);
    EXPECT_EQ(BodyText(50, 502, kBlue, QString(room + 1, QLatin1Char('x')), block), E_FAIL);
    // 332 parentheses take 664 bytes once escaped.
    EXPECT_EQ(BodyTextNarrow(50, 502, kBlue, QByteArray(room - 1, '('), block), E_FAIL);
}

} // namespace
} // namespace fdx
