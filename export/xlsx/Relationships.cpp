/*
 * Builds the XML of a relationships part from a list: declaration, namespaced root, then one empty
 * element per entry in list order. Ids are written as given, so keeping them unique within a part
 * is up to the caller.
 */
#include "export/xlsx/Relationships.h"

#include "export/xlsx/OpenXmlNames.h"
#include "export/xlsx/PartNames.h"

namespace fdx {

namespace {

void RelationshipElement(XmlEmitter& xml, const Relationship& relationship)
{
    xml.EmptyElement(u"Relationship",
        { { u"Id", QStringLiteral("rId%1").arg(relationship.id) }, { u"Type", relationship.type },
            { u"Target", relationship.target } },
        relationship.close);
    // Goes out as text between two elements, not inside the tag.
    if (relationship.blankAfter)
        xml.Text(u" ");
}

} // namespace

void WriteRelationshipsPart(XmlEmitter& xml, const RelationshipList& relationships)
{
    xml.Declaration(XmlDeclaration::Plain);
    xml.StartTag(u"Relationships", { { u"xmlns", kPackageRelationshipsNamespace } });
    for (const Relationship& relationship : relationships)
        RelationshipElement(xml, relationship);
    xml.EndTag(u"Relationships");
}

RelationshipList PackageRelationships()
{
    return { { .id = 1, .type = kOfficeDocumentRelationship, .target = AbsolutePartName(kWorkbookPart) } };
}

} // namespace fdx
