#pragma once

#include "export/xlsx/XmlEmitter.h"

#include <QString>

#include <cstdint>

namespace fdx {

// The parts of the data workbook and what each holds. One writer per part, each in the
// file of its name; DataPartWriter sends them to temporary files and ExportXlsxData packs
// them.

inline constexpr char16_t kContentTypesPart[] = u"[Content_Types].xml";
inline constexpr char16_t kRootRelationshipsPart[] = u"_rels/.rels";
inline constexpr char16_t kStylesPart[] = u"xl/styles.xml";
inline constexpr char16_t kWorkbookPart[] = u"xl/workbook.xml";
inline constexpr char16_t kWorkbookRelationshipsPart[] = u"xl/_rels/workbook.xml.rels";
inline constexpr char16_t kSummarySheetPart[] = u"xl/worksheets/sheet1.xml";

// Receipt k (from 1) has sheet k + 1, drawing k and image k.
QString ReceiptImagePart(std::uint32_t k);
QString ReceiptSheetPart(std::uint32_t k);
QString ReceiptSheetRelationshipsPart(std::uint32_t k);
QString ReceiptDrawingPart(std::uint32_t k);
QString ReceiptDrawingRelationshipsPart(std::uint32_t k);

// Width and height of a receipt picture in pixels; 0 when they cannot be read.
struct ReceiptInfo {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

void WriteDataContentTypes(XmlEmitter& xml, std::uint32_t expenseCount, bool receipts);
void WriteDataRootRelationships(XmlEmitter& xml);
void WriteDataStyles(XmlEmitter& xml);
void WriteDataWorkbook(XmlEmitter& xml, std::uint32_t expenseCount, bool receipts);
void WriteDataWorkbookRelationships(XmlEmitter& xml, std::uint32_t expenseCount, bool receipts);
void WriteReceiptSheet(XmlEmitter& xml, const ReceiptInfo& receipt);
void WriteReceiptSheetRelationships(XmlEmitter& xml, std::uint32_t k);
void WriteReceiptDrawing(XmlEmitter& xml);
void WriteReceiptDrawingRelationships(XmlEmitter& xml, std::uint32_t k);

} // namespace fdx
