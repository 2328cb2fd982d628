#pragma once

#include "platform/HResult.h"

#include <cstddef>
#include <cstdint>

namespace fdx {

// The three steps of every page of a run of pages. Each page has a slot of the caller's,
// which holds what its steps hand on to one another; the pages in flight at once have
// different slots, and a slot is taken again only after its page has been written.
class PageSteps {
public:
    virtual ~PageSteps() = default;

    // On the calling thread, in page order, before the page is formatted: the part of a
    // page that must not leave the calling thread.
    virtual void prepare(std::uint32_t page, std::size_t slot) = 0;
    // On a formatter thread, or on the calling thread when there is none; may run for
    // several pages at once, so it reads nothing shared that anyone writes.
    [[nodiscard]] virtual HRESULT format(std::uint32_t page, std::size_t slot) = 0;
    // On the calling thread, in page order.
    [[nodiscard]] virtual HRESULT write(std::uint32_t page, std::size_t slot) = 0;
};

// Pages a formatter may be ahead of the writer: enough that no formatter waits for the
// writer, few enough that a document is never held whole in memory.
inline constexpr std::size_t kPagesInFlightPerFormatter = 3;

// The slots the caller provides for `formatters` threads (one for none).
constexpr std::size_t PageSlotCount(unsigned formatters)
{
    return (formatters > 1 ? formatters : 1) * kPagesInFlightPerFormatter;
}

// Pages 0 to pageCount − 1 formatted by up to `formatters` threads (on the calling thread
// alone for one, or when no thread can be started) and written in page order, page N in
// slot N modulo PageSlotCount(formatters). The first failure in page order ends the run with
// its result; no page after it is written, and every thread has ended on return.
[[nodiscard]] HRESULT RunPagePipeline(PageSteps& steps, std::uint32_t pageCount, unsigned formatters);

} // namespace fdx
