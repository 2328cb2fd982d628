/*
 * Computes how large a receipt or logo is drawn and builds the content that draws it. Each
 * placement function takes its size from the matching size function and wraps the drawing in "q"
 * and "Q", so its scaling does not affect what follows on the page.
 */
#include "export/pdf/PdfImagePlacement.h"

#include "export/pdf/PdfFormat.h"

namespace fdx {

namespace {

constexpr std::uint32_t kReceiptLeft = 170;
constexpr float kReceiptPortraitHeight = 150.0f;
constexpr float kReceiptLandscapeWidth = 120.0f;
constexpr float kLogoBoxWidth = 250.0f;
constexpr float kLogoBoxHeight = 75.0f;
constexpr std::uint32_t kLogoLeft = 375;
constexpr std::uint32_t kLogoBase = 630;

} // namespace

PlacedSize ReceiptPlacementSize(std::uint32_t width, std::uint32_t height)
{
    if (width == 0 || height == 0)
        return {};
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // A square picture counts as landscape and becomes 120 × 120. A picture of 600 × 800 becomes
    // 112 × 150, the 112.5 being truncated.
    if (width < height)
        return { static_cast<std::uint32_t>(kReceiptPortraitHeight * w / h), static_cast<std::uint32_t>(kReceiptPortraitHeight) };
    return { static_cast<std::uint32_t>(kReceiptLandscapeWidth), static_cast<std::uint32_t>(kReceiptLandscapeWidth * h / w) };
}

PlacedSize LogoPlacementSize(std::uint32_t width, std::uint32_t height)
{
    if (width == 0 || height == 0)
        return {};
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The side that fills more of its box sets the scale: 500 × 100 gives 2.0 against 1.33, so the
    // width becomes 250 and the height 50.
    if (w / kLogoBoxWidth > h / kLogoBoxHeight)
        return { static_cast<std::uint32_t>(kLogoBoxWidth), static_cast<std::uint32_t>(kLogoBoxWidth * h / w) };
    return { static_cast<std::uint32_t>(kLogoBoxHeight * w / h), static_cast<std::uint32_t>(kLogoBoxHeight) };
}

HRESULT ReceiptPlacement(std::uint32_t imageNumber, std::uint32_t width, std::uint32_t height, QByteArray& snippet)
{
    snippet.clear();
    if (width == 0 || height == 0)
        return S_OK;
    const PlacedSize size = ReceiptPlacementSize(width, height);
    // An image fills a unit square, so the second matrix gives it its size and the first enlarges
    // and moves it: a width of 120 covers 300 points.
    return FormatPdfText(2048, snippet, "q\r\n2.5 0 0 2.5 %u 325 cm\r\n%u 0 0 %u 0 0 cm\r\n/Img%u Do\r\nQ\r\n", kReceiptLeft,
        size.width, size.height, imageNumber);
}

HRESULT LogoPlacement(std::uint32_t width, std::uint32_t height, QByteArray& snippet)
{
    const PlacedSize size = LogoPlacementSize(width, height);
    return FormatPdfText(400, snippet, "q\r\n0.8 0 0 0.8 %u %u cm\r\n%u 0 0 %u 0 0 cm\r\n/ImgLogo Do\r\nQ\r\n", kLogoLeft,
        kLogoBase, size.width, size.height);
}

} // namespace fdx
