/*
 * Walks one list of box and setting pairs for both loading and saving, so the two share the order
 * of the add() calls.
 */
#include "settings/gui/SettingCheckBoxes.h"

#include "settings/SettingsStore.h"

#include <QCheckBox>

namespace fdx {

void SettingCheckBoxes::add(QCheckBox* box, SettingId setting)
{
    // Only the pointer is kept, so the box must outlive later load() and save() calls.
    m_boxes.emplace_back(box, setting);
}

bool SettingCheckBoxes::load() const
{
    for (const auto& [box, setting] : m_boxes) {
        std::uint32_t value = 0;
        if (FAILED(ReadNumber(setting, value)))
            return false;
        // A stored 5 checks the box and is written back as 1.
        box->setChecked(value != 0);
    }
    return true;
}

bool SettingCheckBoxes::save() const
{
    for (const auto& [box, setting] : m_boxes) {
        if (FAILED(WriteNumber(setting, box->isChecked() ? 1 : 0)))
            return false;
    }
    return true;
}

} // namespace fdx
