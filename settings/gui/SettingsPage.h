#pragma once

#include <QWidget>

namespace fdx {

// One page of a settings sheet. The sheet creates it the first time its tab is shown, calls
// load() once then, activated() every time the tab comes to the front, and save() once when
// the sheet closes; a page that was never shown is never made and saves nothing.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(QWidget* parent = nullptr);

    // Fills the controls from the settings, in the order of the controls, stopping at the
    // first setting that cannot be read.
    virtual void load() = 0;
    // Writes the controls into the settings in the same order, stopping at the first write
    // that fails.
    virtual void save() = 0;
    virtual void activated();
};

} // namespace fdx
