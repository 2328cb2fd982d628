/*
 * Lists the spreadsheet sheet's three tabs with the factories that make their pages on first
 * showing, and runs the sheet modally. The sheet owns the order: tabs appear, and made pages save,
 * as they are pushed here.
 */
#include "settings/gui/SpreadsheetSheet.h"

#include "settings/gui/CheckBoxPage.h"
#include "settings/gui/SettingsSheet.h"
#include "settings/gui/SheetSummaryPage.h"
#include "settings/gui/SpreadsheetPathsPage.h"

#include <QCoreApplication>

namespace fdx {
namespace {

// The context must stay the same as in the translation files, or the source text is shown
// untranslated.
QString Tr(const char* text)
{
    return QCoreApplication::translate("SpreadsheetSheet", text);
}

} // namespace

std::unique_ptr<SettingsSheet> MakeSpreadsheetSheet(QWidget* parent)
{
    std::vector<SettingsSheet::PageEntry> pages;
    pages.push_back({ Tr("Summary"), {}, [] { return new SheetSummaryPage; } });
    // The detail tabs' check box is stored in a setting whose name speaks of the summary and
    // receipts.
    pages.push_back({ Tr("Details"), {}, [] {
                         return new CheckBoxPage(Tr("Detail Tabs:"),
                             { { Tr("Detail Tabs with Receipt Images"), QStringLiteral("detailTabsCheckBox"),
                                 SettingId::XLSXSummaryShowReceipts } });
                     } });
    pages.push_back({ Tr("Paths"), {}, [] { return new SpreadsheetPathsPage; } });
    return std::make_unique<SettingsSheet>(parent, std::move(pages), 0);
}

void ShowSpreadsheetSheet(QWidget* parent)
{
    // The sheet lives until exec() returns, by which time done() has saved its pages.
    MakeSpreadsheetSheet(parent)->exec();
}

} // namespace fdx
