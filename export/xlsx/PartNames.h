#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

namespace fdx {

// Where every part of a workbook lives in the package, as the names of its ZIP entries. A
// part's relationships, its name inside the package and the targets that point at it are all
// derived from these, as the Open Packaging Conventions of ECMA-376 relate them.

// The package itself, as the source of its own relationships.
inline constexpr char16_t kPackageRoot[] = u"";
inline constexpr char16_t kContentTypesPart[] = u"[Content_Types].xml";
inline constexpr char16_t kStylesPart[] = u"xl/styles.xml";
inline constexpr char16_t kWorkbookPart[] = u"xl/workbook.xml";
inline constexpr char16_t kChartsheetPart[] = u"xl/chartsheets/sheet1.xml";
inline constexpr char16_t kChartPart[] = u"xl/charts/chart1.xml";

// Numbered parts, from 1.
QString WorksheetPart(std::uint32_t number);
QString DrawingPart(std::uint32_t number);
QString ImagePart(std::uint32_t number);

// The relationships part of `source`: "xl/_rels/workbook.xml.rels" for "xl/workbook.xml",
// "_rels/.rels" for kPackageRoot.
QString RelationshipsPart(QStringView source);

// The folder that holds `part`, as its directory entry is named: "xl/" for "xl/workbook.xml".
QString FolderOf(QStringView part);

// "/xl/workbook.xml" for "xl/workbook.xml": a part as content types and absolute relationship
// targets name it.
QString AbsolutePartName(QStringView part);

// The target of a relationship from `source` to `target`, relative to the folder of source
// ("../drawings/drawing1.xml" from "xl/worksheets/sheet2.xml").
QString RelativeTarget(QStringView source, QStringView target);

} // namespace fdx
