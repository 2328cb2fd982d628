/*
 * Holds the fixed identifiers that the part writers put into the workbook's XML. They fall into
 * three groups: namespaces bound to elements and prefixes, relationship types that say what a
 * target is, and content types that say what a part contains. Readers compare them as plain
 * strings and do not fetch them, so a single changed character makes a part unrecognisable.
 */
#pragma once

namespace fdx {

// Namespace names, relationship types and content types of ECMA-376 Office Open XML, first
// edition (the transitional 2006 namespaces).

inline constexpr char16_t kSpreadsheetMlNamespace[] = u"http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Bound to the prefix a; the next two are bound to c and xdr.
inline constexpr char16_t kDrawingMlNamespace[] = u"http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr char16_t kChartNamespace[] = u"http://schemas.openxmlformats.org/drawingml/2006/chart";
inline constexpr char16_t kSpreadsheetDrawingNamespace[] = u"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
inline constexpr char16_t kCorePropertiesNamespace[] = u"http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
// For the r: attributes inside parts, such as r:id and r:embed. The package namespace below is a
// different one, for the elements of the .rels parts themselves; the two are not interchangeable.
inline constexpr char16_t kRelationshipsNamespace[] = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr char16_t kPackageRelationshipsNamespace[] = u"http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr char16_t kContentTypesNamespace[] = u"http://schemas.openxmlformats.org/package/2006/content-types";

// Relationship types: the kind given beside an id and a target in a .rels part. The type has to
// fit the part the target leads to.
inline constexpr char16_t kOfficeDocumentRelationship[]
    = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr char16_t kStylesRelationship[] = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr char16_t kWorksheetRelationship[]
    = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
// A chart sheet has its own relationship type and its own content type; the worksheet ones do not
// fit it.
inline constexpr char16_t kChartsheetRelationship[]
    = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet";
inline constexpr char16_t kDrawingRelationship[] = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing";
inline constexpr char16_t kImageRelationship[] = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
inline constexpr char16_t kChartRelationship[] = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/chart";

inline constexpr char16_t kStylesContentType[] = u"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";
// Despite "sheet.main", this is the type of the workbook part; single sheets take the worksheet
// type below.
inline constexpr char16_t kWorkbookContentType[] = u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
inline constexpr char16_t kWorksheetContentType[] = u"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
inline constexpr char16_t kChartsheetContentType[]
    = u"application/vnd.openxmlformats-officedocument.spreadsheetml.chartsheet+xml";
inline constexpr char16_t kDrawingContentType[] = u"application/vnd.openxmlformats-officedocument.drawing+xml";
inline constexpr char16_t kChartContentType[] = u"application/vnd.openxmlformats-officedocument.drawingml.chart+xml";
// This and the next two describe file formats in general rather than one particular kind of
// workbook part.
inline constexpr char16_t kRelationshipsContentType[] = u"application/vnd.openxmlformats-package.relationships+xml";
inline constexpr char16_t kXmlContentType[] = u"application/xml";
inline constexpr char16_t kJpegContentType[] = u"image/jpeg";

} // namespace fdx
