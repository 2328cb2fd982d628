/*
 * Builds the whole PDF report in one pass over a writer. PrepareReport reads the settings and
 * works out the object numbers in advance, because the page tree and the resources are written
 * first and name pages and images that come later; WriteReport must then write the objects in
 * exactly that order. Export joins the two, checks the object limit before it opens the output,
 * and discards the output when a later step fails. The two public functions differ in their target
 * and in how they test it.
 */
#include "export/pdf/ExportPdfReport.h"

#include "export/ExportTexts.h"
#include "export/ReportOutputProbe.h"
#include "export/pdf/DetailPage.h"
#include "export/pdf/PdfImageObjects.h"
#include "export/pdf/PdfReportState.h"
#include "export/pdf/PdfStandardObjects.h"
#include "export/pdf/ReportFieldText.h"
#include "export/pdf/ReportLayout.h"
#include "export/pdf/ReportSettings.h"
#include "export/pdf/SummaryPages.h"
#include "platform/Trace.h"
#include "platform/UserPrompt.h"
#include "settings/SettingsStore.h"

#include <QIODevice>
#include <QString>

#include <new>
#include <optional>

namespace fdx {

namespace {

// The objects before the pages: catalog, page tree, two fonts, graphics state, resources.
constexpr std::uint32_t kObjectsBeforeLogo = 6;
// These follow the first calls in WriteReport: catalog 1, page tree 2, fonts 3 and 4, graphics
// state 5, resources 6. The catalog's text spells out object 2 as well, so moving a call means
// changing both places.
constexpr std::uint32_t kPagesObject = 2;
constexpr std::uint32_t kResourcesObject = 6;
constexpr std::uint32_t kFirstFontObject = 3;

// Returns E_FAIL so that a caller can show the message and leave in one statement.
HRESULT TellOutputUnavailable(bool& messageShown)
{
    messageShown = true;
    CurrentPrompt().showMessage(
        QString::fromUtf16(kUnableToGeneratePdfText), QString::fromUtf16(kUnableToGeneratePdfTitle), PromptIcon::Error);
    return E_FAIL;
}

// Reads the settings and lays out the object numbers up to the last one, which the caller
// holds against the object limit before the first byte, so that no reference in the
// document can name an object past it.
HRESULT PrepareReport(
    PdfReportState& report, const ExpenseList& list, bool logo, ReportSettings& settings, std::uint64_t& lastObject)
{
    HRESULT hr = S_OK;
    if (FAILED(hr = ReadBlock(SettingId::ExpenseFieldOrder, sizeof report.columnOrder, &report.columnOrder))
        || FAILED(hr = ReadBlock(SettingId::ExpenseFieldWidths, sizeof report.columnWidths, &report.columnWidths))
        || FAILED(hr = ReadBlock(SettingId::PDFColorScheme, sizeof report.colorScheme, &report.colorScheme))
        || FAILED(hr = ReadReportSettings(settings)))
        return hr;
    ReadFieldNames(report.field1Name, report.field2Name);
    const std::uint32_t expenses = list.count();
    const std::uint32_t logoObjects = logo ? 2 : 0;
    // The information rows decide how many table rows the first page holds, and the page count
    // depends on that, so this comes first.
    report.firstPageRows = FirstPageRows(static_cast<std::uint32_t>(settings.infoRows.size()), InfoLineCount(settings.infoRows));
    report.summaryPageCount = SummaryPageCount(expenses, report.firstPageRows);
    report.pagesObject = kPagesObject;
    report.resourcesObject = kResourcesObject;
    // A summary page takes three objects. With a logo, 3 summary pages and 10 receipt pages, the
    // summary pages start at 6 + 1 + 2 = 9, the receipts at 9 + 9 = 18, and the first receipt's
    // page dictionary is 20, after its two image objects.
    report.firstSummaryPageObject = kObjectsBeforeLogo + 1 + logoObjects;
    report.firstObjectAfterSummaryPages = report.firstSummaryPageObject + 3 * report.summaryPageCount;
    report.firstDetailPageObject = report.firstObjectAfterSummaryPages + 2;
    const std::uint64_t detailPages = settings.detailPages ? expenses : 0;
    // In the same example this is 18 - 1 + 5 * 10 = 67. The product is made in 64 bits, so a huge
    // list exceeds the limit instead of wrapping below it.
    lastObject = report.firstObjectAfterSummaryPages - 1 + 5 * detailPages;
    return S_OK;
}

void TellLimitReached(PdfLimit limit, std::uint64_t lastObject, bool& messageShown)
{
    const QString why = limit == PdfLimit::Objects ? QString::fromUtf16(kPdfObjectLimitText).arg(lastObject)
                                                   : QString::fromUtf16(kPdfOffsetLimitText);
    messageShown = true;
    CurrentPrompt().showMessage(
        QString::fromUtf16(kFailedToExportPdfText), QString::fromUtf16(kExportFailedTitle), PromptIcon::Error, { why, {} });
}

HRESULT WriteDetailPages(PdfWriter& writer, const PdfReportState& report, const ExpenseList& list, ReportProgress& progress)
{
    for (std::uint32_t i = 0; i < list.count(); ++i) {
        // Receipt pages lie five objects apart: 20, 25, 30 and so on when the first is 20. Export
        // has already held the last number against kMaxPdfObjects.
        const std::uint32_t pageObject = report.firstDetailPageObject + 5 * i;
        QByteArray trace;
        trace.append("Detail Page: ").append(QByteArray::number(i + 1)).append(" (ulImageID), ");
        trace.append(QByteArray::number(pageObject)).append(" (ulPageID)\r");
        TraceLine(trace);
        if (FAILED(WriteDetailPage(writer, report, *list.entry(i), i, pageObject)))
            return E_FAIL;
        progress.step();
    }
    return S_OK;
}

// Everything after the header line, in the order that fixes the object numbers.
HRESULT WriteReport(PdfWriter& writer, PdfReportState& report, const ExpenseList& list, const ReportSettings& settings,
    QStringView logoPath, Progress* progress)
{
    const std::uint32_t detailPages = settings.detailPages ? list.count() : 0;
    // One step for each table row and one for each receipt page: 10 expenses with receipt pages
    // make a total of 20.
    ReportProgress steps(progress, list.count() + detailPages);
    std::uint32_t number = 0;
    HRESULT hr = S_OK;
    if (FAILED(hr = WriteSimpleObject(writer, "/Pages 2 0 R\r\n/Type /Catalog\r\n"))
        || FAILED(hr = WritePagesObject(writer, report.firstSummaryPageObject, report.summaryPageCount,
                      report.firstDetailPageObject, detailPages, number))
        || FAILED(hr = WriteFontObject(writer, settings.bodyFont, 1, number))
        || FAILED(hr = WriteFontObject(writer, settings.headerFont, 2, number))
        || FAILED(hr = WriteSimpleObject(writer, "/Type/ExtGState/SA false\r\n"))
        || FAILED(hr = WriteResourcesObject(writer, report.resourcesObject, report.firstObjectAfterSummaryPages, detailPages,
                      kFirstFontObject, !logoPath.isEmpty(), number)))
        return hr;
    // The logo is written before the summary pages, which need the size found here. Without a path
    // it stays empty, matching the two objects PrepareReport then leaves out.
    std::optional<LogoSize> logo;
    if (!logoPath.isEmpty()) {
        LogoSize size;
        if (FAILED(hr = WriteJpegFileObject(writer, logoPath, size.width, size.height)))
            return hr;
        logo = size;
    }
    if (FAILED(
            hr = WriteSummaryPages(writer, report, list, settings, logo, steps, SummaryPageFormatters(report.summaryPageCount))))
        return hr;
    // The test is needed because WriteDetailPages walks the whole list, whatever the setting says.
    if (detailPages != 0 && FAILED(hr = WriteDetailPages(writer, report, list, steps)))
        return hr;
    return FinishPdf(writer);
}

// The offset table is made once at the size of the whole document.
HRESULT ReserveObjectOffsets(PdfWriter& writer, std::uint64_t lastObject)
{
    try {
        writer.objectOffsets.reserve(writer.objectOffsets.size() + lastObject);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT Export(PdfWriter& writer, const ExpenseList& list, QStringView outputPath, QIODevice* device, QStringView logoPath,
    bool& messageShown, Progress* progress)
{
    PdfReportState report;
    ReportSettings settings;
    std::uint64_t lastObject = 0;
    HRESULT hr = PrepareReport(report, list, !logoPath.isEmpty(), settings, lastObject);
    // Nothing has been opened yet, so this return has no output to discard.
    if (SUCCEEDED(hr) && lastObject > kMaxPdfObjects) {
        TellLimitReached(PdfLimit::Objects, lastObject, messageShown);
        return E_FAIL;
    }
    if (SUCCEEDED(hr))
        hr = ReserveObjectOffsets(writer, lastObject);
    if (SUCCEEDED(hr))
        hr = device ? OpenPdfOnDevice(writer, device) : OpenPdf(writer, outputPath);
    if (SUCCEEDED(hr))
        hr = WriteReport(writer, report, list, settings, logoPath, progress);
    if (FAILED(hr)) {
        // Discarded before any message, so the output is already closed while the user reads it.
        writer.output.DiscardOutputFile();
        if (writer.limitReached != PdfLimit::None)
            TellLimitReached(writer.limitReached, writer.nextObjectNumber, messageShown);
    }
    return hr;
}

} // namespace

HRESULT ExportPdfReport(PdfWriter& writer, const ExpenseList& list, QStringView outputPath, QStringView logoPath,
    bool& messageShown, Progress* progress)
{
    messageShown = false;
    if (!CanWriteReportTo(outputPath))
        return TellOutputUnavailable(messageShown);
    return Export(writer, list, outputPath, nullptr, logoPath, messageShown, progress);
}

HRESULT ExportPdfReport(
    PdfWriter& writer, const ExpenseList& list, QIODevice* device, QStringView logoPath, bool& messageShown, Progress* progress)
{
    messageShown = false;
    if (!device || !device->isWritable())
        return TellOutputUnavailable(messageShown);
    // The empty path goes unused, since Export opens the device when there is one.
    return Export(writer, list, {}, device, logoPath, messageShown, progress);
}

} // namespace fdx
