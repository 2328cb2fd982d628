#include "export/xlsx/DataWorkbookParts.h"

namespace fdx {

QString ReceiptImagePart(std::uint32_t k)
{
    return QStringLiteral("xl/media/image%1.jpeg").arg(k);
}

QString ReceiptSheetPart(std::uint32_t k)
{
    return QStringLiteral("xl/worksheets/sheet%1.xml").arg(k + 1);
}

QString ReceiptSheetRelationshipsPart(std::uint32_t k)
{
    return QStringLiteral("xl/worksheets/_rels/sheet%1.xml.rels").arg(k + 1);
}

QString ReceiptDrawingPart(std::uint32_t k)
{
    return QStringLiteral("xl/drawings/drawing%1.xml").arg(k);
}

QString ReceiptDrawingRelationshipsPart(std::uint32_t k)
{
    return QStringLiteral("xl/drawings/_rels/drawing%1.xml.rels").arg(k);
}

} // namespace fdx
