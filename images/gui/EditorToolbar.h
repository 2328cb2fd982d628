#pragma once

#include "images/gui/EditorToolPictures.h"

#include <QAbstractButton>
#include <QWidget>

#include <array>
#include <optional>

namespace fdx {

// One cell of the toolbar: the tool's picture, and the two focus rectangles while its tool
// is the selected one.
class EditorToolCell : public QAbstractButton {
    Q_OBJECT
public:
    EditorToolCell(EditorTool tool, QWidget* parent);

    EditorTool tool() const { return m_tool; }
    void setSelected(bool selected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EditorTool m_tool;
    bool m_selected = false;
};

// The toolbar at the editor's top left corner: five cells, one above the other, each a
// square of a third of an inch. Zoom in, zoom out and clear act once; brush and pan are
// tools, of which the selected one is framed.
class EditorToolbar : public QWidget {
    Q_OBJECT
public:
    // The side of a cell at 96 dpi.
    static constexpr int kCellSize = 32;

    explicit EditorToolbar(QWidget* parent);

    void setSelectedTool(std::optional<EditorTool> tool);
    std::optional<EditorTool> selectedTool() const { return m_selected; }

signals:
    void tapped(EditorTool tool);

private:
    std::array<EditorToolCell*, kEditorToolCount> m_cells {};
    std::optional<EditorTool> m_selected;
};

} // namespace fdx
