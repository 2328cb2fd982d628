#pragma once

#include "settings/gui/SettingsPage.h"

class QWidget;

namespace fdx {

class ColorSwatch;

// The seven colours of the PDF report, each on a swatch that opens the colour picker.
class PdfColorsPage : public SettingsPage {
    Q_OBJECT
public:
    explicit PdfColorsPage(QWidget* parent = nullptr);

    void load() override;
    void save() override;

private:
    void pick(ColorSwatch* swatch);

    QWidget* m_contents;
    // In the order of the colours in the stored scheme.
    ColorSwatch* m_swatches[7];
    // Nothing is saved unless the scheme was read.
    bool m_loaded = false;
};

} // namespace fdx
