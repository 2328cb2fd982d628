#pragma once

#include "export/xlsx/ContentTypes.h"
#include "export/xlsx/PartNames.h"
#include "export/xlsx/Relationships.h"
#include "export/xlsx/XmlEmitter.h"

#include <QString>

#include <cstdint>

namespace fdx {

// The parts of the data workbook and what each holds. One writer per part, each in the file
// of its name; the content types and the relationships are lists for the shared writers, in
// DataPackageLists.cpp. DataPartWriter sends the parts to temporary files and ExportXlsxData
// packs them.

// The summary "Expenses" is sheet 1; receipt k (from 1) has sheet k + 1, drawing k and
// image k.
inline QString SummarySheetPart()
{
    return WorksheetPart(1);
}
inline QString ReceiptSheetPart(std::uint32_t k)
{
    return WorksheetPart(k + 1);
}

// Width and height of a receipt picture in pixels; 0 when they cannot be read.
struct ReceiptInfo {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

ContentTypeList DataContentTypes(std::uint32_t expenseCount, bool receipts);
RelationshipList DataWorkbookRelationships(std::uint32_t expenseCount, bool receipts);
RelationshipList ReceiptSheetRelationships(std::uint32_t k);
RelationshipList ReceiptDrawingRelationships(std::uint32_t k);

void WriteDataStyles(XmlEmitter& xml);
void WriteDataWorkbook(XmlEmitter& xml, std::uint32_t expenseCount, bool receipts);
void WriteReceiptSheet(XmlEmitter& xml, const ReceiptInfo& receipt);
void WriteReceiptDrawing(XmlEmitter& xml);

} // namespace fdx
