#pragma once

#include "settings/SettingsTable.h"
#include "settings/gui/SettingsPage.h"

class QLineEdit;

namespace fdx {

// One edit holding the path a report is written to, shown from and saved into its setting.
class OutputPathPage : public SettingsPage {
    Q_OBJECT
public:
    OutputPathPage(const QString& label, const QString& objectName, SettingId setting, QWidget* parent = nullptr);

    void load() override;
    void save() override;

private:
    QLineEdit* m_path;
    SettingId m_setting;
};

} // namespace fdx
