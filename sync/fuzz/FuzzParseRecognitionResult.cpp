// Any bytes a recognition service may send: a result that parses has a vendor, every text
// ends inside its array and keeps at most 49 characters, and the record header stays empty.
#include "sync/RecognitionResult.h"

#include <cstdlib>
#include <string>

namespace {

template <std::size_t N>
bool EndsWithinLimit(const char16_t (&field)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        if (field[i] == u'\0')
            return i <= fdx::kResultValueLength;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("LANG", "en_US.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The service's text ends at its first NUL, as the program reads it.
    const std::string text(reinterpret_cast<const char*>(data), size);
    fdx::ExpenseRecord record;
    const fdx::HRESULT hr = fdx::ParseRecognitionResult(text.c_str(), record);
    if (record.headerSize != 0 || record.magic[0] != 0 || !(record.id == fdx::ExpenseId()))
        std::abort();
    if (fdx::FAILED(hr))
        return 0;
    if (record.vendor[0] == u'\0' || record.amountHundredths < 0 || record.amountHundredths > 99)
        std::abort();
    if (!EndsWithinLimit(record.vendor) || !EndsWithinLimit(record.field1) || !EndsWithinLimit(record.field2)
        || !EndsWithinLimit(record.description))
        std::abort();
    return 0;
}
