/*
 * Writes the start of a row and complete cells of several kinds: inline text, date formula, amount
 * and sub-total formula. A caller opens a row with RowStart, adds its cells from left to right
 * with the same row number, and writes the end tag itself. The cell reference is built from column
 * and row, so column 4 in row 7 is E7.
 */
#include "export/xlsx/SummaryCells.h"

#include "export/xlsx/CellText.h"
#include "export/xlsx/DecimalText.h"

namespace fdx {

QString CellName(std::uint32_t column, std::uint32_t row)
{
    // Copied into a QString because the CellText behind the view ends with this statement.
    return CellNameText(column, row).view().toString();
}

void RowStart(XmlEmitter& xml, std::uint32_t row, QStringView spans)
{
    CellText number;
    number.appendNumber(row);
    xml.StartTag(u"row", { { u"r", number.view() }, { u"spans", spans } });
}

void InlineStringCell(XmlEmitter& xml, std::uint32_t column, std::uint32_t row, QStringView style, QStringView text)
{
    const CellText name = CellNameText(column, row);
    // The text stands in the cell itself, so no shared strings part is needed.
    xml.StartTag(u"c", { { u"r", name.view() }, { u"s", style }, { u"t", u"inlineStr" } });
    xml.StartTag(u"is");
    xml.TextElement(u"t", text);
    xml.EndTag(u"is");
    xml.EndTag(u"c");
}

void DateCell(XmlEmitter& xml, std::uint32_t row, const SystemTime& date)
{
    const CellText name = CellNameText(0, row);
    xml.StartTag(u"c", { { u"r", name.view() }, { u"s", u"1" } });
    CellText formula;
    formula.append("DATE(");
    formula.appendNumber(date.year);
    formula.append(",");
    formula.appendNumber(date.month);
    formula.append(",");
    formula.appendNumber(date.day);
    formula.append(")");
    xml.TextElement(u"f", formula.view());
    xml.EndTag(u"c");
}

void AmountCell(XmlEmitter& xml, std::uint32_t column, std::uint32_t row, QStringView style, std::int64_t hundredths)
{
    const CellText name = CellNameText(column, row);
    // Without a t attribute the cell is numeric.
    xml.StartTag(u"c", { { u"r", name.view() }, { u"s", style } });
    xml.TextElement(u"v", HundredthsText(hundredths));
    xml.EndTag(u"c");
}

void SubtotalCell(XmlEmitter& xml, std::uint32_t column, std::uint32_t row, std::uint32_t lastRow)
{
    const QString name = ColumnName(column);
    // Two blank attributes: the sub-total cells read s="8" and two blanks before ">".
    xml.StartTag(u"c", { { u"r", name + QString::number(row) }, { u"s", u"8" }, {}, {} });
    // The first arg fills both %1 places: column E with lastRow 9 gives SUM(E1:E9). Text cells in
    // the range, such as the header, do not count in SUM.
    xml.TextElement(u"f", QStringLiteral("SUM(%1%2:%1%3)").arg(name).arg(1).arg(lastRow));
    xml.EndTag(u"c");
}

} // namespace fdx
