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

    HRESULT WriteContentTypes() override;
    HRESULT WriteRootRelationships() override;
    HRESULT WriteStyles() override;
    HRESULT WriteWorkbook() override;
    HRESULT WriteWorkbookRelationships() override;

    HRESULT WriteChartsheet();
    HRESULT WriteChartsheetRelationships();
    HRESULT WriteDrawing();
    HRESULT WriteDrawingRelationships();
    // xl/charts/chart1.xml
    virtual HRESULT WriteChart() = 0;

protected:
    OutputFile m_output;

private:
    QString m_sheetName;
};

} // namespace fdx
