#pragma once

#include "export/pdf/PdfWriter.h"
#include "platform/HResult.h"

#include <QStringView>

#include <cstdint>

namespace fdx {

// A JPEG as an image XObject (the next object number) whose DCTDecode stream is the JPEG
// unchanged, followed by its length object. The width, the height and the colour space
// (grey, RGB or CMYK) come from the JPEG's headers; bytes that are not a JPEG fail before
// anything is written. With `ownsBytes` the
// writer releases the bytes (from fdx_malloc) in every case. The size is stored only on
// success and only where asked for.
[[nodiscard]] HRESULT WriteObjectJPEG(PdfWriter& writer, const std::uint8_t* bytes, std::uint32_t length, bool ownsBytes,
    std::uint32_t* width, std::uint32_t* height);

// A receipt through WriteObjectJPEG: the receipt's bytes (from fdx_malloc, released in every
// case) when a report can show them (CheckReportReceipt), otherwise, and for no receipt
// (null), the placeholder picture.
[[nodiscard]] HRESULT WriteReceiptObject(
    PdfWriter& writer, std::uint8_t* receipt, std::uint32_t length, std::uint32_t& width, std::uint32_t& height);

// The whole JPEG file at `path` through WriteObjectJPEG. An open or read error gives the
// system error as an HRESULT, a file cut short E_FAIL.
[[nodiscard]] HRESULT WriteJpegFileObject(PdfWriter& writer, QStringView path, std::uint32_t& width, std::uint32_t& height);

} // namespace fdx
