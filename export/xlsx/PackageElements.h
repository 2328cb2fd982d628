#pragma once

#include "export/xlsx/XmlEmitter.h"

#include <QStringView>

namespace fdx {

// Elements that several parts share.

// <Types> with the package content-types namespace.
void TypesStart(XmlEmitter& xml);
void DefaultElement(XmlEmitter& xml, QStringView extension, QStringView contentType);
void OverrideElement(XmlEmitter& xml, QStringView partName, QStringView contentType, EmptyClose close);

// <Relationships> with the package relationships namespace.
void RelationshipsStart(XmlEmitter& xml);
void RelationshipElement(XmlEmitter& xml, QStringView id, QStringView type, QStringView target, EmptyClose close);

// A start tag carrying the SpreadsheetML main namespace as default and the prefixes a, c,
// cp, r and xdr, as styles, workbooks and chart sheets open.
void StartWithSixNamespaces(XmlEmitter& xml, QStringView name);

} // namespace fdx
