#pragma once

#include "settings/gui/SettingCheckBoxes.h"
#include "settings/gui/SettingsPage.h"

#include <QString>

#include <vector>

namespace fdx {

// A page of check boxes under one heading, each showing a number setting: the PDF report's
// summary header and the detail pages of both reports.
class CheckBoxPage : public SettingsPage {
    Q_OBJECT
public:
    struct Box {
        QString text;
        QString objectName;
        SettingId setting;
    };

    CheckBoxPage(const QString& heading, const std::vector<Box>& boxes, QWidget* parent = nullptr);

    void load() override;
    void save() override;

private:
    SettingCheckBoxes m_boxes;
};

} // namespace fdx
