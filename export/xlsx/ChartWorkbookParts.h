#pragma once

#include "export/xlsx/XmlEmitter.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <vector>

namespace fdx {

// The parts of a chart workbook: one chart sheet holding one chart. One writer per part,
// each in the file of its name; the chart part writers send them to temporary files and
// ExportXlsxChart packs them.

inline constexpr char16_t kChartContentTypesPart[] = u"[Content_Types].xml";
inline constexpr char16_t kChartStylesPart[] = u"xl/styles.xml";
inline constexpr char16_t kChartWorkbookPart[] = u"xl/workbook.xml";
inline constexpr char16_t kChartsheetPart[] = u"xl/chartsheets/sheet1.xml";
inline constexpr char16_t kChartsheetRelationshipsPart[] = u"xl/chartsheets/_rels/sheet1.xml.rels";
inline constexpr char16_t kChartWorkbookRelationshipsPart[] = u"xl/_rels/workbook.xml.rels";
inline constexpr char16_t kChartRootRelationshipsPart[] = u"_rels/.rels";
inline constexpr char16_t kChartPart[] = u"xl/charts/chart1.xml";
inline constexpr char16_t kChartDrawingPart[] = u"xl/drawings/drawing1.xml";
inline constexpr char16_t kChartDrawingRelationshipsPart[] = u"xl/drawings/_rels/drawing1.xml.rels";

// One slice of a pie: its text as the legend shows it and its amount in hundredths.
struct PieSlice {
    QString label;
    std::int64_t hundredths = 0;
};

// The twelve columns of the chart by month, oldest first: month abbreviations and whole
// amounts.
struct MonthColumns {
    std::array<QString, 12> labels;
    std::array<std::int64_t, 12> values {};
};

void WriteChartContentTypes(XmlEmitter& xml);
void WriteChartRootRelationships(XmlEmitter& xml);
void WriteChartStyles(XmlEmitter& xml);
void WriteChartWorkbook(XmlEmitter& xml, QStringView sheetName);
void WriteChartWorkbookRelationships(XmlEmitter& xml);
void WriteChartsheet(XmlEmitter& xml);
void WriteChartsheetRelationships(XmlEmitter& xml);
void WriteChartDrawing(XmlEmitter& xml);
void WriteChartDrawingRelationships(XmlEmitter& xml);
void WriteColumnChart(XmlEmitter& xml, const MonthColumns& columns);
void WritePieChart(XmlEmitter& xml, const std::vector<PieSlice>& slices);

} // namespace fdx
