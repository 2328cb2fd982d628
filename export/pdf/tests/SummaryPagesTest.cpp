/*
 * Checks that the summary pages come out the same whether one thread or several format them, and
 * how many threads a page count gets. A test stores its settings and fills the list, then
 * writeSummaryPages() reads those settings back, lays out the pages and writes them to memory. The
 * run with one thread is the reference for the runs with two and four: result, bytes and progress
 * calls must all match.
 */
#include "export/pdf/SummaryPages.h"

#include "export/pdf/ReportFieldText.h"
#include "export/pdf/ReportLayout.h"
#include "export/pdf/tests/ReportFixture.h"
#include "settings/SettingsStore.h"

#include <QBuffer>
#include <QList>

#include <algorithm>
#include <optional>
#include <thread>
#include <utility>

namespace fdx {
namespace {

class SummaryPagesTest : public test::ReportFixture {
protected:
    struct Written {
        HRESULT result = E_FAIL;
        QByteArray bytes;
        QList<std::pair<std::uint32_t, std::uint32_t>> progress;
    };

    // The summary pages of the list as the statement lays them out from the settings,
    // written by `formatters` threads.
    Written writeSummaryPages(unsigned formatters, const std::optional<LogoSize>& logo = {})
    {
        // Keeps the progress calls in order, so that two runs can be compared step by step and not
        // just by their final count.
        struct Recorder : Progress {
            QList<std::pair<std::uint32_t, std::uint32_t>> calls;
            void advance(std::uint32_t done, std::uint32_t total) override { calls.append({ done, total }); }
        } recorder;
        PdfReportState report;
        ReportSettings settings;
        EXPECT_EQ(ReadBlock(SettingId::ExpenseFieldOrder, sizeof report.columnOrder, &report.columnOrder), S_OK);
        EXPECT_EQ(ReadBlock(SettingId::ExpenseFieldWidths, sizeof report.columnWidths, &report.columnWidths), S_OK);
        EXPECT_EQ(ReadBlock(SettingId::PDFColorScheme, sizeof report.colorScheme, &report.colorScheme), S_OK);
        EXPECT_EQ(ReadReportSettings(settings), S_OK);
        ReadFieldNames(report.field1Name, report.field2Name);
        // The page count depends on how many rows the first page has left beside the info block,
        // so the rows must be worked out first.
        report.firstPageRows
            = FirstPageRows(static_cast<std::uint32_t>(settings.infoRows.size()), InfoLineCount(settings.infoRows));
        report.summaryPageCount = SummaryPageCount(list->count(), report.firstPageRows);
        // Declared before the writer and so destroyed after it: the writer never outlives the
        // device it was opened on.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        auto writer = std::make_unique<PdfWriter>();
        EXPECT_EQ(OpenPdfOnDevice(*writer, &buffer), S_OK);
        ReportProgress steps(&recorder, list->count());
        Written written;
        written.result = WriteSummaryPages(*writer, report, *list, settings, logo, steps, formatters);
        written.bytes = buffer.data();
        written.progress = recorder.calls;
        return written;
    }

    // Written by one thread, then by two and four.
    void expectTheSameFromEveryThreadCount(HRESULT result, const std::optional<LogoSize>& logo)
    {
        // The lists hold 1500 expenses, so a limit of 1400 steps still lets through a run that
        // fails on its last page, yet catches one that stops early and would compare almost
        // nothing.
        const Written one = writeSummaryPages(1, logo);
        EXPECT_EQ(one.result, result);
        ASSERT_GE(one.progress.size(), 1400) << "enough pages for every thread";
        for (const unsigned formatters : { 2u, 4u }) {
            SCOPED_TRACE(formatters);
            const Written several = writeSummaryPages(formatters, logo);
            EXPECT_EQ(several.result, one.result);
            // Compared as a plain condition, because EXPECT_EQ would print both documents in full
            // when they differ.
            EXPECT_TRUE(several.bytes == one.bytes);
            EXPECT_EQ(several.progress, one.progress);
        }
    }

    // Texts that wrap, need escaping and differ from row to row, and amounts of every length.
    void addVariedExpenses(std::uint32_t count, std::int32_t wholeBase)
    {
        // The factor 7919 scatters the amounts: with a base of 0, expense 0 gets -300 and expense
        // 1 gets 7619, so negative amounts occur as well. Every 21st expense gets both the long
        // description and the field with two lines. The texts are changed through the reference
        // into the collection, which is why the list is rebuilt only after the loop.
        for (std::uint32_t n = 0; n < count; ++n) {
            ExpenseRecord& record = addExpense(
                n, wholeBase + static_cast<std::int32_t>(n * 7919 % 100000) - 300, static_cast<std::int32_t>(n % 100));
            if (n % 3 == 0)
                SetRecordText(record.description, u"Caf\u00e9 (lunch) \\ taxi \u20ac and a description long enough to be cut");
            if (n % 7 == 0)
                SetRecordText(record.field1, QStringLiteral("Project %1\r\nsecond line").arg(n));
        }
        rebuild();
    }
};

// However many threads format the pages, the document is the same to the byte, the progress
// steps are the same, and a failing page fails it with the same result.
TEST_F(SummaryPagesTest, ThreadsWriteTheSameDocumentAsOne)
{
    addVariedExpenses(1500, 0);
    const struct {
        const char* what;
        FieldLayout widths;
        bool infoAndLogo;
    } cases[] = {
        { "the default columns", kDefaultFieldWidths, false },
        { "every column", { { 14, 10, 20, 14, 24, 18 } }, false },
        { "the amount hidden", { { 14, 0, 38, 14, 24, 10 } }, false },
        { "the info block and the logo", kDefaultFieldWidths, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Settings stay stored from one case to the next, so each case writes the widths and both
        // switches, including the zeros. The widths spelled out in the table add up to 100.
        ASSERT_EQ(WriteBlock(SettingId::ExpenseFieldWidths, sizeof c.widths, &c.widths), S_OK);
        for (const SettingId id : { SettingId::PDFSummaryShowName, SettingId::PDFSummaryShowPhone })
            ASSERT_EQ(WriteNumber(id, c.infoAndLogo ? 1 : 0), S_OK);
        expectTheSameFromEveryThreadCount(S_OK, c.infoAndLogo ? std::optional(LogoSize { 400, 120 }) : std::nullopt);
    }
}

// A total past what 32 bits hold cannot be written, which fails the last page.
TEST_F(SummaryPagesTest, FailingPageFailsTheSameWithThreads)
{
    // Each amount is at least 3 999 700, so 1500 of them come to about 6 000 000 000, above the 4
    // 294 967 295 that 32 unsigned bits can hold.
    addVariedExpenses(1500, 4000000);
    expectTheSameFromEveryThreadCount(E_FAIL, std::nullopt);
}

// The expected number is capped by the cores of the machine: 40 pages get four threads, but two on
// a machine with two cores. hardware_concurrency() may return 0 when the number is unknown, which
// counts as one core here.
TEST_F(SummaryPagesTest, FewPagesAreFormattedOnTheCallingThread)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const struct {
        std::uint32_t pages;
        unsigned formatters;
    } cases[] = { { 1, 1 }, { 7, 1 }, { 16, 2 }, { 40, 4 }, { 1667, 4 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages);
        EXPECT_EQ(SummaryPageFormatters(c.pages), std::min(c.formatters, cores));
    }
}

} // namespace
} // namespace fdx
