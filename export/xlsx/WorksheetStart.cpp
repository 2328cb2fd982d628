#include "WorksheetStart.h"

#include "OpenXmlNames.h"

namespace fdx {

void WorksheetStart(XmlEmitter& xml)
{
    xml.StartTag(u"worksheet", { { u"xmlns", kSpreadsheetMlNamespace }, { u"xmlns:r", kRelationshipsNamespace } });
}

} // namespace fdx
