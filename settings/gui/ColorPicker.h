#pragma once

#include <QDialog>

#include <cstdint>

class QLineEdit;
class QSlider;

namespace fdx {

// A colour 0x00BBGGRR (red in the low byte) as three components, each on a slider and in
// an edit of its own, over a preview of the colour. "Submit" takes the colour from the
// edits once more and ends as cancelled when they do not hold one.
class ColorPicker : public QDialog {
    Q_OBJECT
public:
    ColorPicker(QWidget* parent, std::uint32_t color);

    std::uint32_t color() const { return m_color; }

private:
    void slidersMoved();
    void editsChanged();
    void submit();
    void showColor();

    std::uint32_t m_color;
    QSlider* m_sliders[3];
    QLineEdit* m_edits[3];
    QWidget* m_preview;
};

// Shows the picker modally over `parent`; on "Submit" stores the chosen colour in `color`
// and returns true, otherwise leaves `color` as it was.
bool ShowColorPicker(QWidget* parent, std::uint32_t& color);

} // namespace fdx
