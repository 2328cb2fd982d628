#pragma once

#include "settings/SettingsTable.h"

#include <utility>
#include <vector>

class QCheckBox;

namespace fdx {

// Check boxes that each show one number setting: a stored nonzero number checks the box,
// and the box stores 1 when checked and 0 when not.
class SettingCheckBoxes {
public:
    void add(QCheckBox* box, SettingId setting);

    // In the order the boxes were added; false at the first setting that cannot be read,
    // leaving that box and the later ones as they are.
    bool load() const;
    // In the same order; false at the first write that fails.
    bool save() const;

private:
    std::vector<std::pair<QCheckBox*, SettingId>> m_boxes;
};

} // namespace fdx
