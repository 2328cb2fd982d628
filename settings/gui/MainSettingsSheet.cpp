#include "settings/gui/MainSettingsSheet.h"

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

// The tab that shows a caller's start position. The mail page is not on the sheet yet, so
// the pages after it sit one tab earlier, and a start at the mail page starts at the first.
constexpr int kTabIconSize = 32;

int TabFor(int startPosition)
{
    if (startPosition == kMailPosition)
        return 0;
    return startPosition > kMailPosition ? startPosition - 1 : startPosition;
}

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
        { Caption("Image Source"), DrawTabIcon(TabIcon::ImageSource), [] { return new ImageSourcePage; } },
        { Caption("Categories"), DrawTabIcon(TabIcon::Field1List), [] { return new FieldListPage(UserField::Field1); } },
        { Caption("Types"), DrawTabIcon(TabIcon::Field2List), [] { return new FieldListPage(UserField::Field2); } },
    };
    auto sheet = std::make_unique<SettingsSheet>(parent, std::move(pages), TabFor(startPosition));
    // The tabs carry no text, so their pictures are drawn large enough to tell apart and
    // to hit with a finger.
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
