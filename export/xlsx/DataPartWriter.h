#pragma once

#include "core/ExpenseList.h"
#include "export/OutputFile.h"
#include "export/ReportProgress.h"
#include "export/xlsx/DataWorkbookParts.h"
#include "export/xlsx/PivotValues.h"
#include "export/xlsx/SummarySettings.h"
#include "export/xlsx/XlsxPartWriter.h"

#include <cstdint>

namespace fdx {

// The parts of the data workbook, each written to its temporary file. The content types,
// the workbook and its relationships depend on the expense count and whether receipt
// sheets are written, so they take those as arguments and their plain forms answer
// E_NOTIMPL.
class DataPartWriter final : public XlsxPartWriter {
public:
    explicit DataPartWriter(const ExpenseList& list);

    [[nodiscard]] HRESULT WriteContentTypes() override;
    [[nodiscard]] HRESULT WriteRootRelationships() override;
    [[nodiscard]] HRESULT WriteStyles() override;
    [[nodiscard]] HRESULT WriteWorkbook() override;
    [[nodiscard]] HRESULT WriteWorkbookRelationships() override;

    [[nodiscard]] HRESULT WriteContentTypes(std::uint32_t expenseCount, bool receipts);
    [[nodiscard]] HRESULT WriteWorkbook(std::uint32_t expenseCount, bool receipts);
    [[nodiscard]] HRESULT WriteWorkbookRelationships(std::uint32_t expenseCount, bool receipts);
    [[nodiscard]] HRESULT WriteSummarySheet(const SummarySettings& settings, bool tabular, ReportProgress& progress);
    [[nodiscard]] HRESULT WriteReceiptSheet(std::uint32_t k, const ReceiptInfo& receipt);
    [[nodiscard]] HRESULT WriteReceiptSheetRelationships(std::uint32_t k);
    [[nodiscard]] HRESULT WriteReceiptDrawing(std::uint32_t k);
    [[nodiscard]] HRESULT WriteReceiptDrawingRelationships(std::uint32_t k);

private:
    OutputFile m_output;
    PivotValues m_pivotValues;
    const ExpenseList& m_list;
};

} // namespace fdx
