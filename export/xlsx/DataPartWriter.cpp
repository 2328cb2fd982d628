#include "export/xlsx/DataPartWriter.h"

#include "export/xlsx/SummarySheet.h"
#include "export/xlsx/TempPart.h"

namespace fdx {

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
    return WriteTempPart(m_output, kRootRelationshipsPart, WriteDataRootRelationships);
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
    return WriteTempPart(
        m_output, kContentTypesPart, [&](XmlEmitter& xml) { WriteDataContentTypes(xml, expenseCount, receipts); });
}

HRESULT DataPartWriter::WriteWorkbook(std::uint32_t expenseCount, bool receipts)
{
    return WriteTempPart(m_output, kWorkbookPart, [&](XmlEmitter& xml) { WriteDataWorkbook(xml, expenseCount, receipts); });
}

HRESULT DataPartWriter::WriteWorkbookRelationships(std::uint32_t expenseCount, bool receipts)
{
    return WriteTempPart(m_output, kWorkbookRelationshipsPart,
        [&](XmlEmitter& xml) { WriteDataWorkbookRelationships(xml, expenseCount, receipts); });
}

HRESULT DataPartWriter::WriteSummarySheet(const SummarySettings& settings, bool tabular, ReportProgress& progress)
{
    if (tabular) {
        const HRESULT hr = m_pivotValues.Collect(m_list, settings.pivotField);
        if (FAILED(hr))
            return hr;
    }
    HRESULT sheet = S_OK;
    const HRESULT written = WriteTempPart(m_output, kSummarySheetPart, [&](XmlEmitter& xml) {
        sheet = fdx::WriteSummarySheet(xml, m_list, settings, tabular ? &m_pivotValues : nullptr, progress);
    });
    return FAILED(sheet) ? sheet : written;
}

HRESULT DataPartWriter::WriteReceiptSheet(std::uint32_t k, const ReceiptInfo& receipt)
{
    return WriteTempPart(m_output, ReceiptSheetPart(k), [&](XmlEmitter& xml) { fdx::WriteReceiptSheet(xml, receipt); });
}

HRESULT DataPartWriter::WriteReceiptSheetRelationships(std::uint32_t k)
{
    return WriteTempPart(
        m_output, ReceiptSheetRelationshipsPart(k), [&](XmlEmitter& xml) { fdx::WriteReceiptSheetRelationships(xml, k); });
}

HRESULT DataPartWriter::WriteReceiptDrawing(std::uint32_t k)
{
    return WriteTempPart(m_output, ReceiptDrawingPart(k), fdx::WriteReceiptDrawing);
}

HRESULT DataPartWriter::WriteReceiptDrawingRelationships(std::uint32_t k)
{
    return WriteTempPart(
        m_output, ReceiptDrawingRelationshipsPart(k), [&](XmlEmitter& xml) { fdx::WriteReceiptDrawingRelationships(xml, k); });
}

} // namespace fdx
