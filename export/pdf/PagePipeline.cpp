#include "export/pdf/PagePipeline.h"

#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace fdx {

namespace {

HRESULT RunOnCallingThread(PageSteps& steps, std::uint32_t pageCount, std::size_t slots)
{
    for (std::uint32_t page = 0; page < pageCount; ++page) {
        const std::size_t slot = page % slots;
        steps.prepare(page, slot);
        HRESULT hr = S_OK;
        if (FAILED(hr = steps.format(page, slot)) || FAILED(hr = steps.write(page, slot)))
            return hr;
    }
    return S_OK;
}

// The formatters take the prepared pages in page order, each as soon as it is free; the
// calling thread prepares a page only once the page that last held its slot is written, so
// no more than the slots are ever in flight.
class Pipeline {
public:
    Pipeline(PageSteps& steps, std::uint32_t pageCount, std::size_t slots)
        : m_steps(steps)
        , m_pageCount(pageCount)
        , m_slots(slots)
    {
    }

    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // Whatever ends the run, a failure or an exception on the calling thread, no formatter
    // outlives it.
    ~Pipeline()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_pagePrepared.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    // The formatters that could be started, of `formatters`.
    unsigned start(unsigned formatters)
    {
        for (unsigned started = 0; started < formatters; ++started) {
            try {
                m_threads.emplace_back(&Pipeline::formatPages, this);
            } catch (const std::system_error&) {
                break;
            }
        }
        return static_cast<unsigned>(m_threads.size());
    }

    HRESULT run()
    {
        for (std::uint32_t page = 0; page < m_pageCount && page < m_slots.size(); ++page)
            release(page);
        for (std::uint32_t page = 0; page < m_pageCount; ++page) {
            const std::size_t slot = page % m_slots.size();
            HRESULT hr = S_OK;
            {
                std::unique_lock lock(m_mutex);
                m_pageFormatted.wait(lock, [&] { return m_slots[slot].formatted; });
                m_slots[slot].formatted = false;
                hr = m_slots[slot].result;
            }
            if (FAILED(hr) || FAILED(hr = m_steps.write(page, slot)))
                return hr;
            if (page + m_slots.size() < m_pageCount)
                release(static_cast<std::uint32_t>(page + m_slots.size()));
        }
        return S_OK;
    }

private:
    struct Slot {
        bool formatted = false;
        HRESULT result = S_OK;
    };

    void release(std::uint32_t page)
    {
        m_steps.prepare(page, page % m_slots.size());
        {
            const std::lock_guard lock(m_mutex);
            m_prepared = page + 1;
        }
        m_pagePrepared.notify_one();
    }

    void formatPages()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_pagePrepared.wait(lock, [this] { return m_stopping || m_claimed < m_prepared || m_claimed == m_pageCount; });
            if (m_stopping || m_claimed == m_pageCount)
                return;
            const std::uint32_t page = m_claimed++;
            lock.unlock();
            const HRESULT hr = formatOne(page);
            lock.lock();
            Slot& slot = m_slots[page % m_slots.size()];
            slot.result = hr;
            slot.formatted = true;
            m_pageFormatted.notify_one();
        }
    }

    // An exception cannot cross from a formatter to the caller; a page that ran out of
    // memory fails the run as its result instead.
    HRESULT formatOne(std::uint32_t page)
    {
        try {
            return m_steps.format(page, page % m_slots.size());
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    }

    PageSteps& m_steps;
    const std::uint32_t m_pageCount;
    std::mutex m_mutex;
    std::condition_variable m_pagePrepared;
    std::condition_variable m_pageFormatted;
    // Pages below m_prepared have been prepared, those below m_claimed taken by a formatter.
    std::uint32_t m_prepared = 0;
    std::uint32_t m_claimed = 0;
    bool m_stopping = false;
    std::vector<Slot> m_slots;
    std::vector<std::thread> m_threads;
};

} // namespace

HRESULT RunPagePipeline(PageSteps& steps, std::uint32_t pageCount, unsigned formatters)
{
    const std::size_t slots = PageSlotCount(formatters);
    if (formatters > 1) {
        Pipeline pipeline(steps, pageCount, slots);
        if (pipeline.start(formatters) > 0)
            return pipeline.run();
    }
    return RunOnCallingThread(steps, pageCount, slots);
}

} // namespace fdx
