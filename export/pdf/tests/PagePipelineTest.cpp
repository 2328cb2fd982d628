/*
 * Runs the page pipeline over steps that do no real work but record pages, slots and threads. Each
 * page is prepared into a slot, formatted there and written from it, and the slot is free again
 * only after a successful write. The recorded state is shared by the formatter threads and the
 * calling thread, so a mutex guards it. The tests then compare the result and the written pages
 * with the first failure in page order, and check that slots were never mixed up.
 */
#include "export/pdf/PagePipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

namespace fdx {
namespace {

// Steps that record what ran where, and fail or throw at the pages they are told to.
class RecordingSteps final : public PageSteps {
public:
    // One entry per slot the pipeline may use, all empty at first.
    explicit RecordingSteps(unsigned formatters)
        : m_slotPage(PageSlotCount(formatters), kNoPage)
    {
    }

    // Failures and throwing pages are set before the run and only read during it, which is why
    // format can look them up without the lock.
    std::map<std::uint32_t, HRESULT> formatFailures;
    std::map<std::uint32_t, HRESULT> writeFailures;
    std::uint32_t formatThrowsAt = kNoPage;
    std::uint32_t writeThrowsAt = kNoPage;

    std::vector<std::uint32_t> prepared;
    std::vector<std::uint32_t> written;
    // Slots found holding another page than the step's own, and pages formatted on the
    // calling thread and on others.
    int slotMixUps = 0;
    // Counted before a page fails or throws, so a failing page still shows which thread formatted
    // it.
    int formattedHere = 0;
    int formattedElsewhere = 0;
    std::size_t mostInFlight = 0;

    void prepare(std::uint32_t page, std::size_t slot) override
    {
        const std::lock_guard lock(m_mutex);
        // A slot must have been released by write before it is prepared again; otherwise a page
        // still waiting would be overwritten.
        if (m_slotPage[slot] != kNoPage)
            ++slotMixUps;
        m_slotPage[slot] = page;
        prepared.push_back(page);
        // Pages are prepared in order from 0, so page + 1 is the number prepared so far. Preparing
        // page 7 with 3 pages written makes 8 - 3 = 5 in flight.
        mostInFlight = std::max<std::size_t>(mostInFlight, page + 1 - written.size());
    }

    HRESULT format(std::uint32_t page, std::size_t slot) override
    {
        {
            // The lock covers only the bookkeeping and ends with this block, so formatters can
            // overlap in the rest of the step.
            const std::lock_guard lock(m_mutex);
            if (m_slotPage[slot] != page)
                ++slotMixUps;
            ++(std::this_thread::get_id() == m_caller ? formattedHere : formattedElsewhere);
        }
        if (page == formatThrowsAt)
            throw std::bad_alloc();
        const auto failure = formatFailures.find(page);
        return failure == formatFailures.end() ? S_OK : failure->second;
    }

