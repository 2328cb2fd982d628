#pragma once

#include "platform/HResult.h"

#include <QLoggingCategory>

#include <turbojpeg.h>

#include <bit>
#include <cstdint>

// Why an image operation failed, as TurboJPEG words it; off unless enabled
// (QT_LOGGING_RULES="fendrix.images.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcImages)

namespace fdx {

// TurboJPEG's name for the layout of a kBitmapFormat pixel: a native 0xffRRGGBB word.
inline constexpr int kTurboBitmapPixelFormat = std::endian::native == std::endian::little ? TJPF_BGRX : TJPF_XRGB;

// Every decode and transform stops at the first warning, so that a truncated or damaged
// picture fails instead of coming back half grey, and refuses progressive files with an
// absurd number of scans.
inline constexpr int kTurboDecodeFlags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;

enum class TurboJpegRole { Decompress, Compress, Transform };

// One TurboJPEG instance for one operation, destroyed with it. TurboJPEG's own error
// manager returns to the caller with -1; it never exits the process.
class TurboJpegHandle {
public:
    explicit TurboJpegHandle(TurboJpegRole role);
    ~TurboJpegHandle();

    TurboJpegHandle(const TurboJpegHandle&) = delete;
    TurboJpegHandle& operator=(const TurboJpegHandle&) = delete;

    bool isValid() const { return m_handle != nullptr; }
    tjhandle get() const { return m_handle; }

    // Logs TurboJPEG's reason for the failed `operation` and gives E_FAIL.
    [[nodiscard]] HRESULT Fail(const char* operation) const;

private:
    tjhandle m_handle;
};

// Moves a JPEG that TurboJPEG allocated into a new fdx_malloc buffer and frees TurboJPEG's
// copy (turboBuffer becomes null) whether or not that succeeds.
[[nodiscard]] HRESULT MoveToTracedBuffer(
    unsigned char*& turboBuffer, unsigned long size, std::uint8_t*& bytes, std::uint32_t& length);

} // namespace fdx
