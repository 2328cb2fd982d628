#pragma once

#include "settings/gui/SettingCheckBoxes.h"
#include "settings/gui/SettingsPage.h"

class QComboBox;
class QRadioButton;

namespace fdx {

// What the spreadsheet's summary tab shows: the items of its header, and whether it is the
// default summary or a table pivoted on one of the two user-defined fields.
class SheetSummaryPage : public SettingsPage {
    Q_OBJECT
public:
    explicit SheetSummaryPage(QWidget* parent = nullptr);

    void load() override;
    void save() override;

private:
    SettingCheckBoxes m_header;
    QRadioButton* m_default;
    QRadioButton* m_tabular;
    QComboBox* m_pivot;
};

} // namespace fdx
