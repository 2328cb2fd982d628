/*
 * Loads a file from the app's Temp folder into a newly allocated block. The outputs are cleared
 * first and set only when both the read and the close have succeeded. Until then the local block
 * owns the memory, so an early return frees it.
 */
#include "core/AppPaths.h"
#include "images/ImageCodec.h"
#include "images/InputFile.h"
#include "platform/Trace.h"

namespace fdx {

HRESULT ReadWholeFile(QStringView name, std::uint8_t*& bytes, std::uint32_t& length)
{
    bytes = nullptr;
    length = 0;
    QString path;
    HRESULT hr = MakeAppFilePath(AppFolderKind::Temp, name, path);
    if (FAILED(hr))
        return hr;
    InputFile file;
    hr = file.OpenInputFile(path);
    if (FAILED(hr))
        return hr;
    std::uint32_t size = 0;
    hr = file.GetInputFileSize(size);
    if (FAILED(hr))
        return hr;
    // A picture the camera has only just created can still be empty; that is no picture.
    if (size == 0)
        return E_FAIL;
    MallocBlock buffer = AllocateBlock(size);
    if (!buffer) {
        TraceLine(QByteArrayLiteral("Out of memory\n"));
        return E_OUTOFMEMORY;
    }
    hr = file.ReadInputFile(buffer.get(), size);
    // Closed even after a failed read, whose error then takes precedence over one from closing.
    const HRESULT closed = file.CloseInputFile();
    if (SUCCEEDED(hr))
        hr = closed;
    if (FAILED(hr))
        return hr;
    bytes = buffer.release();
    length = size;
    return S_OK;
}

} // namespace fdx
