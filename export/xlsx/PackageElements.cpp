/*
 * Opens an element with one fixed set of namespace declarations, so its children can use the
 * prefixes undeclared; the caller writes the end tag.
 */
#include "export/xlsx/PackageElements.h"

#include "export/xlsx/OpenXmlNames.h"

namespace fdx {

void StartWithSixNamespaces(XmlEmitter& xml, QStringView name)
{
    xml.StartTag(name,
        { { u"xmlns", kSpreadsheetMlNamespace }, { u"xmlns:a", kDrawingMlNamespace }, { u"xmlns:c", kChartNamespace },
            { u"xmlns:cp", kCorePropertiesNamespace }, { u"xmlns:r", kRelationshipsNamespace },
            { u"xmlns:xdr", kSpreadsheetDrawingNamespace } });
}

} // namespace fdx
