#pragma once

#include "platform/Trace.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace fdx {

struct FreeBlock {
    void operator()(std::uint8_t* bytes) const { fdx_free(bytes); }
};

// The one owner of an fdx_malloc buffer. The functions that hand buffers out keep their
// C-style form (a pointer and a 32-bit length); the receiving side wraps the pointer here
// at once, so that every way out of it releases the buffer exactly once.
using MallocBlock = std::unique_ptr<std::uint8_t, FreeBlock>;

// A new buffer of `size` bytes; empty when there is no memory for it.
inline MallocBlock AllocateBlock(std::size_t size)
{
    return MallocBlock(static_cast<std::uint8_t*>(fdx_malloc(size)));
}

} // namespace fdx
