#pragma once

#include "settings/gui/SettingsPage.h"

#include <array>

class QLabel;
class QPushButton;

namespace fdx {

inline constexpr char16_t kHomeCurrencyText[]
    = u"Your \"home currency settings\" can be configured in the control panel.  Currency examples with your current settings:";
inline constexpr char16_t kControlPanelFailedText[] = u"Unable to launch control panel.";

// Shows how amounts look in the user's currency format and opens the desktop's region
// settings, where the home currency is changed.
class HomeCurrencyPage : public SettingsPage {
    Q_OBJECT
public:
    explicit HomeCurrencyPage(QWidget* parent = nullptr);

    void load() override;
    void save() override;
    // The examples follow changes made in the region settings while the sheet was open.
    void activated() override;

private:
    void showExamples();
    void openControlPanel();

    std::array<QLabel*, 4> m_examples;
    QPushButton* m_openControlPanel;
};

} // namespace fdx
