/*
 * Writes the parts of the data workbook to temporary files, one WriteTempPart call per part,
 * through the one m_output. The caller must pass the same expenseCount and receipts flag to the
 * content types, the workbook and its relationships, or the workbook would name sheets that the
 * other two do not list. A receipt takes four further calls with its number k: the sheet, the
 * drawing and the relationships of both.
 */
#include "export/xlsx/DataPartWriter.h"

#include "export/xlsx/SummarySheet.h"
#include "export/xlsx/TempPart.h"

namespace fdx {

// Holds the list by reference, so the list must outlive this writer.
DataPartWriter::DataPartWriter(const ExpenseList& list)
    : m_list(list)
{
}

HRESULT DataPartWriter::WriteContentTypes()
{
    return E_NOTIMPL;
}

HRESULT DataPartWriter::WriteRootRelationships()
{
    return WriteTempPart(
        m_output, RelationshipsPart(kPackageRoot), [](XmlEmitter& xml) { WriteRelationshipsPart(xml, PackageRelationships()); });
}

HRESULT DataPartWriter::WriteStyles()
{
    return WriteTempPart(m_output, kStylesPart, WriteDataStyles);
}

HRESULT DataPartWriter::WriteWorkbook()
{
    return E_NOTIMPL;
}

HRESULT DataPartWriter::WriteWorkbookRelationships()
{
    return E_NOTIMPL;
}

HRESULT DataPartWriter::WriteContentTypes(std::uint32_t expenseCount, bool receipts)
{
    return WriteTempPart(m_output, kContentTypesPart,
        [&](XmlEmitter& xml) { WriteContentTypesPart(xml, DataContentTypes(expenseCount, receipts)); });
}

HRESULT DataPartWriter::WriteWorkbook(std::uint32_t expenseCount, bool receipts)
{
    return WriteTempPart(m_output, kWorkbookPart, [&](XmlEmitter& xml) { WriteDataWorkbook(xml, expenseCount, receipts); });
}

HRESULT DataPartWriter::WriteWorkbookRelationships(std::uint32_t expenseCount, bool receipts)
{
    return WriteTempPart(m_output, RelationshipsPart(kWorkbookPart),
        [&](XmlEmitter& xml) { WriteRelationshipsPart(xml, DataWorkbookRelationships(expenseCount, receipts)); });
}

HRESULT DataPartWriter::WriteSummarySheet(const SummarySettings& settings, bool tabular, ReportProgress& progress)
{
    if (tabular) {
        // Runs before WriteTempPart, so a failure returns before the sheet is started. The values
        // stay in m_pivotValues, which the sheet reads through a pointer; without tabular it gets
        // null.
        const HRESULT hr = m_pivotValues.Collect(m_list, settings.pivotField);
        if (FAILED(hr))
            return hr;
    }
    // The callback returns nothing, so the sheet's own status comes out through this variable. It
    // starts as S_OK, so that if the callback does not run, the result of WriteTempPart is
    // returned.
    HRESULT sheet = S_OK;
    const HRESULT written = WriteTempPart(m_output, SummarySheetPart(), [&](XmlEmitter& xml) {
        sheet = fdx::WriteSummarySheet(xml, m_list, settings, tabular ? &m_pivotValues : nullptr, progress);
    });
    // The sheet's failure comes first, as written reports only what WriteTempPart itself saw.
    return FAILED(sheet) ? sheet : written;
}

HRESULT DataPartWriter::WriteReceiptSheet(std::uint32_t k, const ReceiptInfo& receipt)
{
    return WriteTempPart(m_output, ReceiptSheetPart(k), [&](XmlEmitter& xml) { fdx::WriteReceiptSheet(xml, receipt); });
}

HRESULT DataPartWriter::WriteReceiptSheetRelationships(std::uint32_t k)
{
    return WriteTempPart(m_output, RelationshipsPart(ReceiptSheetPart(k)),
        [&](XmlEmitter& xml) { WriteRelationshipsPart(xml, ReceiptSheetRelationships(k)); });
}

HRESULT DataPartWriter::WriteReceiptDrawing(std::uint32_t k)
{
    return WriteTempPart(m_output, DrawingPart(k), fdx::WriteReceiptDrawing);
}

HRESULT DataPartWriter::WriteReceiptDrawingRelationships(std::uint32_t k)
{
    return WriteTempPart(m_output, RelationshipsPart(DrawingPart(k)),
        [&](XmlEmitter& xml) { WriteRelationshipsPart(xml, ReceiptDrawingRelationships(k)); });
}

} // namespace fdx
