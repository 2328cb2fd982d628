/*
 * Builds the tabbed sheet for the PDF report from captions and page factories, then runs it
 * modally. No page exists while the list is put together: the sheet calls a factory when that tab
 * is first shown, loads the new page at once and saves it on closing. Pages made of check boxes or
 * a single path reuse general classes that get their labels, object names and settings here.
 */
#include "settings/gui/PdfReportSheet.h"

#include "settings/gui/CheckBoxPage.h"
#include "settings/gui/OutputPathPage.h"
#include "settings/gui/PdfColorsPage.h"
#include "settings/gui/PdfFieldsPage.h"
#include "settings/gui/PdfFontsPage.h"
#include "settings/gui/SettingsSheet.h"

#include <QCoreApplication>

namespace fdx {
namespace {

// No class here supplies tr(), so the translation context is passed by hand; a translation is
// found only under this exact context name.
QString Tr(const char* text)
{
    return QCoreApplication::translate("PdfReportSheet", text);
}

} // namespace

std::unique_ptr<SettingsSheet> MakePdfReportSheet(QWidget* parent)
{
    // The order of the entries is both the order of the tabs and the order in which the made pages
    // save.
    std::vector<SettingsSheet::PageEntry> pages;
    pages.push_back(
        { Tr("Header"), {}, [] {
             // These labels are translated when the factory runs, the tab captions already while
             // the list is built.
             return new CheckBoxPage(Tr("Summary Header:"),
                 { { Tr("Name"), QStringLiteral("nameCheckBox"), SettingId::PDFSummaryShowName },
                     { Tr("Company Name"), QStringLiteral("companyNameCheckBox"), SettingId::PDFSummaryShowCompanyName },
                     { Tr("Address"), QStringLiteral("addressCheckBox"), SettingId::PDFSummaryShowAddress },
                     { Tr("Email Address"), QStringLiteral("emailAddressCheckBox"), SettingId::PDFSummaryShowEmailAddress },
                     { Tr("Employee ID"), QStringLiteral("employeeIdCheckBox"), SettingId::PDFSummaryShowEmployeeID },
                     { Tr("Phone"), QStringLiteral("phoneCheckBox"), SettingId::PDFSummaryShowPhone } });
         } });
    pages.push_back({ Tr("Fields"), {}, [] { return new PdfFieldsPage; } });
    pages.push_back({ Tr("Details"), {},
        [] {
            return new CheckBoxPage(Tr("Detail Pages:"),
                { { Tr("Detail Pages with Receipt Images"), QStringLiteral("detailPagesCheckBox"), SettingId::PDFDetailPages } });
        } });
    pages.push_back({ Tr("Colors"), {}, [] { return new PdfColorsPage; } });
    pages.push_back({ Tr("Fonts"), {}, [] { return new PdfFontsPage; } });
    pages.push_back({ Tr("Paths"), {}, [] {
                         return new OutputPathPage(
                             Tr("PDF Output Path:"), QStringLiteral("pdfOutputPathEdit"), SettingId::PDFOutputFilename);
                     } });
    // Position 0 makes the sheet's constructor create and load the "Header" page before it
    // returns.
    return std::make_unique<SettingsSheet>(parent, std::move(pages), 0);
}

void ShowPdfReportSheet(QWidget* parent)
{
    // The temporary pointer keeps the sheet alive until exec() returns, and destroys it at the end
    // of the statement.
    MakePdfReportSheet(parent)->exec();
}

} // namespace fdx