    HRESULT write(std::uint32_t page, std::size_t slot) override
    {
        const std::lock_guard lock(m_mutex);
        // Writing on a thread other than the caller's is counted as a mix-up too.
        if (m_slotPage[slot] != page || std::this_thread::get_id() != m_caller)
            ++slotMixUps;
        if (page == writeThrowsAt)
            throw std::runtime_error("write");
        const auto failure = writeFailures.find(page);
        if (failure != writeFailures.end())
            return failure->second;
        // Reached only on success: a page that fails or throws keeps its slot and does not appear
        // in written.
        m_slotPage[slot] = kNoPage;
        written.push_back(page);
        return S_OK;
    }

private:
    static constexpr std::uint32_t kNoPage = 0xFFFFFFFF;
    std::mutex m_mutex;
    std::vector<std::uint32_t> m_slotPage;
    // Taken at construction, so the steps must be created on the thread that calls
    // RunPagePipeline.
    const std::thread::id m_caller = std::this_thread::get_id();
};

// The expected page list: 3 gives 0, 1, 2, and 0 gives an empty list.
std::vector<std::uint32_t> PagesBelow(std::uint32_t end)
{
    std::vector<std::uint32_t> pages(end);
    for (std::uint32_t page = 0; page < end; ++page)
        pages[page] = page;
    return pages;
}

TEST(PagePipelineTest, PagesAreWrittenInOrderUpToTheFirstFailure)
{
    // Three different codes, so the result tells which failure was reported.
    constexpr HRESULT kFormatFault = static_cast<HRESULT>(0x80070005);
    constexpr HRESULT kLaterFault = E_INVALIDARG;
    constexpr HRESULT kWriteFault = static_cast<HRESULT>(0x8007001C);
    // Pages count from 0, so writtenPages equals the index of the failing page. With format
    // failures at 52 and 20 and a write failure at 60, page 20 decides: pages 0 to 19 are written
    // and the write of page 60 is never reached.
    const struct {
        const char* what;
        unsigned formatters;
        std::uint32_t pages;
        std::map<std::uint32_t, HRESULT> formatFailures;
        std::map<std::uint32_t, HRESULT> writeFailures;
        HRESULT result;
        std::uint32_t writtenPages;
    } cases[] = {
        { "one page, one thread", 1, 1, {}, {}, S_OK, 1 },
        { "many pages, one thread", 1, 40, {}, {}, S_OK, 40 },
        { "fewer pages than slots", 4, 5, {}, {}, S_OK, 5 },
        { "many pages, two threads", 2, 200, {}, {}, S_OK, 200 },
        { "many pages, four threads", 4, 500, {}, {}, S_OK, 500 },
        { "a page fails to format", 4, 100, { { 37, kFormatFault } }, {}, kFormatFault, 37 },
        { "the first failing page wins", 4, 100, { { 52, kLaterFault }, { 20, kFormatFault } }, { { 60, kWriteFault } },
            kFormatFault, 20 },
        { "a write before a format failure wins", 4, 100, { { 61, kFormatFault } }, { { 12, kWriteFault } }, kWriteFault, 12 },
        { "the last page fails", 3, 64, { { 63, kFormatFault } }, {}, kFormatFault, 63 },
        { "the first page fails, one thread", 1, 10, { { 0, kFormatFault } }, {}, kFormatFault, 0 },
        { "a write fails, one thread", 1, 10, {}, { { 4, kWriteFault } }, kWriteFault, 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSteps steps(c.formatters);
        steps.formatFailures = c.formatFailures;
        steps.writeFailures = c.writeFailures;
        EXPECT_EQ(RunPagePipeline(steps, c.pages, c.formatters), c.result);
        EXPECT_EQ(steps.written, PagesBelow(c.writtenPages));
        EXPECT_EQ(steps.slotMixUps, 0);
        // How far preparation runs ahead of a failure depends on timing, so the expected list
        // takes its length from the recorded one and only the order is tested.
        const std::vector<std::uint32_t> prepared = PagesBelow(static_cast<std::uint32_t>(steps.prepared.size()));
        EXPECT_EQ(steps.prepared, prepared) << "prepared in page order";
        EXPECT_LE(steps.mostInFlight, PageSlotCount(c.formatters));
        // Formatters are threads of their own; one formatter is the calling thread itself.
        EXPECT_EQ(c.formatters > 1 ? steps.formattedHere : steps.formattedElsewhere, 0);
        // Without this, the zero check above would also pass if nothing had been formatted at all.
        EXPECT_GT(c.formatters > 1 ? steps.formattedElsewhere : steps.formattedHere, 0);
    }
}

// A formatter that runs out of memory fails the run like a failed page; an exception on the
// calling thread leaves it after the formatters have ended.
TEST(PagePipelineTest, ExceptionsEndTheRun)
{
    RecordingSteps outOfMemory(4);
    outOfMemory.formatThrowsAt = 30;
    EXPECT_EQ(RunPagePipeline(outOfMemory, 80, 4), E_OUTOFMEMORY);
    // Pages before the throwing one are still written, though formatters may already be working on
    // later pages.
    EXPECT_EQ(outOfMemory.written, PagesBelow(30));

    RecordingSteps throwing(4);
    throwing.writeThrowsAt = 17;
    EXPECT_THROW((void)RunPagePipeline(throwing, 80, 4), std::runtime_error);
    EXPECT_EQ(throwing.written, PagesBelow(17));
}

} // namespace
} // namespace fdx
