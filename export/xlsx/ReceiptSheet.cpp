#include "export/xlsx/DataWorkbookParts.h"
#include "export/xlsx/WorksheetStart.h"

namespace fdx {

namespace {

constexpr char16_t kUnableToViewReceipt[] = u"[Unable to view receipt]";

// The picture covers cell A1 at half its pixel size: a column width unit is about 1 / 0.141
// pixels and a row height point 1 / 0.75 pixels. Computed in single precision, as the
// sheets have always been sized.
std::uint32_t ColumnWidthFor(std::uint32_t pixels)
{
    return static_cast<std::uint32_t>(static_cast<float>(pixels) * 0.141f * 0.5f);
}

std::uint32_t RowHeightFor(std::uint32_t pixels)
{
    return static_cast<std::uint32_t>(static_cast<float>(pixels) * 0.75f * 0.5f);
}

void SheetViews(XmlEmitter& xml)
{
    xml.StartTag(u"sheetViews");
    xml.EmptyElement(u"sheetView", { { u"workbookViewId", u"0" } });
    xml.EndTag(u"sheetViews");
}

void Cols(XmlEmitter& xml, std::uint32_t width)
{
    xml.StartTag(u"cols");
    xml.EmptyElement(u"col", { { u"min", u"1" }, { u"max", u"1" }, { u"width", QString::number(width) } }, EmptyClose::Slash);
    xml.EndTag(u"cols");
}

// The text lies under the picture and shows only where the picture cannot be displayed.
void SheetData(XmlEmitter& xml, std::uint32_t height)
{
    xml.StartTag(u"sheetData");
    xml.StartTag(u"row", { { u"r", u"1" }, { u"ht", QString::number(height) }, { u"customHeight", u"1" }, { u"spans", u"1:1" } });
    xml.StartTag(u"c", { { u"r", u"A1" }, { u"s", u"9" }, { u"t", u"inlineStr" } });
    xml.StartTag(u"is");
    xml.TextElement(u"t", kUnableToViewReceipt);
    xml.EndTag(u"is");
    xml.EndTag(u"c");
    xml.EndTag(u"row");
    xml.EndTag(u"sheetData");
}

void PageMargins(XmlEmitter& xml)
{
    xml.EmptyElement(u"pageMargins",
        { { u"left", u"0.7" }, { u"right", u"0.7" }, { u"top", u"0.75" }, { u"bottom", u"0.75" }, { u"header", u"0.3" },
            { u"footer", u"0.3" } });
}

} // namespace

void WriteReceiptSheet(XmlEmitter& xml, const ReceiptInfo& receipt)
{
    xml.Declaration(XmlDeclaration::BlankBeforeEnd);
    WorksheetStart(xml);
    xml.EmptyElement(u"dimension", { { u"ref", u"A1" } });
    SheetViews(xml);
    Cols(xml, ColumnWidthFor(receipt.width));
    SheetData(xml, RowHeightFor(receipt.height));
    PageMargins(xml);
    xml.EmptyElement(u"drawing", { { u"r:id", u"rId1" } });
    xml.EndTag(u"worksheet");
}

} // namespace fdx
