#pragma once

#include "settings/gui/SettingsPage.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace fdx {

inline constexpr char16_t kSaveSettingsFailedText[] = u"Unable to save settings";

// Where new receipt pictures come from, by how much they are turned, how the camera is run,
// and how receipts are encoded and sized.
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
    QLineEdit* m_cameraCommand;
    QLineEdit* m_cameraFolder;
    QSpinBox* m_quality;
    QCheckBox* m_scaleDown;
};

} // namespace fdx
