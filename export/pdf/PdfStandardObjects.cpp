/*
 * Builds the dictionaries that tie a report together: fonts, page tree, shared resources and page
 * objects. References are computed from fixed distances between object numbers, so the caller must
 * write the objects in exactly the order these distances assume. Fonts must be written before the
 * resource dictionary, which lists as many as the writer has counted by then.
 */
#include "export/pdf/PdfStandardObjects.h"

#include "export/pdf/PdfFormat.h"
#include "platform/TextCodec.h"
#include "platform/Trace.h"
#include "settings/SettingsTable.h"

namespace fdx {

namespace {

// US Letter in points.
constexpr std::uint32_t kPageWidth = 612;
constexpr std::uint32_t kPageHeight = 792;
constexpr std::size_t kDictionaryCapacity = 2048;

HRESULT WriteAndNumber(PdfWriter& writer, const QByteArray& body, std::uint32_t& objectNumber)
{
    if (FAILED(WriteSimpleObject(writer, body)))
        return E_FAIL;
    // The writer's counter already points past the object just written, hence the step back by
    // one.
    objectNumber = writer.nextObjectNumber - 1;
    return S_OK;
}

} // namespace

HRESULT WriteFontObject(PdfWriter& writer, std::uint32_t fontIndex, std::uint32_t fontNumber, std::uint32_t& objectNumber)
{
    if (fontIndex >= kStandardPdfFonts.size())
        return E_FAIL;
    const QByteArray name = ToWindows1252(QStringView(kStandardPdfFonts[fontIndex]));
    // The content streams hold Windows-1252 bytes; without a named encoding a viewer would
    // read the high half in the font's own StandardEncoding and show "Café" wrongly.
    QByteArray body;
    if (FAILED(FormatPdfText(kDictionaryCapacity, body,
            "/Type /Font\r\n/Subtype /Type1\r\n/Name /F%u\r\n/BaseFont /%s\r\n/Encoding /WinAnsiEncoding\r\n", fontNumber,
            name.constData())))
        return E_FAIL;
    if (FAILED(WriteAndNumber(writer, body, objectNumber)))
        return E_FAIL;
    // Counted only after a successful write, because WriteResourcesObject takes this count as the
    // number of fonts to list.
    ++writer.fontCount;
    return S_OK;
}

HRESULT WritePagesObject(PdfWriter& writer, std::uint32_t firstSummaryPage, std::uint32_t summaryPages,
    std::uint32_t firstDetailPage, std::uint32_t detailPages, std::uint32_t& objectNumber)
{
    // Every entry ends in a blank, so the list closes with two blanks before "]".
    QByteArray kids;
    QByteArray entry;
    for (std::uint32_t k = 0; k < summaryPages; ++k) {
        // Summary pages lie three objects apart: with the first at 7, the second is 10. The
        // longest entry, with a ten-digit number, takes 15 characters and fits.
        if (FAILED(FormatPdfText(20, entry, "%u 0 R ", firstSummaryPage + 3 * k)))
            return E_FAIL;
        kids += entry;
    }
    for (std::uint32_t j = 0; j < detailPages; ++j) {
        if (FAILED(FormatPdfText(20, entry, "%u 0 R ", firstDetailPage + 5 * j)))
            return E_FAIL;
        kids += entry;
    }
    // Joined without a fixed capacity because the list grows with the number of pages. The page
    // objects carry no MediaBox of their own and inherit this one.
    const QByteArray body = "/Kids [ " + kids + " ]\r\n/Count " + QByteArray::number(summaryPages + detailPages)
        + "\r\n/Type /Pages\r\n/MediaBox [ 0 0 " + QByteArray::number(kPageWidth) + " " + QByteArray::number(kPageHeight)
        + " ]\r\n";
    return WriteAndNumber(writer, body, objectNumber);
}

HRESULT WriteResourcesObject(PdfWriter& writer, std::uint32_t ownNumber, std::uint32_t firstImage, std::uint32_t detailPages,
    std::uint32_t firstFont, bool logo, std::uint32_t& objectNumber)
{
    QByteArray images;
    images.reserve(20 * (static_cast<qsizetype>(detailPages) + 1));
    QByteArray entry;
    if (logo) {
        if (FAILED(FormatPdfText(30, entry, "/ImgLogo %u 0 R ", ownNumber + 1)))
            return E_FAIL;
        images += entry;
    }
    for (std::uint32_t i = 1; i <= detailPages; ++i) {
        // Names count from 1 while the distance counts from 0: with firstImage 20, /Img3 is object
        // 30. ReceiptPlacement draws by the same names.
        if (FAILED(FormatPdfText(30, entry, "/Img%u %u 0 R ", i, firstImage + 5 * (i - 1))))
            return E_FAIL;
        images += entry;
    }
    QByteArray fonts;
    for (std::uint32_t i = 1; i <= writer.fontCount; ++i) {
        // Font objects must have consecutive numbers in the order of their names: /F1 is firstFont
        // and /F2 the one after it.
        if (FAILED(FormatPdfText(30, entry, "/F%u %u 0 R\r\n", i, firstFont + i - 1)))
            return E_FAIL;
        fonts += entry;
    }
    // Sized by its lists: a receipt page adds 13 to 20 bytes, with no ceiling on their number.
    const QByteArray body = "/ProcSet [ /PDF /Text /ImageC]\r\n/XObject << " + images + " >>\r\n/Font << " + fonts + ">>\r\n";
    return WriteAndNumber(writer, body, objectNumber);
}

HRESULT WriteSummaryPageObject(PdfWriter& writer)
{
    QByteArray body;
    // The parent and the resources are fixed numbers, so the page tree must be object 2 and the
    // resource dictionary object 6. The page itself takes the next number, which puts its contents
    // one further.
    if (FAILED(FormatPdfText(
            400, body, "/Type /Page\r\n/Parent 2 0 R\r\n/Contents %u 0 R\r\n/Resources 6 0 R\r\n", writer.nextObjectNumber + 1)))
        return E_FAIL;
    return WriteSimpleObject(writer, body);
}

// The page gets whatever number the writer has next, so pageObject must equal that number at the
// call, or /Contents points to the wrong object.
HRESULT WriteDetailPageObject(
    PdfWriter& writer, std::uint32_t pagesObject, std::uint32_t resourcesObject, std::uint32_t pageObject)
{
    QByteArray body;
    if (FAILED(
            FormatPdfText(kDictionaryCapacity, body, "/Type /Page\r\n/Parent %u 0 R\r\n/Contents %u 0 R\r\n/Resources %u 0 R\r\n",
                pagesObject, pageObject + 1, resourcesObject)))
        return E_FAIL;
    if (FAILED(WriteSimpleObject(writer, body)))
        return E_FAIL;
    QByteArray trace;
    // Tracing is optional: if its text cannot be formatted, the page still counts as written.
    if (SUCCEEDED(
            FormatPdfText(100, trace, "WriteSimpleObject Stage 6; string length is: %u\r", static_cast<unsigned>(body.size()))))
        TraceLine(trace);
    return S_OK;
}

} // namespace fdx
