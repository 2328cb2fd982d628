#pragma once

#include "export/xlsx/XmlEmitter.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace fdx {

// One <Relationship> of a relationships part. How the element closes differs from part to
// part, and one part has a blank after it; both are kept as each part has always had them.
struct Relationship {
    std::uint32_t id = 0; // rId<id>
    QStringView type; // one of the relationship types of OpenXmlNames.h
    QString target;
    EmptyClose close = EmptyClose::BlankSlash;
    bool blankAfter = false;
};
using RelationshipList = std::vector<Relationship>;

// A relationships part ("_rels/.rels", "xl/_rels/workbook.xml.rels" …) holding the
// relationships in the order given.
void WriteRelationshipsPart(XmlEmitter& xml, const RelationshipList& relationships);

// The package's relationships: its one workbook, which every workbook kind has alike.
RelationshipList PackageRelationships();

} // namespace fdx
