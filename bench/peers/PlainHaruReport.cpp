// The expense statement as a libharu user writes it: the records read from the data folder,
// a title, then per row six plain bordered cells with their texts (date, amount, vendor, the
// two fields, the description), a header row on each page and the total under the last row.
// No compression, as the program's statement has none.
//
//     bench_pdf_plain_libharu DATA_FOLDER OUTPUT.pdf
#include "bench/peers/PeerRecords.h"

#include <hpdf.h>

#include <cstdio>

namespace {

// The widths add up to 521 points, so from the left edge at 45 a row ends at 566 on a Letter page
// 612 points wide.
constexpr float kWidths[6] = { 73, 52, 124, 73, 73, 126 };
constexpr float kRowHeight = 18;
constexpr float kLeft = 45;
constexpr float kTop = 740;
// The last of 38 rows sits at 740 - 18 * 38 = 56 and a total under it at 38, so a full page still
// has room for the total.
constexpr int kRowsPerPage = 38;

// Here y is the bottom edge of the box, as PDF coordinates grow upwards, and the text baseline
// sits 5 points above it. The border is stroked before the text begins because libharu refuses to
// open a text block while a path is unfinished.
void Cell(HPDF_Page page, HPDF_Font font, float x, float y, float width, const char* text)
{
    HPDF_Page_Rectangle(page, x, y, width, kRowHeight);
    HPDF_Page_Stroke(page);
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, font, 9);
    HPDF_Page_TextOut(page, x + 3, y + 5, text);
    HPDF_Page_EndText(page);
}

void Row(HPDF_Page page, HPDF_Font font, float y, const std::string (&texts)[6])
{
    float x = kLeft;
    for (int c = 0; c < 6; ++c) {
        Cell(page, font, x, y, kWidths[c], texts[c].c_str());
        x += kWidths[c];
    }
}

// Works in whole hundredths, so nothing is rounded: 100500 gives whole 1005, split into 1 and 005,
// and prints as "$1,005.00". The padding to three and two digits keeps those inner zeros.
std::string Money(long long hundredths)
{
    char text[40];
    const long long whole = hundredths / 100;
    if (whole >= 1000)
        std::snprintf(text, sizeof text, "$%lld,%03lld.%02lld", whole / 1000, whole % 1000, hundredths % 100);
    else
        std::snprintf(text, sizeof text, "$%lld.%02lld", whole, hundredths % 100);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER OUTPUT.pdf\n", argv[0]);
        return 2;
    }
    const std::vector<fdx::ExpenseRecord> records = fdx::peer::ReadRecords(argv[1]);
    HPDF_Doc pdf = HPDF_New(nullptr, nullptr);
    if (!pdf)
        return 1;
    HPDF_SetCompressionMode(pdf, HPDF_COMP_NONE);
    HPDF_Font body = HPDF_GetFont(pdf, "Times-Roman", "WinAnsiEncoding");
    HPDF_Font bold = HPDF_GetFont(pdf, "Times-Bold", "WinAnsiEncoding");
    const std::string header[6] = { "Date", "Amount", "Vendor", "Category", "Type", "Description" };
    HPDF_Page page = nullptr;
    long long total = 0;
    int row = 0;
    for (const fdx::ExpenseRecord& record : records) {
        // True for rows 0, 38, 76 and so on, which makes pages only when a record needs one.
        if (row % kRowsPerPage == 0) {
            page = HPDF_AddPage(pdf);
            HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_LETTER, HPDF_PAGE_PORTRAIT);
            HPDF_Page_SetLineWidth(page, 1);
            if (row == 0) {
                HPDF_Page_BeginText(page);
                HPDF_Page_SetFontAndSize(page, bold, 16);
                HPDF_Page_TextOut(page, kLeft, kTop + 30, "Expense Report");
                HPDF_Page_EndText(page);
            }
            Row(page, bold, kTop, header);
        }
        char date[24];
        std::snprintf(date, sizeof date, "%02u/%02u/%04u", record.date.month, record.date.day, record.date.year);
        const long long hundredths = static_cast<long long>(record.amountWhole) * 100 + record.amountHundredths;
        total += hundredths;
        const std::string texts[6] = { date, Money(hundredths), fdx::peer::Latin1(record.vendor),
            fdx::peer::Latin1(record.field1), fdx::peer::Latin1(record.field2), fdx::peer::Latin1(record.description) };
        // The header takes the slot at kTop, hence the 1: row 0 is drawn at 722, row 37 at 56, and
        // row 38 at 722 of the next page.
        Row(page, body, kTop - kRowHeight * float(1 + row % kRowsPerPage), texts);
        ++row;
    }
    // With no records no page was ever added, so there is nothing to draw a total on.
    if (page) {
        const std::string totals[6] = { "TOTAL:", Money(total), "", "", "", "" };
        // Counts the rows on the last page. After 38 records the remainder is 0 but the page is
        // full, so 38 is used; after 40 records it is 2 and the total lands at 686.
        const int below = row % kRowsPerPage == 0 ? kRowsPerPage : row % kRowsPerPage;
        Row(page, bold, kTop - kRowHeight * float(1 + below), totals);
    }
    const HPDF_STATUS saved = HPDF_SaveToFile(pdf, argv[2]);
    HPDF_Free(pdf);
    return saved == HPDF_OK ? 0 : 1;
}
