/*
 * Turns an incoming picture into a receipt JPEG, held in the caller's own block. The signature
 * picks the route: a PNG is decoded and encoded, a JPEG within the limit goes straight to
 * CleanReceiptJpeg, and a larger JPEG is decoded, turned upright and joins the PNG's route in
 * EncodeReceiptBitmap. The turn the user has set comes last, on a picture that is already upright.
 * The flag `reported` becomes true only where the size message has been shown, which spares the
 * user a second one.
 */
#include "images/ReceiptIntake.h"

#include "images/CleanReceiptJpeg.h"
#include "images/ExifOrientation.h"
#include "images/ImageCodec.h"
#include "images/JpegEncoder.h"
#include "images/PngPicture.h"
#include "images/ReceiptChecks.h"
#include "images/ReceiptScaling.h"
#include "platform/UserPrompt.h"

#include <turbojpeg.h>

namespace fdx {
namespace {

bool OverLimit(std::uint64_t width, std::uint64_t height)
{
    return width * height > kMaxReceiptPixels;
}

// A bitmap that is already upright becomes a receipt JPEG of the user's quality.
HRESULT EncodeReceiptBitmap(QImage& bitmap, MallocBlock& bytes, std::uint32_t& length, bool& reported)
{
    // A large JPEG arrives here still over the limit: TakeInJpeg asks for the setting but leaves
    // the scaling to this step.
    if (OverLimit(std::uint64_t(bitmap.width()), std::uint64_t(bitmap.height()))) {
        if (!ReadReceiptScaleDown()) {
            ShowPictureTooLarge();
            reported = true;
            return E_FAIL;
        }
        const HRESULT hr = ScaleToReceiptLimit(bitmap);
        if (FAILED(hr))
            return hr;
    }
    std::uint8_t* encoded = nullptr;
    std::uint32_t encodedLength = 0;
    const HRESULT hr = EncodeBitmapToJpeg(
        bitmap, bitmap.width(), bitmap.height(), ReadReceiptJpegQuality(), TJSAMP_420, encoded, encodedLength);
    if (FAILED(hr))
        return hr;
    // Only a finished encoding replaces the original, so a failure above leaves block and length
    // as they were.
    bytes.reset(encoded);
    length = encodedLength;
    return S_OK;
}

HRESULT TakeInPng(MallocBlock& bytes, std::uint32_t& length, bool& reported)
{
    QImage bitmap;
    const HRESULT hr = DecodePngPicture(bytes.get(), length, bitmap);
    if (FAILED(hr))
        return hr;
    return EncodeReceiptBitmap(bitmap, bytes, length, reported);
}

HRESULT TakeInJpeg(MallocBlock& bytes, std::uint32_t& length, bool& reported)
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    HRESULT hr = GetJpegDimensions(bytes.get(), length, width, height);
    if (FAILED(hr))
        return hr;
    // Read while the original bytes are still there: the decoded pixels are encoded afresh, and
    // the tag does not travel with them.
    const int orientation = ReadExifOrientation(bytes.get(), length);
    if (!OverLimit(width, height))
        return CleanReceiptJpeg(bytes, length, orientation);
    // Asked before decoding, so a picture that will be refused costs no full-size bitmap.
    if (!ReadReceiptScaleDown()) {
        ShowPictureTooLarge();
        reported = true;
        return E_FAIL;
    }
    // Scaling needs the pixels anyway; they are turned upright on the way.
    QImage decoded;
    hr = CreateImageFromJpeg(bytes.get(), length, decoded);
    if (FAILED(hr))
        return hr;
    QImage upright
        = orientation == kOrientationAsStored ? std::move(decoded) : decoded.transformed(OrientationTransform(orientation));
    if (upright.isNull())
        return E_OUTOFMEMORY;
    return EncodeReceiptBitmap(upright, bytes, length, reported);
}

} // namespace

HRESULT TakeInReceiptPicture(MallocBlock& bytes, std::uint32_t& length, ReceiptOrigin origin, bool& reported)
{
    reported = false;
    if (!bytes || length == 0 || length > kMaxReceiptFileBytes)
        return E_FAIL;
    HRESULT hr = IsPngPicture(bytes.get(), length) ? TakeInPng(bytes, length, reported) : TakeInJpeg(bytes, length, reported);
    if (FAILED(hr))
        return hr;
    hr = RotateJpeg(bytes, length, ReadReceiptRotation());
    if (FAILED(hr)) {
        // A failed RotateJpeg leaves the block untouched, so a camera picture is still a complete
        // receipt and counts as success after the warning.
        if (origin == ReceiptOrigin::File)
            return hr;
        CurrentPrompt().showMessage(QString::fromUtf16(kRotationFailedText), QStringLiteral("Warning"), PromptIcon::Warning);
    }
    return S_OK;
}

} // namespace fdx
