/*
 * Embeds JPEG pictures in the document, each as an image object followed by an object that holds
 * its stream length. WriteReceiptObject and WriteJpegFileObject only obtain the bytes, from memory
 * or from a file, and both end in WriteObjectJPEG. Ownership travels with the bytes: a block is
 * released from its holder only in the call that passes it on, so early returns free it.
 */
#include "export/pdf/PdfImageObjects.h"

#include "export/pdf/PdfFormat.h"
#include "images/ImageCodec.h"
#include "images/InputFile.h"
#include "images/PlaceholderReceipt.h"
#include "images/ReceiptChecks.h"
#include "platform/MallocBlock.h"

namespace fdx {

namespace {

// How the image declares its pixels: DCTDecode hands over the components as the JPEG stores
// them, so the colour space must count as many. CMYK JPEGs are stored inverted (as Adobe
// programs write them), which the decode array maps back to ink.
struct ImageColourSpace {
    const char* name;
    // Either empty or a whole dictionary line with its line end, because it is inserted into the
    // dictionary as it stands.
    const char* decode;
};

HRESULT ColourSpaceOf(const std::uint8_t* bytes, std::uint32_t length, ImageColourSpace& space)
{
    std::uint32_t components = 0;
    if (FAILED(GetJpegColourComponents(bytes, length, components)))
        return E_FAIL;
    // Any count other than 1 or 4 is declared as RGB.
    if (components == 1)
        space = { "DeviceGray", "" };
    else if (components == 4)
        space = { "DeviceCMYK", "/Decode [1 0 1 0 1 0 1 0]\r\n" };
    else
        space = { "DeviceRGB", "" };
    return S_OK;
}

} // namespace

HRESULT WriteObjectJPEG(PdfWriter& writer, const std::uint8_t* bytes, std::uint32_t length, bool ownsBytes, std::uint32_t* width,
    std::uint32_t* height)
{
    // Handed over with the ownership: the writer only reads the bytes before releasing them.
    const MallocBlock owned(ownsBytes ? const_cast<std::uint8_t*>(bytes) : nullptr);
    std::uint32_t pixelWidth = 0;
    std::uint32_t pixelHeight = 0;
    ImageColourSpace space {};
    // Dimensions and colour space are read before the first write, so unusable bytes leave the
    // document and its object numbering untouched.
    if (!bytes || length == 0 || FAILED(GetJpegDimensions(bytes, length, pixelWidth, pixelHeight))
        || FAILED(ColourSpaceOf(bytes, length, space)))
        return E_FAIL;
    // The number this image is about to take. The length object comes right after it, so image 12
    // refers to "13 0 R" before that object exists.
    const std::uint32_t number = writer.nextObjectNumber;
    QByteArray dictionary;
    if (FAILED(FormatPdfText(200, dictionary,
            "/Type /XObject\r\n/Subtype /Image\r\n/Width %u\r\n/Height %u\r\n/ColorSpace /%s\r\n%s"
            "/BitsPerComponent %u\r\n/Length %u 0 R\r\n/Filter /DCTDecode\r\n",
            pixelWidth, pixelHeight, space.name, space.decode, 8u, number + 1)))
        return E_FAIL;
    if (FAILED(BeginObject(writer)) || FAILED(WritePdfText(writer, "<<\r\n")) || FAILED(WritePdfText(writer, dictionary))
        || FAILED(WritePdfText(writer, ">>\r\n")) || FAILED(BeginStream(writer)) || FAILED(WritePdfBytes(writer, bytes, length))
        || FAILED(EndStream(writer)) || FAILED(EndObject(writer)))
        return E_FAIL;
    if (FAILED(BeginObject(writer)) || FAILED(WritePdfFormatted(writer, 20, "%u\r\n", length)) || FAILED(EndObject(writer)))
        return E_FAIL;
    if (width)
        *width = pixelWidth;
    if (height)
        *height = pixelHeight;
    return S_OK;
}

HRESULT WriteReceiptObject(
    PdfWriter& writer, std::uint8_t* receipt, std::uint32_t length, std::uint32_t& width, std::uint32_t& height)
{
    MallocBlock owned(receipt);
    // Only a receipt that is absent or fails the check is replaced by the placeholder. Once the
    // check has passed, an error from WriteObjectJPEG goes back to the caller.
    if (owned && SUCCEEDED(CheckReportReceipt(owned.get(), length)))
        return WriteObjectJPEG(writer, owned.release(), length, true, &width, &height);
    const QByteArray& placeholder = PlaceholderReceiptJpeg();
    // The placeholder's bytes belong to its QByteArray, so they are passed without ownership and
    // must not be freed here.
    return WriteObjectJPEG(writer, reinterpret_cast<const std::uint8_t*>(placeholder.constData()),
        static_cast<std::uint32_t>(placeholder.size()), false, &width, &height);
}

HRESULT WriteJpegFileObject(PdfWriter& writer, QStringView path, std::uint32_t& width, std::uint32_t& height)
{
    InputFile file;
    HRESULT hr = file.OpenInputFile(path);
    if (FAILED(hr))
        return hr;
    std::uint32_t length = 0;
    if (FAILED(hr = file.GetInputFileSize(length)))
        return hr;
    if (length == 0)
        return E_FAIL;
    MallocBlock bytes = AllocateBlock(length);
    if (!bytes)
        return E_OUTOFMEMORY;
    hr = file.ReadInputFile(bytes.get(), length);
    // A failed close counts as a failed read; nothing has been written to the document by then.
    if (SUCCEEDED(hr))
        hr = file.CloseInputFile();
    if (FAILED(hr))
        return hr;
    return WriteObjectJPEG(writer, bytes.release(), length, true, &width, &height);
}

} // namespace fdx
