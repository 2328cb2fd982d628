#pragma once

#include <leptonica/allheaders.h>

#include <memory>

namespace fdx {

struct PixDeleter {
    void operator()(Pix* pix) const { pixDestroy(&pix); }
};
// A Leptonica picture with its one owner.
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

} // namespace fdx
