#pragma once

#include "platform/HResult.h"
#include "sync/service/ReceiptFields.h"

#include <cstddef>
#include <cstdint>

namespace fdx {

// Reads the receipt in a child process of its own. The program's process may end at any
// moment while the recogniser works, and exit() would tear down the recogniser's library
// under the thread; in a child it has no statics shared with the program, a picture that
// crashes the decoder ends only the child, and the thread waits on a pipe, which is safe
// at exit. The child dies with the thread that started it. Fails when the child could not
// be started, ended without a result, or stood still or used more processor time than any
// reading does.
[[nodiscard]] HRESULT RecogniseInChildProcess(const std::uint8_t* bytes, std::size_t length, ReceiptFields& fields);

} // namespace fdx
