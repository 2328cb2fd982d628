#include "export/xlsx/PackageElements.h"

#include "export/xlsx/OpenXmlNames.h"

namespace fdx {

void TypesStart(XmlEmitter& xml)
{
    xml.StartTag(u"Types", { { u"xmlns", kContentTypesNamespace } });
}

void DefaultElement(XmlEmitter& xml, QStringView extension, QStringView contentType)
{
    xml.EmptyElement(u"Default", { { u"Extension", extension }, { u"ContentType", contentType } });
}

void OverrideElement(XmlEmitter& xml, QStringView partName, QStringView contentType, EmptyClose close)
{
    xml.EmptyElement(u"Override", { { u"PartName", partName }, { u"ContentType", contentType } }, close);
}

void RelationshipsStart(XmlEmitter& xml)
{
    xml.StartTag(u"Relationships", { { u"xmlns", kPackageRelationshipsNamespace } });
}

void RelationshipElement(XmlEmitter& xml, QStringView id, QStringView type, QStringView target, EmptyClose close)
{
    xml.EmptyElement(u"Relationship", { { u"Id", id }, { u"Type", type }, { u"Target", target } }, close);
}

void StartWithSixNamespaces(XmlEmitter& xml, QStringView name)
{
    xml.StartTag(name,
        { { u"xmlns", kSpreadsheetMlNamespace }, { u"xmlns:a", kDrawingMlNamespace }, { u"xmlns:c", kChartNamespace },
            { u"xmlns:cp", kCorePropertiesNamespace }, { u"xmlns:r", kRelationshipsNamespace },
            { u"xmlns:xdr", kSpreadsheetDrawingNamespace } });
}

} // namespace fdx
