#pragma once

#include "export/OutputFile.h"
#include "export/xlsx/XlsxPartWriter.h"

#include <QString>
#include <QStringView>

namespace fdx {

// The parts that every chart workbook holds alike, the sheet's name aside, each written to
// its temporary file; the chart itself comes from the kind.
class ChartPartWriter : public XlsxPartWriter {
public:
    explicit ChartPartWriter(QStringView sheetName);

    [[nodiscard]] HRESULT WriteContentTypes() override;
    [[nodiscard]] HRESULT WriteRootRelationships() override;
    [[nodiscard]] HRESULT WriteStyles() override;
    [[nodiscard]] HRESULT WriteWorkbook() override;
    [[nodiscard]] HRESULT WriteWorkbookRelationships() override;

    [[nodiscard]] HRESULT WriteChartsheet();
    [[nodiscard]] HRESULT WriteChartsheetRelationships();
    [[nodiscard]] HRESULT WriteDrawing();
    [[nodiscard]] HRESULT WriteDrawingRelationships();
    // xl/charts/chart1.xml
    [[nodiscard]] virtual HRESULT WriteChart() = 0;

protected:
    OutputFile m_output;

private:
    QString m_sheetName;
};

} // namespace fdx
