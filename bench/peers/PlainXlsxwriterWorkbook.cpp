// The data workbook as a libxlsxwriter user writes it: the records read from the data
// folder, a header row, one row per expense (the date as a date cell, the amount as a money
// number, vendor, the two fields, the description) and a SUM formula for the total.
//
//     bench_xlsx_libxlsxwriter DATA_FOLDER OUTPUT.xlsx
#include "bench/peers/PeerRecords.h"

#include <xlsxwriter.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER OUTPUT.xlsx\n", argv[0]);
        return 2;
    }
    const std::vector<fdx::ExpenseRecord> records = fdx::peer::ReadRecords(argv[1]);
    lxw_workbook* workbook = workbook_new(argv[2]);
    if (!workbook)
        return 1;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Expenses");
    lxw_format* date = workbook_add_format(workbook);
    format_set_num_format(date, "mm/dd/yy");
    lxw_format* money = workbook_add_format(workbook);
    format_set_num_format(money, "\"$\"#,##0.00");
    const char* header[6] = { "Date", "Amount", "Vendor", "Category", "Type", "Description" };
    for (lxw_col_t c = 0; c < 6; ++c)
        worksheet_write_string(sheet, 0, c, header[c], nullptr);
    lxw_row_t row = 1;
    for (const fdx::ExpenseRecord& record : records) {
        lxw_datetime when = { record.date.year, static_cast<std::uint8_t>(record.date.month),
            static_cast<std::uint8_t>(record.date.day), 0, 0, 0 };
        worksheet_write_datetime(sheet, row, 0, &when, date);
        worksheet_write_number(sheet, row, 1, record.amountWhole + record.amountHundredths / 100.0, money);
        worksheet_write_string(sheet, row, 2, fdx::peer::Utf8(record.vendor).c_str(), nullptr);
        worksheet_write_string(sheet, row, 3, fdx::peer::Utf8(record.field1).c_str(), nullptr);
        worksheet_write_string(sheet, row, 4, fdx::peer::Utf8(record.field2).c_str(), nullptr);
        worksheet_write_string(sheet, row, 5, fdx::peer::Utf8(record.description).c_str(), nullptr);
        ++row;
    }
    worksheet_write_string(sheet, row, 0, "TOTAL", nullptr);
    const std::string sum = "=SUM(B2:B" + std::to_string(row) + ")";
    worksheet_write_formula(sheet, row, 1, sum.c_str(), money);
    return workbook_close(workbook) == LXW_NO_ERROR ? 0 : 1;
}
