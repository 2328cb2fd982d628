#include "settings/gui/MainSettingsSheet.h"

#include "mail/ContactReaders.h"
#include "mail/gui/MailPage.h"
#include "mail/gui/MailTabIcon.h"
#include "settings/gui/CompanyPage.h"
#include "settings/gui/ExchangeRatePage.h"
#include "settings/gui/FieldListPage.h"
#include "settings/gui/HomeCurrencyPage.h"
#include "settings/gui/ImageSourcePage.h"
#include "settings/gui/PersonalPage.h"
#include "widgets/TabIcons.h"

#include <QCoreApplication>
#include <QSize>
#include <QTabWidget>

namespace fdx {
namespace {

// The tabs carry no text, so their pictures are drawn large enough to tell apart and to hit
// with a finger, and small enough that all eight fit across a phone held upright.
constexpr int kTabIconSize = 28;

QString Caption(const char* text)
{
    return QCoreApplication::translate("MainSettingsSheet", text);
}

} // namespace

std::unique_ptr<SettingsSheet> MakeMainSettingsSheet(QWidget* parent, int startPosition, QStringView currency)
{
    const QString shownFirst = currency.toString();
    std::vector<SettingsSheet::PageEntry> pages {
        { Caption("Company"), DrawTabIcon(TabIcon::Company), [] { return new CompanyPage; } },
        { Caption("Personal"), DrawTabIcon(TabIcon::Personal), [] { return new PersonalPage; } },
        { Caption("Home Currency"), DrawTabIcon(TabIcon::HomeCurrency), [] { return new HomeCurrencyPage; } },
        { Caption("Exchange Rates"), DrawTabIcon(TabIcon::ExchangeRates),
            [shownFirst] { return new ExchangeRatePage(shownFirst); } },
        { Caption("Email"), DrawMailTabIcon(), [] { return new MailPage(ListContactAddresses); } },
        { Caption("Image Source"), DrawTabIcon(TabIcon::ImageSource), [] { return new ImageSourcePage; } },
        { Caption("Categories"), DrawTabIcon(TabIcon::Field1List), [] { return new FieldListPage(UserField::Field1); } },
        { Caption("Types"), DrawTabIcon(TabIcon::Field2List), [] { return new FieldListPage(UserField::Field2); } },
    };
    auto sheet = std::make_unique<SettingsSheet>(parent, std::move(pages), startPosition);
    sheet->tabs()->setIconSize(QSize(kTabIconSize, kTabIconSize));
    return sheet;
}

HRESULT ShowMainSettingsSheet(QWidget* parent, int startPosition, QStringView currency)
{
    std::unique_ptr<SettingsSheet> sheet = MakeMainSettingsSheet(parent, startPosition, currency);
    // The sheet has no cancel: however it is closed, its pages have saved.
    sheet->exec();
    return S_OK;
}

} // namespace fdx
