#pragma once

#include "settings/gui/SettingsPage.h"
#include "settings/SettingsTable.h"

#include <vector>

class QLineEdit;

namespace fdx {

// One edit holding the path a report is written to. It shows one setting and saves into a
// list of settings in turn, stopping at the first write that fails: the spreadsheet's
// charts and data workbook share the path the user types.
class OutputPathPage : public SettingsPage {
    Q_OBJECT
public:
    OutputPathPage(const QString& label, const QString& objectName, SettingId shown, std::vector<SettingId> savedInto,
                   QWidget* parent = nullptr);

    void load() override;
    void save() override;

private:
    QLineEdit* m_path;
    SettingId m_shown;
    std::vector<SettingId> m_savedInto;
};

} // namespace fdx
