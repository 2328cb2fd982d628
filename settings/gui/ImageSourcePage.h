#pragma once

#include "settings/gui/SettingsPage.h"

class QButtonGroup;
class QComboBox;

namespace fdx {

inline constexpr char16_t kSaveSettingsFailedText[] = u"Unable to save settings";

// Where new receipt pictures come from and by how much they are turned.
class ImageSourcePage : public SettingsPage {
    Q_OBJECT
public:
    explicit ImageSourcePage(QWidget* parent = nullptr);

    void load() override;
    void save() override;

private:
    QComboBox* m_source;
    // Each button's id is its angle in degrees.
    QButtonGroup* m_rotation;
};

} // namespace fdx
