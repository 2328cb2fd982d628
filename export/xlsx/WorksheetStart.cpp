/*
 * Opens the worksheet's root element; the caller has to close it.
 */
#include "export/xlsx/WorksheetStart.h"

#include "export/xlsx/OpenXmlNames.h"

namespace fdx {

void WorksheetStart(XmlEmitter& xml)
{
    xml.StartTag(u"worksheet", { { u"xmlns", kSpreadsheetMlNamespace }, { u"xmlns:r", kRelationshipsNamespace } });
}

} // namespace fdx
