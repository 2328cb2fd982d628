/*
 * Creates and destroys TurboJPEG instances, logs their errors and moves their output into the
 * program's own buffers. A failed creation leaves a null handle, which isValid reports and the
 * destructor skips.
 */
#include "images/TurboJpegHandle.h"

#include "platform/Trace.h"

#include <cstring>
#include <limits>

Q_LOGGING_CATEGORY(lcImages, "fendrix.images", QtWarningMsg)

namespace fdx {

namespace {

tjhandle CreateInstance(TurboJpegRole role)
{
    switch (role) {
    case TurboJpegRole::Decompress:
        return tjInitDecompress();
    case TurboJpegRole::Compress:
        return tjInitCompress();
    case TurboJpegRole::Transform:
        return tjInitTransform();
    }
    return nullptr;
}

} // namespace

TurboJpegHandle::TurboJpegHandle(TurboJpegRole role)
    : m_handle(CreateInstance(role))
{
    // Without an instance there is no handle to ask, so the error text is fetched with null.
    if (!m_handle)
        qCDebug(lcImages, "TurboJPEG instance: %s", tjGetErrorStr2(nullptr));
}

TurboJpegHandle::~TurboJpegHandle()
{
    if (m_handle)
        tjDestroy(m_handle);
}

HRESULT TurboJpegHandle::Fail(const char* operation) const
{
    qCDebug(lcImages, "%s: %s", operation, tjGetErrorStr2(m_handle));
    return E_FAIL;
}

HRESULT MoveToTracedBuffer(unsigned char*& turboBuffer, unsigned long size, std::uint8_t*& bytes, std::uint32_t& length)
{
    HRESULT hr = E_FAIL;
    // An unsigned long has 64 bits on some platforms, so a size beyond the 32-bit length is
    // refused rather than cut off. The outputs stay untouched on failure.
    if (turboBuffer && size != 0 && size <= std::numeric_limits<std::uint32_t>::max()) {
        auto* copy = static_cast<std::uint8_t*>(fdx_malloc(size));
        if (copy) {
            std::memcpy(copy, turboBuffer, size);
            bytes = copy;
            length = static_cast<std::uint32_t>(size);
            hr = S_OK;
        } else {
            hr = E_OUTOFMEMORY;
        }
    }
    // TurboJPEG's buffer goes back through its own tjFree; the copy belongs to the fdx_malloc
    // family.
    tjFree(turboBuffer);
    turboBuffer = nullptr;
    return hr;
}

} // namespace fdx
