#pragma once

#include "platform/HResult.h"

namespace fdx {

// The fixed parts of a workbook, one implementation per workbook kind. Each operation writes
// its part as a file of the temporary folder (see TempPart.h) for the packager to add.
class XlsxPartWriter {
public:
    virtual ~XlsxPartWriter() = default;

    [[nodiscard]] virtual HRESULT WriteContentTypes() = 0; // [Content_Types].xml
    [[nodiscard]] virtual HRESULT WriteRootRelationships() = 0; // _rels/.rels
    [[nodiscard]] virtual HRESULT WriteStyles() = 0; // xl/styles.xml
    [[nodiscard]] virtual HRESULT WriteWorkbook() = 0; // xl/workbook.xml
    [[nodiscard]] virtual HRESULT WriteWorkbookRelationships() = 0; // xl/_rels/workbook.xml.rels
};

} // namespace fdx
