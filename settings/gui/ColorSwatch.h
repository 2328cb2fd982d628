#pragma once

#include <QAbstractButton>
#include <QColor>

#include <cstdint>

namespace fdx {

// A report colour 0x00BBGGRR (red in the low byte) as the screen shows it.
QColor ReportColorToQColor(std::uint32_t color);

// A square button filled with one report colour (0x00BBGGRR), framed, with a focus
// rectangle when it has the focus.
class ColorSwatch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget* parent = nullptr);

    std::uint32_t color() const { return m_color; }
    void setColor(std::uint32_t color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t m_color = 0;
};

} // namespace fdx
