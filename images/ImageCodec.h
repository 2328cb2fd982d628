#pragma once

#include "images/Bitmap.h"
#include "images/DibContext.h"
#include "platform/HResult.h"
#include "platform/MallocBlock.h"

#include <QImage>
#include <QRgb>
#include <QStringView>

#include <cstdint>
#include <memory>

namespace fdx {

// JPEG bytes are a buffer and its 32-bit length. Every buffer this codec hands out comes
// from fdx_malloc; its receiver takes it into a MallocBlock. Bitmaps are QImages in
// kBitmapFormat, owned by whoever holds them.

// The colour of a bitmap that stands in while a picture loads: the light grey of an empty
// window, fixed so that it looks the same with or without a desktop theme.
inline constexpr QRgb kDesktopColour = 0xffefefef;

// Width and height of a JPEG from its frame header, without decoding the picture.
// Bytes that are not a JPEG fail with E_FAIL.
[[nodiscard]] HRESULT GetJpegDimensions(
    const std::uint8_t* bytes, std::uint32_t length, std::uint32_t& width, std::uint32_t& height);

// The colour components of a JPEG from its headers: 1 for grey, 3 for colour, 4 for CMYK.
// Bytes that are not a JPEG, or components that are none of these, fail with E_FAIL.
[[nodiscard]] HRESULT GetJpegColourComponents(const std::uint8_t* bytes, std::uint32_t length, std::uint32_t& components);

// Decodes the whole picture into a new bitmap; the bytes are not needed afterwards. A CMYK
// picture is taken as stored inverted, as Adobe programs and TurboJPEG write it.
// Bytes that are not a JPEG, and a damaged or truncated JPEG, fail with E_FAIL; a picture
// above kMaxBitmapPixels fails with E_OUTOFMEMORY before anything is allocated. On failure
// `image` is null.
[[nodiscard]] HRESULT CreateImageFromJpeg(const std::uint8_t* bytes, std::uint32_t length, QImage& image);

// A new bitmap of the image's full size with the image drawn over black.
[[nodiscard]] HRESULT RenderImageToBitmap(const QImage& image, QImage& bitmap);

// A new width × height bitmap filled with kDesktopColour.
[[nodiscard]] HRESULT CreateFilledBitmap(int width, int height, QImage& bitmap);

// A new context over a new width × height bitmap (contents undefined), traced as a
// CreateDIBSection line. On failure `context` is empty.
[[nodiscard]] HRESULT CreateDibContext(int width, int height, std::unique_ptr<DibContext>& context);

// Turns the picture clockwise by `angle` degrees, a multiple of 90 (negative turns
// anticlockwise). `bytes` must come from fdx_malloc: on success it is released with
// fdx_free and replaced, with `length`, by a new fdx_malloc buffer. A picture whose size
// allows it is turned losslessly; any other is decoded, turned and encoded again. Angle 0
// succeeds at once without looking at the buffer; a missing buffer fails with E_FAIL and
// an angle that is no multiple of 90 with E_INVALIDARG. On any failure `bytes` and
// `length` stay as they were.
[[nodiscard]] HRESULT RotateJpeg(std::uint8_t*& bytes, std::uint32_t& length, int angle);
// The same turn of a picture a block holds: afterwards the block holds the turned picture,
// or on failure the one it held.
[[nodiscard]] HRESULT RotateJpeg(MallocBlock& bytes, std::uint32_t& length, int angle);

// Draws a white one-pixel frame around the width × height area at the top left of the
// context's bitmap, then encodes that area as a JPEG of the receipt quality (the setting
// ReceiptJpegQuality, 10 unless the user chose another) into a new fdx_malloc buffer. The frame stays on the source. On failure
// `bytes` is null and `length` 0.
[[nodiscard]] HRESULT EncodeContextToJpeg(
    DibContext& context, int width, int height, std::uint8_t*& bytes, std::uint32_t& length);

// The whole of the file `name` in the program's Temp folder (created when missing), in a
// new fdx_malloc buffer. A missing, unreadable or empty file fails; on failure `bytes` is
// null and `length` 0.
[[nodiscard]] HRESULT ReadWholeFile(QStringView name, std::uint8_t*& bytes, std::uint32_t& length);

} // namespace fdx
