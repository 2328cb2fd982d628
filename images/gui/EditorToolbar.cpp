/*
 * Builds the column of tool cells and reports a click on one as tapped() with its tool. A click
 * does not move the frame by itself: the owner decides and calls setSelectedTool, which passes the
 * choice on to every cell. The numeric values of EditorTool give each cell its names, its array
 * slot and its place in the column, so they must run from zero without gaps.
 */
#include "images/gui/EditorToolbar.h"

#include <QPainter>

namespace fdx {

namespace {

struct CellNames {
    const char* objectName;
    const char* accessibleName;
};

// Screen readers and tests find the cells by these names.
constexpr std::array<CellNames, kEditorToolCount> kCellNames { {
    { "zoomInTool", "Zoom in" },
    { "zoomOutTool", "Zoom out" },
    { "brushTool", "Brush" },
    { "clearTool", "Clear" },
    { "panTool", "Pan" },
} };

} // namespace

EditorToolCell::EditorToolCell(EditorTool tool, QWidget* parent)
    : QAbstractButton(parent)
    , m_tool(tool)
{
    const CellNames& names = kCellNames[static_cast<std::size_t>(tool)];
    setObjectName(QString::fromLatin1(names.objectName));
    setAccessibleName(tr(names.accessibleName));
    setToolTip(accessibleName());
    // A tap on the picture's tools must leave the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
}

void EditorToolCell::setSelected(bool selected)
{
    // Only a real change repaints: going from brush to pan redraws two cells, not five.
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

QSize EditorToolCell::sizeHint() const
{
    return { EditorToolbar::kCellSize, EditorToolbar::kCellSize };
}

void EditorToolCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Drawn anew at each paint with the current pixel ratio; being opaque, it also wipes out an
    // earlier frame.
    painter.drawPixmap(0, 0, DrawEditorToolPicture(m_tool, size(), devicePixelRatioF()));
    if (!m_selected)
        return;
    // Two dotted frames, the second one pixel inside the first, as a focus frame drawn twice.
    QPen pen(Qt::black, 0, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The half pixels put the lines on pixel centres: in a cell of 32 the outer frame runs from
    // 0.5 to 31.5, the inner from 1.5 to 30.5.
    painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    painter.drawRect(QRectF(1.5, 1.5, width() - 3, height() - 3));
}

EditorToolbar::EditorToolbar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("imageEditorToolbar"));
    setAccessibleName(tr("Image tools"));
    for (int index = 0; index < kEditorToolCount; ++index) {
        const auto tool = static_cast<EditorTool>(index);
        // The toolbar owns the cell as its parent, so the pointers in m_cells are never deleted
        // here.
        auto* cell = new EditorToolCell(tool, this);
        cell->move(0, index * kCellSize);
        connect(cell, &QAbstractButton::clicked, this, [this, tool] { emit tapped(tool); });
        m_cells[static_cast<std::size_t>(index)] = cell;
    }
    setFixedSize(kCellSize, kCellSize * kEditorToolCount);
}

void EditorToolbar::setSelectedTool(std::optional<EditorTool> tool)
{
    m_selected = tool;
    // An empty choice equals no tool, so it takes the frame off every cell.
    for (EditorToolCell* cell : m_cells)
        cell->setSelected(tool == cell->tool());
}

} // namespace fdx
