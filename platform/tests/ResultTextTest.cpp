/*
 * Checks ResultText against a table of HRESULTs: three general codes, two built from errno values,
 * and one that is expected to read as its own number in eight hexadecimal digits.
 */
#include "platform/ResultText.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace fdx {
namespace {

TEST(ResultTextTest, EveryCodeReadsAsTheSystemWouldSayIt)
{
    const struct {
        HRESULT hr;
        const char* text;
    } cases[] = {
        { E_FAIL, "Unspecified error" },
        { E_OUTOFMEMORY, "Not enough memory resources are available to complete this operation." },
        { E_INVALIDARG, "The parameter is incorrect." },
        { HResultFromErrno(ENOSPC), "No space left on device." },
        { HResultFromErrno(EACCES), "Permission denied." },
        { static_cast<HRESULT>(0x80040154u), "Error 0x80040154" },
    };
    // A mismatch prints the code in hexadecimal, which leads straight to its row.
    for (const auto& c : cases)
        EXPECT_EQ(ResultText(c.hr), QString::fromUtf8(c.text)) << std::hex << c.hr;
}

} // namespace
} // namespace fdx
