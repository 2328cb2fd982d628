#pragma once

#include "settings/gui/SettingsPage.h"

class QLineEdit;
class QPlainTextEdit;

namespace fdx {

// The company's name, address and the logo drawn on the reports.
class CompanyPage : public SettingsPage {
    Q_OBJECT
public:
    explicit CompanyPage(QWidget* parent = nullptr);

    void load() override;
    void save() override;

private:
    void browseForLogo();
    void showLogoPath(const QString& path);

    QLineEdit* m_name;
    QPlainTextEdit* m_address;
    QLineEdit* m_logo;
};

} // namespace fdx
