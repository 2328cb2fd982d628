#pragma once

#include "export/xlsx/XmlEmitter.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace fdx {

// One entry of "[Content_Types].xml": a <Default> for every part whose name ends in an
// extension, or an <Override> for one part. The two kinds are interleaved and close
// differently from entry to entry, as each workbook kind has always written them.
struct ContentType {
    enum class Kind { Default, Override };
    Kind kind = Kind::Override;
    QString name; // the extension of a Default, the absolute part name of an Override
    QStringView type; // one of the content types of OpenXmlNames.h
    EmptyClose close = EmptyClose::BlankSlash;
};
using ContentTypeList = std::vector<ContentType>;

ContentType DefaultContentType(QStringView extension, QStringView type);
// `part` as the package names its entry ("xl/workbook.xml").
ContentType OverrideContentType(QStringView part, QStringView type, EmptyClose close = EmptyClose::BlankSlash);

// "[Content_Types].xml" holding the entries in the order given.
void WriteContentTypesPart(XmlEmitter& xml, const ContentTypeList& entries);

} // namespace fdx
