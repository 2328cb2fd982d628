#pragma once

#include "settings/SettingsTable.h"
#include "settings/gui/SettingsPage.h"

#include <array>

class QLineEdit;

namespace fdx {

// The user's own details printed on the reports.
class PersonalPage : public SettingsPage {
    Q_OBJECT
public:
    explicit PersonalPage(QWidget* parent = nullptr);

    void load() override;
    void save() override;

private:
    struct Field {
        SettingId setting;
        QLineEdit* edit;
    };
    // In the order the settings are read and written, which is not the order shown.
    std::array<Field, 4> m_fields;
};

} // namespace fdx
