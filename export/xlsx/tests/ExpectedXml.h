#pragma once

#include <QString>

#include <initializer_list>

namespace fdx::test {

// A part's expected text, one string per line of the layout; the lines are joined with
// nothing between them, as the parts have no line breaks.
inline QString Xml(std::initializer_list<const char*> lines)
{
    QString text;
    for (const char* line : lines)
        text += QString::fromUtf8(line);
    return text;
}

// The namespace declarations as ECMA-376, first edition, names them.
#define FDX_NS_MAIN "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
#define FDX_NS_R "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
#define FDX_NS_A "http://schemas.openxmlformats.org/drawingml/2006/main"
#define FDX_NS_C "http://schemas.openxmlformats.org/drawingml/2006/chart"
#define FDX_NS_XDR "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing"
#define FDX_SIX_NAMESPACES                                                                                                       \
    "xmlns=\"" FDX_NS_MAIN "\" xmlns:a=\"" FDX_NS_A "\" xmlns:c=\"" FDX_NS_C                                                     \
    "\" xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" xmlns:r=\"" FDX_NS_R                \
    "\" xmlns:xdr=\"" FDX_NS_XDR "\""
#define FDX_RELATIONSHIPS "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
#define FDX_REL_TYPE(name) "http://schemas.openxmlformats.org/officeDocument/2006/relationships/" name

} // namespace fdx::test
