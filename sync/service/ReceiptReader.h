#pragma once

#include "platform/HResult.h"
#include "sync/service/ReceiptFields.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tesseract {
class TessBaseAPI;
}

namespace fdx {

// Bytes that no picture decoder accepts.
inline constexpr HRESULT E_NOT_A_PICTURE = static_cast<HRESULT>(0x88982F50u); // WINCODEC_ERR_COMPONENTNOTFOUND

// Reads vendor, date and total from photographs of receipts, offline, with Tesseract's
// English model. One reader reads one picture at a time; keep it for the next picture, as
// opening the model is the slow part.
class ReceiptReader {
public:
    ReceiptReader();
    ~ReceiptReader();
    ReceiptReader(const ReceiptReader&) = delete;
    ReceiptReader& operator=(const ReceiptReader&) = delete;

    // Fails when the language data cannot be loaded.
    [[nodiscard]] HRESULT open();

    // The slip found, flattened, straightened and evened before it is read; a second pass
    // after contrast clean-up fills the fields the first could not read. A picture without
    // text succeeds with empty fields; bytes that are no picture fail with E_NOT_A_PICTURE.
    [[nodiscard]] HRESULT read(const std::uint8_t* bytes, std::size_t length, ReceiptFields& fields);

    // How plain Tesseract is told to lay out the page.
    enum class PlainLayout { Automatic, SingleBlock };

    // Tesseract on the picture as it came, with the same field rules: what the preparation
    // is measured against. Automatic is Tesseract's own default; SingleBlock is the page
    // mode this reader uses, without the preparation.
    [[nodiscard]] HRESULT readPlain(const std::uint8_t* bytes, std::size_t length, PlainLayout layout, ReceiptFields& fields);

private:
    std::unique_ptr<tesseract::TessBaseAPI> m_api;
};

} // namespace fdx
