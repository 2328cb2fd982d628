#pragma once

#include "export/xlsx/ContentTypes.h"
#include "export/xlsx/PartNames.h"
#include "export/xlsx/Relationships.h"
#include "export/xlsx/XmlEmitter.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <vector>

namespace fdx {

// The parts of a chart workbook: one chart sheet holding one chart. One writer per part,
// each in the file of its name; the content types and the relationships are lists for the
// shared writers, in ChartPackageLists.cpp. The chart part writers send the parts to
// temporary files and ExportXlsxChart packs them.

// The chart sheet's drawing, which holds the chart.
inline QString ChartDrawingPart()
{
    return DrawingPart(1);
}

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

ContentTypeList ChartContentTypes();
RelationshipList ChartWorkbookRelationships();
RelationshipList ChartsheetRelationships();
RelationshipList ChartDrawingRelationships();

void WriteChartStyles(XmlEmitter& xml);
void WriteChartWorkbook(XmlEmitter& xml, QStringView sheetName);
void WriteChartsheet(XmlEmitter& xml);
void WriteChartDrawing(XmlEmitter& xml);
void WriteColumnChart(XmlEmitter& xml, const MonthColumns& columns);
void WritePieChart(XmlEmitter& xml, const std::vector<PieSlice>& slices);

} // namespace fdx
