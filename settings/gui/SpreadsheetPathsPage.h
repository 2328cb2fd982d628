#pragma once

#include "settings/gui/SettingsPage.h"

class QLineEdit;

namespace fdx {

// Where the spreadsheet exports go: the data workbook at the path the user types, the chart
// workbooks in the same folder under their own file name, so that neither overwrites the
// other. The charts' path follows the typed one and is shown beside it.
class SpreadsheetPathsPage : public SettingsPage {
    Q_OBJECT
public:
    explicit SpreadsheetPathsPage(QWidget* parent = nullptr);

    void load() override;
    void save() override;

private:
    QLineEdit* m_data;
    QLineEdit* m_charts;
};

} // namespace fdx
