/*
 * Lays out one column of check boxes and ties each to its setting in m_boxes, through which load()
 * and save() then reach the settings.
 */
#include "settings/gui/CheckBoxPage.h"

#include "settings/gui/PageColumn.h"

namespace fdx {

CheckBoxPage::CheckBoxPage(const QString& heading, const std::vector<Box>& boxes, QWidget* parent)
    : SettingsPage(parent)
{
    PageColumn column(this);
    column.addHeading(heading);
    for (const Box& box : boxes)
        m_boxes.add(column.addCheckBox(box.text, box.objectName), box.setting);
    column.finish();
}

void CheckBoxPage::load()
{
    m_boxes.load();
}

void CheckBoxPage::save()
{
    m_boxes.save();
}

} // namespace fdx
