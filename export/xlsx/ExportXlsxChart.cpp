/*
 * Exports one chart of the expense list as an xlsx package. ExportXlsxChart picks the part writer
 * for the chart kind, opens the zip and lets WritePackage write each part to its temporary file
 * and add it before the next is written. The parts form one chain of HRESULTs, in which the first
 * failure skips the rest and is returned. The part name links the two halves, so the name given to
 * AddPart must be the one that the Write method uses.
 */
#include "export/xlsx/ExportXlsxChart.h"

#include "core/AppPaths.h"
#include "export/xlsx/ChartWorkbookParts.h"
#include "export/xlsx/ColumnChartPartWriter.h"
#include "export/xlsx/PieChartPartWriter.h"
#include "export/xlsx/TempPart.h"
#include "export/zip/ZipWriter.h"

#include <memory>

// The package, in the order of its entries (no directory entries):
//
//   [Content_Types].xml
//   xl/styles.xml
//   xl/workbook.xml                        one chart sheet, "Expense Trends" or "By Category"
//   xl/chartsheets/sheet1.xml
//   xl/chartsheets/_rels/sheet1.xml.rels
//   xl/_rels/workbook.xml.rels
//   _rels/.rels
//   xl/charts/chart1.xml                   the pie or the columns, computed from the list
//   xl/drawings/drawing1.xml
//   xl/drawings/_rels/drawing1.xml.rels

namespace fdx {

namespace {

// The column writer keeps references to the list and the progress, so both must outlive the
// result.
std::unique_ptr<ChartPartWriter> MakePartWriter(const ExpenseList& list, ChartKind kind, ReportProgress& progress)
{
    switch (kind) {
    case ChartKind::ByField1:
        return std::make_unique<PieChartPartWriter>(list, ReportField::Field1, progress);
    case ChartKind::ByField2:
        return std::make_unique<PieChartPartWriter>(list, ReportField::Field2, progress);
    case ChartKind::ByDate:
        return std::make_unique<ColumnChartPartWriter>(list, progress);
    }
    // Reached when kind holds none of the three values; the caller turns the null into
    // E_INVALIDARG.
    return nullptr;
}

// The Write call runs as the argument, so its temporary file is complete before this body adds it.
// After a failed write the zip is left untouched.
HRESULT AddPart(ZipWriter& zip, HRESULT written, QStringView partName)
{
    return FAILED(written) ? written : AddTempPart(zip, partName);
}

HRESULT WritePackage(ZipWriter& zip, ChartPartWriter& parts)
{
    HRESULT hr = AddPart(zip, parts.WriteContentTypes(), kContentTypesPart);
    if (SUCCEEDED(hr))
        hr = AddPart(zip, parts.WriteStyles(), kStylesPart);
    if (SUCCEEDED(hr))
        hr = AddPart(zip, parts.WriteWorkbook(), kWorkbookPart);
    if (SUCCEEDED(hr))
        hr = AddPart(zip, parts.WriteChartsheet(), kChartsheetPart);
    if (SUCCEEDED(hr))
        hr = AddPart(zip, parts.WriteChartsheetRelationships(), RelationshipsPart(kChartsheetPart));
    if (SUCCEEDED(hr))
        hr = AddPart(zip, parts.WriteWorkbookRelationships(), RelationshipsPart(kWorkbookPart));
    if (SUCCEEDED(hr))
        hr = AddPart(zip, parts.WriteRootRelationships(), RelationshipsPart(kPackageRoot));
    if (SUCCEEDED(hr))
        hr = AddPart(zip, parts.WriteChart(), kChartPart);
    if (SUCCEEDED(hr))
        hr = AddPart(zip, parts.WriteDrawing(), ChartDrawingPart());
    if (SUCCEEDED(hr))
        hr = AddPart(zip, parts.WriteDrawingRelationships(), RelationshipsPart(ChartDrawingPart()));
    return hr;
}

} // namespace

HRESULT ExportXlsxChart(const ExpenseList& list, QStringView outputPath, ChartKind kind, Progress* progress)
{
    // Declared before parts, so that it is destroyed after the writer that refers to it.
    ReportProgress steps(progress, list.count());
    const std::unique_ptr<ChartPartWriter> parts = MakePartWriter(list, kind, steps);
    // Checked before the zip is created, so an unknown kind leaves no output behind.
    if (!parts)
        return E_INVALIDARG;
    QString folder;
    HRESULT hr = GetExportFolder(ExportKind::ChartWorkbook, folder);
    if (FAILED(hr))
        return hr;

    ZipWriter zip;
    hr = CreateZip(zip, outputPath);
    if (SUCCEEDED(hr))
        hr = WritePackage(zip, *parts);
    // The zip is finished only when all parts are in. ReleaseZip below runs on success and failure
    // alike, even after a failed CreateZip, and does not change the result.
    if (SUCCEEDED(hr))
        hr = FinishZip(zip);
    ReleaseZip(zip);
    return hr;
}

} // namespace fdx
