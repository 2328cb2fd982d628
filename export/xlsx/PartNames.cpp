/*
 * Composes entry names and the paths between them purely as text, by cutting at slashes; no file
 * is touched.
 */
#include "export/xlsx/PartNames.h"

#include <QList>

namespace fdx {

namespace {

// The folders a part name passes through, its own file name left out.
QList<QStringView> FolderSegments(QStringView part)
{
    QList<QStringView> folders = part.split(u'/');
    // Splitting gives at least one piece, even for an empty name, so there is a last one to
    // remove.
    folders.removeLast();
    return folders;
}

} // namespace

QString WorksheetPart(std::uint32_t number)
{
    return QStringLiteral("xl/worksheets/sheet%1.xml").arg(number);
}

QString DrawingPart(std::uint32_t number)
{
    return QStringLiteral("xl/drawings/drawing%1.xml").arg(number);
}

QString ImagePart(std::uint32_t number)
{
    return QStringLiteral("xl/media/image%1.jpeg").arg(number);
}

QString RelationshipsPart(QStringView source)
{
    // Without a slash the index is -1, so the folder part is empty and the whole name follows
    // "_rels/".
    const qsizetype slash = source.lastIndexOf(u'/');
    QString part = source.left(slash + 1).toString();
    part += u"_rels/";
    part += source.mid(slash + 1);
    part += u".rels";
    return part;
}

QString FolderOf(QStringView part)
{
    // Keeps the final slash; a part at the package root gives an empty string.
    return part.left(part.lastIndexOf(u'/') + 1).toString();
}

QString AbsolutePartName(QStringView part)
{
    QString name(u'/');
    name += part;
    return name;
}

QString RelativeTarget(QStringView source, QStringView target)
{
    const QList<QStringView> from = FolderSegments(source);
    const QList<QStringView> to = FolderSegments(target);
    qsizetype shared = 0;
    // From "xl/worksheets/sheet2.xml" to "xl/drawings/drawing1.xml" only "xl" is shared: one "../"
    // leaves worksheets, then "drawings/" and the file name follow.
    while (shared < from.size() && shared < to.size() && from[shared] == to[shared])
        ++shared;
    QString relative;
    for (qsizetype up = shared; up < from.size(); ++up)
        relative += u"../";
    for (qsizetype down = shared; down < to.size(); ++down) {
        relative += to[down];
        relative += u'/';
    }
    relative += target.mid(target.lastIndexOf(u'/') + 1);
    return relative;
}

} // namespace fdx
