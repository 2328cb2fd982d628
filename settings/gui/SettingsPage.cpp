/*
 * Supplies the pages' common widget base and an activated() that does nothing unless overridden.
 */
#include "settings/gui/SettingsPage.h"

namespace fdx {

SettingsPage::SettingsPage(QWidget* parent)
    : QWidget(parent)
{
}

void SettingsPage::activated()
{
}

} // namespace fdx
