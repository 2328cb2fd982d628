#pragma once

#include "settings/gui/SettingsPage.h"

class QComboBox;

namespace fdx {

// The body and header fonts of the PDF report: one of the standard PDF fonts, or any name
// the user types.
class PdfFontsPage : public SettingsPage {
    Q_OBJECT
public:
    explicit PdfFontsPage(QWidget* parent = nullptr);

    void load() override;
    void save() override;

private:
    QComboBox* m_body;
    QComboBox* m_headers;
};

} // namespace fdx
