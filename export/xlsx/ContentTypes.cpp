/*
 * Builds content type entries and writes them as the package's list of types. The two factory
 * functions fix the kind and the form of the name, and WriteContentTypesPart emits the entries as
 * they come, without sorting them or dropping duplicates.
 */
#include "export/xlsx/ContentTypes.h"

#include "export/xlsx/OpenXmlNames.h"
#include "export/xlsx/PartNames.h"

namespace fdx {

namespace {

void Entry(XmlEmitter& xml, const ContentType& entry)
{
    if (entry.kind == ContentType::Kind::Default)
        xml.EmptyElement(u"Default", { { u"Extension", entry.name }, { u"ContentType", entry.type } }, entry.close);
    else
        xml.EmptyElement(u"Override", { { u"PartName", entry.name }, { u"ContentType", entry.type } }, entry.close);
}

} // namespace

// The extension is copied but the type stays a view, so its text must outlive the entry.
ContentType DefaultContentType(QStringView extension, QStringView type)
{
    return { .kind = ContentType::Kind::Default, .name = extension.toString(), .type = type };
}

// A PartName has to start with a slash, which the name of a zip entry lacks, so the name is made
// absolute here.
ContentType OverrideContentType(QStringView part, QStringView type, EmptyClose close)
{
    return { .kind = ContentType::Kind::Override, .name = AbsolutePartName(part), .type = type, .close = close };
}

void WriteContentTypesPart(XmlEmitter& xml, const ContentTypeList& entries)
{
    xml.Declaration(XmlDeclaration::Plain);
    xml.StartTag(u"Types", { { u"xmlns", kContentTypesNamespace } });
    for (const ContentType& entry : entries)
        Entry(xml, entry);
    xml.EndTag(u"Types");
}

} // namespace fdx
